#pragma once
// The base of the six views of the main window. A view area's window id is
// its view id, the key the selector tabs, hotkeys, tool bars and exporters
// use to name the view.
#include <wx/panel.h>
#include <wx/string.h>

#include "controllers/DataTransmitter.h"

// The view ids (window ids of the view areas) and the windows around them.
namespace ViewId {
inline constexpr int TABLE = 269;
inline constexpr int PANEL = 272;
inline constexpr int SEARCH = 273;
inline constexpr int SELECTION = 275;
inline constexpr int SUMMARY = 281;
inline constexpr int TEXT = 283;
inline constexpr int GROUP = 285;
inline constexpr int SELECTOR = 153;
}  // namespace ViewId

// What a view shows on its tab.
struct ViewAreaData {
    wxString label;
};

struct ViewAreaState {};

template <typename Data, typename State>
class ViewArea : public wxPanel, public DataTransmitter<Data, State> {
public:
    ViewArea(wxWindow* parent, int viewId)
        : wxPanel(parent, viewId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {}
    ~ViewArea() override = default;

    // Called with false on the view that is left and with true on the view
    // that is selected, before it is shown.
    virtual void setActive(bool active) = 0;
    // Empties the view after a project was closed, replaced or loaded.
    virtual void reset() = 0;

    // Receives the focus when the view is shown and no window remembered for
    // it applies (null: none).
    wxWindow* getFocusWindow() const { return focusWindow; }
    void setFocusWindow(wxWindow* window) { focusWindow = window; }
    // Always receives the focus when the view is shown (null: none).
    wxWindow* getFixedFocusWindow() const { return fixedFocusWindow; }
    void setFixedFocusWindow(wxWindow* window) { fixedFocusWindow = window; }

protected:
    wxWindow* focusWindow = nullptr;
    wxWindow* fixedFocusWindow = nullptr;
};

using ViewAreaBase = ViewArea<ViewAreaData, ViewAreaState>;
