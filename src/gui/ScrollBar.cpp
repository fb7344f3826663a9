/*
 * Draws a picker on a track and keeps the scroll position for an attached Scrollable, whose view
 * and content sizes are asked for afresh when needed. draw() turns the position into the picker
 * rectangle, and calcScrollPos() turns a pointer place back into a position. Clicks, drags, the
 * wheel and autoscrolling all end in setScrollPosition(), which clamps, repaints and posts a
 * wxEVT_SCROLLBAR event. Input from elsewhere in the application arrives in handleEvent(), where
 * the scrollElements lists, shared by the bars, decide whether this bar answers for a screen
 * point. Until setScrollObject() has attached an object, nothing is painted and input is ignored.
 */
#include "gui/ScrollBar.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gui/PointerState.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {
bool anyButtonDown(const wxMouseEvent& event) {
    return event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
           event.Aux2IsDown();
}

void eraseAll(std::vector<wxWindow*>& list, wxWindow* window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// A registered window that is destroyed leaves the registry with its
// destruction, so no entry outlives its window (a popup or dialog dies with
// its parent without removing itself first).
void forgetWhenDestroyed(wxWindow* window) {
    static std::set<wxWindow*> watched;
    // One handler per window is enough, however often the window is registered, since
    // removeIgnorable() clears both directions.
    if (!window || !watched.insert(window).second) return;
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
        // Destroy events of child windows travel up to their parents, so the handler must check
        // that its own window is the one dying.
        if (event.GetEventObject() == window) {
            // A later window may get the same address; it must be able to register and be watched
            // anew.
            watched.erase(window);
            ScrollBar::removeIgnorable(window);
        }
        event.Skip();
    });
}

// The window itself if it is a frame, otherwise a frame found above it; null for null.
wxWindow* frameOf(wxWindow* window) {
    if (!window) return nullptr;
    if (dynamic_cast<wxFrame*>(window)) return window;
    return GuiUtils::getNearestWindow<wxFrame>(window->GetParent(), false);
}
}  // namespace

ScrollBar::ScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, wxPanelNameStr),
      PPISupport(this),
      DrawingSupport(this) {
    autoScrollTimer = new wxTimer(this, AUTOSCROLL_TIMER_ID);
    hideTimer = new wxTimer(this, HIDE_TIMER_ID);
    // The scaled sizes are registered once here. Setters change them through these pointers, and
    // painting and layout read the current values from them.
    paddingTop = addScalableSize(BaseSize<int>(0));
    paddingBottom = addScalableSize(BaseSize<int>(0));
    paddingLeft = addScalableSize(BaseSize<int>(0));
    paddingRight = addScalableSize(BaseSize<int>(0));
    barWidth = addScalableSize(SIZE_SCROLLBAR);
    pickerWidth = addScalableSize(SIZE_SCROLLBAR_THIN);

    // The handler is empty and does not skip the event, so no background is erased before draw()
    // fills the whole bar. This avoids flicker.
    Bind(wxEVT_ERASE_BACKGROUND, &ScrollBar::onErase, this);
    Bind(wxEVT_SIZE, &ScrollBar::onSize, this);
    Bind(wxEVT_LEFT_DOWN, &ScrollBar::onClickStart, this);
    Bind(wxEVT_LEFT_UP, &ScrollBar::onClick, this);
    Bind(wxEVT_MOTION, &ScrollBar::onMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ScrollBar::onMouseCaptureLost, this);
    Bind(wxEVT_TIMER, &ScrollBar::onTimer, this, AUTOSCROLL_TIMER_ID);
    Bind(wxEVT_TIMER, &ScrollBar::onTimer, this, HIDE_TIMER_ID);
    Bind(wxEVT_IDLE, &ScrollBar::idleHandler, this);

    SetCursor(wxCursor(wxCURSOR_ARROW));
    updatePPI();
}

ScrollBar::~ScrollBar() {
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_DOWN);
    // Only the pointer value is compared, so this also works when the scrolled window is already
    // gone.
    if (scrollWindow) eraseAll(scrollElements[vertical], scrollWindow);
    autoScrollTimer->Stop();
    hideTimer->Stop();
    delete autoScrollTimer;
    delete hideTimer;
}

// --- attachment and sizes -----------------------------------------------------

void ScrollBar::setScrollObject(Scrollable* object, bool isVertical) {
    wxWindow* window = dynamic_cast<wxWindow*>(object);
    std::vector<wxWindow*>& list = scrollElements[isVertical];
    if (window) {
        // A window already listed for this direction ends the call here, before the attachment,
        // the direction or the catchers change.
        if (std::find(list.begin(), list.end(), window) != list.end()) return;
        list.push_back(window);
        forgetWhenDestroyed(window);
    }
    scrollObject = object;
    scrollWindow = window;
    if (vertical != isVertical) {
        vertical = isVertical;
        updatePPI();
    }
    GlobalEventManager::registerCatcher(this, wxEVT_MOUSEWHEEL, false);
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

int ScrollBar::viewLength() {
    if (!scrollObject) return 0;
    const wxSize view = scrollObject->getScrollViewSize();
    return vertical ? view.y : view.x;
}

int ScrollBar::contentLength() {
    if (!scrollObject) return 0;
    const wxSize content = scrollObject->getScrollSize();
    // Remembered for refreshWithAutoscroll(), which compares it with the length it reads next.
    storedContentLength = vertical ? content.y : content.x;
    return storedContentLength;
}

bool ScrollBar::scrollable() {
    if (!scrollObject) return false;
    const int view = viewLength();
    // Content exactly as long as the view needs no scrolling.
    return contentLength() > view;
}

int ScrollBar::getScrollLength() { return scrollObject ? contentLength() : 0; }

bool ScrollBar::isActive() { return scrollable(); }

void ScrollBar::updateSizes() {
    const wxSize size = GetSize();
    // Only the thickness is set; the length stays what the layout gave. The minimum size then
    // keeps a sizer from squeezing the bar thinner.
    SetSize(vertical ? wxSize(*barWidth, size.y) : wxSize(size.x, *barWidth));
    SetMinSize(GetSize());
}

void ScrollBar::setWidth(int bar, int picker) { setWidth(BaseSize<int>(bar), BaseSize<int>(picker)); }

void ScrollBar::setWidth(const BaseSize<int>& bar, const BaseSize<int>& picker) {
    updateScalableSize(barWidth, bar);
    updateScalableSize(pickerWidth, picker);
    updateSizes();
}

BaseSize<int> ScrollBar::getBarWidth() { return getScalableBaseSize(barWidth); }

void ScrollBar::setVerticalPadding(int padding) { setVerticalPadding(BaseSize<int>(padding)); }
void ScrollBar::setVerticalPadding(const BaseSize<int>& padding) {
    updateScalableSize(paddingTop, padding);
    updateScalableSize(paddingBottom, padding);
}
void ScrollBar::setVerticalPaddingTop(int padding) { setVerticalPaddingTop(BaseSize<int>(padding)); }
void ScrollBar::setVerticalPaddingTop(const BaseSize<int>& padding) { updateScalableSize(paddingTop, padding); }
void ScrollBar::setVerticalPaddingBottom(int padding) { setVerticalPaddingBottom(BaseSize<int>(padding)); }
void ScrollBar::setVerticalPaddingBottom(const BaseSize<int>& padding) {
    updateScalableSize(paddingBottom, padding);
}
void ScrollBar::setHorizontalPadding(const BaseSize<int>& padding) {
    updateScalableSize(paddingLeft, padding);
    updateScalableSize(paddingRight, padding);
}
void ScrollBar::setHorizontalPaddingLeft(const BaseSize<int>& padding) { updateScalableSize(paddingLeft, padding); }
void ScrollBar::setHorizontalPaddingRight(const BaseSize<int>& padding) {
    updateScalableSize(paddingRight, padding);
}

// --- visibility ---------------------------------------------------------------

void ScrollBar::autoShowHide() {
    // With reserved space the bar stays in the layout even when there is nothing to scroll.
    if (!scrollObject || reserveSpace) return;
    const bool active = isActive();
    // The containing sizer is laid out again only when the visibility really changes. onSize()
    // calls this method, so an unconditional layout here could set off further size events.
    if (active == IsShown()) return;
    Show(active);
    if (wxSizer* sizer = GetContainingSizer()) sizer->Layout();
}

void ScrollBar::showAWhile() {
    if (alwaysVisible) return;
    visible = true;
    // Starting a running timer restarts it, so the picker disappears HIDE_MILLIS after the last
    // call, not the first.
    hideTimer->StartOnce(HIDE_MILLIS);
    Refresh();
}

void ScrollBar::setAlwaysVisible(bool value) {
    alwaysVisible = value;
    visible = value;
}

void ScrollBar::setAlwaysHide(bool value) {
    alwaysHide = value;
    if (!value) visible = false;
}

// --- position -----------------------------------------------------------------

void ScrollBar::setScrollPosition(int position, int flags) {
    if (!scrollObject) return;
    const int view = viewLength();
    const int content = contentLength();
    // SCROLL_KEEP leaves the view alone when the position is already inside it, both ends
    // included.
    if ((flags & SCROLL_KEEP) && scrollPosition <= position && position <= scrollPosition + view) return;
    int target = position;
    if (flags & SCROLL_CENTER)
        target = position - view / 2;
    else if (flags & SCROLL_END)
        target = position - view;
    // The order matters: content shorter than the view makes the first limit negative, and the
    // second brings it back to 0.
    if (target + view > content) target = content - view;
    if (target < 0) target = 0;
    // An unchanged position sends no event, so callers may set the same position repeatedly
    // without causing a loop of notifications.
    if (target == scrollPosition) return;
    scrollPosition = target;
    if (!alwaysVisible) {
        visible = true;
        hideTimer->StartOnce(HIDE_MILLIS);
    }
    Refresh();
    Update();
    wxScrollEvent event(wxEVT_SCROLLBAR, GetId(), target, 0);
    event.SetEventObject(this);
    // The event is queued, so its handlers run after this call has returned and see the position
    // already stored.
    GetEventHandler()->AddPendingEvent(event);
}

// Takes over a position that the content has already scrolled to: it is neither clamped nor
// announced with an event.
void ScrollBar::setCurScrollPos(int position) {
    scrollPosition = position;
    showAWhile();
    // Painted in the toolkit's next frame, with the scrolling it mirrors. An
    // Update here painted every invalidated window of the main window (GTK 3
    // paints the whole top level) each time a panel's layout set its bar, in
    // the middle of the work that laid the panel out.
    Refresh();
}

void ScrollBar::addScrollPosition(int delta) { setScrollPosition(scrollPosition + delta, SCROLL_PLAIN); }

void ScrollBar::reset() { setScrollPosition(0, SCROLL_PLAIN); }

void ScrollBar::refreshWithAutoscroll() {
    // Must be read first, because getScrollLength() overwrites the stored length.
    const int oldLength = storedContentLength;
    const int newLength = getScrollLength();
    if (oldLength == newLength) return;
    // Keeps the relative place when the content grows or shrinks: position 100 of 400 becomes 200
    // of 800. At the start, or without an earlier length, the result is 0.
    const double ratio =
        (scrollPosition < 1 || oldLength < 1) ? 0.0 : static_cast<double>(scrollPosition) / oldLength;
    setScrollPosition(static_cast<int>(std::trunc(newLength * ratio)), SCROLL_PLAIN);
}

// The inverse of the mapping in draw(), giving the content position that belongs in the middle of
// the view, hence the SCROLL_CENTER of its callers. With content 400, view 100 and a track of 200,
// point 100 gives 200, centred to 150. draw() then puts a picker of 50 at 75, with its middle back
// at 100.
int ScrollBar::calcScrollPos(const wxPoint& point) {
    if (!scrollObject) return 0;
    const double content = contentLength();
    const double track = trackLength();
    // draw() shortens the effective track when it enlarges the picker. Until the first such
    // painting the full track is used.
    const double effective = effectiveFromPainting ? effectiveTrackLength : track;
    // A track shorter than the shortest picker leaves no room to move in.
    if (effective <= 0) return 0;
    const double c = alongAxis(point);
    // The length lost to an enlarged picker is split evenly between the two ends. For a track of
    // 200 with 190 effective, the content maps onto 5 to 195.
    return static_cast<int>(std::trunc(content / effective * (c - (track - effective) * 0.5)));
}

// --- painting and layout ----------------------------------------------------------

void ScrollBar::draw() {
    if (!scrollObject) return;
    const wxSize size = GetSize();
    drawRectangle(wxRect(0, 0, size.x, size.y), GetBackgroundColour());
    const int view = viewLength();
    const int content = contentLength();
    if (view >= content) return;
    const double track = trackLength();
    // The picker takes the same share of the track as the view does of the content: view 100 of
    // 400 on a track of 200 gives 50.
    const double natural = std::trunc(static_cast<double>(view) / content * track);
    double effective = track;
    double picker = natural;
    // Very long content would make the picker too small to grab. It gets the minimum length, and
    // the track is shortened by the same amount for calcScrollPos().
    if (natural < MIN_PICKER_LENGTH) {
        effective = track - (MIN_PICKER_LENGTH - natural);
        picker = MIN_PICKER_LENGTH;
    }
    effectiveTrackLength = effective;
    effectiveFromPainting = true;
    // The division is by content - view, which the return above keeps positive. At the last
    // position the factor is 1, so the picker covers all of its free way.
    const int offset =
        static_cast<int>(std::trunc((effective - picker) / static_cast<double>(content - view) * scrollPosition));
    const int q = static_cast<int>(picker);
    const int l = trackLength();
    // The end of a vertical picker is held at the end of the track, and its start is then counted
    // back from there.
    if (vertical)
        pickerRect = wxRect(trackX, std::min(trackY + l, trackY + offset + q) - q, trackWidth, q);
    else
        pickerRect = wxRect(trackX + offset, trackY, q, trackHeight);
    // The rectangle is computed even while the picker is hidden, since onClickStart() tests
    // presses against it. alwaysVisible overrides alwaysHide.
    if (alwaysVisible || (!alwaysHide && visible)) drawScrollPicker(pickerRect);
}

void ScrollBar::drawScrollPicker(const wxRect& rect) {
    wxColour colour = pickerColour;
    if (!colour.IsOk())
        colour = GetBackgroundColour() == wxColour(255, 255, 255) ? CLR_SCROLL_PICKER_ON_WHITE : CLR_SCROLL_PICKER;
    drawRectangle(rect, colour);
}

void ScrollBar::onErase(wxEraseEvent&) {}

void ScrollBar::onSize(wxSizeEvent& event) {
    Layout();
    if (scrollObject && !reserveSpace) autoShowHide();
    const wxSize size = GetSize();
    const int t = *barWidth;
    const int p = *pickerWidth;
    if (vertical) {
        // An alignment of 0 puts the track at the near edge, wxALIGN_RIGHT at the far edge, and
        // others centre it: a bar of 12 with a picker of 6 and no padding gives 3.
        trackX = alignment == 0 ? 0
                 : alignment == wxALIGN_RIGHT ? t - p
                                              : (t - *paddingLeft - p - *paddingRight) / 2;
        trackY = *paddingTop;
        trackWidth = p;
        trackHeight = size.y - *paddingTop - *paddingBottom;
        // Whatever the layout assigned, the thickness returns to the scaled bar width.
        SetSize(wxSize(t, size.y));
    } else {
        trackY = alignment == 0 ? 0 : alignment == wxALIGN_BOTTOM ? t - p : (t - p) / 2;
        trackX = *paddingLeft;
        trackWidth = size.x - *paddingLeft - *paddingRight;
        trackHeight = p;
        SetSize(wxSize(size.x, t));
    }
    Refresh();
    event.Skip();
    // A longer view lowers the last valid position, so the current one is clamped again. With
    // content 400 and a view growing from 100 to 150, position 300 becomes 250.
    setScrollPosition(scrollPosition, SCROLL_PLAIN);
}

// --- pressing and dragging on the bar -------------------------------------------------

void ScrollBar::onClickStart(wxMouseEvent& event) {
    if (!scrollable()) return;
    // Lets the drag go on through handleEvent() when the pointer leaves the narrow bar.
    GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    lastMotionTimestamp = event.GetTimestamp();
    dragging = true;
    const wxPoint point = event.GetPosition();
    if (pickerRect.Contains(point)) {
        const int start = vertical ? pickerRect.y : pickerRect.x;
        const int length = vertical ? pickerRect.height : pickerRect.width;
        // Keeps the grabbed spot under the pointer. For a picker at 60 with length 50 the middle
        // is 85, so a press at 70 stores -15. A move to 80 then asks for a middle of 95, ten
        // further, just as the pointer moved.
        grabOffset = alongAxis(point) - (start + length / 2);
    } else {
        // A press beside the picker brings its middle to the pointer, as far as the ends allow.
        setScrollPosition(calcScrollPos(point), SCROLL_CENTER);
    }
    Refresh();
}

void ScrollBar::onMove(wxMouseEvent& event) {
    if (!scrollable()) return;
    if (anyButtonDown(event) && dragging) {
        wxPoint point = event.GetPosition();
        (vertical ? point.y : point.x) -= grabOffset;
        setScrollPosition(calcScrollPos(point), SCROLL_CENTER);
    } else if (!alwaysVisible) {
        showAWhile();
    }
}

void ScrollBar::onClick(wxMouseEvent&) {
    if (!scrollable()) return;
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    dragging = false;
    autoScrollArmed = false;
    autoScrollTimer->Stop();
    grabOffset = 0;
    Refresh();
}

void ScrollBar::onMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void ScrollBar::endDrag() {
    dragging = false;
    autoScrollArmed = false;
    autoScrollTimer->Stop();
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    autoScrollStart = wxDefaultPosition;
}

void ScrollBar::onGlobalMotion() {
    const vn::PointerState pointer = vn::pointerState();
    // The release may happen outside the bar, where onClick() does not see it, so a motion without
    // the left button ends the drag.
    if (!pointer.leftDown) {
        endDrag();
    } else if (dragging) {
        // The pointer is in screen coordinates, while calcScrollPos() expects a point local to the
        // bar.
        wxPoint point = pointer.position - vn::screenPosition(this);
        (vertical ? point.y : point.x) -= grabOffset;
        setScrollPosition(calcScrollPos(point), SCROLL_CENTER);
    }
}

void ScrollBar::onTimer(wxTimerEvent& event) {
    if (event.GetId() == HIDE_TIMER_ID) {
        visible = false;
        Refresh();
    } else if (event.GetId() == AUTOSCROLL_TIMER_ID) {
        onAutoScrollTick();
    }
}

// --- application-wide input -------------------------------------------------------------

bool ScrollBar::handleEvent(wxEvent& event) {
    if (!scrollable()) return true;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        // A press in the scrolled window may begin a selection drag. Autoscrolling is armed here,
        // and the first tick after 200 ms checks whether the button is still held.
        if (isResponsibleOnPos(vn::pointerState().position)) {
            autoScrollArmed = true;
            autoScrollTimer->StartOnce(200);
            GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
        }
        return true;
    }
    if (type == wxEVT_MOUSEWHEEL) {
        const vn::PointerState pointer = vn::pointerState();
        if (pointer.alt || pointer.control) return true;
        const bool shift = pointer.shift;
        // The plain wheel scrolls vertically, Shift with the wheel horizontally.
        if (shift == vertical) return true;
        auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
        return mouse ? onWheel(*mouse) : true;
    }
    if (type == wxEVT_MOTION) {
        // Motions are thinned out only while the button is held. One without it passes at once, so
        // the end of a drag is not delayed.
        if (vn::pointerState().leftDown) {
            const long long stamp = event.GetTimestamp();
            if (stamp - lastMotionTimestamp <= millisToWait) return true;
            lastMotionTimestamp = stamp;
        }
        onGlobalMotion();
        return true;
    }
    return true;
}

bool ScrollBar::onWheel(wxMouseEvent& event) {
    if (!isResponsibleOnPos(vn::pointerState().position)) {
        event.Skip();
        return true;
    }
    const int delta = event.GetWheelDelta();
    // Guards the two divisions below.
    if (delta == 0) return true;
    wheelRemainder += event.GetWheelRotation();
    // Fine-grained wheels send parts of a step, which add up here. With a delta of 120, three
    // turns of 40 give 0, 0 and then 1. Division truncates toward zero, so -150 gives -1 and
    // leaves -30.
    const int lines = wheelRemainder / delta;
    wheelRemainder = wheelRemainder % delta;
    // Turning the wheel away from the user scrolls toward the start.
    const int step = -(lines * event.GetLinesPerAction() * lineHeight);
    if (wheelToIdle) {
        pendingWheelDelta = step;
        wheelPending = true;
        return false;
    }
    setScrollPosition(scrollPosition + step, SCROLL_PLAIN);
    Refresh();
    return false;
}

void ScrollBar::setMoveWheelScrollingToIdle(bool value) {
    // The extra style matters when the application sends idle events only to windows that ask for
    // them.
    wheelToIdle = value;
    if (value)
        SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    else
        SetExtraStyle(GetExtraStyle() & ~wxWS_EX_PROCESS_IDLE);
}

void ScrollBar::onIdle(wxIdleEvent& event) {
    event.Skip();
    if (!wheelToIdle || !wheelPending) return;
    // Cleared before scrolling, so a stored step is applied once.
    wheelPending = false;
    setScrollPosition(scrollPosition + pendingWheelDelta, SCROLL_PLAIN);
    Refresh();
}

void ScrollBar::onAutoScrollTick() {
    // The timer is one-shot and restarted only at the end of a tick, so returning here stops
    // autoscrolling. Resetting the start lets the next press record its own.
    if (!wxGetMouseState().LeftIsDown() || !autoScrollArmed) {
        autoScrollStart = wxDefaultPosition;
        return;
    }
    const wxPoint pointer = wxGetMousePosition();
    if (!scrollObject || !scrollWindow) return;
    if (autoScrollStart == wxDefaultPosition) autoScrollStart = pointer;
    const wxRect r(scrollWindow->GetScreenPosition(), scrollWindow->GetSize());
    int interval = 200;
    if (vertical) {
        if (pointer.y < r.y + 4) {
            // The further the pointer is outside, the larger and quicker the steps. With the
            // window's top at 100 and the pointer at 54, d is 50, the step 50 / 5 + 15 = 25 and
            // the next tick comes after 150 ms.
            const int d = r.y + 4 - pointer.y;
            setScrollPosition(scrollPosition - (d / 5 + 15), SCROLL_PLAIN);
            interval -= d;
        }
        if (pointer.y > r.y + r.height - 6) {
            const int d = pointer.y - (r.y + r.height - 2);
            setScrollPosition(scrollPosition + d / 5 + 15, SCROLL_PLAIN);
            interval -= d;
        }
    } else {
        // Sideways the pointer must also have moved outward since the first tick, so a press held
        // near the edge does not scroll by itself.
        if (pointer.x < r.x + 4 && pointer.x < autoScrollStart.x) {
            const int d = r.x + 4 - pointer.x;
            setScrollPosition(scrollPosition - (d / 5 + 15), SCROLL_PLAIN);
            interval -= d;
        }
        if (pointer.x > r.x + r.width - 6 && pointer.x > autoScrollStart.x) {
            const int d = pointer.x - (r.x + r.width - 2);
            setScrollPosition(scrollPosition + d / 5 + 15, SCROLL_PLAIN);
            interval -= d;
        }
    }
    // The limits keep a distant pointer from producing a zero or negative interval.
    autoScrollTimer->StartOnce(std::clamp(interval, 50, 200));
}

// --- registry -------------------------------------------------------------------

void ScrollBar::addAsScrollElement() {
    scrollElements[vertical].push_back(this);
    forgetWhenDestroyed(this);
}

void ScrollBar::removeAsScrollElement() { eraseAll(scrollElements[vertical], this); }

// Listed for both directions, so that where this is the only listed window under the pointer, bars
// not attached to it leave the wheel and presses alone.
void ScrollBar::addIgnorable(wxWindow* window) {
    scrollElements[true].push_back(window);
    scrollElements[false].push_back(window);
    forgetWhenDestroyed(window);
}

void ScrollBar::removeIgnorable(wxWindow* window) {
    eraseAll(scrollElements[true], window);
    eraseAll(scrollElements[false], window);
}

std::vector<wxWindow*> ScrollBar::getScrollElementsOnPos(const wxPoint& screenPoint) {
    std::vector<wxWindow*> result;
    for (wxWindow* window : scrollElements[vertical]) {
        if (!window || !window->IsShown()) continue;
        // A frame counts by its own visibility. Other windows also need a shown parent that is a
        // frame or has one above it.
        bool onScreen = dynamic_cast<wxFrame*>(window) != nullptr;
        if (!onScreen) {
            wxWindow* parent = window->GetParent();
            onScreen = parent && parent->IsShown() &&
                       (dynamic_cast<wxFrame*>(parent) ||
                        GuiUtils::getNearestWindow<wxFrame>(parent->GetParent(), true));
        }
        if (onScreen && vn::screenRect(window).Contains(screenPoint))
            result.push_back(window);
    }
    return result;
}

bool ScrollBar::isResponsibleOnPos(const wxPoint& screenPoint) {
    const std::vector<wxWindow*> candidates = getScrollElementsOnPos(screenPoint);
    if (candidates.empty()) return false;
    // A single candidate settles the question without looking up the window at the pointer.
    if (candidates.size() == 1) return candidates[0] == this || (scrollWindow && candidates[0] == scrollWindow);
    wxWindow* under = vn::windowAtPointer();
    wxWindow* pointerFrame = under ? frameOf(under) : nullptr;
    for (wxWindow* candidate : candidates) {
        if (candidate != this && candidate != scrollWindow) continue;
        // Listed windows can overlap on the screen, such as a popup frame above the scrolled
        // content. The bar answers only if it or its scrolled window belongs to the same frame as
        // the window under the pointer.
        if (frameOf(candidate) == pointerFrame) return true;
    }
    return false;
}
