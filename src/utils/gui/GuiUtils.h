#pragma once
// Small stateless helpers for windows and drawing contexts shared by the
// widgets, panels and dialogs.
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

class GuiUtils {
public:
    GuiUtils() = delete;

    // Euclidean distance of two points, truncated toward zero.
    static int getDistance(const wxPoint& a, const wxPoint& b);

    // True when both are set and parent is child itself or one of its ancestors.
    static bool isChildOf(wxWindow* parent, wxWindow* child);

    // The nearest window of type T on the way from window itself up through
    // its ancestors, or null. With onlyShown the walk gives up (null) at the
    // first window on the way that is not shown.
    template <typename T>
    static T* getNearestWindow(wxWindow* window, bool onlyShown) {
        for (wxWindow* w = window; w; w = w->GetParent()) {
            if (onlyShown && !w->IsShown()) return nullptr;
            if (T* found = dynamic_cast<T*>(w)) return found;
        }
        return nullptr;
    }

    // The text shortened with an ellipsis ("…") at its end, or with cutFront
    // at its beginning, so that it fits into maxWidth pixels in the context's
    // current font; a text of one character is never cut. size receives the
    // width of the result and the context's character height.
    static wxString cutStringToLength(wxDC& dc, const wxString& text, int maxWidth, wxSize& size, bool cutFront);
};
