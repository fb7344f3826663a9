#pragma once
// A stand-in for the main window: a frame that announces main-frame actions
// and has a display scale and a main panel to refresh.
#include <wx/frame.h>

#include "utils/signals/MainFrameActionObserveable.h"

class TestMainFrame : public wxFrame, public MainFrameActionObserveable {
public:
    explicit TestMainFrame(double scale = 1.0) : wxFrame(nullptr, wxID_ANY, "main"), scale(scale) {}

    double determineScale() const { return scale; }
    void refreshMainPanel() { ++refreshes; }

    // Resizes the window and announces it as the main window does.
    void resizeTo(int width, int height) {
        SetSize(width, height);
        notifyMainFrameAction(MainFrameAction::SIZE_CHANGED);
    }
    void densityChanged() { notifyMainFrameAction(MainFrameAction::PPI_CHANGED); }

    double scale;
    int refreshes = 0;
};
