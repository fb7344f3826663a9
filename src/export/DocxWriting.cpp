/*
 * Turns document tokens into builder calls for paragraphs, line breaks and styled runs.
 * TokenizerCache supplies the tokens of passages, writeShownPassage() and writeQuotation() lay out
 * such tokens, and writeMemo() tokenizes a whole memo by itself. The three writers handle a
 * token's paragraph start before its line break and its text, so that both land in the new
 * paragraph.
 */
#include "export/DocxWriting.h"

#include "PreferenceManager.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "export/DocxBuilder.h"
#include "utils/Converter.h"

namespace docx {

namespace {

std::uint8_t runAttributes(const DocumentToken& token, bool highlight) {
    auto attributes = static_cast<std::uint8_t>(token.getStylings());
    if (highlight && token.hasMemo()) attributes |= DocxParagraph::HIGHLIGHT;
    return attributes;
}

// Documents are compared by identity, ranges by value. writeShownPassage() uses this to recognise
// the first token of a passage.
bool sameRange(const DocumentToken& a, const DocumentToken& b) {
    return a.getDocument().get() == b.getDocument().get() && a.getRange() == b.getRange();
}

bool isMemo(const boost::shared_ptr<Document>& document) {
    return document && document->getDocType() == 2;
}

bool isMemoOfComment(const boost::shared_ptr<Document>& document) {
    const auto* memo = dynamic_cast<const Memo*>(document.get());
    if (memo == nullptr) return false;
    // If the owner is gone, the locked pointer is null and so is the cast, so the memo counts as
    // not belonging to a comment.
    const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
    return boost::dynamic_pointer_cast<Comment>(owner) != nullptr;
}

// Opens the paragraph for a stretch of the document; returns whether empty
// paragraphs are dropped.
bool openShownParagraph(DocxBuilder& builder, const boost::shared_ptr<Document>& document, MemoParagraphs memoKind) {
    if (!isMemo(document)) {
        builder.newStandardParagraph();
        return true;
    }
    if (memoKind == MemoParagraphs::MEMO || isMemoOfComment(document)) {
        builder.newMemoParagraph();
    } else {
        builder.newCommentParagraph();
    }
    return false;
}

}  // namespace

DocumentTokenizer& TokenizerCache::get(const boost::shared_ptr<Document>& document) {
    auto it = tokenizers.find(document);
    // Map nodes do not move, so a returned reference stays valid while other documents are added.
    // The key shares ownership and keeps the document alive, and an existing tokenizer is returned
    // without being rebuilt.
    if (it == tokenizers.end())
        it = tokenizers.emplace(document, DocumentTokenizer(document, TimestampStyle::MARKER_FORM)).first;
    return it->second;
}

std::list<DocumentToken> TokenizerCache::getTokens(const boost::shared_ptr<Passage>& passage) {
    return get(passage->getDocument()).getTokens(passage);
}

std::string uiText(const std::string& key) {
    // Without language preferences each key gives an empty string.
    return languagePrefs ? Converter::wxstr2str(languagePrefs->GetPref(wxString::FromUTF8(key))) : std::string();
}

bool writeMemo(DocxBuilder& builder, const boost::shared_ptr<Memo>& memo, bool memoParagraphs, bool highlight) {
    DocumentTokenizer tokenizer(memo, TimestampStyle::MARKER_FORM);
    for (const DocumentToken& token : tokenizer.getAllTokens()) {
        if (token.isParaStart()) {
            if (memoParagraphs) {
                builder.newMemoParagraph();
            } else {
                builder.newCommentParagraph();
            }
        }
        if (token.isNewline()) builder.newLine();
        builder.addText(Converter::wstr2str(token.getContent()), runAttributes(token, highlight));
    }
    return tokenizer.withWarnings();
}

void writeShownPassage(DocxBuilder& builder, const std::list<DocumentToken>& tokens, MemoParagraphs memoKind) {
    if (tokens.empty()) return;
    const DocumentToken& first = tokens.front();
    // A passage may begin in mid-paragraph, where its first token is no paragraph start, so a
    // paragraph is opened in any case. The loop skips the first token's own paragraph start, which
    // would open a second one.
    bool dropEmpty = openShownParagraph(builder, first.getDocument(), memoKind);
    for (const DocumentToken& token : tokens) {
        if (token.isParaStart() && !sameRange(token, first))
            dropEmpty = openShownParagraph(builder, token.getDocument(), memoKind);
        if (token.isNewline()) builder.newLine();
        builder.addText(Converter::wstr2str(token.getContent()), runAttributes(token, true));
        // In a text, paragraphs A, empty, B come out as A and B; in a memo dropEmpty is false and
        // all three remain.
        if (dropEmpty && builder.isParaEmpty()) builder.removeLastParagraph();
    }
}

void writeQuotation(DocxBuilder& builder, const std::list<DocumentToken>& tokens, bool withStyles,
                    const std::string& openSign, const std::string& closeSign, const std::string& reference) {
    builder.newStandardParagraph();
    builder.addText(openSign);
    bool first = true;
    for (const DocumentToken& token : tokens) {
        // The opening sign already has a paragraph, which the first token joins.
        if (token.isParaStart() && !first) builder.newStandardParagraph();
        first = false;
        if (token.isNewline()) builder.newLine();
        builder.addText(Converter::wstr2str(token.getContent()),
                        withStyles ? static_cast<std::uint8_t>(token.getStylings()) : 0);
        // Dropping an empty paragraph at once lets the closing sign and the reference join the
        // last kept one.
        if (builder.isParaEmpty()) builder.removeLastParagraph();
    }
    builder.addText(closeSign + " (" + reference + ")");
}

}  // namespace docx
