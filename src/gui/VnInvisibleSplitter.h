#pragma once
// Resizes the windows on both sides of a common edge when the user drags
// that edge. There is no sash on screen: the splitter is a window object that
// is never created, watches the pointer events of the whole application
// through the global event catchers, shows a resize cursor near the edge and
// during a drag distributes the sizes (or, without live resizing, shows a
// preview bar and applies the sizes at the release).
//
// Managed windows and sizers are only pointed to; they must stay alive while
// the splitter is enabled and when it is destroyed.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/frame.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "GlobalEventManager.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"

// The size arithmetic of one drag step, independent of windows. Along the
// axis: widths for the vertical orientation, heights for the horizontal.
struct SplitDistribution {
    // How a bottom/right window ended up.
    enum class Limit { None, Collapsed, Minimum };

    struct Input {
        std::vector<int> topLeftStart;      // drag-start sizes of the top/left windows
        std::vector<int> bottomRightStart;  // drag-start sizes of the bottom/right windows
        int total = 0;                      // current sizes of the two first windows added up
        int minA = 0, minB = 0;
        bool collA = false, collB = false;
        int shift = 0;                      // drag start minus pointer along the axis
        bool final = true;
    };
    struct Result {
        std::vector<int> topLeft;
        std::vector<int> bottomRight;
        std::vector<Limit> bottomRightLimits;
    };

    static Result compute(const Input& in);
};

class VnInvisibleSplitter : public wxWindow, public GlobalEventCatcher, public PPISupport {
public:
    // Where the splitter reads the pointer: the screen position and whether
    // the left button is down. The default asks the toolkit; tests put their
    // own in place.
    struct PointerSource {
        std::function<wxPoint()> position;
        std::function<bool()> leftDown;
    };
    static void setPointerSource(PointerSource source);
    static void resetPointerSource();

    VnInvisibleSplitter(wxOrientation orientation, bool liveResize);
    ~VnInvisibleSplitter() override;

    void setEnabled(bool enable);
    bool isEnabledSplitter() const { return enabled; }
    void connectComponents();
    void disconnectComponents();

    // Managed windows.
    void addWindow(wxWindow* window, bool topLeft, bool grab);
    void addLeft(wxWindow* window, bool grab) { addWindow(window, true, grab); }
    void addTop(wxWindow* window, bool grab) { addWindow(window, true, grab); }
    void addRight(wxWindow* window, bool grab) { addWindow(window, false, grab); }
    void addBottom(wxWindow* window, bool grab) { addWindow(window, false, grab); }
    void addWindowToDoubleBuffer(wxWindow* window);
    void addSizer(wxSizer* sizer);
    std::vector<wxWindow*> getLefts() const { return topLeftWindows; }
    std::vector<wxWindow*> getTops() const { return topLeftWindows; }
    std::vector<wxWindow*> getRights() const { return bottomRightWindows; }
    std::vector<wxWindow*> getBottoms() const { return bottomRightWindows; }
    std::set<wxSizer*> getSizers() const { return std::set<wxSizer*>(sizers.begin(), sizers.end()); }

    // Settings.
    void setSensitivity(int value) { setSensitivity(BaseSize<int>(value)); }
    void setSensitivity(const BaseSize<int>& value);
    void setLeftSensitivity(int value) { setLeftSensitivity(BaseSize<int>(value)); }
    void setTopSensitivity(int value) { setLeftSensitivity(BaseSize<int>(value)); }
    void setLeftSensitivity(const BaseSize<int>& value) { updateScalableSize(topLeftSensitivity, value); }
    void setTopSensitivity(const BaseSize<int>& value) { updateScalableSize(topLeftSensitivity, value); }
    void setRightSensitivity(int value) { setRightSensitivity(BaseSize<int>(value)); }
    void setBottomSensitivity(int value) { setRightSensitivity(BaseSize<int>(value)); }
    void setRightSensitivity(const BaseSize<int>& value) { updateScalableSize(bottomRightSensitivity, value); }
    void setBottomSensitivity(const BaseSize<int>& value) { updateScalableSize(bottomRightSensitivity, value); }
    void setTopMinSize(const BaseSize<int>& value, bool collapsible);
    void setLeftMinSize(const BaseSize<int>& value, bool collapsible) { setTopMinSize(value, collapsible); }
    void setBottomMinSize(const BaseSize<int>& value, bool collapsible);
    void setRightMinSize(const BaseSize<int>& value, bool collapsible) { setBottomMinSize(value, collapsible); }
    // Pixel values, in force until the next rescale writes the styled value back.
    void setTopMinSize(int pixels, bool collapsible);
    void setBottomMinSize(int pixels, bool collapsible);
    void setTopDefaultSize(const BaseSize<int>& value) { updateScalableSize(topDefaultSize, value); }
    void setBottomDefaultSize(const BaseSize<int>& value) { updateScalableSize(bottomDefaultSize, value); }
    void setAllowedDirection(wxDirection direction) { allowedDirection = direction; }
    void setTriggerDirection(wxDirection direction) { triggerDirection = direction; }
    void setTriggerAfter(int pixels) { triggerAfter = pixels; }
    void setResetAfterDragging(bool reset) { resetAfterDragging = reset; }
    void setContainerId(int id) { containerId = id; }
    int getContainerId() const { return containerId; }

    // Queries.
    bool isDragging() const { return dragging; }
    bool isUsed() const { return used; }
    bool isHovering() const { return hovering; }
    wxDirection getTriggerDirection() const { return triggerDirection; }
    bool isInside();
    bool isInside(bool topLeft);
    bool isInside(wxWindow* window, bool nearEdge);
    bool isAllowed(const wxPoint& p) const;
    bool willBeHandled(const wxPoint& p) const;
    bool checkTriggerAndNotify(const wxPoint& p) const;
    int getTopLeftMinSize() const { return *topLeftMinSize; }
    int getBottomRightMinSize() const { return *bottomRightMinSize; }
    int getTopLeftSensitivity() const { return *topLeftSensitivity; }
    int getBottomRightSensitivity() const { return *bottomRightSensitivity; }

    // Drag control.
    void setDragging(bool drag);
    void updateCursor();
    bool handleEvent(wxEvent& event) override;

    // Scaling: the main window's scale, 1.0 without a main window.
    double determineScale() override;
    // Rescale hook: applies the default sizes until the user has resized.
    void updateSizes() override;

    // Size distribution for a pointer position (screen coordinates): final
    // applies the sizes, otherwise the preview bar is shown.
    void updateSizes(const wxPoint& pointer, bool final);
    void setSizesAndRefresh(const std::map<wxWindow*, wxSize>& sizes,
                            const std::map<wxWindow*, wxSize>& minSizes);
    // Removes the preview bar from the screen.
    void restoreLastBarBG();
    void applyMinSizes();
    // For size events of the window that holds the managed windows; not bound
    // by the splitter itself.
    void onParentSizeEvent(wxSizeEvent& event);

    // The preview bar: its screen rectangle and the window that shows it
    // (none while no bar is on screen).
    wxRect getBarRect() const { return barRect; }
    wxFrame* getBarWindow() const { return barWindow.get(); }

private:
    static PointerSource& pointerSource();
    void registerEvents();
    void deregisterEvents();
    int along(const wxPoint& p) const { return orientation == wxVERTICAL ? p.x : p.y; }
    int across(const wxPoint& p) const { return orientation == wxVERTICAL ? p.y : p.x; }
    int along(const wxSize& s) const { return orientation == wxVERTICAL ? s.x : s.y; }
    int across(const wxSize& s) const { return orientation == wxVERTICAL ? s.y : s.x; }
    wxSize alongSize(int value) const { return orientation == wxVERTICAL ? wxSize(value, -1) : wxSize(-1, value); }
    bool hasAxis() const { return orientation == wxVERTICAL || orientation == wxHORIZONTAL; }
    void showBar(const wxRect& rect, bool vertical);

    wxOrientation orientation;
    bool liveResize;
    bool enabled = true;
    bool dragging = false;
    bool hovering = false;
    bool cursorSet = false;
    bool used = false;
    bool resetAfterDragging = false;
    int* topLeftSensitivity = nullptr;
    int* bottomRightSensitivity = nullptr;
    int* topLeftMinSize = nullptr;
    bool topLeftCollapsible = false;
    int* bottomRightMinSize = nullptr;
    bool bottomRightCollapsible = false;
    int* topDefaultSize = nullptr;
    int* bottomDefaultSize = nullptr;
    wxDirection allowedDirection = wxALL;
    wxDirection triggerDirection = wxALL;
    int triggerAfter = 5;
    int containerId = -1;
    std::vector<wxWindow*> topLeftWindows;
    std::vector<wxWindow*> bottomRightWindows;
    std::vector<wxWindow*> topLeftGrabWindows;
    std::vector<wxWindow*> bottomRightGrabWindows;
    std::vector<wxWindow*> doubleBufferWindows;
    std::vector<wxSizer*> sizers;
    wxPoint dragStart = wxDefaultPosition;
    std::map<wxWindow*, wxSize> startSizes;
    std::map<wxWindow*, wxSize> startMinSizes;
    wxRect barRect = wxRect(0, 0, 0, 0);
    wxWeakRef<wxFrame> barWindow;
};
