/*
 * Couples the two widgets through signals in both directions: VIEW_SELECTED ends in onViewChange,
 * which reads the selected id back from the selector and sets the panel's selection mode, while
 * OPEN_TEXT ends in onOpenText, which switches the view. The two setters may run in either order,
 * because each handler checks the pointers it needs and does nothing while one is null.
 */
#include "controllers/TextManagerViewSelectorController.h"

#include "panels/TextManager.h"
#include "views/ViewSelector.h"

void TextManagerViewSelectorController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &TextManagerViewSelectorController::onViewChange, this);
}

void TextManagerViewSelectorController::setTextManager(TextManager* panel) {
    textManager = panel;
    if (panel)
        panel->connectTextManagerAction(TextManagerAction::OPEN_TEXT, &TextManagerViewSelectorController::onOpenText,
                                        this);
}

SlotResult TextManagerViewSelectorController::onViewChange(ViewSelectorActionSlotData) {
    if (!textManager || !viewSelector) return NEXT_SLOT;
    switch (viewSelector->getSelectedViewId()) {
        case ViewId::SELECTION:
        case ViewId::SEARCH:
        case ViewId::TABLE:
            textManager->enableMutliSelection();
            break;
        case ViewId::SUMMARY:
        case ViewId::TEXT:
            textManager->enableSingleSelection();
            break;
        // The mode stays as the previous view left it: going from TABLE to GROUP keeps multiple
        // selection.
        default:
            break;
    }
    return NEXT_SLOT;
}

SlotResult TextManagerViewSelectorController::onOpenText(TextManagerActionSlotData) {
    if (viewSelector) viewSelector->setSelectedView(ViewId::TEXT);
    return NEXT_SLOT;
}
