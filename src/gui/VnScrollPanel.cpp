/*
 * Scrolls a column of child windows and keeps a separate bar in step with the view. The toolkit
 * counts the position in steps and the bar in pixels, so positions are converted through the step
 * size. A drag on the bar arrives as an event and goes through scroll to the toolkit's Scroll,
 * which ends in DoScroll; there the bar is moved and listeners are told. Layout passes over calls
 * that follow no relevant change, and for that keeps the last sizes and the shown descendants
 * between calls.
 */
#include "gui/VnScrollPanel.h"

#include <wx/sizer.h>

#include <cmath>
#include <vector>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include "gui/DropDownPopup.h"
#include "utils/gui/GuiUtils.h"

// --- ScrollPanelWindow -------------------------------------------------------------

ScrollPanelWindow::ScrollPanelWindow(wxWindow* parent, ScrollBar* bar, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), bar(bar) {
    bar->Bind(wxEVT_SCROLLBAR, &ScrollPanelWindow::onScrollEvent, this, bar->GetId());
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    SetDoubleBuffered(true);
    setAlternativeLayout(true);
}

int ScrollPanelWindow::verticalStep() const {
    int x = 0, y = 0;
    GetScrollPixelsPerUnit(&x, &y);
    return y;
}

wxSize ScrollPanelWindow::getScrollViewSize() { return GetClientSize(); }

// Asking for the size also resets the bar's waiting time: a virtual height of 4000 gives 5
// milliseconds, one below 400 gives 0.
wxSize ScrollPanelWindow::getScrollSize() {
    const wxSize virtualSize = GetVirtualSize();
    // Long content: thin out the motions of a drag on the bar.
    bar->setMillisToWait(std::lround(virtualSize.y / 800.0));
    return virtualSize;
}

void ScrollPanelWindow::scroll(int position) {
    const int step = verticalStep();
    if (step <= 0) return;
    // With a step of 5, position 23 becomes row 4, and DoScroll then puts the bar at 20.
    Scroll(0, position / step);
    Refresh(true);
}

void ScrollPanelWindow::onScrollEvent(wxCommandEvent& event) { scroll(event.GetInt()); }

void ScrollPanelWindow::DoScroll(int x, int y) {
    // -1 keeps the vertical position where it is.
    const int row = y >= 0 ? y : GetViewStart().y;
    bar->setCurScrollPos(row * verticalStep());
    wxScrolledWindow::DoScroll(x, y);
    notifyScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED);
}

void ScrollPanelWindow::ScrollWindow(int dx, int dy, const wxRect* rect) {
#ifdef __WXGTK3__
    // The toolkit moves the place of every child window by the step, and for
    // each hidden child (the rows of another page, a pooled row, a drop
    // marker) it refuses with a critical on the program's output. For the
    // step they count as shown but are kept off the screen, so that no
    // hidden window is mapped, painted or given the focus.
    std::vector<GtkWidget*> hidden;
    for (wxWindow* child : GetChildren()) {
        GtkWidget* widget = child->GetHandle();
        if (child->IsTopLevel() || !widget || gtk_widget_get_visible(widget)) continue;
        if (gtk_widget_get_parent(widget) != m_wxwindow) continue;
        // The order matters: kept off the screen first, the widget is not mapped by the show that
        // follows. The second loop hides it before lifting that again, and touches only the
        // widgets listed here, so shown children stay shown.
        gtk_widget_set_child_visible(widget, FALSE);
        gtk_widget_show(widget);
        hidden.push_back(widget);
    }
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    for (GtkWidget* widget : hidden) {
        gtk_widget_hide(widget);
        gtk_widget_set_child_visible(widget, TRUE);
    }
#else
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
#endif
}

void ScrollPanelWindow::AdjustScrollbars() {
    wxScrolledWindow::AdjustScrollbars();
    bar->autoShowHide();
    bar->setCurScrollPos(GetViewStart().y * verticalStep());
}

void ScrollPanelWindow::SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX, int noUnitsY, int xPos,
                                      int yPos, bool noRefresh) {
    wxScrolledWindow::SetScrollbars(pixelsPerUnitX, pixelsPerUnitY, noUnitsX, noUnitsY, xPos, yPos, noRefresh);
    // Needs the base call before it, as verticalStep reads the step size set there: yPos 10 with 5
    // pixels per unit puts the bar at 50.
    bar->setCurScrollPos(yPos * verticalStep());
}

// Moves the bar alone; the content keeps its place.
void ScrollPanelWindow::setCustomPickerPos(int rows) const { bar->setCurScrollPos(rows * verticalStep()); }

bool ScrollPanelWindow::IsScrollbarShown(int orient) const {
    // The native bars are never shown, so the answer comes from the own bar, and only for the
    // direction it runs in.
    if ((orient == wxHORIZONTAL && !bar->isVertical()) || (orient == wxVERTICAL && bar->isVertical()))
        return bar->isVisible();
    return false;
}

void ScrollPanelWindow::setAlternativeLayout(bool value) {
    alternativeLayout = value;
    if (value)
        GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    else
        GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
}

// Layout compares two such lists address by address, so a child added, removed, shown, hidden or
// reordered makes them differ.
std::vector<wxWindow*> ScrollPanelWindow::getDescendantAddresses(wxWindow* window) {
    std::vector<wxWindow*> result;
    if (!window) return result;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown()) continue;
        result.push_back(child);
        const std::vector<wxWindow*> below = getDescendantAddresses(child);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

bool ScrollPanelWindow::handleEvent(wxEvent& event) {
    auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
    if (!mouse || event.GetEventType() != wxEVT_MOTION) return true;
    if (!(mouse->LeftIsDown() || mouse->MiddleIsDown() || mouse->RightIsDown() || mouse->Aux1IsDown() ||
          mouse->Aux2IsDown()))
        return true;
    wxPoint screen = wxGetMousePosition();
    // The position in the event is relative to the window that sent it, so it is turned into
    // screen coordinates before the test against this window's rectangle.
    if (auto* source = dynamic_cast<wxWindow*>(event.GetEventObject())) screen = source->ClientToScreen(mouse->GetPosition());
    if (wxRect(GetScreenPosition(), GetSize()).Contains(screen)) pointerPressed = true;
    return true;
}

// Decides whether the child tree is laid out at all; a skipped call returns false. The first call
// records the descendants but no sizes, so the second still compares with -1, finds a new width,
// lays out and forces the third.
bool ScrollPanelWindow::Layout() {
    if (!alternativeLayout) return ScrollLayout();
    if (forceNextLayout) {
        forceNextLayout = false;
        return ScrollLayout();
    }
    if (firstLayoutPending) {
        visibleDescendants = getDescendantAddresses(this);
        firstLayoutPending = false;
        return ScrollLayout();
    }
    bool changed = pointerPressed;
    std::vector<wxWindow*> now = getDescendantAddresses(this);
    if (now != visibleDescendants) {
        visibleDescendants = std::move(now);
        changed = true;
    }
    const wxSize client = GetClientSize();
    const wxSize virtualSize = GetVirtualSize();
    const bool widthChanged = client.x != lastClientSize.x;
    const bool heightChanged = virtualSize.y != lastVirtualSize.y;
    lastClientSize = client;
    lastVirtualSize = virtualSize;
    // A new width forces the call after this one as well, whatever that one finds; a new virtual
    // height alone does not.
    forceNextLayout = widthChanged;
    if (pointerPressed) {
        forceNextLayout = true;
        pointerPressed = false;
    }
    if (!widthChanged && !heightChanged && !changed) return false;
    const bool result = ScrollLayout();
    // Painted in the toolkit's next frame. An Update here painted every
    // invalidated window of the main window (GTK 3 paints the whole top level)
    // in the middle of the work that laid this panel out: a view half filled,
    // painted once more when it was done.
    Refresh(true);
    return result;
}

// Does the scrolling itself and returns false on every path, so the toolkit adds none of its own.
bool ScrollPanelWindow::ShouldScrollToChildOnFocus(wxWindow* child) {
    if (!child) return false;
    wxWindow* parent = child->GetParent();
    // Focus changes inside a drop-down list never scroll the panel beneath.
    if (dynamic_cast<DropDownPopup*>(child) || dynamic_cast<DropDownPopup*>(parent) ||
        (parent && GuiUtils::getNearestWindow<DropDownPopup>(parent->GetParent(), false)))
        return false;
    wxWindow* target = GetTargetWindow();
    if (child != wxWindow::FindFocus() && dynamic_cast<wxPanel*>(child) && parent == target) return false;

    const wxRect view(target->GetClientAreaOrigin(), target->GetClientSize());
    wxWindow* shown = child;
    if (parent && parent != target) {
        const wxSize parentSize = parent->GetSize();
        if (parentSize.x <= view.width && parentSize.y <= view.height) shown = parent;
    }
    const wxRect rect(target->ScreenToClient(shown->GetScreenPosition()), shown->GetSize());
    if (view.Contains(rect) || rect.width > view.width || rect.height > view.height) return false;

    int stepX = 0, stepY = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&stepX, &stepY);
    GetViewStart(&startX, &startY);
    // The division drops part of a step, so a step is added when moving down. With step 5, view
    // start 10, view height 200 and a rectangle from 190 to 219, diff is 24 and the start becomes
    // 74 / 5 = 14: the content moves 20 pixels and the bottom lands on 199. A top at -12 gives 38
    // / 5 = 7, a move of 15.
    if (stepY > 0) {
        int diff = 0;
        if (rect.y < 0)
            diff = rect.y;
        else if (rect.GetBottom() > view.height)
            diff = rect.GetBottom() - view.height + stepY;
        startY = (startY * stepY + diff) / stepY;
    }
    if (stepX > 0) {
        int diff = 0;
        if (rect.x < 0)
            diff = rect.x;
        else if (rect.GetRight() > view.width)
            diff = rect.GetRight() - view.width + stepX;
        startX = (startX * stepX + diff) / stepX;
    }
    Scroll(startX, startY);
    return false;
}

// --- VnScrollPanel -------------------------------------------------------------------

VnScrollPanel::VnScrollPanel(wxWindow* parent, wxWindowID id, wxWindowID scrollBarId, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    // The bar comes first because the content window's constructor binds to it and uses its id.
    scrollBar = new ScrollBar(this, scrollBarId);
    scrollBar->SetBackgroundColour(GetBackgroundColour());
    contentPanel = new ScrollPanelWindow(this, scrollBar, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxVSCROLL | wxTAB_TRAVERSAL, wxPanelNameStr);
    contentPanel->SetScrollRate(0, 5);
    scrollBar->setScrollObject(contentPanel, true);
    scrollBar->addAsScrollElement();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(contentPanel, 1, wxEXPAND);
    sizer->Add(scrollBar, 0, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_SIZE, &VnScrollPanel::onSize, this);
}

// The child windows are destroyed later, by the base class, so the bar still exists here.
VnScrollPanel::~VnScrollPanel() { scrollBar->removeAsScrollElement(); }

bool VnScrollPanel::SetBackgroundColour(const wxColour& colour) {
    const bool result = wxPanel::SetBackgroundColour(colour);
    scrollBar->SetBackgroundColour(colour);
    contentPanel->SetBackgroundColour(colour);
    return result;
}

void VnScrollPanel::refresh() {
    // Layout gives the content window its size first; FitInside then works out the virtual size
    // from it and the content.
    Layout();
    contentPanel->FitInside();
    Refresh(true);
}

void VnScrollPanel::reset() { refresh(); }

void VnScrollPanel::onSize(wxSizeEvent& event) {
    Layout();
    contentPanel->FitInside();
    Refresh(true);
    event.Skip();
}
