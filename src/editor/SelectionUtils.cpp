/*
 * Turns lists of selections into clipboard text and brings them into reading order, with memos
 * placed where their comments end. One test ties the functions together: whether a text selection
 * holds the last character of the comment that owns a selected memo. Splitting uses it to decide
 * where a memo goes, the clipboard text to decide whether a memo stays inside the running
 * quotation. The clipboard text looks only at the nearest text selection before the memo, so its
 * list has to be in reading order already.
 */
#include "editor/SelectionUtils.h"

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "editor/Block.h"
#include "editor/Selection.h"

namespace {

bool isMemoSelection(const boost::shared_ptr<Selection>& s) {
    return s->getDocument() && s->getDocument()->getDocType() == 2;
}

// Without language preferences the labels come out empty and the clipboard text is still built.
std::wstring uiText(const char* key) {
    return languagePrefs ? languagePrefs->GetPref(key).ToStdWstring() : std::wstring();
}

// Gives an empty pointer when the document is no memo, when its owner no longer exists, or when
// the owner is something other than a comment.
boost::shared_ptr<Comment> commentOfMemo(const boost::shared_ptr<Document>& doc) {
    auto memo = boost::dynamic_pointer_cast<Memo>(doc);
    if (!memo) return {};
    return boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
}

}  // namespace

std::wstring SelectionUtils::createClipboardData(const SelectionList& selections, bool withReference) {
    std::wstring result;
    int i = 1;
    bool open = false;
    Range quoteRange(0, 0);
    boost::shared_ptr<Document> quoteDoc;
    boost::shared_ptr<Selection> previousText;
    // Needs an open quotation, as quoteDoc is unset before the first one. By now quoteRange may
    // span several selections.
    auto close = [&]() {
        result += uiText("QUOTE_CLOSESIGN") + L" (" + quoteDoc->getReferenceString(quoteRange) + L")";
        open = false;
    };
    for (const auto& s : selections) {
        const bool memo = isMemoSelection(s);
        // A memo whose comment ends in the text before it goes into brackets without closing the
        // quotation, so text carrying on behind it can still fall under the same reference.
        if (memo && previousText && containsEndOfMemoPassage(previousText, s)) {
            if (i > 1) result += L"\n";
            wxString label = uiText("MEMO");
            result += L"[" + label.Upper().ToStdWstring() + L": " + s->getDocument()->getPlainContent(s->getRange()) +
                      L"]";
        } else {
            if (withReference && open) {
                // previousText skips memos: with text 0 to 10, its memo and text 10 to 25 the
                // quotation runs on and gets one reference for 0 to 25. If a memo was quoted on
                // its own in between, quoteDoc is that memo and its quotation is closed first.
                if (!memo && previousText && previousText->isInSameDocument(s.get()) &&
                    previousText->getEnd() == s->getStart() && quoteDoc == s->getDocument()) {
                    quoteRange = Range::merge(quoteRange, s->getRange());
                } else {
                    close();
                }
            }
            std::wstring piece;
            if (withReference && !open) {
                piece = uiText("QUOTE_OPENSIGN");
                open = true;
                quoteDoc = s->getDocument();
                quoteRange = s->getRange();
            }
            piece += s->getDocument()->getPlainContent(s->getRange());
            // A piece that starts with a paragraph separator brings its own line break, since the
            // separator becomes one at the end; a second would leave an empty line.
            if (i > 1 && (piece.empty() || piece[0] != L'\u2029')) result += L"\n";
            result += piece;
        }
        if (!memo) previousText = s;
        ++i;
    }
    if (withReference && open) close();
    for (wchar_t& c : result)
        if (c == L'\u2029') c = L'\n';
    return result;
}

SelectionUtils::SelectionList SelectionUtils::sortSelectionsInBlockOrder(const SelectionList& selections,
                                                                         Block* startBlock) {
    SelectionList result;
    if (selections.empty() || !startBlock) return result;
    SelectionList remaining = selections;
    for (Block* b = startBlock; b && !remaining.empty(); b = b->getNextBlock()) {
        std::list<boost::shared_ptr<Passage>> here;
        for (auto it = remaining.begin(); it != remaining.end();) {
            // Taking a selection out at its first block keeps it from appearing again at later
            // blocks it reaches into. Selections that meet no block from startBlock on are missing
            // from the result.
            if ((*it)->getDocument().get() == b->getDocument().get() && (*it)->intersects(b->getRange())) {
                here.push_back(*it);
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
        here.sort(PassageRegistry::compare_shared_doc_pos_code);
        for (const auto& p : here) result.push_back(boost::static_pointer_cast<Selection>(p));
    }
    return result;
}

bool SelectionUtils::containsEndOfMemoPassage(const boost::shared_ptr<Selection>& text,
                                              const boost::shared_ptr<Selection>& memo) {
    if (!text || !memo) return false;
    auto comment = commentOfMemo(memo->getDocument());
    // An empty comment has no last character to look for.
    if (!comment || comment->getLength() <= 0) return false;
    return text->getDocument() == comment->getDocument() && text->getRange().inRange(comment->getRange().getLast());
}

bool SelectionUtils::containsEndOfMemoPassage(const SelectionList& texts, const boost::shared_ptr<Selection>& memo) {
    for (const auto& t : texts)
        if (containsEndOfMemoPassage(t, memo)) return true;
    return false;
}

SelectionUtils::SelectionList SelectionUtils::getSelectionsOfMemo(const boost::shared_ptr<Comment>& comment,
                                                                  const SelectionList& list) {
    SelectionList result;
    if (!comment) return result;
    const auto memo = comment->getMemo();
    for (const auto& s : list)
        if (isMemoSelection(s) && memo && s->getDocument().get() == memo.get()) result.push_back(s);
    return result;
}

SelectionUtils::SelectionList SelectionUtils::splitSelectionsByMemos(const SelectionList& list) {
    SelectionList result;
    for (const auto& s : list) {
        if (isMemoSelection(s)) {
            // A memo whose comment ends in a listed text is added when that text is cut; adding it
            // here too would list it twice.
            if (!containsEndOfMemoPassage(list, s)) result.push_back(s);
            continue;
        }
        // The cursor marks where the next piece begins. A text from 0 to 30 with selected memos on
        // comments ending at 10 and 20 becomes 0 to 10, memo, 10 to 20, memo, 20 to 30.
        int cursor = s->getStart();
        for (const auto& comment : PassageRegistry::getComments(s->getDocument(), s->getRange())) {
            if (comment->getLength() <= 0 || !s->inRange(comment->getRange().getLast())) continue;
            const SelectionList memos = getSelectionsOfMemo(comment, list);
            // Without a selected memo the comment is no reason to cut, and the text runs on across
            // its end.
            if (memos.empty()) continue;
            result.push_back(boost::make_shared<Selection>(s->getDocument(), Range(cursor, comment->getEnd() - cursor)));
            result.insert(result.end(), memos.begin(), memos.end());
            cursor = comment->getEnd();
        }
        if (cursor < s->getEnd())
            result.push_back(boost::make_shared<Selection>(s->getDocument(), Range(cursor, s->getEnd() - cursor)));
    }
    return result;
}
