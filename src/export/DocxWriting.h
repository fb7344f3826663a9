#pragma once
// Writing rules that the DOCX exporters of views and reports share: a memo
// as comment or memo paragraphs, the tokens of one shown passage as
// paragraphs, and a quotation with its reference.
#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>

#include "data/DocumentTokenizer.h"

class Document;
class DocxBuilder;
class Memo;

namespace docx {

// One tokenizer per document (timestamps in marker form), made on first use.
class TokenizerCache {
public:
    DocumentTokenizer& get(const boost::shared_ptr<Document>& document);
    // The tokens of the passage's document that overlap it, cut to its bounds.
    std::list<DocumentToken> getTokens(const boost::shared_ptr<Passage>& passage);
    size_t size() const { return tokenizers.size(); }

private:
    std::map<boost::shared_ptr<Document>, DocumentTokenizer> tokenizers;
};

// The interface text of the key in UTF-8.
std::string uiText(const std::string& key);

// Comment writing of a memo: a paragraph of the given kind at each
// paragraph start, line breaks at line feeds, runs with their style bits
// (plus the highlight for commented runs when asked). Empty paragraphs stay.
// Returns whether the memo's paragraph list is broken.
bool writeMemo(DocxBuilder& builder, const boost::shared_ptr<Memo>& memo, bool memoParagraphs, bool highlight);

// Which paragraph a stretch of a memo gets when shown in a view.
enum class MemoParagraphs {
    // Memo paragraphs for every memo.
    MEMO,
    // Memo paragraphs for the memos of comments, comment paragraphs for the
    // memos of other items (or of items that are gone).
    BY_OWNER,
};

// Passage writing of one shown passage: every passage starts a paragraph;
// empty paragraphs of texts are dropped, those of memos kept; commented runs
// are highlighted.
void writeShownPassage(DocxBuilder& builder, const std::list<DocumentToken>& tokens, MemoParagraphs memoKind);

// A quotation: opening sign, the tokens as standard paragraphs (empty ones
// dropped), closing sign and the reference in parentheses.
void writeQuotation(DocxBuilder& builder, const std::list<DocumentToken>& tokens, bool withStyles,
                    const std::string& openSign, const std::string& closeSign, const std::string& reference);

}  // namespace docx
