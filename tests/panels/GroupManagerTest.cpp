// The groups panel: selection per mode, the new-group menu, the tool bar's
// commands (merge, add, delete), registry follow-up and reordering with the
// real pointer.
#include <gtest/gtest.h>

#include "commands/CommandRegistry.h"
#include "commands/GroupCommand.h"
#include "controllers/GroupCreatorController.h"
#include "controllers/ToolBarExportViewController.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/ExtendedMouseEvents.h"
#include "gui/VnButton.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "panels/GroupToolPopup.h"
#include "Constants.h"
#include "panels/PanelTestSupport.h"
#include "panels/TextLabel.h"

namespace {

using Signals = vntest::Recorder<GroupManagerActionSlotData>;

// The manager pointer stays null until open() runs, so a test calls open() before it touches the
// panel. The recorder keeps the numbers of the fired actions in the order they arrived.
class GroupManagerTest : public vntest::PanelFixture {
protected:
    // The slots are connected last, so what the panel announces while it is built and filled is
    // not recorded. Slot i is bound to the action with value i, so a 2 in signals.fired means
    // action 2.
    void open() {
        manager = GroupManager::create(makeFrame("groups", wxSize(320, 600)));
        manager->init();
        showFrame();
        for (int i = 0; i < 4; ++i)
            manager->connectGroupManagerAction(static_cast<GroupManagerAction>(i), Signals::slot(i), &signals);
    }
    // The rows hold weak references. A row whose group has expired is skipped, so the result can
    // be shorter than the list of rows.
    std::vector<std::wstring> rows() const {
        std::vector<std::wstring> names;
        for (GroupLabel* row : manager->getGroupLabels())
            if (auto g = row->getGroup().lock()) names.push_back(g->getName());
        return names;
    }
    std::vector<std::wstring> selection() const {
        std::vector<std::wstring> names;
        for (const auto& entry : manager->getSelections())
            if (auto g = entry.lock()) names.push_back(g->getName());
        return names;
    }
    // Looks the row up afresh on each call. Commands can replace rows, so a pointer kept across
    // one may dangle.
    GroupLabel* row(const boost::shared_ptr<Group>& g) const { return manager->findGroupLabel(g); }
    // Sends the row's event by hand, without the pointer. The value 1 stands for a single click
    // and 2 for a double click.
    void click(const boost::shared_ptr<Group>& g, int what = 1) { vntest::rowEvent(row(g), GroupLabel::WINDOW_ID, what); }

    GroupManager* manager = nullptr;
    Signals signals;
};

}  // namespace

TEST_F(GroupManagerTest, ClicksFollowTheViewModes) {
    auto a = addGroup(L"A");
    auto b = addGroup(L"B");
    auto c = addGroup(L"C");
    open();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B", L"C"}));
    EXPECT_EQ(manager->getMode(), 24);

    manager->enableMode(GroupManagerMode::SINGLE_SELECTION, true);
    // In single selection B takes the place of A, and a second click on B clears it. Replacing
    // counts as one change: three clicks give three announcements, not four.
    click(a);
    click(b);
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"B"}));
    click(b);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(signals.fired, std::vector<int>({0, 0, 0}));

    manager->disableMode(GroupManagerMode::SINGLE_SELECTION);
    manager->enableMode(GroupManagerMode::MULTI_SELECTION, true);
    // The clicks build up A, B, C, and the second one on B takes just B out again, which leaves A
    // and C.
    for (const auto& g : {a, b, c}) click(g);
    click(b);
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"A", L"C"}));
    EXPECT_TRUE(row(c)->isSelected());
    EXPECT_FALSE(row(b)->isSelected());

    // Text view: no selection bit; a double click opens first, and the mode
    // switched by that announcement already counts.
    manager->disableMode(GroupManagerMode::MULTI_SELECTION);
    // Cleared after the mode switch, so that only the click below is counted.
    signals.fired.clear();
    click(b);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(signals.fired, std::vector<int>({0}));
    // The hook runs inside the announcement, while the panel is still handling the double click.
    // The panel therefore has to look at its mode after announcing 2, or B would not be selected.
    signals.hook = [this](int action) {
        if (action == 2) manager->enableMode(GroupManagerMode::SINGLE_SELECTION, true);
        return NEXT_SLOT;
    };
    click(b, 2);
    // The first 0 is left from the single click above. The double click adds 2 for opening and
    // then 0 for the selection.
    EXPECT_EQ(signals.fired, std::vector<int>({0, 2, 0}));
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"B"}));
    signals.hook = nullptr;

    // The selection is compared without regard to order: {a, b} to {b, a} announces nothing, while
    // dropping a announces one change.
    manager->setData(GroupManagerData{{a, b}});
    signals.fired.clear();
    manager->setData(GroupManagerData{{b, a}});
    EXPECT_TRUE(signals.fired.empty());
    manager->setData(GroupManagerData{{b}});
    EXPECT_EQ(signals.fired, std::vector<int>({0}));

    // Deleting a selected group announces the rest; an unselected one nothing.
    signals.fired.clear();
    // Only B is selected at this point, so removing C changes the rows but not the selection.
    GroupCommand::createDeleteGroupCommand(c)->execute();
    EXPECT_TRUE(signals.fired.empty());
    GroupCommand::createDeleteGroupCommand(b)->execute();
    EXPECT_EQ(signals.fired, std::vector<int>({0}));
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A"}));

    // Clearing the registries (loading) empties the panel silently.
    signals.fired.clear();
    ProjectRegistry::clearRegistries(project);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(signals.fired.empty());
}

// The controllers are singletons that outlive the window. The panel enters itself there when it
// opens and must be gone from them once it is destroyed.
TEST_F(GroupManagerTest, MenuAndControllers) {
    open();
    EXPECT_EQ(GroupCreatorController::getInstance().getGroupManager(), manager);
    EXPECT_EQ(GroupCreatorController::getInstance().getGroupEditDlg(), manager->getGroupEditDlg());
    EXPECT_EQ(ToolBarExportViewController::getInstance().getGroupManager(), manager);
    EXPECT_EQ(manager->getCreatorId(), -1);
    EXPECT_EQ(manager->getNewGroupButton()->GetToolTipText(), "New group");
    // The menu command leaves its id behind as the creator id, which was -1 before, and fires
    // action 3.
    vntest::command(manager, GroupManager::GROUP_FROM_B_ID);
    EXPECT_EQ(manager->getCreatorId(), GroupManager::GROUP_FROM_B_ID);
    EXPECT_EQ(signals.fired, std::vector<int>({3}));

    // The dialog announces JUMP_TO_GROUP on confirmation only with its flag.
    auto g = addGroup(L"G");
    struct Jump : ActionListener {
        int jumps = 0;
        SlotResult onJump(GroupEditDlgActionSlotData) {
            ++jumps;
            return NEXT_SLOT;
        }
    } jump;
    GroupEditDlg* dialog = manager->getGroupEditDlg();
    dialog->connectGroupEditDlgAction(GroupEditDlgAction::JUMP_TO_GROUP, &Jump::onJump, &jump);
    // The last argument is the flag. The dialog is confirmed once with it and once without, so a
    // count of 1 also shows that the flag does not stick from the first call to the second.
    manager->showGroupEditDlg(g, nullptr, true);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getGroup().lock(), g);
    dialog->okAndJumpToGroup();
    manager->showGroupEditDlg(g, row(g), false);
    dialog->okAndJumpToGroup();
    EXPECT_EQ(jump.jumps, 1);

    // Destroy() on a top-level window only schedules the deletion, so the events must be pumped
    // before the controllers are checked. From here on manager and dialog must not be used.
    frame->Destroy();
    frame = nullptr;
    vntest::pumpEvents(20);
    EXPECT_EQ(GroupCreatorController::getInstance().getGroupManager(), nullptr);
    EXPECT_EQ(ToolBarExportViewController::getInstance().getGroupManager(), nullptr);
    // No expectation follows: the step passes if a registry change after the panel's end does not
    // reach the destroyed panel.
    GroupCommand::createNewGroupCommand(L"N", project, -1)->execute();
}

TEST_F(GroupManagerTest, FusionAddAndDeleteFromTheToolBar) {
    auto a = addGroup(L"A");
    auto b = addGroup(L"B");
    auto c = addGroup(L"C");
    auto t = addText(L"T");
    open();
    // The popup's assigned group is the target of a command and the object in DragClipboard its
    // source. Both are set by hand here, without a mouse gesture.
    GroupToolPopup* popup = manager->getToolPopup();

    // A dropped on B's row, FUSION: one group "B/A" at B's place.
    DragClipboard::setDragObject(row(a));
    popup->setAssignedGroup(b);
    vntest::command(manager, GroupToolPopup::FUSION_ID);
    // The target's name comes first in the merged name. The row of A is gone, and the result
    // stands before C, where B was.
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B/A", L"C"}));
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_TRUE(manager->getGroupEditDlg()->IsShown());
    EXPECT_EQ(manager->getGroupEditDlg()->getGroup().lock()->getName(), L"B/A");

    // A text row dragged (press, then a motion past the drag distance) and
    // dropped on C, ADD: one undo step, and the row's drag is over, so that
    // the next press on a row begins a gesture of its own.
    auto* textRow = new TextLabel(t, frame, 1, 3);
    // The row is 30 high, so the press at y 10 is inside it and the motion to y 40 ends below it,
    // 30 pixels away.
    textRow->SetSize(wxSize(200, 30));
    {
        // A hand-made mouse event does not know the state of the buttons. Without m_leftDown the
        // motion would not count as one with the button held.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(10, 10));
        down.m_leftDown = true;
        down.SetEventObject(textRow);
        textRow->ProcessWindowEvent(down);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(10, 40));
        move.m_leftDown = true;
        move.SetEventObject(textRow);
        textRow->ProcessWindowEvent(move);
    }
    // These two are asserted because the checks after ADD would prove nothing if no drag had
    // begun.
    ASSERT_EQ(DragClipboard::getDragObject(), static_cast<Dragable*>(textRow));
    ASSERT_TRUE(ExtendedMouseEvents::isDragging());
    popup->setAssignedGroup(c);
    vntest::command(manager, GroupToolPopup::ADD_ID);
    EXPECT_EQ(c->getMember().size(), 1u);
    // No button release was sent, so the command itself has to end the drag.
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(row(c)->getCurItemCount(), 1);
    DragClipboard::forget(textRow);
    // A single undo empties the group again, which shows that the add was one step.
    CommandRegistry::undo(project);
    EXPECT_TRUE(c->getMember().empty());

    popup->setAssignedGroup(c);
    vntest::command(manager, 166);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B/A"}));
    // The undo must bring C back at its old place behind B/A, not just anywhere in the list.
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B/A", L"C"}));
}

TEST_F(GroupManagerTest, ReorderingByDragWithThePointer) {
    auto a = addGroup(L"A");
    auto b = addGroup(L"B");
    auto c = addGroup(L"C");
    open();
    vntest::Pointer pointer;
    // The drop point is 4 pixels below the top of B's row, which means before B. A is there
    // already, so the drag is running but no drop mark is shown and the release changes nothing.
    pointer.dragTo(vntest::centreOf(row(a)) - wxPoint(60, 0), row(b)->GetScreenPosition() + wxPoint(20, 4));
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_GROUP));
    EXPECT_FALSE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"B", L"C"}));

    // Below the last row: the group goes to the end; its dragged row is
    // replaced by the move without the drag outliving it.
    pointer.dragTo(vntest::centreOf(row(a)) - wxPoint(60, 0), vntest::centreOf(row(c)) + wxPoint(-60, 12));
    // The drop point is 12 pixels below the centre of C, in its lower half, so the place is after
    // C. This is a real move, and the mark shows.
    EXPECT_TRUE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"C", L"A"}));
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_FALSE(DragClipboard::isDraging());
}

TEST_F(GroupManagerTest, LinesPreferenceRewrapsRows) {
    auto g = addGroup(L"word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 word11 word12 word13 word14 word15 word16 word17 word18 word19 word20 word21 word22 word23 word24 word25 word26 word27 word28 word29 word30 word31 word32 word33 word34 word35 word36 word37 word38 word39");
    // Set before open(), so that the row is first laid out with one line and oneLine measures that
    // height.
    mainPrefs->Add(LINES_GROUPS, 1);
    open();
    const int oneLine = row(g)->GetSize().y;
    mainPrefs->ChangePref(LINES_GROUPS, 3);
    vntest::pumpEvents(20);
    EXPECT_EQ(row(g)->getMaxLines(), 3);
    // Only compared as greater, since the exact height depends on the font. Going back to 1 must
    // give exactly the first height, so the row has to shrink as well as grow.
    EXPECT_GT(row(g)->GetSize().y, oneLine);
    mainPrefs->ChangePref(LINES_GROUPS, 1);
    vntest::pumpEvents(20);
    EXPECT_EQ(row(g)->GetSize().y, oneLine);
}
