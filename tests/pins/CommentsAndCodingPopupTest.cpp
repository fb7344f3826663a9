// The comment selector, the comment area with its memo editor, and the
// editor's coding pop-up.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <set>
#include <vector>

#include "commands/CommandRegistry.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "panels/CodeLabel.h"
#include "pins/CodeAssignmentDlg.h"
#include "pins/CodingToolPopup.h"
#include "pins/CommentArea.h"
#include "pins/CommentPopup.h"
#include "pins/CommentSelector.h"
#include "pins/PaintedEntity.h"
#include "pins/PinBoard.h"
#include "support/GuiProjectFixture.h"

namespace {

// Counts the selector's three signals. Each slot increments its counter, then returns NEXT_SLOT
// through the comma operator. It has to be connected before the first setData, since that call
// already selects an owner.
struct SelectorListener : ActionListener {
    int selected = 0;
    int clicks = 0;
    int cleared = 0;
    SlotResult onSelected(CommentSelectorActionSlotData) { return ++selected, NEXT_SLOT; }
    SlotResult onClick(CommentSelectorActionSlotData) { return ++clicks, NEXT_SLOT; }
    SlotResult onCleared(CommentSelectorActionSlotData) { return ++cleared, NEXT_SLOT; }
    void listenTo(CommentSelector* selector) {
        selector->connectCommentSelectorAction(CommentSelectorAction::COMMENT_SELECTED, &SelectorListener::onSelected, this);
        selector->connectCommentSelectorAction(CommentSelectorAction::CLICK, &SelectorListener::onClick, this);
        selector->connectCommentSelectorAction(CommentSelectorAction::CLEARED, &SelectorListener::onCleared, this);
    }
};

// Gives each test an empty frame with a vertical sizer. Tests that depend on real widths add their
// window to the sizer and call Layout; those that check only order, selection or memos leave that
// out.
class CommentsTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "comments", wxPoint(10, 10), wxSize(700, 500));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
    }
    void TearDown() override {
        // The frame is deleted in idle time, so events are pumped before the project under its
        // windows goes away.
        frame->Destroy();
        vntest::pumpEvents(20);
        GuiProjectFixture::TearDown();
    }
    // Keeps the order of the list. The selector treats the last owner as the newest, so the
    // argument written last ends up leftmost on the strip.
    CommentSelectorData ownersOf(std::initializer_list<boost::shared_ptr<Memoable>> owners) {
        CommentSelectorData data;
        for (const auto& owner : owners) data.commentOwners.push_back(owner);
        return data;
    }
    // Raw pointers from left to right, used only for comparison. An owner that no longer exists
    // would appear as null.
    static std::vector<Memoable*> shown(CommentSelector* selector) {
        std::vector<Memoable*> result;
        for (const auto& owner : selector->getShownOwners()) result.push_back(owner.lock().get());
        return result;
    }
    static bool isSelected(CommentSelector* selector, const boost::shared_ptr<Memoable>& owner) {
        return selector->getSelection().lock() == owner;
    }
    // The event object stays the given editor even when a test hands the key to another area,
    // which is how a key can be seen to belong to one area only.
    static wxKeyEvent keyFor(Editor* editor, int keyCode) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(editor);
        return key;
    }

    wxFrame* frame = nullptr;
};

TEST_F(CommentsTest, TheNewestOwnersStandLeftmostAndTheLastIsSelected) {
    auto* selector = new CommentSelector(frame, CommentArea::SELECTOR_ID);
    SelectorListener listener;
    listener.listenTo(selector);
    auto t1 = addText(L"T1");
    auto t2 = addText(L"T2");
    auto c1 = addCode(L"C1");
    auto c2 = addCode(L"C2");
    // The strip is the reverse of this list, and c2, its last entry, is selected with a single
    // signal rather than one per owner.
    selector->setData(ownersOf({t1, t2, c1, c2}));
    EXPECT_EQ(shown(selector), (std::vector<Memoable*>{c2.get(), c1.get(), t2.get(), t1.get()}));
    EXPECT_TRUE(isSelected(selector, c2));
    EXPECT_EQ(listener.selected, 1);

    // The same owners in another order change nothing.
    selector->setData(ownersOf({c2, t1, c1, t2}));
    EXPECT_EQ(shown(selector), (std::vector<Memoable*>{c2.get(), c1.get(), t2.get(), t1.get()}));
    EXPECT_EQ(listener.selected, 1);

    // A click on free strip space selects nothing.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(-5, -5));
    // The point lies outside the strip's chips. The click is still signalled, but neither an owner
    // nor a cleared selection follows from it.
    selector->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_EQ(listener.selected, 1);
}

TEST_F(CommentsTest, RemovingTheSelectedOwnerSelectsItsNeighbour) {
    auto* selector = new CommentSelector(frame, CommentArea::SELECTOR_ID);
    SelectorListener listener;
    listener.listenTo(selector);
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addText(L"C");
    auto d = addText(L"D");
    selector->setData(ownersOf({a, b, c, d}));  // shown D C B A
    selector->setSelection(c, false);
    // Taken after setSelection, so that a signal from that call isn't counted against the steps
    // below.
    const int before = listener.selected;

    // An unselected owner goes: the selection stays, nothing is told.
    selector->setData(ownersOf({b, c, d}));
    EXPECT_TRUE(isSelected(selector, c));
    EXPECT_EQ(listener.selected, before);

    // The selected one from the middle: the owner that followed it.
    selector->setData(ownersOf({b, d}));
    EXPECT_EQ(shown(selector), (std::vector<Memoable*>{d.get(), b.get()}));
    EXPECT_TRUE(isSelected(selector, b));

    // The last owner while selected: the new last one.
    selector->setData(ownersOf({d}));
    EXPECT_TRUE(isSelected(selector, d));

    // Clearing is signalled on the change from some owners to none. A second empty list changes
    // nothing and stays silent.
    selector->setData(ownersOf({}));
    EXPECT_EQ(listener.cleared, 1);
    selector->setData(ownersOf({}));
    EXPECT_EQ(listener.cleared, 1);
}

TEST_F(CommentsTest, OwnersThatDoNotFitGoToThePopupAboveTheMoreButton) {
    // Low on the screen, so that the pop-up has room above the button.
    frame->SetPosition(wxPoint(10, 450));
    auto* selector = new CommentSelector(frame, CommentArea::SELECTOR_ID);
    // The selector needs a real width before it can tell which chips fit, so it is laid out before
    // it gets its owners.
    frame->GetSizer()->Add(selector, 0, wxEXPAND);
    frame->Layout();
    CommentSelectorData data;
    std::vector<boost::shared_ptr<Text>> texts;
    // Eight long titles are more than a frame 700 wide can show side by side, which forces an
    // overflow.
    for (int i = 0; i < 8; ++i) {
        texts.push_back(addText(L"A rather long interview title " + std::to_wstring(i)));
        data.commentOwners.push_back(texts.back());
    }
    selector->setData(data);
    // The button may appear only once pending events have run, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(vntest::pumpUntil([&] { return selector->getMoreButton()->IsShown(); }));
    CommentPopup* popup = selector->getCommentPopup();
    EXPECT_FALSE(popup->isEmpty());
    // The leftmost chip is the newest owner; the first owner overflowed.
    EXPECT_EQ(selector->getOwnerRect(texts[7]).x, 0);
    // An owner that isn't on the strip has the rectangle (-1, -1, -1, -1). The strip fills up from
    // the newest owner, so the first one added is the one sure to be out.
    EXPECT_EQ(selector->getOwnerRect(texts[0]), wxRect(-1, -1, -1, -1));
    EXPECT_TRUE(popup->contains(texts[0]));

    // Calls the handler of the three-dot button directly with a hand-made press, so the test
    // doesn't depend on the pointer.
    wxCommandEvent press(wxEVT_BUTTON, CommentSelector::MORE_BUTTON_ID);
    selector->onPopupSelection(press);
    ASSERT_TRUE(popup->IsShown());
    const wxRect button = selector->getMoreButton()->GetScreenRect();
    const wxRect shownAt = popup->GetScreenRect();
    // GetBottom is the last pixel row inside a rectangle. A pop-up at y 300 with height 50 has its
    // bottom at 349, so a button at 350 touches it without a gap. The right edges are both
    // inclusive and compare directly.
    EXPECT_EQ(shownAt.GetBottom() + 1, button.GetTop());
    EXPECT_EQ(shownAt.GetRight(), button.GetRight());
}

// A strip of many owners (the "All texts" of a table filter) hands those
// that do not fit to the pop-up together: a few layouts of it, not one per
// owner, and every one of them on it once, chip below chip, when it opens.
TEST_F(CommentsTest, ManyOwnersThatDoNotFitReachThePopupWithAFewLayouts) {
    frame->SetPosition(wxPoint(10, 450));
    auto* selector = new CommentSelector(frame, CommentArea::SELECTOR_ID);
    frame->GetSizer()->Add(selector, 0, wxEXPAND);
    frame->Layout();
    CommentPopup* popup = selector->getCommentPopup();
    CommentSelectorData data;
    std::vector<boost::shared_ptr<Text>> texts;
    for (int i = 0; i < 300; ++i) {
        texts.push_back(addText(L"Interview " + std::to_wstring(i)));
        data.commentOwners.push_back(texts.back());
    }
    // Read before the owners are set, so the difference below counts only the layouts caused by
    // this one call and the events after it.
    const int layouts = popup->getRelayoutCount();
    selector->setData(data);
    ASSERT_TRUE(vntest::pumpUntil([&] { return selector->getMoreButton()->IsShown(); }));
    vntest::pumpEvents(20);
    // The overflow, and what the three-dot button's room pushes out after it.
    EXPECT_LE(popup->getRelayoutCount() - layouts, 3);

    std::set<Memoable*> overflowing;
    for (const auto& text : texts) {
        // Each owner is in exactly one place: on the strip with a rectangle, or on the pop-up. An
        // owner in both or in neither fails the comparison.
        const bool out = selector->getOwnerRect(text) == wxRect(-1, -1, -1, -1);
        EXPECT_EQ(popup->contains(text), out);
        if (out) overflowing.insert(text.get());
    }
    // Guards the layout count: with over 250 of the 300 owners moved, a layout for each of them
    // would be far above the limit of 3.
    EXPECT_GT(overflowing.size(), 250u);
    // The set holds each owner once, so equal sizes mean that the pop-up has no owner twice.
    EXPECT_EQ(popup->size(), overflowing.size());

    // Opened by its button, it shows each of them.
    wxCommandEvent press(wxEVT_BUTTON, CommentSelector::MORE_BUTTON_ID);
    selector->onPopupSelection(press);
    ASSERT_TRUE(popup->IsShown());
    PaintedScopeList chips;
    // The spanning rectangle covers everything on the canvas, so this collects all chips,
    // including those scrolled out of view.
    popup->getCanvas()->findIntersecting(popup->getCanvas()->getSpanningRect(), chips);
    ASSERT_EQ(chips.size(), overflowing.size());
    // The order in which the canvas reports its chips isn't relied on; sorting by y makes index i
    // the i-th chip from the top.
    std::sort(chips.begin(), chips.end(),
              [](const PaintedScope& x, const PaintedScope& y) { return x.getRect().y < y.getRect().y; });
    std::set<Memoable*> named;
    // The pitch comes from the first two chips and must exceed a chip's height, so they don't
    // overlap. Every chip then has to sit on that grid: with a pitch of 24, chip 3 starts at 72.
    const int step = chips[1].getRect().y - chips[0].getRect().y;
    EXPECT_GT(step, chips[0].getRect().height);
    for (std::size_t i = 0; i < chips.size(); ++i) {
        EXPECT_EQ(chips[i].getRect().y, static_cast<int>(i) * step);
        auto* chip = dynamic_cast<PaintedText*>(chips[i].getPainted());
        ASSERT_NE(chip, nullptr);
        named.insert(chip->getText().lock().get());
    }
    // There are as many chips as overflowing owners, so equal sets also rule out a chip that
    // appears twice.
    EXPECT_EQ(named, overflowing);
}

// Owners that leave the strip together leave its pop-up together: one
// layout of it, not one per owner, and the selection goes to the neighbour.
TEST_F(CommentsTest, ManyOwnersThatLeaveGoFromThePopupWithOneLayout) {
    frame->SetPosition(wxPoint(10, 450));
    auto* selector = new CommentSelector(frame, CommentArea::SELECTOR_ID);
    frame->GetSizer()->Add(selector, 0, wxEXPAND);
    frame->Layout();
    CommentPopup* popup = selector->getCommentPopup();
    CommentSelectorData all;
    CommentSelectorData firstHalf;
    std::vector<boost::shared_ptr<Text>> texts;
    for (int i = 0; i < 300; ++i) {
        texts.push_back(addText(L"Interview " + std::to_wstring(i)));
        all.commentOwners.push_back(texts.back());
        // The first 150 owners stay and the 150 newest leave. The leaving half includes the
        // selected owner as well as owners already on the pop-up.
        if (i < 150) firstHalf.commentOwners.push_back(texts.back());
    }
    selector->setData(all);
    ASSERT_TRUE(vntest::pumpUntil([&] { return selector->getMoreButton()->IsShown(); }));
    vntest::pumpEvents(20);
    // The newest owner, leftmost and selected, leaves with the second half.
    ASSERT_TRUE(isSelected(selector, texts.back()));

    // Counts from here, after the filling has settled, so that its layouts aren't charged to the
    // removal.
    const int layouts = popup->getRelayoutCount();
    selector->setData(firstHalf);
    EXPECT_LE(popup->getRelayoutCount() - layouts, 1);
    for (std::size_t i = 150; i < texts.size(); ++i) EXPECT_FALSE(popup->contains(texts[i])) << i;
    std::vector<Memoable*> expected;
    // Counts down with an unsigned index: the test compares before it decrements, so the body sees
    // 149 down to 0. A condition i >= 0 would always hold and the loop would never end.
    for (std::size_t i = 150; i-- > 0;) expected.push_back(texts[i].get());
    EXPECT_EQ(shown(selector), expected);
    // Everything to the left of texts[149] has gone with the selected owner, so it is the nearest
    // one left and now stands leftmost.
    EXPECT_TRUE(isSelected(selector, texts[149]));
}

TEST_F(CommentsTest, TheToolTipNamesTheTextOrTheCodePathUnderThePointer) {
    auto* selector = new CommentSelector(frame, CommentArea::SELECTOR_ID);
    frame->GetSizer()->Add(selector, 0, wxEXPAND);
    frame->Layout();
    auto text = addText(L"Interview one");
    auto parent = addCode(L"Parent");
    auto child = addCode(L"Child", parent);
    auto group = addGroup(L"Group");
    CommentSelectorData data;
    // The list type is spelled out because the three pointers have different types, from which a
    // plain braced list could not be deduced.
    for (const boost::shared_ptr<Memoable>& owner :
         std::initializer_list<boost::shared_ptr<Memoable>>{text, child, group})
        data.commentOwners.push_back(owner);
    selector->setData(data);
    // Chips have no usable rectangle until they are laid out, and an owner off the strip has a
    // negative size, which IsEmpty also reports as empty.
    ASSERT_TRUE(vntest::pumpUntil([&] { return !selector->getOwnerRect(text).IsEmpty(); }));
    // A pointer motion through the selector's own event path.
    auto moveTo = [&](const wxPoint& point) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(point);
        move.SetEventObject(selector);
        selector->GetEventHandler()->ProcessEvent(move);
        return selector->GetToolTip() ? selector->GetToolTip()->GetTip() : wxString("<none>");
    };
    auto centreOf = [&](const boost::shared_ptr<Memoable>& owner) {
        const wxRect r = selector->getOwnerRect(owner);
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    };

    EXPECT_EQ(moveTo(centreOf(text)), "Interview one");
    EXPECT_EQ(moveTo(centreOf(text)), "Interview one");
    // Another text: the old tip goes first, the next motion sets the new one.
    EXPECT_EQ(moveTo(centreOf(child)), "<none>");
    EXPECT_EQ(moveTo(centreOf(child)), wxString(child->getPath()));
    // Makes sure that the check before it can tell the path from the plain name.
    EXPECT_NE(child->getPath(), child->getName());
    // A group and free strip space have no text.
    EXPECT_EQ(moveTo(centreOf(group)), "<none>");
    EXPECT_EQ(moveTo(centreOf(group)), "");
    // The last pixel column lies to the right of the three chips. The text is empty here as over
    // the group, so there is no step without a tip in between.
    EXPECT_EQ(moveTo(wxPoint(selector->GetClientSize().x - 1, 1)), "");
}

TEST_F(CommentsTest, CaretAndScrollComeBackPerOwner) {
    auto* area = new CommentArea(frame, wxID_ANY);
    frame->GetSizer()->Add(area, 1, wxEXPAND);
    frame->Layout();
    auto a = addText(L"A");
    auto b = addText(L"B");
    // Both owners get their memo before they are selected, so the editor has a document to place
    // the caret in from the start.
    DocumentCommand::createNewMemoCommand(a, L"First memo with some words in it", {0})->execute();
    DocumentCommand::createNewMemoCommand(b, L"Second memo", {0})->execute();
    CommentSelector* selector = area->getCommentSelector();
    Editor* editor = area->getCommentEditor();
    selector->setData(ownersOf({b, a}));  // a selected
    ASSERT_EQ(editor->getCaretPosition().getDocument(), a->getMemo());
    // Position 6 is just before "memo" in "First memo". It differs from the starting position 0,
    // so its return can be recognised.
    editor->setCaretPosition(6, a->getMemo());
    selector->setSelection(b, false);
    EXPECT_EQ(editor->getCaretPosition().getDocument(), b->getMemo());
    // This memo hasn't been visited yet, so the caret starts at 0 and doesn't take over the 6 of
    // the other owner.
    EXPECT_EQ(editor->getCaretPosition().getPos(), 0);
    selector->setSelection(a, false);
    EXPECT_EQ(editor->getCaretPosition().getPos(), 6);
    // Clearing the area also drops the remembered carets: the lookup gives the document of a
    // default DocPos, as for an owner without an entry.
    area->clear();
    EXPECT_EQ(area->getCaretPos(a.get()).getDocument(), DocPos().getDocument());
}

TEST_F(CommentsTest, TheFirstTextKeyCreatesOneMemoForThisAreasOwnerOnly) {
    auto* area = new CommentArea(frame, wxID_ANY);
    auto* other = new CommentArea(frame, wxID_ANY);
    auto a = addText(L"A");
    auto b = addText(L"B");
    // Neither owner has a memo yet, so both editors start without a document. Two areas are needed
    // to show that a key in one leaves the other's owner alone.
    area->getCommentSelector()->setData(ownersOf({a}));
    other->getCommentSelector()->setData(ownersOf({b}));
    Editor* editor = area->getCommentEditor();
    ASSERT_TRUE(editor->hasNoDocument());

    // Keys that cannot change text create nothing.
    for (int code : {WXK_SHIFT, WXK_CONTROL, WXK_LEFT, WXK_DOWN, WXK_PAGEDOWN, WXK_ESCAPE}) {
        wxKeyEvent key = keyFor(editor, code);
        // handleEvent returns true for these keys as well as for a text key, so its result doesn't
        // tell whether a memo was made. The editor's document does.
        EXPECT_TRUE(area->handleEvent(key));
        EXPECT_TRUE(editor->hasNoDocument()) << code;
    }
    wxKeyEvent key = keyFor(editor, 'X');
    EXPECT_TRUE(area->handleEvent(key));
    // The same event, still carrying the first area's editor as its object. The second area must
    // not take it as typing of its own.
    EXPECT_TRUE(other->handleEvent(key));
    EXPECT_FALSE(editor->hasNoDocument());
    auto memo = a->getMemo();
    EXPECT_EQ(editor->getCaretPosition().getDocument(), memo);
    EXPECT_TRUE(other->getCommentEditor()->hasNoDocument());
    // A second key creates nothing further; the memo is one undo step.
    EXPECT_TRUE(area->handleEvent(key));
    EXPECT_EQ(a->getMemo(), memo);
    ASSERT_TRUE(CommandRegistry::canUndo(project));
    // One undo leaves nothing more to undo, so creating the memo was a single step and the second
    // key added none.
    CommandRegistry::undo(project);
    EXPECT_FALSE(CommandRegistry::canUndo(project));
}

TEST_F(CommentsTest, TheFirstTextKeyLeavesTheFocusInTheEditor) {
    auto* area = new CommentArea(frame, wxID_ANY);
    frame->GetSizer()->Add(area, 1, wxEXPAND);
    frame->Layout();
    auto a = addText(L"A");
    area->getCommentSelector()->setData(ownersOf({a}));
    Editor* editor = area->getCommentEditor();
    ASSERT_TRUE(editor->hasNoDocument());
    frame->Raise();
    editor->SetFocus();
    // The focus change can arrive with later events. Without this wait the final check could fail
    // for reasons unrelated to the key.
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == editor; }));

    // The key that makes the memo swaps the editor's document; the keys after
    // it must still reach the editor.
    wxKeyEvent key = keyFor(editor, 'S');
    EXPECT_TRUE(area->handleEvent(key));
    ASSERT_EQ(editor->getCaretPosition().getDocument(), a->getMemo());
    // Gives focus changes that are still queued after the document swap time to happen, so that a
    // late loss of focus is caught too.
    vntest::pumpEvents(50);
    EXPECT_EQ(wxWindow::FindFocus(), editor);
    EXPECT_TRUE(editor->IsEnabled());
}

// Adds one text with two overlapping codings, K on 0 to 10 and L on 2 to 10, and two comments. The
// pop-up belongs to the editor, so it is taken from there and not created.
class CodingPopupTest : public CommentsTest {
protected:
    void SetUp() override {
        CommentsTest::SetUp();
        text = addText(L"T", L"alpha beta gamma delta epsilon");
        k = addCode(L"K");
        l = addCode(L"L");
        editor = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        popup = editor->getCodeAssignmentDlg();
        first = coding(Range(0, 10), k);
        second = coding(Range(2, 10), l);
        for (const Range& r : {Range(3, 4), Range(1, 6)}) {
            // The command doesn't hand back its passage, so the registry is asked right after each
            // one. comments[0] is the range 3 to 4, comments[1] the range 1 to 6.
            PassageCommand::createNewCommentCommand(text, r)->execute();
            comments.push_back(PassageRegistry::getRecentComment());
        }
    }
    boost::shared_ptr<Passage> coding(const Range& range, const boost::shared_ptr<Code>& code) {
        PassageCommand::createNewCodingCommand(text, range, code)->execute();
        // The fixture codes the text once with each code, so the list has a single entry and its
        // last one is the new coding.
        return PassageRegistry::getCodings(text, code).back();
    }
    // Finds the tool bar of a row by counting only the tool bars among the panel's children, in
    // child order. It gives null when there are fewer rows than asked for.
    CodingToolPopup* toolsOfRow(int index) {
        int i = 0;
        for (wxWindow* child : popup->getContentPanel()->GetChildren())
            if (auto* tools = dynamic_cast<CodingToolPopup*>(child))
                if (i++ == index) return tools;
        return nullptr;
    }
    void press(int row, int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        // The button ids repeat from row to row, so the id alone doesn't say which row was
        // pressed. The event object, the button of that row's own bar, does.
        event.SetEventObject(ToolPopup::getItemFromSizer(id, toolsOfRow(row)->getItemSizer()));
        popup->onToolBar(event);
    }

    boost::shared_ptr<Text> text;
    boost::shared_ptr<Code> k;
    boost::shared_ptr<Code> l;
    Editor* editor = nullptr;
    CodeAssignmentDlg* popup = nullptr;
    boost::shared_ptr<Passage> first;
    boost::shared_ptr<Passage> second;
    std::vector<boost::shared_ptr<Passage>> comments;
};

TEST_F(CodingPopupTest, TwoCodingsAndTwoCommentsGiveThreeRows) {
    // The comments are mixed in between the codings on purpose: each coding gets its own row, and
    // both comments share the last row under the memo code.
    popup->setPassages({first, comments[0], second, comments[1]});
    popup->Show(true);
    const auto labelList = popup->getLabels();
    // A copy in a vector gives access by index. The list is stored first, so that begin and end
    // come from the same object.
    const std::vector<CodeLabel*> labels(labelList.begin(), labelList.end());
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->getCode().lock(), k);
    EXPECT_EQ(labels[1]->getCode().lock(), l);
    EXPECT_EQ(labels[2]->getCode().lock(), project->getMemoCode());
    EXPECT_EQ(toolsOfRow(2)->getPassage(), comments[1]);
    auto rowBottom = [&](int i) {
        // The label and the tool bar can differ in height, so the lower one counts. Adding 1 turns
        // the inclusive bottom into the first free pixel: with a bottom at 29 the next coding row
        // starts at 30 + 5 = 35, and the comment row would start at 40.
        return std::max(labels[i]->GetRect().GetBottom(), toolsOfRow(i)->GetRect().GetBottom()) + 1;
    };
    EXPECT_EQ(labels[1]->GetPosition().y - rowBottom(0), 5);
    EXPECT_EQ(labels[2]->GetPosition().y - rowBottom(1), 10);

    // The same passages again rebuild nothing.
    const int builds = popup->getBuildCount();
    popup->setPassages({first, comments[0], second, comments[1]});
    EXPECT_EQ(popup->getBuildCount(), builds);
    popup->Hide();
}

TEST_F(CodingPopupTest, DeleteIsOneUndoableStepReportedOnce) {
    popup->setPassages({first, second});
    popup->Show(true);
    // Row 0 belongs to the coding with K, so that code loses its only coding on the text.
    press(0, CodingToolPopup::DELETE_ID);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(PassageRegistry::getCodings(text, k).empty());
    EXPECT_EQ(popup->getLastDeletedCoding(), first);
    // Reading the deleted coding also resets it, so a second call returns null and the deletion is
    // reported once.
    EXPECT_EQ(popup->getLastDeletedCoding(), nullptr);
    CommandRegistry::undo(project);
    EXPECT_EQ(PassageRegistry::getCodings(text, k).size(), 1u);
}

TEST_F(CodingPopupTest, CommentPinsTheRowsCodeOrTheMemoCode) {
    // Fetched before the first press, so the test looks at the same board that receives the pins.
    PinBoard* board = PinBoard::getInstance(nullptr);
    popup->setPassages({second, comments[0]});
    popup->Show(true);
    press(0, CodingToolPopup::COMMENT_ID);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(board->containsPinable(Pinable(l)));
    // The first press hid the pop-up. It is shown again with the passages it already has, now to
    // press the row of the comment.
    popup->Show(true);
    press(1, CodingToolPopup::COMMENT_ID);
    EXPECT_TRUE(board->containsPinable(Pinable(project->getMemoCode())));
    // The test asked for the board itself, so it also destroys it, and runs events before the
    // fixture takes the project down.
    board->Destroy();
    vntest::pumpEvents(30);
}

TEST_F(CodingPopupTest, KeysTypedInThePopupReachItsEditor) {
    editor->addText(text, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    // The editor must have its text rendered, be active and have a caret before a key can type or
    // move anything.
    editor->activate(true);
    editor->setCaretPosition(3, text);
    popup->setPassages({first});
    popup->Show(true);
    auto keyEvent = [](wxEventType type, int code, wxWindow* target) {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        // Both the key code and the character are set, so a handler finds the same value whichever
        // of the two it reads.
        key.m_uniChar = static_cast<wxChar>(code);
        key.SetEventObject(target);
        return key;
    };
    // A character typed on the pop-up or its row panel goes to the editor's
    // typing, and only there: the pop-up stays open.
    wxKeyEvent ch = keyEvent(wxEVT_CHAR, 'x', popup);
    popup->GetEventHandler()->ProcessEvent(ch);
    wxWindow* rows = popup->GetChildren().GetFirst()->GetData();
    wxKeyEvent ch2 = keyEvent(wxEVT_CHAR, 'y', rows);
    rows->GetEventHandler()->ProcessEvent(ch2);
    // Each character is there exactly once, so an event forwarded from the row panel isn't
    // delivered a second time on its way up through the pop-up.
    EXPECT_EQ(editor->getTypingBuffer(), "xy");
    EXPECT_TRUE(popup->IsShown());
    // A key press is the editor's key press: it hides the pop-up and moves
    // the caret, and types nothing.
    editor->writeBuffer();
    const int caret = editor->getBlockWithCaret()->getCaretPos();
    wxKeyEvent right = keyEvent(wxEVT_KEY_DOWN, WXK_RIGHT, popup);
    popup->GetEventHandler()->ProcessEvent(right);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(editor->getBlockWithCaret()->getCaretPos(), caret + 1);
    EXPECT_TRUE(editor->getTypingBuffer().empty());
}

TEST_F(CodingPopupTest, PointerAndKeyEventsReachTheirHandlers) {
    popup->setPassages({first});
    popup->Show(true);
    // The pointer entering a row marks its passage; leaving the pop-up
    // clears the mark.
    wxCommandEvent entered(wxEVT_BUTTON, CodeLabel::WINDOW_ID);
    entered.SetEventObject(popup->getLabels().front());
    entered.SetInt(EntityLabel::ENTER);
    popup->GetEventHandler()->ProcessEvent(entered);
    EXPECT_EQ(popup->getMouseOverSelection(), first);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    popup->GetEventHandler()->ProcessEvent(leave);
    // The leave event is made by hand, so the real pointer may happen to lie over the pop-up. The
    // cleared mark is then not expected, and the check is made only when the pointer is elsewhere.
    if (!popup->GetScreenRect().Contains(wxGetMousePosition())) EXPECT_EQ(popup->getMouseOverSelection(), nullptr);
    popup->Hide();
}

}  // namespace
