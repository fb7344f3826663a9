#pragma once
// Keeps the recent-projects menus of the tool bars in line with the main
// window's project file: every change of the path puts it at the top of each
// list; after a recovery it replaces the newest entry instead.
#include <wx/weakref.h>

#include <vector>

#include "utils/signals/MainFrameActionObserveable.h"

class MainFrame;
class ToolBar;

class MainFrameToolBarController : public ActionListener {
public:
    MainFrameToolBarController() = default;
    ~MainFrameToolBarController() = default;

    void addToolBar(ToolBar* toolBar);
    // Stores the window and listens to its two path actions.
    void setMainFrame(MainFrame* frame);

    SlotResult onProjectPathChanged(MainFrameActionSlotData data);
    SlotResult onProjectPathChangedAfterRecover(MainFrameActionSlotData data);

private:
    // A new, unsaved project has no path and leaves the lists alone.
    void addPath(bool replaceFirst);

    MainFrame* mainFrame = nullptr;
    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
};
