/*
 * Listens for drops on the panel and reads the file names from the panel itself, since the
 * signal's data goes unused; without a panel or main frame a drop has no effect.
 */
#include "controllers/FileDropPanelMainFrameController.h"

#include "gui/FileDropPanel.h"
#include "mainframe/MainFrameBase.h"

void FileDropPanelMainFrameController::setFileDropPanel(FileDropPanel* panel) {
    fileDropPanel = panel;
    if (panel)
        panel->connectFileDropPanelAction(FileDropPanelAction::FILES_DROPPED,
                                          &FileDropPanelMainFrameController::onFileDropped, this);
}

SlotResult FileDropPanelMainFrameController::onFileDropped(FileDropPanelActionSlotData) {
    if (!fileDropPanel || !mainFrame) return NEXT_SLOT;
    const wxArrayString paths = fileDropPanel->getFileNames();
    if (paths.IsEmpty()) return NEXT_SLOT;
    mainFrame->openProjectOrText(paths);
    // Emptied only after the open call returns, so files already handled do not come back with the
    // next drop.
    fileDropPanel->reset();
    return NEXT_SLOT;
}
