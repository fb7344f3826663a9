#pragma once
// Decides whether the group view can be exported from the groups panel's
// selection. So far it only keeps the panel.
class GroupManager;

class ToolBarExportViewController {
public:
    static ToolBarExportViewController& getInstance();

    void setGroupManager(GroupManager* manager) { groupManager = manager; }
    GroupManager* getGroupManager() const { return groupManager; }

private:
    ToolBarExportViewController() = default;

    GroupManager* groupManager = nullptr;
};
