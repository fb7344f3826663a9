/*
 * Two independent controllers react to VIEW_SELECTED, each with its own list of weakly referenced
 * tool bars. The first forwards the selected id directly. The second combines two remembered
 * values, the view id and whether texts are selected; each handler refreshes one of them and then
 * calls push, which sends the combined result.
 */
#include "controllers/ViewSelectorToolBarControllers.h"

#include "mainframe/ToolBar.h"
#include "panels/TextManager.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

// Nothing is sent at this point; the tool bar gets its first id with the next view change.
void ViewSelectorToolBarController::addToolBar(ToolBar* toolBar) { toolBars.emplace_back(toolBar); }

void ViewSelectorToolBarController::setViewSelector(ViewSelector* selector) {
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &ViewSelectorToolBarController::onViewSelected, this);
    viewSelector = selector;
}

SlotResult ViewSelectorToolBarController::onViewSelected(ViewSelectorActionSlotData) {
    if (!viewSelector) return NEXT_SLOT;
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->setSelectedViewId(viewSelector->getSelectedViewId());
    return NEXT_SLOT;
}

void ViewSelectorToolBarTextManagerController::addToolBar(ToolBar* toolBar) { toolBars.emplace_back(toolBar); }

void ViewSelectorToolBarTextManagerController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &ViewSelectorToolBarTextManagerController::onViewSelected, this);
}

void ViewSelectorToolBarTextManagerController::setTextManager(TextManager* manager) {
    textManager = manager;
    if (!manager) return;
    manager->connectTextManagerAction(TextManagerAction::SELECT_TEXT,
                                      &ViewSelectorToolBarTextManagerController::onTextSelected, this);
    manager->connectTextManagerAction(TextManagerAction::RESET,
                                      &ViewSelectorToolBarTextManagerController::onTextSelected, this);
}

SlotResult ViewSelectorToolBarTextManagerController::onViewSelected(ViewSelectorActionSlotData) {
    // Without a selector the id falls back to -1, the same value it has before the first signal.
    selectedViewId = viewSelector ? viewSelector->getSelectedViewId() : -1;
    push();
    return NEXT_SLOT;
}

SlotResult ViewSelectorToolBarTextManagerController::onTextSelected(TextManagerActionSlotData) {
    // Asks the list itself instead of relying on the signal, so SELECT_TEXT and RESET can share
    // this handler.
    textsSelected = textManager && !textManager->getSelections().empty();
    push();
    return NEXT_SLOT;
}

void ViewSelectorToolBarTextManagerController::push() {
    // With a text selected in the TEXT view the value is true. Switching to TABLE makes it false
    // but leaves textsSelected true, so returning to TEXT allows the export again without a new
    // selection.
    const bool value = selectedViewId == ViewId::TEXT && textsSelected;
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->setExportXHTML(value);
}
