/*
 * Runs the group creation entries and the link between groups panel, group view and text list
 * inside one view frame. A new group comes from a menu command and is then read back from the
 * registry, while its edit dialog decides whether to jump to the group view. In that view the text
 * list mirrors the members of the shown group, and a click on a text changes them through undoable
 * steps. In other views the same clicks leave the members alone. The checks compare registry,
 * panels and modes after each stage, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/CommandRegistry.h"
#include "commands/GroupCommand.h"
#include "controllers/GroupCreatorController.h"
#include "dialogs/GroupEditDlg.h"
#include "dialogs/VnMenuPopup.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/gui/SelectiveFilter.h"
#include "panels/GroupManager.h"
#include "panels/GroupMemberManager.h"
#include "panels/PanelModes.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "panels/PanelTestSupport.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "views/GroupViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

using TextList = std::list<boost::shared_ptr<Text>>;

// Three texts exist in the project before the frame is built, and the two panels are initialised
// from that state. The shared pointers keep texts comparable by identity throughout a test.
class GroupControllersTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        t1 = addText(L"T1");
        t2 = addText(L"T2");
        t3 = addText(L"T3");
        frame = new vntest::ViewTestFrame();
        frame->textManager->init();
        frame->groupManager->init();
        frame->Show();
        vntest::pumpEvents(20);
    }
    void TearDown() override {
        // Creating a group opens this dialog and a test may end with it open, so it is hidden
        // before its frame goes away.
        frame->groupManager->getGroupEditDlg()->Hide();
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // The cast gives null if the view under this id has another type, and members() uses the
    // result unchecked, so the frame must provide a GroupViewArea.
    GroupViewArea* groupView() const { return dynamic_cast<GroupViewArea*>(frame->viewPanel->getView(ViewId::GROUP)); }
    GroupMemberManager* members() const { return groupView()->getGroupMemberManager(); }
    // Null means that the view holds no group or that the group it held no longer exists.
    boost::shared_ptr<Group> shownGroup() const { return members()->getData().group.lock(); }
    // Lists are compared element by element, so the checks on this result cover the order of the
    // members as well as their presence.
    TextList memberTexts(const boost::shared_ptr<Group>& group) const {
        TextList result;
        for (const auto& text : GroupRegistry::getTextMembers(group)) result.push_back(text.lock());
        return result;
    }
    TextList selectedTexts() const {
        TextList result;
        for (const auto& text : frame->textManager->getSelections()) result.push_back(text.lock());
        return result;
    }
    // Sends the event to the row's label instead of calling the selection methods, so the click
    // takes the path through the panel's own handling.
    void clickText(const boost::shared_ptr<Text>& text) {
        vntest::rowEvent(frame->textManager->findTextLabel(text), TextLabel::WINDOW_ID, 1);
    }
    // An id that is not in the menu fails the test here. Returning false alone would let an
    // EXPECT_FALSE check pass for an entry that does not exist.
    bool entryEnabled(int id) const {
        for (wxWindow* item : frame->groupManager->getNewGroupMenu()->getMenuItems())
            if (item->GetId() == id) return item->IsEnabled();
        ADD_FAILURE() << "no menu entry " << id;
        return false;
    }
    // The command hands back no result, so the new group is fetched as the project's most recent
    // one. Call it before anything else creates a group.
    boost::shared_ptr<Group> newGroupFromMenu(int id) {
        vntest::command(frame->groupManager, id);
        return GroupRegistry::getRecent(project);
    }
    std::list<boost::shared_ptr<Group>> selectedGroups() const {
        std::list<boost::shared_ptr<Group>> result;
        for (const auto& group : frame->groupManager->getSelections()) result.push_back(group.lock());
        return result;
    }

    boost::shared_ptr<Text> t1, t2, t3;
    vntest::ViewTestFrame* frame = nullptr;
};

}  // namespace

TEST_F(GroupControllersTest, NewGroupsAreNamedUniquelyWithMemoAndDialog) {
    // With the plain name and the suffix _1 both taken, the next free name is New group_2.
    addGroup(L"New group");
    addGroup(L"New group_1");
    auto group = newGroupFromMenu(GroupCreatorController::GROUP_EMPTY_ID);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getName(), L"New group_2");
    EXPECT_TRUE(group->empty());
    // The null memo stands for having none, so a difference from it shows that a memo was created
    // along with the group.
    EXPECT_NE(group->getMemo(), DocumentRegistry::getNullMemo());
    GroupEditDlg* dialog = frame->groupManager->getGroupEditDlg();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getData().group, group);
}

TEST_F(GroupControllersTest, GroupFromSelectionAIsOneUndoStepAndFollowsTheFilters) {
    auto* filterA = SelectiveFilter::create(frame->viewColumn, "A");
    auto* filterB = SelectiveFilter::create(frame->viewColumn, "B");
    auto& creator = GroupCreatorController::getInstance();
    // The creator is a shared instance, so it has to be given this frame's filters before the menu
    // entries can follow them.
    creator.setFilterA(filterA);
    creator.setFilterB(filterB);
    auto pair = addGroup(L"pair");
    GroupCommand::createInsertToGroupCommand(pair, t2)->execute();
    GroupCommand::createInsertToGroupCommand(pair, t3)->execute();
    EXPECT_FALSE(entryEnabled(GroupCreatorController::GROUP_FROM_A_ID));

    FilterData a;
    // The filter names t1 and t2 directly and reaches t2 and t3 through the group. The new group
    // must hold t1, t2, t3, with t2 only once although it arrives by both ways.
    a.setTexts(TextList{t1, t2});
    a.setGroups(std::list<boost::shared_ptr<Group>>{pair});
    filterA->setFilterData(a);
    EXPECT_TRUE(entryEnabled(GroupCreatorController::GROUP_FROM_A_ID));
    EXPECT_FALSE(entryEnabled(GroupCreatorController::GROUP_FROM_B_ID));

    // Counted after all setup, so that the undo below must return to exactly these numbers.
    // Documents are counted too because the memo is one of them.
    const int groupsBefore = static_cast<int>(GroupRegistry::getAllGroups(project).size());
    const int documentsBefore = static_cast<int>(DocumentRegistry::getAllDocuments(project).size());
    auto group = newGroupFromMenu(GroupCreatorController::GROUP_FROM_A_ID);
    ASSERT_TRUE(group);
    EXPECT_EQ(memberTexts(group), (TextList{t1, t2, t3}));
    ASSERT_NE(group->getMemo(), DocumentRegistry::getNullMemo());

    // One undo takes members, memo and group; one redo brings all back.
    CommandRegistry::undo(project);
    EXPECT_EQ(static_cast<int>(GroupRegistry::getAllGroups(project).size()), groupsBefore);
    EXPECT_EQ(static_cast<int>(DocumentRegistry::getAllDocuments(project).size()), documentsBefore);
    // The local pointer keeps the group object alive after the undo, so its emptied member list
    // can still be read.
    EXPECT_TRUE(group->empty());
    CommandRegistry::redo(project);
    EXPECT_EQ(static_cast<int>(GroupRegistry::getAllGroups(project).size()), groupsBefore + 1);

    // The last text leaving filter A disables its entry only.
    filterB->setFilterData(a);
    filterA->setFilterData(FilterData());
    EXPECT_FALSE(entryEnabled(GroupCreatorController::GROUP_FROM_A_ID));
    EXPECT_TRUE(entryEnabled(GroupCreatorController::GROUP_FROM_B_ID));
}

TEST_F(GroupControllersTest, ConfirmingTheNewGroupOpensTheGroupViewUnlessAViewWasChosen) {
    auto other = addGroup(L"other");
    // Another group is selected beforehand, so the later check proves that the jump replaces the
    // selection and does not add to it.
    frame->groupManager->selectGroup(other, true, false);
    auto group = newGroupFromMenu(GroupCreatorController::GROUP_EMPTY_ID);
    GroupEditDlg* dialog = frame->groupManager->getGroupEditDlg();
    dialog->okAndJumpToGroup();
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), ViewId::GROUP);
    EXPECT_EQ(selectedGroups(), (std::list<boost::shared_ptr<Group>>{group}));

    // A view chosen while the dialog is open: OK only stores the name.
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    auto second = newGroupFromMenu(GroupCreatorController::GROUP_EMPTY_ID);
    // The view changes between opening the dialog and confirming it, and this is what cancels the
    // jump. Switching before the menu command would not test that.
    frame->viewSelector->setSelectedView(ViewId::SUMMARY);
    dialog->okAndJumpToGroup();
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), ViewId::SUMMARY);

    // A dialog whose group went away (undone) selects nothing.
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    auto third = newGroupFromMenu(GroupCreatorController::GROUP_EMPTY_ID);
    frame->groupManager->deselectAll();
    // The undo removes the group while the dialog still refers to it.
    CommandRegistry::undo(project);
    // The jump is requested explicitly, so only the vanished group can be the reason that the view
    // stays at TEXT.
    dialog->setJumpToGroup(true);
    dialog->okAndJumpToGroup();
    EXPECT_TRUE(frame->groupManager->getSelections().empty());
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), ViewId::TEXT);
}

TEST_F(GroupControllersTest, TextListEditsTheShownGroupWhileTheGroupViewIsShown) {
    auto g1 = addGroup(L"g1");
    auto g2 = addGroup(L"g2");
    // g1 starts with t1 and g2 with nothing, which makes it visible which of the two a later click
    // has changed.
    GroupCommand::createInsertToGroupCommand(g1, t1)->execute();
    vntest::pumpEvents(10);

    // Group view without a group: the text list is locked.
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    EXPECT_EQ(shownGroup(), nullptr);
    EXPECT_TRUE(frame->textManager->isInMode(TextManagerMode::SELECTION_LOCKED));
    clickText(t2);
    EXPECT_TRUE(selectedTexts().empty());

    // Two groups selected: the first is shown, its texts are selected.
    GroupManagerData both;
    both.selections = {g1, g2};
    frame->groupManager->setData(both);
    EXPECT_EQ(shownGroup(), g1);
    EXPECT_EQ(selectedTexts(), (TextList{t1}));
    EXPECT_TRUE(frame->textManager->isInMode(TextManagerMode::MULTI_SELECTION));
    EXPECT_FALSE(frame->textManager->isInMode(TextManagerMode::SELECTION_LOCKED));

    // A click adds a member, another removes it; each is one undo step.
    clickText(t2);
    EXPECT_EQ(memberTexts(g1), (TextList{t1, t2}));
    clickText(t1);
    EXPECT_EQ(memberTexts(g1), (TextList{t2}));
    EXPECT_EQ(selectedTexts(), (TextList{t2}));
    CommandRegistry::undo(project);
    // Undoing the removal appends t1 at the end and does not restore its former place: {t1, t2}
    // became {t2}, and now reads {t2, t1}. The second undo takes back the adding of t2 and leaves
    // {t1}.
    EXPECT_EQ(memberTexts(g1), (TextList{t2, t1}));
    CommandRegistry::undo(project);
    EXPECT_EQ(memberTexts(g1), (TextList{t1}));
    EXPECT_EQ(selectedTexts(), (TextList{t1}));

    // No group selected: nothing shown, nothing selected, locked.
    frame->groupManager->setData(GroupManagerData());
    EXPECT_EQ(shownGroup(), nullptr);
    EXPECT_TRUE(selectedTexts().empty());
    EXPECT_TRUE(frame->textManager->isInMode(TextManagerMode::SELECTION_LOCKED));

    // Another view: selections change no members.
    frame->groupManager->setData(both);
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    // The text list has left the group view's mode, so t3 is only selected there and does not join
    // g1.
    frame->textManager->select(t3);
    // The panel now selects g2 but the hidden group view goes on holding g1, which the return to
    // that view relies on.
    frame->groupManager->selectGroup(g2, true, false);
    EXPECT_EQ(memberTexts(g1), (TextList{t1}));
    EXPECT_TRUE(memberTexts(g2).empty());

    // Back in the group view, the shown group becomes the groups panel's
    // only selection.
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    EXPECT_EQ(selectedGroups(), (std::list<boost::shared_ptr<Group>>{g1}));
}

TEST_F(GroupControllersTest, DeletingTheShownGroupWhileAnotherViewIsShownKeepsTheTextListUsable) {
    auto group = addGroup(L"g");
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    frame->groupManager->selectGroup(group, true, false);
    ASSERT_EQ(shownGroup(), group);
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    // Taken after leaving the group view, so it is the mode that deleting the hidden view's group
    // has to leave unchanged.
    const int textMode = frame->textManager->getMode();

    GroupCommand::createDeleteGroupCommand(group)->execute();
    EXPECT_EQ(shownGroup(), nullptr);
    EXPECT_EQ(frame->textManager->getMode(), textMode);
    EXPECT_FALSE(frame->textManager->isInMode(TextManagerMode::SELECTION_LOCKED));
    // A real click confirms that the list still accepts selections, beyond what its mode flags
    // report.
    clickText(t2);
    EXPECT_EQ(selectedTexts(), (TextList{t2}));
}
