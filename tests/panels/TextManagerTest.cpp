// The text list: selection per mode, new texts, the tool bar, registry
// follow-up and reordering with the real pointer.
#include <gtest/gtest.h>

#include <functional>

#include "Constants.h"
#include "commands/CommandRegistry.h"
#include "commands/DocumentCommand.h"
#include "data/Memo.h"
#include "dialogs/TextEditDlg.h"
#include "dialogs/TextToolPopup.h"
#include "panels/PanelTestSupport.h"
#include "support/RealKeys.h"

#include <X11/keysym.h>
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "gui/VnScrollPanel.h"
#include "data/DocumentRegistry.h"

#include <algorithm>

namespace {

using Signals = vntest::Recorder<TextManagerActionSlotData>;

// Runs a text list panel beside a spare panel in a frame of its own and compares three things that
// can drift apart: the rows shown, the selection the manager holds and the marks on the rows.
// Texts added before open() are listed by init(), later ones arrive through the registry. Input
// comes as row events and commands handled at once, or from the real pointer and keyboard, which
// need pumping before a check. The long-list tests build on the same fixture with so many texts
// that most have no row window, and check that the recycled windows still match the list.
class TextManagerTest : public vntest::PanelFixture {
protected:
    void open() {
        manager = TextManager::create(makeFrame("texts", wxSize(520, 600)), wxID_ANY);
        putBesideSpare(manager);
        manager->init();
        showFrame();
        // Slot i hears action i, so `fired` lists action numbers. Connecting comes last, which
        // keeps whatever init() and the first layout fire out of the record.
        for (int i = 0; i < 3; ++i)
            manager->connectTextManagerAction(static_cast<TextManagerAction>(i), Signals::slot(i), &signals);
    }
    // Titles of the texts that have a row at the moment; in a long list that is only the part
    // around the view.
    std::vector<std::wstring> rows() const {
        std::vector<std::wstring> titles;
        for (TextLabel* row : manager->getTextLabels())
            if (auto t = row->getText().lock()) titles.push_back(t->getTitle());
        return titles;
    }
    // What the manager holds as selected, in its own order and including texts without a row
    // window.
    std::vector<std::wstring> selection() const {
        std::vector<std::wstring> titles;
        for (const auto& entry : manager->getSelections())
            if (auto t = entry.lock()) titles.push_back(t->getTitle());
        return titles;
    }
    // What the rows themselves show as selected, in list order. Comparing it with selection()
    // finds a mark that was not updated.
    std::vector<std::wstring> marked() const {
        std::vector<std::wstring> titles;
        for (TextLabel* row : manager->getTextLabels())
            if (row->isSelected()) titles.push_back(row->getText().lock()->getTitle());
        return titles;
    }
    // Null when the text has no row, be it removed or scrolled out of view.
    TextLabel* row(const boost::shared_ptr<Text>& t) const { return manager->findTextLabel(t); }

    TextManager* manager = nullptr;
    Signals signals;
};

}  // namespace

TEST_F(TextManagerTest, ClicksFollowTheSelectionModes) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    open();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B"}));
    // A click is a text with the event's int, 1 for single and 2 for double; `selected` and
    // `fired` are the state after the last click.
    struct Case {
        int mode;
        std::vector<std::pair<boost::shared_ptr<Text>, int>> clicks;
        std::vector<std::wstring> selected;
        std::vector<int> fired;
    };
    const int base = TextManagerMode::SELECT_ON_CLICK | TextManagerMode::OPEN_ON_DOUBLE_CLICK;
    // With bit 2 a click replaces the selection, with bit 4 it toggles: A, B, A leaves B and fires
    // 0 three times. With neither, clicks still fire but select nothing. A double click fires 1
    // before 0 and, even with bit 4, leaves just its own text selected: A, then B twice, ends with
    // B.
    const std::vector<Case> cases = {
        {base, {{a, 1}}, {}, {0}},
        {base, {{a, 2}}, {}, {1, 0}},
        {base | 2, {{a, 1}, {a, 1}}, {}, {0, 0}},
        {base | 2, {{a, 1}, {b, 1}}, {L"B"}, {0, 0}},
        {base | 4, {{a, 1}, {b, 1}, {a, 1}}, {L"B"}, {0, 0, 0}},
        {base | 4, {{a, 1}, {b, 2}}, {L"B"}, {0, 1, 0}},
        {2 | 8, {{a, 2}}, {}, {}},
    };
    for (const auto& c : cases) {
        manager->deselectAll();
        // Clears all bits, as enableMode() only adds or removes and the previous case's mode would
        // otherwise stay.
        manager->enableMode(~0, false);
        manager->enableMode(c.mode, true);
        // Comes after the reset, so that anything deselecting fires is not counted for the case.
        signals.fired.clear();
        for (const auto& [text, what] : c.clicks) vntest::rowEvent(row(text), TextLabel::WINDOW_ID, what);
        EXPECT_EQ(selection(), c.selected) << "mode " << c.mode;
        EXPECT_EQ(marked(), c.selected) << "mode " << c.mode;
        EXPECT_EQ(signals.fired, c.fired) << "mode " << c.mode;
    }

    // Locked single selection: deselecting works, selecting does not.
    manager->enableMode(base, true);
    manager->enableSingleSelection();
    vntest::rowEvent(row(a), TextLabel::WINDOW_ID, 1);
    // Locked only after A is selected, since there would be nothing to deselect otherwise.
    manager->enableMode(TextManagerMode::SELECTION_LOCKED, true);
    signals.fired.clear();
    vntest::rowEvent(row(a), TextLabel::WINDOW_ID, 1);
    EXPECT_TRUE(selection().empty());
    vntest::rowEvent(row(b), TextLabel::WINDOW_ID, 1);
    EXPECT_TRUE(selection().empty());
    // Both clicks fire 0, even the one on B that changes nothing.
    EXPECT_EQ(signals.fired, std::vector<int>({0, 0}));

    manager->enableMutliSelection();
    // Compares the whole mode: switching to multi selection also drops the lock set above.
    EXPECT_EQ(manager->getMode(), base | TextManagerMode::MULTI_SELECTION);
    manager->setData(TextManagerData{{a, b}});
    signals.fired.clear();
    // The same texts in another order are no change, so no signal; going from two texts to one
    // fires 0 once.
    manager->setData(TextManagerData{{b, a}});
    EXPECT_TRUE(signals.fired.empty());
    manager->setData(TextManagerData{{b}});
    EXPECT_EQ(signals.fired, std::vector<int>({0}));
    EXPECT_EQ(marked(), std::vector<std::wstring>({L"B"}));
}

TEST_F(TextManagerTest, NewTextsComeWithTheirMemoInOneStepSelectedAndInTheDialog) {
    open();
    manager->newText();
    manager->newText();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"New text", L"New text_1"}));
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"New text_1"}));
    EXPECT_TRUE(manager->getTextEditDlg()->IsShown());
    EXPECT_EQ(manager->getTextEditDlg()->getText().lock()->getTitle(), L"New text_1");
    // A strong pointer, so the text can still be asked for its memo here whatever happens to the
    // list.
    auto last = manager->getSelections().front().lock();
    ASSERT_TRUE(last->getMemo());
    const size_t memos = DocumentRegistry::getAllMemos(project).size();
    // A single undo has to take the text and its memo together: one row and one memo fewer than
    // before.
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"New text"}));
    EXPECT_EQ(DocumentRegistry::getAllMemos(project).size(), memos - 1);
}

TEST_F(TextManagerTest, ToolBarAndRegistryFollowUp) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    open();
    manager->enableMutliSelection();
    vntest::rowEvent(row(a), TextLabel::WINDOW_ID, 1);
    // Pointer entering a row brings the tool bar into it.
    vntest::rowEvent(row(a), TextLabel::WINDOW_ID, 3);
    EXPECT_EQ(manager->getToolPopup()->getAssignedText().lock(), a);
    // 165 opens the edit dialog and 166 below deletes; both are sent to the panel without naming a
    // text.
    vntest::command(manager, 165);
    EXPECT_TRUE(manager->getTextEditDlg()->IsShown());

    // Deleting the selected text: SELECT_TEXT while its row still exists,
    // one undo step in bracket 12.
    std::vector<size_t> rowsAtSelect;
    // Notes the number of rows at the moment action 0 fires. Two means A's row was still there
    // when the listeners heard of the new selection.
    signals.hook = [&](int action) {
        if (action == 0) rowsAtSelect.push_back(manager->getTextLabels().size());
        return NEXT_SLOT;
    };
    struct Contexts : CommandObserver {
        std::vector<int> seen;
        void onCommandEvent(CommandEvent* e) override {
            if (e->getEventType() == CommandEventType::CONTEXT_START) seen.push_back(e->getContext());
        }
    } contexts;
    CommandRegistry::enregisterObserver(contexts, true);
    vntest::command(manager, 166);
    // Taken off before the undo, so `seen` holds the deletion's contexts alone, and before the
    // local observer goes out of scope.
    CommandRegistry::deregisterObserver(contexts);
    EXPECT_EQ(contexts.seen, std::vector<int>({12}));
    EXPECT_EQ(rowsAtSelect, std::vector<size_t>({2}));
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B"}));
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B"}));
    // The hook refers to the local rowsAtSelect, and the signals live longer than this test body.
    signals.hook = nullptr;

    // Moving a selected text keeps it selected and notifies nothing.
    vntest::rowEvent(row(b), TextLabel::WINDOW_ID, 1);
    signals.fired.clear();
    // B takes A's place and pushes A down.
    DocumentCommand::createMoveCommand(b, a)->execute();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"A"}));
    EXPECT_TRUE(row(b)->isSelected());
    EXPECT_TRUE(signals.fired.empty());

    // A rename renews the tool tip.
    DocumentCommand::createSetTitleCommand(b, L"Renamed")->execute();
    EXPECT_EQ(row(b)->GetToolTipText(), "Renamed");

    manager->clear();
    EXPECT_TRUE(rows().empty());
    // Action 2 is the last thing clear() fires.
    EXPECT_EQ(signals.fired.back(), 2);
}

TEST_F(TextManagerTest, ClearKeepsRowsForTheNextList) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addText(L"C");
    open();
    // Counts all TextLabel windows below the panel, also those getTextLabels() no longer lists.
    // That is how rows kept for reuse can be told from deleted ones.
    auto rowWindows = [this] {
        int n = 0;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* child : w->GetChildren()) {
                n += dynamic_cast<TextLabel*>(child) != nullptr;
                walk(child);
            }
        };
        walk(manager);
        return n;
    };
    manager->enableMutliSelection();
    // Leaves a marked row behind, so that a mark carried over to the next list would show up.
    manager->select(c);
    ASSERT_TRUE(row(c)->isSelected());
    const int before = rowWindows();
    manager->clear();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(row(a), nullptr);
    manager->init();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B", L"C"}));
    // An equal count means init() filled the three windows that were kept instead of adding three
    // more.
    EXPECT_EQ(rowWindows(), before);
    // Reused rows show their new text: no stale selection or tool tip.
    for (const auto& text : {a, b, c}) {
        ASSERT_NE(row(text), nullptr);
        EXPECT_TRUE(row(text)->IsShown());
        EXPECT_FALSE(row(text)->isSelected());
        EXPECT_EQ(row(text)->GetToolTipText(), wxString(text->getTitle()));
    }
    // A text added later takes a new row at its place.
    auto d = DocumentRegistry::createText(L"D", {std::wstring(L"x")}, project);
    // Position -1 appends. No kept window is left over by now, hence one more than before.
    DocumentRegistry::insert(d, -1, project, true);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B", L"C", L"D"}));
    EXPECT_EQ(rowWindows(), before + 1);
}

TEST_F(TextManagerTest, ReorderingByDragWithThePointer) {
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addText(L"C");
    open();
    vntest::Pointer pointer;
    // Just below its own row: no marker, nothing moves.
    pointer.dragTo(vntest::centreOf(row(a)) - wxPoint(60, 0), row(b)->GetScreenPosition() + wxPoint(20, 4));
    // The pointer is 4 pixels into B's row, above its middle. That drop place lies between A and
    // B, where A already is.
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_TEXT));
    EXPECT_FALSE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B", L"C"}));

    // Below the middle of the last row: to the end.
    pointer.dragTo(vntest::centreOf(row(a)) - wxPoint(60, 0), vntest::centreOf(row(c)) + wxPoint(-60, 10));
    EXPECT_TRUE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"C", L"A"}));
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);

    // Released outside the panel: nothing moves.
    pointer.dragTo(vntest::centreOf(row(a)) - wxPoint(60, 0), vntest::centreOf(row(b)) - wxPoint(60, 10));
    // Before this move the pointer was above the middle of B, where a release would have put A
    // first. Leaving the panel has to give up that place.
    pointer.moveTo(vntest::centreOf(spare));
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"C", L"A"}));
}

TEST_F(TextManagerTest, ADestroyedPanelHearsNothing) {
    addText(L"A");
    open();
    const int catchers = GlobalEventManager::size();
    frame->Destroy();
    // Keeps TearDown from destroying the frame a second time.
    frame = nullptr;
    // The frame and its panel are really deleted in this pump, and only then can the count of
    // catchers drop.
    vntest::pumpEvents(20);
    EXPECT_LT(GlobalEventManager::size(), catchers);
    // From here on, a text, a preference and the registries change with the panel gone. If it were
    // still registered anywhere, one of these calls would reach a deleted window; getting to the
    // end is the test.
    DocumentCommand::createNewTextCommand(L"N", project)->execute();
    mainPrefs->Add(LINES_TEXTS, 1);
    mainPrefs->ChangePref(LINES_TEXTS, 2);
    ProjectRegistry::clearRegistries(project);
    SUCCEED();
}

TEST_F(TextManagerTest, LinesPreferenceRewrapsRows) {
    auto t = addText(L"word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 word11 word12 word13 word14 word15 word16 word17 word18 word19 word20 word21 word22 word23 word24 word25 word26 word27 word28 word29 word30 word31 word32 word33 word34 word35 word36 word37 word38 word39");
    // Set before open(), so the rows are first laid out with one line and `oneLine` is a true
    // starting height.
    mainPrefs->Add(LINES_TEXTS, 1);
    open();
    const int oneLine = row(t)->GetSize().y;
    mainPrefs->ChangePref(LINES_TEXTS, 3);
    vntest::pumpEvents(20);
    EXPECT_EQ(row(t)->getMaxLines(), 3);
    EXPECT_GT(row(t)->GetSize().y, oneLine);
    mainPrefs->ChangePref(LINES_TEXTS, 1);
    vntest::pumpEvents(20);
    EXPECT_EQ(row(t)->GetSize().y, oneLine);
}

// ------------------------------------------------------------ long lists

namespace {

class LongTextListTest : public TextManagerTest {
protected:
    static constexpr int COUNT = 300;
    void fill() {
        for (int i = 0; i < COUNT; ++i) texts.push_back(addText(L"T" + std::to_wstring(i)));
    }
    // The cast is unchecked: it holds as long as the rows panel is a ScrollPanelWindow.
    ScrollPanelWindow* content() const { return static_cast<ScrollPanelWindow*>(manager->getRowsPanel()); }
    // Takes pixels, not scroll units, and pumps so that the row windows are handed out anew before
    // a test looks at them.
    void scrollTo(int pixels) {
        content()->scroll(pixels);
        vntest::pumpEvents(20);
    }
    // Scrolls the text's row to the top of the view.
    void scrollToText(int index) { scrollTo(index * itemHeight()); }
    // The height one row takes up in the list: its window plus the sizer border above and below.
    // Needs at least one row window, and stands for the whole list only while all rows are equally
    // high.
    int itemHeight() const {
        TextLabel* first = manager->getTextLabels().front();
        return first->GetSize().y + 2 * first->GetContainingSizer()->GetItem(first)->GetBorder();
    }
    std::vector<boost::shared_ptr<Text>> order() const {
        const auto listed = DocumentRegistry::getAllTexts(project);
        return {listed.begin(), listed.end()};
    }
    // Counts hidden children as well, so windows held in reserve also fall under the limit the
    // tests set.
    int rowWindows() const {
        int n = 0;
        for (wxWindow* child : manager->getRowsPanel()->GetChildren()) n += dynamic_cast<TextLabel*>(child) != nullptr;
        return n;
    }
    // The row windows stand for consecutive texts in list order, each at
    // its place in the list, and cover the view.
    void expectRowsMatchTheView() {
        const auto windows = manager->getTextLabels();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(windows.empty());
        const auto all = order();
        auto first = std::find(all.begin(), all.end(), windows.front()->getText().lock());
        ASSERT_NE(first, all.end());
        // The first window's text gives the index from which the other windows must follow without
        // a gap.
        const int start = static_cast<int>(first - all.begin());
        int i = start;
        for (TextLabel* row : windows) {
            ASSERT_LT(i, static_cast<int>(all.size()));
            EXPECT_EQ(row->getText().lock(), all[static_cast<size_t>(i)]);
            EXPECT_TRUE(row->IsShown());
            EXPECT_EQ(row->GetToolTipText(), wxString(all[static_cast<size_t>(i)]->getTitle()));
            // Its place in the list: as if every row above were a window.
            int x = 0, y = 0;
            // Window positions shift with scrolling; this turns them back into positions in the
            // whole list.
            content()->CalcUnscrolledPosition(row->GetPosition().x, row->GetPosition().y, &x, &y);
            // Each row sits centred in its slot. With slots of 44 and rows of 40 pixels, row 3
            // belongs at 132 + 22 - 20 = 134.
            EXPECT_EQ(y, i * itemHeight() + itemHeight() / 2 - row->GetSize().y / 2) << "row " << i;
            ++i;
        }
        // The view start comes in scroll units of 5 pixels.
        const int top = content()->GetViewStart().y * 5;
        const int bottom = top + content()->GetClientSize().y;
        EXPECT_LE(start * itemHeight(), top);
        // `i` is now one past the last window. The minimum covers a view that reaches beyond the
        // end of the list, where no more rows can be asked for.
        EXPECT_GE(i * itemHeight(), std::min(bottom, static_cast<int>(all.size()) * itemHeight()));
    }

    std::vector<boost::shared_ptr<Text>> texts;
};

}  // namespace

TEST_F(LongTextListTest, RowWindowsOnlyForTheViewWithTheScrollRangeOfAllRows) {
    fill();
    open();
    vntest::pumpEvents(20);
    ASSERT_EQ(manager->getRowCount(), static_cast<size_t>(COUNT));
    // One more for a row cut off at the edge: a view of 560 pixels and slots of 44 give 12 + 1 =
    // 13, and a bound of 13 + 6 + 2 = 21 windows for 300 texts.
    const int inView = content()->GetClientSize().y / itemHeight() + 1;
    // The view and a margin of three rows on either side.
    const int bound = inView + 2 * 3 + 2;
    EXPECT_LE(rowWindows(), bound);
    EXPECT_EQ(content()->GetVirtualSize().y, COUNT * itemHeight());
    expectRowsMatchTheView();
    // Jumps both ways and further than a screen, so windows are reassigned and not just shifted.
    // The last index asks for more than the scroll range holds.
    for (int at : {40, 150, COUNT - 1, 7, 0}) {
        scrollToText(at);
        SCOPED_TRACE(at);
        EXPECT_LE(rowWindows(), bound);
        EXPECT_EQ(content()->GetVirtualSize().y, COUNT * itemHeight());
        expectRowsMatchTheView();
    }
}

TEST_F(LongTextListTest, SelectionsOutOfViewAreKeptAndShownWhenScrolledTo) {
    fill();
    open();
    manager->enableMutliSelection();
    vntest::rowEvent(row(texts[1]), TextLabel::WINDOW_ID, 1);
    manager->setSelections({texts[1], texts[200], texts[250]});
    // No window exists for T200, so its selection can only be held by the manager and must reach
    // the row when it appears.
    EXPECT_EQ(row(texts[200]), nullptr);
    scrollToText(195);
    ASSERT_NE(row(texts[200]), nullptr);
    EXPECT_TRUE(row(texts[200])->isSelected());
    // Its neighbour must not inherit a mark from the text its window showed before.
    EXPECT_FALSE(row(texts[199])->isSelected());
    // Deselected while out of view: unmarked when it comes back.
    manager->deselect(texts[1]);
    scrollToText(0);
    EXPECT_FALSE(row(texts[1])->isSelected());
    manager->deselectAll();
    scrollToText(248);
    EXPECT_FALSE(row(texts[250])->isSelected());
    EXPECT_TRUE(manager->getSelections().empty());
}

TEST_F(LongTextListTest, ARowScrolledIntoViewAnswersThePointer) {
    fill();
    open();
    manager->enableSingleSelection();
    scrollToText(120);
    TextLabel* target = row(texts[122]);
    ASSERT_NE(target, nullptr);
    vntest::Pointer pointer;
    pointer.moveTo(vntest::centreOf(target) - wxPoint(60, 0));
    // The tool bar arriving in the row shows that the pointer's entry was handled before the
    // press.
    ASSERT_TRUE(vntest::pumpUntil([&] { return manager->getToolPopup()->getAssignedText().lock() == texts[122]; }, 2000));
    pointer.press();
    pointer.release();
    // The click reaches the panel through the event queue, so the selection has to be waited for.
    vntest::pumpUntil([&] { return !selection().empty(); }, 2000);
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"T122"}));
    EXPECT_TRUE(row(texts[122])->isSelected());
    // Moved away first, so that the rows scrolling past do not call the tool bar up again.
    pointer.moveTo(vntest::centreOf(spare));
    // The hover tool bar leaves a row whose window goes to another row.
    scrollToText(0);
    EXPECT_EQ(row(texts[122]), nullptr);
    scrollToText(120);
    // The window was given away and assigned again in between; the mark comes back from the
    // manager's selection.
    EXPECT_TRUE(row(texts[122])->isSelected());
}

TEST_F(LongTextListTest, RenamingAddingRemovingAndMovingWhileRowsAreRecycled) {
    fill();
    open();
    scrollToText(100);
    const int height = content()->GetVirtualSize().y;
    // Renamed out of view: the row shows the new title when it comes.
    DocumentCommand::createSetTitleCommand(texts[10], L"Renamed")->execute();
    // Added at the top and removed further down, both out of view.
    auto added = DocumentRegistry::createText(L"Added", {std::wstring(L"x")}, project);
    DocumentRegistry::insert(added, 0, project, true);
    DocumentCommand::createDeleteDocumentCommand(texts[250])->execute();
    // One row more and one fewer: the scroll range ends up as it was.
    EXPECT_EQ(content()->GetVirtualSize().y, height);
    expectRowsMatchTheView();
    // Moved from out of view to the row in view and back.
    DocumentCommand::createMoveCommand(texts[5], texts[102])->execute();
    expectRowsMatchTheView();
    EXPECT_NE(row(texts[5]), nullptr);
    scrollToText(0);
    expectRowsMatchTheView();
    EXPECT_EQ(row(texts[10])->GetToolTipText(), "Renamed");
    EXPECT_EQ(row(added), manager->getTextLabels().front());
    // The edit dialog of a text out of view comes at its row as well.
    manager->editText(texts[200]);
    EXPECT_TRUE(manager->getTextEditDlg()->IsShown());
    EXPECT_EQ(manager->getTextEditDlg()->getText().lock(), texts[200]);
    manager->getTextEditDlg()->Hide();
    // The last command run was the move of T5, which is taken back while its old place is out of
    // view.
    CommandRegistry::undo(project);
    scrollToText(240);
    expectRowsMatchTheView();
    // 300 + 1 added - 1 deleted. The count also shows that the undo left the deletion in place,
    // which would have made it 301.
    EXPECT_EQ(manager->getRowCount(), static_cast<size_t>(COUNT));
}

TEST_F(LongTextListTest, DraggingInAScrolledListLandsAmongAllRows) {
    fill();
    open();
    // Puts 150 rows above the view, so a drop place worked out without the scroll offset would
    // land near the top of the list.
    scrollToText(150);
    vntest::Pointer pointer;
    // Below the middle of the row of T153: T151 lands before T154.
    pointer.dragTo(vntest::centreOf(row(texts[151])) - wxPoint(60, 0),
                   vntest::centreOf(row(texts[153])) + wxPoint(-60, 10));
    EXPECT_TRUE(manager->getDragReceiver()->IsShown());
    pointer.release();
    const auto all = order();
    // T152 and T153 each move up by one, T151 takes index 153 and T154 keeps its own.
    EXPECT_EQ(all[151], texts[152]);
    EXPECT_EQ(all[152], texts[153]);
    EXPECT_EQ(all[153], texts[151]);
    expectRowsMatchTheView();
}

TEST_F(LongTextListTest, WrappedRowsKeepTheirHeightsOutOfView) {
    // Every third text is long, which makes 40 of 120 rows wrap; their heights cannot be derived
    // from a row in view.
    for (int i = 0; i < 120; ++i)
        texts.push_back(addText(i % 3 ? L"T" + std::to_wstring(i)
                                      : L"word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 "
                                        L"word11 word12 word13 word14 word15 T" + std::to_wstring(i)));
    mainPrefs->Add(LINES_TEXTS, 1);
    // Three lines are set before the panel opens, so the first layout already wraps.
    mainPrefs->ChangePref(LINES_TEXTS, 3);
    open();
    vntest::pumpEvents(20);
    const int height = content()->GetVirtualSize().y;
    // T1 is one of the short texts. The 4 pixels are the borders above and below its row.
    const int oneLine = row(texts[1])->GetSize().y + 4;
    EXPECT_GT(height, 120 * oneLine);
    for (int at : {2000, 5000, height, 0}) {
        scrollTo(at);
        // Rows coming into view must turn out as high as they were reckoned beforehand, or the
        // scroll range would change on the way.
        EXPECT_EQ(content()->GetVirtualSize().y, height) << at;
    }
    mainPrefs->ChangePref(LINES_TEXTS, 1);
    vntest::pumpEvents(20);
    // With one line, long and short rows are equally high, so the total is a plain product.
    EXPECT_EQ(content()->GetVirtualSize().y, 120 * oneLine);
    mainPrefs->ChangePref(LINES_TEXTS, 3);
    vntest::pumpEvents(20);
    EXPECT_EQ(content()->GetVirtualSize().y, height);
}

TEST_F(LongTextListTest, TabGoesFromRowToRowPastTheView) {
    fill();
    open();
    vntest::Pointer pointer;
    pointer.moveTo(vntest::centreOf(manager));
    vntest::RealKeys keys;
    // The last row wholly in view has the focus.
    const int last = content()->GetClientSize().y / itemHeight() - 1;
    row(texts[static_cast<size_t>(last)])->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == row(texts[static_cast<size_t>(last)]); }, 2000));
    // Seven steps, each to a text below the starting view, so the list has to scroll and supply a
    // row before the focus can go there.
    for (int i = last + 1; i < last + 8; ++i) {
        keys.pressSymbol(XK_Tab);
        vntest::pumpEvents(20);
        // Asked anew each time, because scrolling may give a window to another text.
        auto* focused = dynamic_cast<TextLabel*>(wxWindow::FindFocus());
        ASSERT_NE(focused, nullptr) << i;
        EXPECT_EQ(focused->getText().lock(), texts[static_cast<size_t>(i)]);
        // The whole row has to be inside the view, not just a part of it.
        EXPECT_TRUE(content()->GetClientRect().Contains(focused->GetRect())) << i;
    }
    expectRowsMatchTheView();
}
