#pragma once
// The groups panel and the view selector steer each other: the panel opens a group in the group view and takes multiple selection in the
// selection, search and table views, single selection in the summary and
// group views and neither in the text view.
#include "utils/signals/GroupManagerActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class GroupManager;
class ViewSelector;

class GroupManagerViewSelectorController : public ActionListener {
public:
    // Stores the selector and listens to its VIEW_SELECTED.
    void setViewSelector(ViewSelector* selector);
    // Stores the panel and listens to its open requests.
    void setGroupManager(GroupManager* panel);

    SlotResult onViewChange(ViewSelectorActionSlotData data);
    SlotResult onOpenGroup(GroupManagerActionSlotData data);

private:
    GroupManager* groupManager = nullptr;
    ViewSelector* viewSelector = nullptr;
};
