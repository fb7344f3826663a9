#pragma once
// The system's own scroll bar: a plain panel that paints a track and a picker
// and moves a Scrollable through its owner. No native scroll bar is shown
// anywhere.
//
// A bar never moves its content itself: it keeps a scroll position (pixels
// from the start of the content along its axis), repaints, and queues a
// wxEVT_SCROLLBAR event with the new position; the content's owner (or the
// content itself) scrolls on that event.
//
// The bar also listens application-wide: it takes the mouse wheel for its
// content, carries a drag that leaves the bar, and scrolls by itself while a
// left press that began over the content is held past the content's edge. A
// static registry of scroll elements decides which bar owns the input under
// the pointer.
#include <wx/panel.h>
#include <wx/timer.h>

#include <map>
#include <vector>

#include "GlobalEventManager.h"
#include "gui/DrawingSupport.h"
#include "gui/PPISupport.h"
#include "gui/Scrollable.h"
#include "style/BaseSize.h"

class ScrollBar : public wxPanel, public GlobalEventCatcher, public PPISupport, public DrawingSupport {
public:
    // Flags of setScrollPosition, combined by bitwise or.
    enum ScrollFlag {
        SCROLL_PLAIN = 1,
        SCROLL_CENTER = 2,  // the position goes to the middle of the view
        SCROLL_END = 4,     // the position goes to the end of the view (not with SCROLL_CENTER)
        SCROLL_KEEP = 8,    // nothing happens while the position lies in the view
    };
    static constexpr int AUTOSCROLL_TIMER_ID = 1;
    static constexpr int HIDE_TIMER_ID = 2;
    static constexpr int HIDE_MILLIS = 2000;
    // The shortest picker drawn, in pixels.
    static constexpr int MIN_PICKER_LENGTH = 32;

    ScrollBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    ~ScrollBar() override;

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Attaches the content, once per content and orientation: when the
    // content's window is already registered under that orientation nothing
    // happens.
    void setScrollObject(Scrollable* object, bool vertical);
    Scrollable* getScrollable() const { return scrollObject; }

    // The central operation: clamps, stores, repaints at once and queues one
    // wxEVT_SCROLLBAR when the position changed.
    void setScrollPosition(int position, int flags);
    // Stores the position as it is (no clamping, no event) and repaints; for
    // scrolling that the content did by itself.
    void setCurScrollPos(int position);
    int getScrollPosition() const { return scrollPosition; }
    void addScrollPosition(int delta);
    void reset();
    // Keeps the relative position when the content length changed.
    void refreshWithAutoscroll();
    // The content length along the axis (0 without content); also stored.
    int getScrollLength();
    // The content position under a point in the bar's own coordinates.
    int calcScrollPos(const wxPoint& point);

    bool isActive();
    void autoShowHide();
    void showAWhile();
    void setAlwaysVisible(bool value);
    void setAlwaysHide(bool value);
    bool isVisible() const { return visible; }
    bool isVertical() const { return vertical; }

    void setPickerClr(const wxColour& colour) { pickerColour = colour; }
    void setLineHeight(int height) { lineHeight = height; }
    void setMillisToWait(long millis) { millisToWait = millis; }
    long getMillisToWait() const { return millisToWait; }
    // The bar hears idle events only while it applies wheel steps there.
    void setMoveWheelScrollingToIdle(bool value);
    void setReserveSpace(bool value) { reserveSpace = value; }
    void setAlignment(int value) { alignment = value; }

    void setWidth(int barWidth, int pickerWidth);
    void setWidth(const BaseSize<int>& barWidth, const BaseSize<int>& pickerWidth);
    BaseSize<int> getBarWidth();

    void setVerticalPadding(int padding);
    void setVerticalPadding(const BaseSize<int>& padding);
    void setVerticalPaddingTop(int padding);
    void setVerticalPaddingTop(const BaseSize<int>& padding);
    void setVerticalPaddingBottom(int padding);
    void setVerticalPaddingBottom(const BaseSize<int>& padding);
    void setHorizontalPadding(const BaseSize<int>& padding);
    void setHorizontalPaddingLeft(const BaseSize<int>& padding);
    void setHorizontalPaddingRight(const BaseSize<int>& padding);

    // The track and the picker as last laid out and painted.
    wxRect getTrackRect() const { return wxRect(trackX, trackY, trackWidth, trackHeight); }
    wxRect getPickerRect() const { return pickerRect; }
    double getEffectiveTrackLength() const { return effectiveTrackLength; }
    bool isDragging() const { return dragging; }

    // Registry of scroll elements.
    void addAsScrollElement();
    void removeAsScrollElement();
    static void addIgnorable(wxWindow* window);
    static void removeIgnorable(wxWindow* window);
    std::vector<wxWindow*> getScrollElementsOnPos(const wxPoint& screenPoint);
    bool isResponsibleOnPos(const wxPoint& screenPoint);
    static const std::vector<wxWindow*>& getScrollElements(bool vertical) { return scrollElements[vertical]; }

    // Catcher step: false consumes the event.
    bool handleEvent(wxEvent& event) override;
    bool onWheel(wxMouseEvent& event);
    virtual void onIdle(wxIdleEvent& event);

    void draw() override;
    void updateSizes() override;

protected:
    void drawScrollPicker(const wxRect& rect);
    void onErase(wxEraseEvent& event);
    void onSize(wxSizeEvent& event);
    void onClickStart(wxMouseEvent& event);
    void onClick(wxMouseEvent& event);
    void onMove(wxMouseEvent& event);
    void onMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void onTimer(wxTimerEvent& event);
    void onGlobalMotion();
    void onAutoScrollTick();
    void idleHandler(wxIdleEvent& event) { onIdle(event); }

    int viewLength();
    int contentLength();
    int trackLength() const { return vertical ? trackHeight : trackWidth; }
    int alongAxis(const wxPoint& p) const { return vertical ? p.y : p.x; }
    bool scrollable();
    void endDrag();

    // Members in the order of their meaning (see the class comment).
    int scrollPosition = 0;
    int trackX = 0, trackY = 0, trackWidth = 0, trackHeight = 0;
    double effectiveTrackLength = 0;
    bool effectiveFromPainting = false;
    long long lastMotionTimestamp = 0;
    long millisToWait = 0;
    bool wheelToIdle = false;
    int pendingWheelDelta = 0;
    bool wheelPending = false;
    Scrollable* scrollObject = nullptr;
    // The content as a window, kept from attaching, so that the registry entry
    // can be removed even when the content is gone first.
    wxWindow* scrollWindow = nullptr;
    bool vertical = true;
    bool alwaysVisible = true;
    bool alwaysHide = false;
    bool visible = true;
    wxTimer* hideTimer = nullptr;
    int storedContentLength = 0;
    wxRect pickerRect{-1, -1, -1, -1};
    int grabOffset = 0;
    bool dragging = false;
    bool autoScrollArmed = false;
    wxPoint autoScrollStart = wxDefaultPosition;
    wxTimer* autoScrollTimer = nullptr;
    wxColour pickerColour;
    int* paddingTop = nullptr;
    int* paddingBottom = nullptr;
    int* paddingLeft = nullptr;
    int* paddingRight = nullptr;
    int alignment = wxALIGN_CENTER;
    int lineHeight = 10;
    int wheelRemainder = 0;
    int* barWidth = nullptr;
    int* pickerWidth = nullptr;
    bool reserveSpace = true;

    static inline std::map<bool, std::vector<wxWindow*>> scrollElements;
};
