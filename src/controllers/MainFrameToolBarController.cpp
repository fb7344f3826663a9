/*
 * Hands the window's current project path to the registered tool bars whenever one of two path
 * signals arrives; the signal decides whether the newest entry is replaced.
 */
#include "controllers/MainFrameToolBarController.h"

#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"

// Kept as a weak reference, so a tool bar may be destroyed without being unregistered.
void MainFrameToolBarController::addToolBar(ToolBar* toolBar) { toolBars.emplace_back(toolBar); }

void MainFrameToolBarController::setMainFrame(MainFrame* frame) {
    mainFrame = frame;
    if (!frame) return;
    frame->connectMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED,
                                  &MainFrameToolBarController::onProjectPathChanged, this);
    frame->connectMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER,
                                  &MainFrameToolBarController::onProjectPathChangedAfterRecover, this);
}

SlotResult MainFrameToolBarController::onProjectPathChanged(MainFrameActionSlotData) {
    addPath(false);
    return NEXT_SLOT;
}

SlotResult MainFrameToolBarController::onProjectPathChangedAfterRecover(MainFrameActionSlotData) {
    addPath(true);
    return NEXT_SLOT;
}

void MainFrameToolBarController::addPath(bool replaceFirst) {
    // Reads the path from the window at the time of the signal, since the slot data is not used.
    if (!mainFrame || mainFrame->getCurProjectFile().empty()) return;
    const wxString path(mainFrame->getCurProjectFile());
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->addPath(path, replaceFirst);
}
