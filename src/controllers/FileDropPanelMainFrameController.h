#pragma once
// Hands the documents dropped on the main window's file-drop panel to the
// main window's routine that opens a project or imports texts, then empties
// the panel's list.
#include "utils/signals/FileDropPanelActionObserveable.h"

class FileDropPanel;
class MainFrameBase;

class FileDropPanelMainFrameController : public ActionListener {
public:
    void setMainFrame(MainFrameBase* frame) { mainFrame = frame; }
    // Stores the panel and listens to its drops.
    void setFileDropPanel(FileDropPanel* panel);

    SlotResult onFileDropped(FileDropPanelActionSlotData data);

private:
    MainFrameBase* mainFrame = nullptr;
    FileDropPanel* fileDropPanel = nullptr;
};
