/*
 * Stores the dropped names before announcing the drop, so that listeners find them in the state.
 */
#include "gui/FileDropPanel.h"

FileDropPanel::FileDropPanel(wxWindow* parent, wxWindowID id) : id(id), parent(parent) { initialize(); }

bool FileDropPanel::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames) {
    state.fileNames = filenames;
    notifyFileDropPanelAction(FileDropPanelAction::FILES_DROPPED);
    return true;
}
