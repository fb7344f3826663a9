/*
 * Adapts the selection mode of the groups panel to the view on show, and opens the group view when
 * the panel asks for it. Both directions need the view selector, and the mode change needs the
 * panel as well; until both are set, a view change is ignored. The modes are adjusted only on a
 * VIEW_SELECTED signal, not when the panel or selector is set.
 */
#include "controllers/GroupManagerViewSelectorController.h"

#include "panels/GroupManager.h"
#include "panels/PanelModes.h"
#include "views/ViewSelector.h"

void GroupManagerViewSelectorController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &GroupManagerViewSelectorController::onViewChange, this);
}

void GroupManagerViewSelectorController::setGroupManager(GroupManager* panel) {
    groupManager = panel;
    if (panel)
        panel->connectGroupManagerAction(GroupManagerAction::OPEN_GROUP,
                                         &GroupManagerViewSelectorController::onOpenGroup, this);
}

SlotResult GroupManagerViewSelectorController::onViewChange(ViewSelectorActionSlotData) {
    if (!groupManager || !viewSelector) return NEXT_SLOT;
    constexpr int single = GroupManagerMode::SINGLE_SELECTION;
    constexpr int multi = GroupManagerMode::MULTI_SELECTION;
    switch (viewSelector->getSelectedViewId()) {
        case ViewId::SELECTION:
        case ViewId::SEARCH:
        case ViewId::TABLE:
            groupManager->enableMode(multi, true);
            groupManager->disableMode(single);
            break;
        case ViewId::SUMMARY:
        case ViewId::GROUP:
            groupManager->disableMode(multi);
            groupManager->enableMode(single, true);
            break;
        case ViewId::TEXT:
            // Both modes go off here, so the panel offers neither single nor multiple selection in
            // the text view.
            groupManager->disableMode(multi);
            groupManager->disableMode(single);
            break;
        default:
            // Other views leave the modes as the previous view set them.
            break;
    }
    return NEXT_SLOT;
}

SlotResult GroupManagerViewSelectorController::onOpenGroup(GroupManagerActionSlotData) {
    if (viewSelector) viewSelector->setSelectedView(ViewId::GROUP);
    return NEXT_SLOT;
}
