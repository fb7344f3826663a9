#pragma once
// Fills the group view's editor with the memos of the members of the group
// that the members panel shows, the last member's memo first. Another group
// clears the editor and fills it afresh; a change of the members rebuilds
// the content in the editor's buffer, keeping open or hidden memo boxes.
#include "utils/signals/GroupMemberManagerActionObserveable.h"

class Editor;
class GroupMemberManager;
struct GroupMemberManagerData;
struct GroupMemberManagerState;
template <typename Data, typename State>
class DataTransmitter;

class GroupMemberEditorController : public ActionListener {
public:
    GroupMemberEditorController() = default;
    virtual ~GroupMemberEditorController() = default;

    // Stores the editor and gives it the style of the view editors.
    void setEditor(Editor* editor);
    // Listens to CHANGE_GROUP, then CHANGE_MEMBER of the members panel.
    void setGroupMemberManager(GroupMemberManager* manager);

    void buildEditorContent(bool keepState);

    SlotResult onGroupChange(GroupMemberManagerActionSlotData data);
    SlotResult onMemberChange(GroupMemberManagerActionSlotData data);

private:
    Editor* editor = nullptr;
    DataTransmitter<GroupMemberManagerData, GroupMemberManagerState>* groupMemberManager = nullptr;
};
