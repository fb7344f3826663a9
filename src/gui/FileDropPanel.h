#pragma once
// The drop target for files dragged onto the main window from the desktop or
// a file manager. It keeps the names of the last drop and announces the drop
// with FILES_DROPPED; the listening controller decides what to do with them.
// Despite its name it is no window: the main window installs it as its drop
// target and owns it from then on.
#include <wx/arrstr.h>
#include <wx/dnd.h>
#include <wx/window.h>

#include "controllers/DataTransmitter.h"
#include "utils/signals/FileDropPanelActionObserveable.h"

// The panel hands out no data.
struct FileDropPanelData {};

struct FileDropPanelState {
    // The file names of the last drop, full paths as delivered.
    wxArrayString fileNames;
};

class FileDropPanel : public wxFileDropTarget,
                      public DataTransmitter<FileDropPanelData, FileDropPanelState>,
                      public FileDropPanelActionObserveable {
public:
    FileDropPanel(wxWindow* parent, wxWindowID id);

    // Replaces the stored names by the dropped ones and fires FILES_DROPPED;
    // the drop is always accepted.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

    wxArrayString getFileNames() const { return state.fileNames; }
    void reset() { state.fileNames.Clear(); }

    void initControllers() override {}
    void createComponents() override {}
    void connectComponents() override {}
    void initComponents() override {}

private:
    wxWindowID id;
    wxWindow* parent;
};
