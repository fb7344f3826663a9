#pragma once
// The two controllers that tie the group view's members panel to the side
// panels while the group view is shown:
// GroupMemberGroupManagerController shows the first group selected in the
// groups panel and, when the group view is shown, selects its group there;
// GroupMemberTextManagerController makes the text list the member editor of
// the shown group: the members appear selected, and each text the user
// selects or deselects there is added to or removed from the group, one undo
// step each.
#include "utils/signals/GroupManagerActionObserveable.h"
#include "utils/signals/GroupMemberManagerActionObserveable.h"
#include "utils/signals/TextManagerActionObserveable.h"

class GroupManager;
class GroupMemberManager;
class TextManager;
struct GroupManagerData;
struct GroupManagerState;
template <typename Data, typename State>
class DataTransceiver;

class GroupMemberGroupManagerController : public ActionListener {
public:
    GroupMemberGroupManagerController() = default;

    // Listens to SELECT_GROUP of the groups panel.
    void setGroupManager(GroupManager* manager);
    // Listens to ACTIVATE_MANAGER and DEACTIVATE_MANAGER of the members panel.
    void setGroupMemberManager(GroupMemberManager* manager);

    SlotResult onGroupSelection(GroupManagerActionSlotData data);
    SlotResult onMemberManagerActivate(GroupMemberManagerActionSlotData data);
    SlotResult onMemberManagerDeactivate(GroupMemberManagerActionSlotData data);

private:
    DataTransceiver<GroupManagerData, GroupManagerState>* groupManager = nullptr;
    GroupMemberManager* memberManager = nullptr;
};

class GroupMemberTextManagerController : public ActionListener {
public:
    GroupMemberTextManagerController() = default;

    // Listens to SELECT_TEXT of the text list.
    void setTextManager(TextManager* manager);
    // Listens to CHANGE_MEMBER, CHANGE_GROUP and ACTIVATE_MANAGER.
    void setMemberManager(GroupMemberManager* manager);

    // Multiple selection with a shown group, locked without one.
    void setTextManagerSelectionMode() const;
    // While the members panel is active: text selection := the members.
    void syncGroupMembersToTextManagerSelection() const;
    // While the members panel is active: members := the text selection,
    // through one command per added or removed text.
    void syncTextManagerSelectionsToGroup() const;

    SlotResult onTextSelection(TextManagerActionSlotData data);
    SlotResult onTextRemove(GroupMemberManagerActionSlotData data);
    SlotResult onGroupChange(GroupMemberManagerActionSlotData data);
    SlotResult onActivateMemberManager(GroupMemberManagerActionSlotData data);

private:
    TextManager* textManager = nullptr;
    GroupMemberManager* memberManager = nullptr;
};
