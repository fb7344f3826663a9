/*
 * Drives an editor through its text search and through the knobs that resize a passage. The search
 * tests set a term and a mode, place the caret, step forwards or backwards, and read the last
 * selection and the caret. The handle tests set a passage, paint so that the knobs have
 * rectangles, grab, drag and release, then compare the ranges in the passage registry, the
 * handle's own state and the undo history. Positions count characters from the start of a
 * document, and a paragraph separator takes one.
 */
#include "EditorOpsFixture.h"

#include "commands/CommandRegistry.h"

using namespace vntest;

namespace {

class EditorSearchTest : public EditorOpsTest {
protected:
    // The selected hit as (position, length); (-1, 0) without selection.
    std::pair<int, int> selected() const {
        const auto& s = editor->getSelections();
        if (s.empty()) return {-1, 0};
        return {s.back()->getStart(), s.back()->getLength()};
    }
    // Clearing the selections matters as much as the caret: while something is selected, the next
    // search passes over a hit that starts at the caret.
    void caretTo(int pos) {
        editor->setCaretPosition(pos, text);
        editor->clearSelections();
    }
    boost::shared_ptr<Text> text;
};

}  // namespace

TEST_F(EditorSearchTest, EmptyTermOrStarsAloneFindNothing) {
    text = makeText(L"alpha beta alpha");
    show(text);
    // The third term does contain "alpha", which stands in the text at 0 and 11, yet its leading
    // part of stars alone makes the whole search find nothing.
    for (const std::wstring& term : {std::wstring(), std::wstring(L"*"), std::wstring(L"**;alpha")}) {
        editor->setSearchString(term, SearchMode::NONE);
        for (bool wrap : {false, true}) {
            caretTo(3);
            EXPECT_FALSE(editor->gotoNextSearchResult(wrap));
            EXPECT_FALSE(editor->gotoPrevSearchResult(wrap));
        }
    }
    EXPECT_TRUE(editor->getSelections().empty());
}

TEST_F(EditorSearchTest, StepsThroughHitsAndWrapsAround) {
    //                0         1         2
    //                0123456789012345678901234567
    text = makeText(L"cat dog cat\u2029bird cat");
    show(text);
    editor->setSearchString(L"cat", SearchMode::NONE);
    caretTo(0);
    // A hit at the caret is taken while nothing is selected.
    const std::vector<std::pair<int, int>> forward{{0, 3}, {8, 3}, {17, 3}, {0, 3}};
    // The separator takes position 11, so the last "cat" starts at 17. The fourth step has no hit
    // ahead and wraps to 0.
    for (const auto& hit : forward) {
        EXPECT_TRUE(editor->gotoNextSearchResult(true));
        EXPECT_EQ(selected(), hit);
        EXPECT_EQ(caret().getPos(), hit.first);
        EXPECT_EQ(editor->getSelections().size(), 1u);
    }
    // The forward round ended on the hit at 0, so the first step back has nothing before it and
    // wraps to 17.
    const std::vector<std::pair<int, int>> backward{{17, 3}, {8, 3}, {0, 3}};
    for (const auto& hit : backward) {
        EXPECT_TRUE(editor->gotoPrevSearchResult(true));
        EXPECT_EQ(selected(), hit);
    }
    // Without wrap: nothing before the first hit, and nothing changes.
    EXPECT_FALSE(editor->gotoPrevSearchResult(false));
    EXPECT_EQ(selected(), (std::pair<int, int>{0, 3}));
    EXPECT_EQ(caret().getPos(), 0);
    // Any selection passes over a hit at the caret.
    editor->setCaretPosition(8, text);
    // The selection left by the steps back still covers 0 to 3 while the caret stands at 8, so the
    // "cat" at 8 is skipped and 17 comes next.
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(selected(), (std::pair<int, int>{17, 3}));
    EXPECT_FALSE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(selected(), (std::pair<int, int>{17, 3}));
}

TEST_F(EditorSearchTest, SmallestStartWinsAndStraddlingHitsAreNotFound) {
    text = makeText(L"one two three two one");
    show(text);
    // A semicolon separates alternative terms. From 0, "two" at 4 beats "three" at 8, although
    // "three" is listed first.
    editor->setSearchString(L"three;two", SearchMode::NONE);
    caretTo(0);
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(selected(), (std::pair<int, int>{4, 3}));
    // From inside "three" neither direction finds it.
    editor->setSearchString(L"three", SearchMode::NONE);
    // Position 10 splits "three" (8 to 13) into "th" and "ree"; a hit has to lie wholly on the
    // searched side of the caret.
    caretTo(10);
    EXPECT_FALSE(editor->gotoNextSearchResult(false));
    EXPECT_FALSE(editor->gotoPrevSearchResult(false));
    // The mode is passed on: case-sensitive finds nothing here.
    editor->setSearchString(L"THREE", SearchMode::CASE_SENSITIVE);
    EXPECT_FALSE(editor->gotoNextSearchResult(true));
    editor->setSearchString(L"THREE", SearchMode::NONE);
    EXPECT_TRUE(editor->gotoNextSearchResult(true));
    EXPECT_EQ(editor->getSearchMode(), SearchMode::NONE);
}

TEST_F(EditorSearchTest, NoHitAnywhereAndNoCaret) {
    text = makeText(L"first\u2029second\u2029third");
    show(text);
    editor->setSearchString(L"zzz", SearchMode::NONE);
    caretTo(8);
    editor->addSelection(boost::make_shared<Selection>(text, Range(7, 2)));
    EXPECT_FALSE(editor->gotoNextSearchResult(true));
    EXPECT_EQ(caret().getPos(), 0);
    EXPECT_TRUE(editor->getSelections().empty());
    editor->addSelection(boost::make_shared<Selection>(text, Range(7, 2)));
    EXPECT_FALSE(editor->gotoPrevSearchResult(true));
    // The directions fail differently: forwards leaves the caret at 0 and clears the selections,
    // backwards leaves it at the content length, 18, and keeps them.
    EXPECT_EQ(caret().getPos(), text->getContentLength());
    EXPECT_EQ(editor->getSelections().size(), 1u);

    // Without a caret: forwards from the first block, backwards from the last.
    editor->setSearchString(L"i", SearchMode::NONE);
    editor->clearSelections();
    editor->getBlockWithCaret()->resetCaret();
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(selected(), (std::pair<int, int>{1, 1}));
    // The hit just found brought back a selection and a caret, so both are removed again before
    // the other direction is tried. "i" occurs at 1 and 15.
    editor->clearSelections();
    editor->getBlockWithCaret()->resetCaret();
    EXPECT_TRUE(editor->gotoPrevSearchResult(false));
    EXPECT_EQ(selected(), (std::pair<int, int>{15, 1}));
}

TEST_F(EditorSearchTest, HitsInAnOpenMemoBoxAreSteppedTo) {
    text = makeText(L"commented text\u2029after zebra");
    auto comment = makeComment(text, Range(0, 9), L"a zebra inside");
    show(text);
    // Must hold before the search: without the open box the first hit would be the one in the
    // text.
    ASSERT_TRUE(editor->showMemo(editor->getStartBlock(), comment.get()));
    editor->setSearchString(L"zebra", SearchMode::NONE);
    caretTo(0);
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(editor->getSelections().back()->getDocument(), comment->getMemo());
    // Positions in a memo count from the memo's own start, so "zebra" is at 2 here, while the one
    // in the text is at 21.
    EXPECT_EQ(selected(), (std::pair<int, int>{2, 5}));
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(editor->getSelections().back()->getDocument().get(), text.get());
}

TEST_F(EditorSearchTest, ScrollsOnlyToHitsOutOfView) {
    std::wstring content;
    for (int i = 0; i < 60; ++i) content += L"filler line of text\u2029";
    content += L"needle";
    text = makeText(L"near needle\u2029" + content);
    show(text);
    editor->resetViewRect();
    editor->setSearchString(L"needle", SearchMode::NONE);
    caretTo(0);
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    EXPECT_EQ(editor->getScrollBar()->getScrollPosition(), 0);
    EXPECT_TRUE(editor->gotoNextSearchResult(false));
    const int scrolled = editor->getScrollBar()->getScrollPosition();
    EXPECT_GT(scrolled, 0);
    // The hit's line is in the view.
    Block* last = Block::getLastBlock(editor->getStartBlock());
    const wxRect r = editor->getBlockRect(last);
    // The last block is the one short paragraph with the hit, so its top stands in for the hit's
    // line.
    EXPECT_GE(r.y + 20, scrolled);
    EXPECT_LE(r.y + 20, scrolled + editor->getViewRect().height);
}

// ---------------------------------------------------------------- passage handle

namespace {

class PassageHandleTest : public EditorOpsTest {
protected:
    void SetUp() override {
        EditorOpsTest::SetUp();
        //                0         1         2         3
        //                0123456789012345678901234567890123456789
        text = makeText(L"alpha beta gamma delta epsilon\u2029zeta eta theta");
        code = addCode(L"K");
        show(text);
    }
    // Grabs the knob (true: start), drags it to the position and releases.
    void dragKnob(bool start, int to) {
        // Painting places the knobs' rectangles, which are read next; they have to belong to the
        // passage set just before.
        editor->paint();
        auto& handler = editor->getPassageHandler();
        const wxRect r = start ? handler.getStartRect() : handler.getEndRect();
        // A failed assertion returns from this helper alone; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(editor->grabPassageKnob(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
        editor->dragPassageKnob(pointAt(text, to));
        editor->releasePassageKnob();
    }
    // Reads the registry rather than the handle and keeps the registry's order, which the callers
    // compare as well.
    std::vector<Range> codings() const {
        std::vector<Range> out;
        for (const auto& c : PassageRegistry::getCodings(text)) out.push_back(c->getRange());
        return out;
    }

    boost::shared_ptr<Text> text;
    boost::shared_ptr<Code> code;
};

}  // namespace

TEST_F(PassageHandleTest, StartKnobDraggedPastTheEndBecomesTheEndKnob) {
    auto coding = makeCoding(text, Range(6, 4), code);  // "beta"
    editor->getPassageHandler().setPassage(coding);
    // The old end is 10, so the drag spans 10 to 16; without the blank at 10 that is start 11,
    // length 5.
    dragKnob(true, 16);  // behind "gamma"
    // From the old end to the pointer, trimmed: "gamma".
    EXPECT_EQ(codings(), (std::vector<Range>{Range(11, 5)}));
    EXPECT_EQ(editor->getPassageHandler().getSelection(), 0);
    // The handle sits on the coding that holds the range now.
    EXPECT_EQ(editor->getPassageHandler().getPassage()->getRange(), Range(11, 5));
}

TEST_F(PassageHandleTest, ReleasingOnWhiteSpaceSnapsBack) {
    auto coding = makeCoding(text, Range(6, 4), code);
    editor->getPassageHandler().setPassage(coding);
    editor->paint();
    auto& handler = editor->getPassageHandler();
    const wxRect r = handler.getEndRect();
    ASSERT_TRUE(editor->grabPassageKnob(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
    // Only the blank between "alpha" and "beta" remains.
    editor->dragPassageKnob(pointAt(text, 5));
    // Sets the one-blank range outright, so that the release is tested with it whatever the drag
    // made of the pointer's position.
    handler.setRange(Range(5, 1));
    editor->releasePassageKnob();
    EXPECT_EQ(codings(), (std::vector<Range>{Range(6, 4)}));
    EXPECT_EQ(handler.getPassage(), coding);
    EXPECT_EQ(handler.getRange(), Range(6, 4));
    EXPECT_FALSE(CommandRegistry::canUndo(project));
}

TEST_F(PassageHandleTest, DragOntoTouchingCodingMergesAndOneUndoRestores) {
    auto first = makeCoding(text, Range(0, 5), code);   // "alpha"
    auto second = makeCoding(text, Range(11, 5), code); // "gamma"
    editor->getPassageHandler().setPassage(first);
    dragKnob(false, 13);  // into "gamma"
    // The drag gives 0 to 13, which reaches into 11 to 16. The union is 0 to 16 and takes in
    // "beta", which had no coding.
    EXPECT_EQ(codings(), (std::vector<Range>{Range(0, 16)}));
    EXPECT_EQ(editor->getPassageHandler().getPassage()->getRange(), Range(0, 16));
    CommandRegistry::undo(project);
    EXPECT_EQ(codings(), (std::vector<Range>{Range(0, 5), Range(11, 5)}));
    EXPECT_EQ(editor->getPassageHandler().getPassage()->getRange(), Range(0, 5));
}

TEST_F(PassageHandleTest, KnobsReachOnlyThroughConsecutiveParagraphs) {
    auto coding = makeCoding(text, Range(23, 7), code);  // "epsilon"
    auto other = makeText(L"another text", L"U");
    editor->addText(other, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    Block* next = Block::getBlockOnPos(35, text.get(), editor->getStartBlock());
    Block* foreign = Block::findFirstBlockForDoc(editor->getStartBlock(), other.get());
    EXPECT_TRUE(editor->isSubSelectionExtensibleTo(coding.get(), next));
    EXPECT_FALSE(editor->isSubSelectionExtensibleTo(coding.get(), foreign));
    editor->getPassageHandler().setPassage(coding);
    dragKnob(false, 35);  // into "eta" of the next paragraph
    // Start 23 plus length 12 ends at 35, right behind "zeta"; the coding now runs across the
    // separator at 30.
    EXPECT_EQ(codings(), (std::vector<Range>{Range(23, 12)}));

    // A later quote of the same text that does not follow on is out of reach.
    EditorData quotes;
    quotes.ranges = {DocRange(text, Range(0, 10)), DocRange(text, Range(36, 9))};
    editor->setData(quotes);
    auto alpha = makeCoding(text, Range(0, 5), code);
    Block* quote = Block::getBlockOnPos(40, text.get(), editor->getStartBlock());
    ASSERT_NE(quote, nullptr);
    // The shown stretches 0 to 10 and 36 to 45 leave a gap, so a coding in the first cannot grow
    // into the second, although both belong to one document.
    EXPECT_FALSE(editor->isSubSelectionExtensibleTo(alpha.get(), quote));
    EXPECT_TRUE(editor->isSubSelectionExtensibleTo(alpha.get(), editor->getStartBlock()));
}

TEST_F(PassageHandleTest, SelectionKnobsChangeTheSelectionWithoutCommand) {
    auto selection = boost::make_shared<Selection>(text, Range(6, 4));
    editor->addSelection(selection);
    editor->getPassageHandler().setPassage(selection);
    editor->paint();
    auto& handler = editor->getPassageHandler();
    const wxRect r = handler.getEndRect();
    ASSERT_TRUE(editor->grabPassageKnob(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
    editor->dragPassageKnob(pointAt(text, 16));
    // Checked before the release: a selection follows the pointer at once, here to 6 to 16.
    EXPECT_EQ(selection->getRange(), Range(6, 10));
    editor->releasePassageKnob();
    EXPECT_FALSE(CommandRegistry::canUndo(project));
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
}

TEST_F(PassageHandleTest, KnobOutOfViewCannotBeGrabbed) {
    std::wstring content;
    for (int i = 0; i < 80; ++i) content += L"line of text\u2029";
    content += L"last words";
    auto longText = makeText(content, L"Long");
    editor->clear();
    show(longText);
    editor->resetViewRect();
    auto coding = makeCoding(longText, Range(0, 4), code);
    editor->getPassageHandler().setPassage(coding);
    editor->paint();
    // A copy taken while the knob is in view; after the scroll the handle has no rectangles to
    // read the point from.
    const wxRect r = editor->getPassageHandler().getStartRect();
    ASSERT_TRUE(editor->getPassageHandler().hasRects());
    editor->scrollTo(100000, 0);
    editor->resetViewRect();
    editor->paint();
    EXPECT_FALSE(editor->getPassageHandler().hasRects());
    EXPECT_FALSE(editor->grabPassageKnob(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
}
