#pragma once
// Decides whether the group view can be exported from the groups panel's
// selection. So far it only keeps the panel.
class GroupManager;
class ViewSelector;

class ToolBarExportViewController {
public:
    static ToolBarExportViewController& getInstance();

    void setGroupManager(GroupManager* manager) { groupManager = manager; }
    GroupManager* getGroupManager() const { return groupManager; }
    // The view selector, whose first VIEW_SELECTED listener this controller
    // becomes once it decides the export of the current view; stored so far.
    void setViewSelector(ViewSelector* selector) { viewSelector = selector; }
    ViewSelector* getViewSelector() const { return viewSelector; }

private:
    ToolBarExportViewController() = default;

    GroupManager* groupManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};
