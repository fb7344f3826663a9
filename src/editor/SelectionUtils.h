#pragma once
// Helpers on lists of selections: the clipboard text, splitting selections
// at the memo boxes shown inside them, and the order of the editor's blocks.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

class Block;
class Comment;
class Selection;

class SelectionUtils {
public:
    using SelectionList = std::list<boost::shared_ptr<Selection>>;

    // The text copied to the clipboard: plain, or quoted with a source
    // reference behind each quotation; memos of comments inline.
    static std::wstring createClipboardData(const SelectionList& selections, bool withReference);
    // The selections as their blocks stand, from the start block on; a
    // selection spanning several blocks comes at its first one.
    static SelectionList sortSelectionsInBlockOrder(const SelectionList& selections, Block* startBlock);

    // The memo selection shows the memo of a comment whose last character
    // lies inside the text selection.
    static bool containsEndOfMemoPassage(const boost::shared_ptr<Selection>& text,
                                         const boost::shared_ptr<Selection>& memo);
    static bool containsEndOfMemoPassage(const SelectionList& texts, const boost::shared_ptr<Selection>& memo);
    // The listed selections in that comment's memo, in list order.
    static SelectionList getSelectionsOfMemo(const boost::shared_ptr<Comment>& comment, const SelectionList& list);
    // The selections in reading order: a text selection is cut behind every
    // comment it ends whose memo is selected too, and those memo selections
    // follow at that place.
    static SelectionList splitSelectionsByMemos(const SelectionList& list);
};
