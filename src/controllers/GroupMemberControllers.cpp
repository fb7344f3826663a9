/*
 * Ties the members panel of the group view to the groups panel and the text list through signals,
 * with no calls between the two controllers. A selection in the groups panel flows to the members
 * panel only while that panel is active; on activation the flow turns round and the members
 * panel's group is selected in the groups panel. The text list and the group's text members are
 * mirrored both ways, with edits going through GroupCommand. Panels are held as raw pointers that
 * may be null, so the handlers check them before use, and groups and texts are locked from weak
 * pointers at each use.
 */
#include "controllers/GroupMemberControllers.h"

#include "commands/GroupCommand.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "panels/GroupManager.h"
#include "panels/GroupMemberManager.h"
#include "panels/PanelModes.h"
#include "panels/TextManager.h"
#include "utils/CollectionUtils.h"

// ------------------------------------------------ groups panel and members

void GroupMemberGroupManagerController::setGroupManager(GroupManager* manager) {
    // The field has the type of the panel's data interface, which is enough for getData and
    // setData; the signal is connected through the parameter, which still has the full panel type.
    groupManager = manager;
    if (manager)
        manager->connectGroupManagerAction(GroupManagerAction::SELECT_GROUP,
                                           &GroupMemberGroupManagerController::onGroupSelection, this);
}

void GroupMemberGroupManagerController::setGroupMemberManager(GroupMemberManager* manager) {
    memberManager = manager;
    // A null panel is stored as well, which turns the handlers into no-ops through their own null
    // checks.
    if (!manager) return;
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::ACTIVATE_MANAGER,
                                             &GroupMemberGroupManagerController::onMemberManagerActivate, this);
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::DEACTIVATE_MANAGER,
                                             &GroupMemberGroupManagerController::onMemberManagerDeactivate, this);
}

// Does nothing while the members panel is inactive, so browsing the groups panel from another view
// leaves the shown group alone. onMemberManagerActivate settles the difference later in favour of
// the members panel.
SlotResult GroupMemberGroupManagerController::onGroupSelection(GroupManagerActionSlotData) {
    if (!groupManager || !memberManager || !memberManager->isActive()) return NEXT_SLOT;
    const GroupManagerData selected = groupManager->getData();
    // With nothing selected the group stays an empty weak pointer, and setting that data makes the
    // panel show no group. With several selected only the first counts: {G1, G2} shows G1.
    GroupMemberManagerData shown;
    if (!selected.selections.empty()) shown.group = selected.selections.front();
    memberManager->setData(shown);
    return NEXT_SLOT;
}

SlotResult GroupMemberGroupManagerController::onMemberManagerActivate(GroupMemberManagerActionSlotData) {
    if (!groupManager || !memberManager) return NEXT_SLOT;
    // A group that has been deleted, or was never set, fails to lock, and the selection in the
    // groups panel then stays as it is.
    if (boost::shared_ptr<Group> group = memberManager->getData().group.lock()) {
        // Starts from fresh data rather than the panel's current data, so this group replaces the
        // whole selection instead of joining it.
        GroupManagerData only;
        only.selections.push_back(group);
        groupManager->setData(only);
    }
    return NEXT_SLOT;
}

SlotResult GroupMemberGroupManagerController::onMemberManagerDeactivate(GroupMemberManagerActionSlotData) {
    return NEXT_SLOT;
}

// ------------------------------------------------ text list and members

void GroupMemberTextManagerController::setTextManager(TextManager* manager) {
    textManager = manager;
    if (manager)
        manager->connectTextManagerAction(TextManagerAction::SELECT_TEXT,
                                          &GroupMemberTextManagerController::onTextSelection, this);
}

void GroupMemberTextManagerController::setMemberManager(GroupMemberManager* manager) {
    memberManager = manager;
    if (!manager) return;
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_MEMBER,
                                             &GroupMemberTextManagerController::onTextRemove, this);
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_GROUP,
                                             &GroupMemberTextManagerController::onGroupChange, this);
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::ACTIVATE_MANAGER,
                                             &GroupMemberTextManagerController::onActivateMemberManager, this);
}

// Has no check for an active members panel, so callers must make sure that the group view is the
// one shown. The two modes are switched as a pair: each branch turns one on and the other off, so
// neither is left over from the previous state.
void GroupMemberTextManagerController::setTextManagerSelectionMode() const {
    if (!textManager || !memberManager) return;
    if (memberManager->getData().group.lock()) {
        textManager->enableMode(TextManagerMode::MULTI_SELECTION, true);
        textManager->disableMode(TextManagerMode::SELECTION_LOCKED);
    } else {
        textManager->disableMode(TextManagerMode::MULTI_SELECTION);
        textManager->enableMode(TextManagerMode::SELECTION_LOCKED, true);
    }
}

// The direction from group to list. Without a group the selection becomes empty; while the panel
// is inactive the list keeps the selection that belongs to another view.
void GroupMemberTextManagerController::syncGroupMembersToTextManagerSelection() const {
    if (!textManager || !memberManager || !memberManager->isActive()) return;
    const boost::shared_ptr<Group> group = memberManager->getData().group.lock();
    // Reads the current data first and replaces only the selections, so that whatever else the
    // data holds is handed back as it was.
    TextManagerData selection = textManager->getData();
    selection.selections = group ? GroupRegistry::getTextMembers(group) : std::list<boost::weak_ptr<Text>>();
    textManager->setData(selection);
}

// The direction from list to group. It applies only the difference: with A and B selected and B
// and C as members, A is inserted, C is removed and B gets no command. An empty selection
// therefore removes all text members of the shown group.
void GroupMemberTextManagerController::syncTextManagerSelectionsToGroup() const {
    if (!textManager || !memberManager || !memberManager->isActive()) return;
    const boost::shared_ptr<Group> group = memberManager->getData().group.lock();
    if (!group) return;
    // Both lists are copies and the differences are worked out before the first command runs. If a
    // command leads to CHANGE_MEMBER, onTextRemove rewrites the list's selection in the middle of
    // the loops, and they must go on with the original difference.
    const std::list<boost::weak_ptr<Text>> selected = textManager->getData().selections;
    const std::list<boost::weak_ptr<Text>> members = GroupRegistry::getTextMembers(group);
    const auto toAdd = CollectionUtils::aExclusiveB(selected, members);
    const auto toRemove = CollectionUtils::aExclusiveB(members, selected);
    for (const boost::weak_ptr<Text>& entry : toAdd)
        if (boost::shared_ptr<Text> text = entry.lock())
            GroupCommand::createInsertToGroupCommand(group, text)->execute();
    // Texts that no longer exist fail to lock and are skipped here as in the loop above.
    for (const boost::weak_ptr<Text>& entry : toRemove)
        if (boost::shared_ptr<Text> text = entry.lock())
            GroupCommand::createRemoveFromGroupCommand(group, text)->execute();
}

SlotResult GroupMemberTextManagerController::onTextSelection(TextManagerActionSlotData) {
    if (textManager && memberManager) syncTextManagerSelectionsToGroup();
    return NEXT_SLOT;
}

SlotResult GroupMemberTextManagerController::onTextRemove(GroupMemberManagerActionSlotData) {
    syncGroupMembersToTextManagerSelection();
    return NEXT_SLOT;
}

// The text list's mode belongs to the shown view: while the group view is
// hidden (members panel inactive) another view has set it, and a change of
// the shown group (the group deleted, say) must not lock the list there.
SlotResult GroupMemberTextManagerController::onGroupChange(GroupMemberManagerActionSlotData) {
    if (memberManager && memberManager->isActive()) setTextManagerSelectionMode();
    // Needs no check of its own here, since the sync returns by itself while the panel is
    // inactive.
    syncGroupMembersToTextManagerSelection();
    return NEXT_SLOT;
}

SlotResult GroupMemberTextManagerController::onActivateMemberManager(GroupMemberManagerActionSlotData) {
    // The mode is set before the selection, so that several members arrive in a list that already
    // takes multiple selection. The sync that follows has an effect only if isActive() is already
    // true when ACTIVATE_MANAGER arrives.
    setTextManagerSelectionMode();
    syncGroupMembersToTextManagerSelection();
    return NEXT_SLOT;
}
