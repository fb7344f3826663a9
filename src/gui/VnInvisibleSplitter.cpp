/*
 * Lets the user drag the border between two groups of windows without a visible splitter window.
 * Pointer events arrive in handleEvent(), which tests the border area, starts and ends the drag
 * and turns each accepted move into an updateSizes() call. That call measures the shift from the
 * start of the drag, has SplitDistribution compute the new sizes, and then either applies them or
 * only moves a preview bar. The sizes recorded by setDragging(true) are the basis of the whole
 * drag, so they must stay until setDragging(false) clears them. Until sizes have been applied for
 * the first time, a rescale sets the default sizes instead.
 */
#include "gui/VnInvisibleSplitter.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

#include "gui/CursorManager.h"
#include "gui/PointerState.h"
#include "gui/VnDialog.h"
#include "style/SharedStyle.h"
#include "utils/gui/GuiUtils.h"

namespace {

// The window id under which determineScale() looks for the main window.
constexpr int MAIN_WINDOW_ID = 100;

// The preview bar: a small borderless window over everything, two pixels
// thick, light on the top/left and dark on the bottom/right. A screen device
// context cannot draw over other windows reliably on every display server,
// so the bar is a window of its own.
class SplitterBar : public wxFrame {
public:
    explicit SplitterBar(bool vertical)
        : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(2, 2),
                  wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE | wxFRAME_TOOL_WINDOW),
          vertical(vertical) {
        // wxAutoBufferedPaintDC requires this style; onPaint() then has to cover the whole area
        // itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &SplitterBar::onPaint, this);
    }

private:
    void onPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetPen(wxPen(CLR_ACCENT, 1, wxPENSTYLE_SOLID));
        // DrawLine leaves out the end point, so ending at size.y or size.x still paints the last
        // pixel.
        if (vertical)
            dc.DrawLine(0, 0, 0, size.y);
        else
            dc.DrawLine(0, 0, size.x, 0);
        dc.SetPen(wxPen(GuiUtils::makeDarker(CLR_ACCENT, 40), 1, wxPENSTYLE_SOLID));
        if (vertical)
            dc.DrawLine(1, 0, 1, size.y);
        else
            dc.DrawLine(0, 1, size.x, 1);
    }
    bool vertical;
};

// The pointer events the splitter watches, in registration order.
std::vector<int> pointerEvents() {
    // Registering and deregistering both walk this list, so a type added here is covered by both.
    return {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DCLICK, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP};
}

}  // namespace

// ---- pure distribution

SplitDistribution::Result SplitDistribution::compute(const Input& in) {
    // A positive shift moves the border towards the top/left: those windows shrink and the others
    // grow. With sizes 200 and 300, minA 100 and shift 50 the result is 150 and 350.
    Result r;
    const int maxA = in.total - in.minB;
    const int maxB = in.total - in.minA;
    const int d0 = in.shift;
    // d is the shift still in effect, corrected when a window hits a limit; d0 keeps the pointer's
    // own shift, whose sign tells the direction of the drag.
    int d = d0;
    for (int s : in.topLeftStart) {
        const int n = s - d;
        int size;
        if (n < in.minA) {
            // Collapsing needs a move towards this side. With start 200, minA 100 and shift 150, n
            // is 50: a collapsible window goes to 0 and d becomes 200, so 300 on the other side
            // grows to 500.
            if (in.collA && d0 > 0) {
                size = 0;
                d = s;
            } else {
                // Also the way a collapsed window reopens: from 0 with shift -5 it jumps straight
                // to minA. In the final pass d follows, so the other side gives up exactly that
                // much; a preview leaves d alone.
                size = in.minA;
                if (in.final) d = s - in.minA;
            }
        } else if (in.collB) {
            // The upper limit is loosened when the other side can collapse. It still holds while
            // dragging back towards the top/left: with total 500, minB 10 and this side at 500, a
            // shift of 5 gives 490 and leaves room for the other side to reopen at 10.
            if (n > in.total)
                size = in.total;
            else if (n > maxA && d0 > 0)
                size = maxA;
            else
                size = n;
        } else if (n > maxA) {
            size = maxA;
            if (in.final) d = s - maxA;
        } else {
            size = n;
        }
        r.topLeft.push_back(size);
    }
    // Runs second on purpose, since it uses the d that the first loop may have corrected.
    for (int s : in.bottomRightStart) {
        const int n = s + d;
        int size;
        Limit limit = Limit::None;
        if (n < in.minB) {
            // Mirror of the first loop: this side collapses only when the pointer did not move
            // towards the top/left. The limit is recorded so that the preview bar can be placed at
            // the matching edge.
            if (in.collB && d0 <= 0) {
                size = 0;
                d = -s;
                limit = Limit::Collapsed;
            } else {
                size = in.minB;
                if (in.final) d = in.minB - s;
                limit = Limit::Minimum;
            }
        } else if (!in.collA) {
            // Checked only if the top/left side cannot collapse; otherwise this side may take over
            // the room kept for minA.
            if (n > maxB) {
                size = maxB;
                if (in.final) d = maxB - s;
            } else {
                size = n;
            }
        } else {
            size = n;
        }
        r.bottomRight.push_back(size);
        r.bottomRightLimits.push_back(limit);
    }
    return r;
}

// ---- pointer source

VnInvisibleSplitter::PointerSource& VnInvisibleSplitter::pointerSource() {
    // Missing functions are filled in at every access, so a source with only one of them set, or
    // an empty one after resetPointerSource(), falls back to the real pointer state.
    static PointerSource source;
    if (!source.position) source.position = [] { return vn::pointerState().position; };
    if (!source.leftDown) source.leftDown = [] { return vn::pointerState().leftDown; };
    return source;
}

void VnInvisibleSplitter::setPointerSource(PointerSource source) {
    pointerSource() = std::move(source);
}

void VnInvisibleSplitter::resetPointerSource() { pointerSource() = PointerSource(); }

// ---- life

VnInvisibleSplitter::VnInvisibleSplitter(wxOrientation orientation, bool liveResize)
    : wxWindow(), PPISupport(), orientation(orientation), liveResize(liveResize) {
    // The splitter is never created on screen: no measuring context, and the
    // scale comes from the main window.
    initialized = true;
    registerEvents();
    topLeftSensitivity = addScalableSize(BaseSize<int>(10));
    bottomRightSensitivity = addScalableSize(BaseSize<int>(10));
    topLeftMinSize = addScalableSize(BaseSize<int>(0));
    bottomRightMinSize = addScalableSize(BaseSize<int>(10));
    topDefaultSize = addScalableSize(SIZE_DEFAULT);
    bottomDefaultSize = addScalableSize(SIZE_DEFAULT);
    // Comes after all addScalableSize() calls, so that the size pointers are set before a rescale
    // can reach code that reads them.
    updatePPI();
}

// A drag still running is ended first, which hides the bar, undoes the double buffering and
// releases the cursor.
VnInvisibleSplitter::~VnInvisibleSplitter() {
    if (enabled) {
        deregisterEvents();
        setDragging(false);
    }
    // The bar has no parent window that would destroy it, so this object has to.
    if (barWindow) barWindow->Destroy();
    // Covers registrations made through connectComponents() while disabled, too.
    GlobalEventManager::deregisterCatcher(this);
}

void VnInvisibleSplitter::registerEvents() {
    for (int type : pointerEvents()) GlobalEventManager::registerCatcher(this, type, true);
}

void VnInvisibleSplitter::deregisterEvents() {
    for (int type : pointerEvents()) GlobalEventManager::deregisterCatcher(this, type);
}

void VnInvisibleSplitter::setEnabled(bool enable) {
    // Keeps a repeated call from registering the events twice or from ending a running drag.
    if (enable == enabled) return;
    enabled = enable;
    if (enable) {
        registerEvents();
    } else {
        deregisterEvents();
        setDragging(false);
    }
}

void VnInvisibleSplitter::connectComponents() { registerEvents(); }
void VnInvisibleSplitter::disconnectComponents() { deregisterEvents(); }

// ---- windows and settings

void VnInvisibleSplitter::addWindow(wxWindow* window, bool topLeft, bool grab) {
    if (!window) return;
    // Only windows not yet double buffered are noted, because the end of a drag switches it off
    // for all the noted ones.
    if (!window->IsDoubleBuffered()) {
        doubleBufferWindows.push_back(window);
        if (wxWindow* parent = window->GetParent(); parent && !parent->IsDoubleBuffered())
            doubleBufferWindows.push_back(parent);
    }
    (topLeft ? topLeftWindows : bottomRightWindows).push_back(window);
    // Grab windows are a subset that isInside(bool) tests one by one.
    if (grab) (topLeft ? topLeftGrabWindows : bottomRightGrabWindows).push_back(window);
}

void VnInvisibleSplitter::addWindowToDoubleBuffer(wxWindow* window) {
    if (window && !window->IsDoubleBuffered()) doubleBufferWindows.push_back(window);
}

void VnInvisibleSplitter::addSizer(wxSizer* sizer) {
    if (sizer && std::find(sizers.begin(), sizers.end(), sizer) == sizers.end()) sizers.push_back(sizer);
}

void VnInvisibleSplitter::setSensitivity(const BaseSize<int>& value) {
    updateScalableSize(topLeftSensitivity, value);
    updateScalableSize(bottomRightSensitivity, value);
}

// The collapsible flag is always overwritten together with the minimum, here and in the other
// three setters.
void VnInvisibleSplitter::setTopMinSize(const BaseSize<int>& value, bool collapsible) {
    updateScalableSize(topLeftMinSize, value);
    topLeftCollapsible = collapsible;
}

void VnInvisibleSplitter::setBottomMinSize(const BaseSize<int>& value, bool collapsible) {
    updateScalableSize(bottomRightMinSize, value);
    bottomRightCollapsible = collapsible;
}

// Takes a finished pixel value and writes it straight to the current size; the registered base
// size is not changed.
void VnInvisibleSplitter::setTopMinSize(int pixels, bool collapsible) {
    *topLeftMinSize = pixels;
    topLeftCollapsible = collapsible;
}

void VnInvisibleSplitter::setBottomMinSize(int pixels, bool collapsible) {
    *bottomRightMinSize = pixels;
    bottomRightCollapsible = collapsible;
}

// ---- tests of the pointer

bool VnInvisibleSplitter::isInside() {
    // The pointer must lie within the cross extent of a window on each side, and along the axis
    // between the two facing edges, widened by the sensitivities.
    if (!hasAxis()) return false;
    const wxPoint p = pointerSource().position();
    // A dialog under the pointer covers the border, so no drag may start there.
    if (VnDialog::getDlgOnPos(p)) return false;
    auto spanning = [&](const std::vector<wxWindow*>& windows) -> wxWindow* {
        for (wxWindow* w : windows) {
            const int start = across(vn::screenPosition(w));
            const int c = across(p);
            if (c >= start && c <= start + across(w->GetSize())) return w;
        }
        return nullptr;
    };
    wxWindow* a = spanning(topLeftWindows);
    wxWindow* b = spanning(bottomRightWindows);
    if (!a || !b) return false;
    // With a window from 0 to 199 and one starting at 205, both sensitivities 10, the border area
    // reaches from 189 to 215.
    const int lo = along(vn::screenPosition(a)) + along(a->GetSize()) - 1 - *topLeftSensitivity;
    const int hi = along(vn::screenPosition(b)) + *bottomRightSensitivity;
    return lo <= along(p) && along(p) <= hi;
}

bool VnInvisibleSplitter::isInside(wxWindow* window, bool nearEdge) {
    if (!window || !hasAxis()) return false;
    const wxPoint p = pointerSource().position();
    const wxPoint pos = vn::screenPosition(window);
    const wxSize size = window->GetSize();
    // The near edge is the left or top one. For a window at 100 with size 50 the far edge is 150,
    // and sensitivities of 10 accept 140 to 160.
    const int edge = nearEdge ? along(pos) : along(pos) + along(size);
    const int c = across(p);
    return c >= across(pos) && c <= across(pos) + across(size) && edge - *topLeftSensitivity <= along(p) &&
           along(p) <= edge + *bottomRightSensitivity;
}

bool VnInvisibleSplitter::isInside(bool topLeft) {
    // Top/left windows are tested at their far edge and the others at their near edge, the sides
    // that face the border. Hidden windows do not count.
    for (wxWindow* w : topLeft ? topLeftGrabWindows : bottomRightGrabWindows)
        if (GuiUtils::isHierarchicalVisible(w) && isInside(w, !topLeft)) return true;
    return false;
}

bool VnInvisibleSplitter::isAllowed(const wxPoint& p) const {
    // wxALL lifts the restriction. Otherwise the pointer must be strictly beyond the start
    // position, and a direction that belongs to the other axis rejects every move.
    if (allowedDirection == wxALL) return true;
    if (orientation == wxVERTICAL) {
        if (allowedDirection == wxLEFT) return p.x < dragStart.x;
        if (allowedDirection == wxRIGHT) return p.x > dragStart.x;
        return false;
    }
    if (orientation == wxHORIZONTAL) {
        if (allowedDirection == wxUP) return p.y < dragStart.y;
        if (allowedDirection == wxDOWN) return p.y > dragStart.y;
        return false;
    }
    return false;
}

bool VnInvisibleSplitter::willBeHandled(const wxPoint& p) const {
    if (!hasAxis()) return true;
    return (along(dragStart) - along(p)) % 2 == 0;
}

bool VnInvisibleSplitter::checkTriggerAndNotify(const wxPoint& p) const {
    if (triggerDirection == wxALL || !hasAxis()) return false;
    // Positive towards the left or top. With triggerAfter 20 and a start at 100, wxLEFT fires at
    // 79 (21 pixels) but not yet at 80.
    const int d = along(dragStart) - along(p);
    if (orientation == wxVERTICAL) {
        if (triggerDirection == wxLEFT) return d > triggerAfter;
        if (triggerDirection == wxRIGHT) return d < -triggerAfter;
        return false;
    }
    if (triggerDirection == wxUP) return d > triggerAfter;
    if (triggerDirection == wxDOWN) return d < -triggerAfter;
    return false;
}

// ---- drag

void VnInvisibleSplitter::setDragging(bool drag) {
    if (drag) {
        // Every later shift is measured from this point, not from the previous event.
        dragStart = pointerSource().position();
        for (const auto* list : {&topLeftWindows, &bottomRightWindows})
            for (wxWindow* w : *list) {
                // A window listed more than once keeps the first sizes recorded for it.
                if (startSizes.count(w)) continue;
                startSizes[w] = w->GetSize();
                startMinSizes[w] = w->GetMinSize();
            }
        for (wxWindow* w : doubleBufferWindows) w->SetDoubleBuffered(true);
        dragging = true;
        updateCursor();
        return;
    }
    dragStart = wxDefaultPosition;
    // Must run before the maps are cleared, as they hold the sizes to go back to. The local copies
    // do not depend on what size handlers do to the members meanwhile.
    if (resetAfterDragging && !startSizes.empty()) {
        const auto sizes = startSizes;
        const auto minSizes = startMinSizes;
        setSizesAndRefresh(sizes, minSizes);
    }
    startMinSizes.clear();
    startSizes.clear();
    restoreLastBarBG();
    for (wxWindow* w : doubleBufferWindows) w->SetDoubleBuffered(false);
    updateCursor();
    dragging = false;
    // Needed after the flag is cleared: while dragging is still true the cursor counts as wanted
    // and cannot be reset.
    updateCursor();
}

void VnInvisibleSplitter::updateCursor() {
    CursorManager* cursors = CursorManager::getInstance();
    const bool leftDown = pointerSource().leftDown();
    bool wanted;
    // Hovering may only claim the cursor if it is not locked and not yet ours, and not with the
    // button held, as when something else is dragged across the border. A drag claims it in any
    // case.
    if (!cursorSet && !cursors->isLocked())
        wanted = dragging || (hovering && !leftDown);
    else
        wanted = dragging;
    if (wanted) {
        if (orientation == wxVERTICAL) {
            if (allowedDirection == wxRIGHT)
                cursors->right(nullptr, this);
            else if (allowedDirection == wxLEFT)
                cursors->left(nullptr, this);
            else
                cursors->leftRight(nullptr, this);
        } else if (orientation == wxHORIZONTAL) {
            cursors->topDown(nullptr, this);
        }
        // Once set, the cursor stays while the pointer hovers and is reset only after it has left
        // the border and no drag runs.
        cursorSet = true;
    } else if (cursorSet && !hovering) {
        cursors->reset();
        cursorSet = false;
    }
}

// Returns false for the events that a drag uses, and true for those that do not concern the
// splitter.
bool VnInvisibleSplitter::handleEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW) return !dragging;
    if (type == wxEVT_MOTION) {
        hovering = isInside();
        updateCursor();
        if (!dragging) {
            updateCursor();
            return true;
        }
        // The button went up without a LEFT_UP arriving here. The drag ends without a final
        // layout, so without live resizing the sizes stay as they were.
        if (!pointerSource().leftDown()) {
            setDragging(false);
            return true;
        }
        const wxPoint p = pointerSource().position();
        // Odd distances from the start are skipped, which saves about half of the layouts: 4
        // pixels are handled, 5 are not.
        if (hasAxis() && (along(dragStart) - along(p)) % 2 != 0) return false;
        if (!isAllowed(p)) return false;
        updateSizes(p, liveResize);
        return false;
    }
    if (type == wxEVT_LEFT_DOWN) {
        // Relies on the last motion event having updated the hover state.
        if (!hovering) return true;
        setDragging(true);
        return false;
    }
    if (type == wxEVT_LEFT_UP) {
        if (!dragging) return true;
        // With live resizing the moves have already applied the sizes; otherwise the preview
        // becomes real here. This must precede setDragging(false), which drops the start position
        // and sizes.
        if (!liveResize) updateSizes(pointerSource().position(), true);
        setDragging(false);
        return false;
    }
    return true;
}

// ---- scaling

double VnInvisibleSplitter::determineScale() {
    // Without a main window, or with one that is no PPISupport, the scale is 1.
    if (auto* main = dynamic_cast<PPISupport*>(wxWindow::FindWindowById(MAIN_WINDOW_ID))) return main->determineScale();
    return 1.0;
}

void VnInvisibleSplitter::updateSizes() {
    // Sizes that were applied by a drag are not overwritten by the defaults on a rescale.
    if (!used) applyMinSizes();
}

// ---- size distribution

void VnInvisibleSplitter::updateSizes(const wxPoint& pointer, bool final) {
    // The bar goes first, even if the checks below end the call.
    if (final) restoreLastBarBG();
    if (!hasAxis() || topLeftWindows.empty() || bottomRightWindows.empty()) return;

    SplitDistribution::Input in;
    in.shift = along(dragStart) - along(pointer);
    // Only the first window of each group counts for the total, so the windows within a group are
    // taken as sharing the same border rather than adding up.
    in.total = along(topLeftWindows.front()->GetSize()) + along(bottomRightWindows.front()->GetSize());
    in.minA = *topLeftMinSize;
    in.minB = *bottomRightMinSize;
    in.collA = topLeftCollapsible;
    in.collB = bottomRightCollapsible;
    in.final = final;
    auto startOf = [&](wxWindow* w) {
        // Start sizes are used during a drag because the shift is counted from its start; current
        // sizes would add the same shift again at every move.
        auto it = startSizes.find(w);
        return along(it != startSizes.end() ? it->second : w->GetSize());
    };
    for (wxWindow* w : topLeftWindows) in.topLeftStart.push_back(startOf(w));
    for (wxWindow* w : bottomRightWindows) in.bottomRightStart.push_back(startOf(w));
    const SplitDistribution::Result r = SplitDistribution::compute(in);

    std::map<wxWindow*, wxSize> sizes;
    std::map<wxWindow*, wxSize> minSizes;
    int oldEdge = 0, newEdge = 0, crossStart = 0;
    for (size_t i = 0; i < topLeftWindows.size(); ++i) {
        wxWindow* w = topLeftWindows[i];
        sizes[w] = minSizes[w] = alongSize(r.topLeft[i]);
        const wxPoint pos = vn::screenPosition(w);
        // The last top/left window decides the edges used for the bar, unless a limit on the other
        // side replaces newEdge below.
        oldEdge = along(pos) + in.topLeftStart[i];
        newEdge = along(pos) + r.topLeft[i];
        crossStart = across(pos);
    }
    for (size_t i = 0; i < bottomRightWindows.size(); ++i) {
        wxWindow* w = bottomRightWindows[i];
        sizes[w] = minSizes[w] = alongSize(r.bottomRight[i]);
        if (r.bottomRightLimits[i] != SplitDistribution::Limit::None) {
            const wxPoint pos = vn::screenPosition(w);
            // The last pixel of the window. A window at 300 with size 200 gives 499: collapsed,
            // the bar sits there; at a minimum of 10 it sits at 489.
            const int farEdge = along(pos) + along(w->GetSize()) - 1;
            newEdge = r.bottomRightLimits[i] == SplitDistribution::Limit::Collapsed ? farEdge : farEdge - in.minB;
            crossStart = across(pos);
        }
    }
    if (final) {
        setSizesAndRefresh(sizes, minSizes);
        return;
    }
    // Preview bar, keeping the offset from the edge the pointer had at the start.
    const int barPos = newEdge - (oldEdge - along(dragStart));
    // The bar takes its length from the top-level window, so it spans more than the windows being
    // resized. For example, an old edge of 200, a grab at 203 and a new edge of 150 put it at 153.
    wxWindow* top = wxGetTopLevelParent(topLeftWindows.front());
    const wxSize topSize = top ? top->GetSize() : wxSize(0, 0);
    if (orientation == wxVERTICAL)
        barRect = wxRect(barPos, crossStart, 2, topSize.y + 2);
    else
        barRect = wxRect(crossStart, barPos, topSize.x + 2, 2);
    showBar(barRect, orientation == wxVERTICAL);
}

void VnInvisibleSplitter::showBar(const wxRect& rect, bool vertical) {
    // Created once and reused; the bar keeps the direction it was created with.
    if (!barWindow) barWindow = new SplitterBar(vertical);
    barWindow->SetSize(rect);
    // Shown without activation so that the window being worked in keeps the focus during the drag.
    if (!barWindow->IsShown()) barWindow->ShowWithoutActivating();
    barWindow->Refresh();
}

void VnInvisibleSplitter::restoreLastBarBG() {
    if (barWindow && barWindow->IsShown()) barWindow->Hide();
}

void VnInvisibleSplitter::setSizesAndRefresh(const std::map<wxWindow*, wxSize>& sizes,
                                             const std::map<wxWindow*, wxSize>& minSizes) {
    for (const auto& [w, size] : sizes) w->SetSize(-1, -1, size.x, size.y, wxSIZE_USE_EXISTING);
    // Minimum sizes have to be set before Layout(), since sizers work from them and would
    // otherwise undo the new sizes. A side of -1 in SetSize leaves the existing one unchanged.
    for (const auto& [w, size] : minSizes) w->SetMinSize(size);
    for (wxSizer* sizer : sizers) sizer->Layout();
    std::set<wxWindow*> refreshed;
    for (const auto* list : {&topLeftWindows, &bottomRightWindows})
        for (wxWindow* w : *list)
            if (refreshed.insert(w).second) w->Refresh();
    // From here on updateSizes() no longer applies the defaults.
    used = true;
}

void VnInvisibleSplitter::applyMinSizes() {
    auto apply = [](const std::vector<wxWindow*>& windows, int m) {
        for (wxWindow* w : windows) {
            w->SetSize(-1, -1, -1, m, wxSIZE_USE_EXISTING);
            w->SetMinSize(wxSize(-1, m));
        }
    };
    // A negative default means that none is set. The bottom default wins, and the top one is used
    // only without it; neither goes below its minimum.
    if (*bottomDefaultSize >= 0)
        apply(bottomRightWindows, std::max(*bottomDefaultSize, *bottomRightMinSize));
    else if (*topDefaultSize >= 0)
        apply(topLeftWindows, std::max(*topDefaultSize, *topLeftMinSize));
}

void VnInvisibleSplitter::onParentSizeEvent(wxSizeEvent& event) {
    // Lets the parent's own size handling run as well.
    event.Skip();
    auto* parent = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!parent || !parent->GetSizer() || !hasAxis()) return;
    const int need = along(parent->GetSizer()->GetMinSize());
    const int got = along(event.GetSize());
    if (need <= got) return;
    // What the contents need beyond the room available is taken from the bottom/right windows
    // first, then from the top/left ones, never below a minimum. With 30 missing, a window of 40
    // with minimum 20 gives 20, and the next group supplies the remaining 10.
    int deficit = need - got;
    for (const auto& [windows, minimum] : {std::make_pair(&bottomRightWindows, *bottomRightMinSize),
                                           std::make_pair(&topLeftWindows, *topLeftMinSize)}) {
        for (wxWindow* w : *windows) {
            if (deficit <= 0) break;
            const wxSize current = w->GetSize();
            const int c = along(current);
            if (c > minimum) {
                const int take = std::min(c - minimum, deficit);
                deficit -= take;
                // Only the minimum size is lowered; the window gets its actual size from a layout.
                w->SetMinSize(orientation == wxVERTICAL ? wxSize(current.x - take, current.y)
                                                        : wxSize(current.x, current.y - take));
            }
        }
        if (deficit <= 0) break;
    }
    if (wxSizer* containing = parent->GetContainingSizer()) containing->Layout();
}
