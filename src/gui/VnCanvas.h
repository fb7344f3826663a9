#pragma once
// The window on which lists of painted elements are shown. Content code
// renders its elements, places one scope per element in content coordinates
// and hands the whole list over at once; the canvas indexes the scopes in an
// R-tree, paints the visible ones in z-index order and turns the mouse into
// hover state, tool tips, cursors and action signals naming the scopes.
//
// Content coordinates are client coordinates plus the scroll position; the
// elements are asked with element-local points (content point minus the
// scope's top left). The elements belong to the content code, which keeps
// them alive until the next replacement or the canvas's destruction.
//
// A canvas may keep its pixels between paints (enablePixelCache): a scroll
// step then moves the kept pixels and draws only the strip that comes into
// view, and a hover change or a refreshed content rectangle redraws only
// what it touches. Whatever changes the look of an element without the
// canvas knowing (a new label, colour or font) is shown by Refresh() or
// refreshContentRect(); a paint that the canvas did not ask for draws
// everything again.
#include <wx/panel.h>

#include <memory>
#include <set>
#include <vector>

#include "gui/DrawingSupport.h"
#include "gui/Painted.h"
#include "gui/Scrollable.h"
#include "utils/signals/VnCanvasActionObserveable.h"

class VnCanvas : public wxPanel, public Scrollable, public VnCanvasActionObserveable, public DrawingSupport {
public:
    VnCanvas(wxWindow* parent, int id = wxID_ANY, long style = wxTAB_TRAVERSAL,
             const wxString& name = wxPanelNameStr, bool connect = true);
    ~VnCanvas() override;

    // Notifications, each firing its signal; subclasses may replace them.
    virtual void onMove(const wxPoint& contentPoint, const PaintedScopeList& scopes);
    virtual void onEnter(const PaintedScopeList& scopes);
    virtual void onLeave(const PaintedScopeList& scopes);
    virtual void onLeftDown(const PaintedScope& scope);
    virtual void onLeftUp(const PaintedScope& scope);
    virtual void onLeftClick(const PaintedScope& scope);

    void draw() override;
    wxSize getScrollViewSize() override;
    wxSize getScrollSize() override;
    // Vertical and horizontal scroll position (content pixels at the top left).
    void scroll(int position) override;
    virtual void hscroll(int position);

    bool AcceptsFocusRecursively() const override { return false; }

    void connectComponents();

    // Replaces the whole content.
    void clearAndBulkInsert(const PaintedScopeList& scopes);
    // Replaces the content with one that looks the same wherever the old one
    // is shown: elements on both keep their place, hover and pixels, and
    // nothing is repainted. For content code that keeps only the elements
    // near the visible part on the canvas and swaps them as the view moves.
    void replaceShownContent(const PaintedScopeList& scopes);

    // Index queries; each appends to the caller's list.
    void findAtPos(const wxPoint& contentPoint, PaintedScopeList& out) const;
    void findIntersecting(const wxRect& rect, PaintedScopeList& out) const;
    void findNearestAtPos(const wxPoint& contentPoint, PaintedScopeList& out, int k) const;
    PaintedScope findNearestAtPos(const wxPoint& contentPoint) const;
    void findAtPosSortedByZIndex(const wxPoint& contentPoint, PaintedScopeList& out) const;

    // Hover set by the program (no signals).
    void setHover(const wxPoint& contentPoint, int zIndex);
    void unsetHover();
    void setSkipRefresh(bool skip) { skipRefresh = skip; }
    // Repaints after hover changes, unless refreshes are skipped.
    void refresh();
    // Repaints what changed since the last paint: with the pixel cache the
    // hover changes, refreshed rectangles and a scroll step; without it the
    // whole canvas.
    void showChanges();
    // Marks everything (no rectangle) or a client rectangle as changed.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // Marks a rectangle in content coordinates as changed and repaints it.
    void refreshContentRect(const wxRect& contentRect);

    // Keeps the pixels between paints; elements draw at most overflow.x
    // pixels left and right of their rectangles and overflow.y above and
    // below. Only where the toolkit paints through a cairo context at a
    // scale of 1; elsewhere every paint draws all.
    void enablePixelCache(const wxSize& overflow);
    // From now on every paint draws all.
    void disablePixelCache();

    wxPoint getScrollPos() const { return scrollPos; }
    wxRect getSpanningRect() const { return spanningRect; }
    wxRect getVisibleArea() const;

    wxPoint clientToVirtualPos(const wxPoint& p) const { return p + scrollPos; }
    wxPoint virtualToClientPos(const wxPoint& p) const { return p - scrollPos; }
    wxPoint screenToVirtualPos(const wxPoint& p) const { return ScreenToClient(p) + scrollPos; }
    wxPoint virtualToScreenPos(const wxPoint& p) const { return ClientToScreen(p - scrollPos); }
    static wxPoint virtualToRelPos(const wxPoint& p, const PaintedScope& scope) { return p - scope.getRect().GetTopLeft(); }

    const PaintedScopeList& getHoveredScopes() const { return hoveredScopes; }
    const PaintedScopeList& getEnteredScopes() const { return enteredScopes; }
    const PaintedScopeList& getLeftScopes() const { return leftScopes; }
    const PaintedScope& getLeftDownScope() const { return leftDownScope; }
    const PaintedScope& getLeftUpScope() const { return leftUpScope; }
    const PaintedScope& getLeftClickScope() const { return leftClickScope; }

    // Mouse handlers (bound by connectComponents).
    void onLeftButtonDown(wxMouseEvent& event);
    void onLeftButtonUp(wxMouseEvent& event);
    void onLeaveCanvas(wxMouseEvent& event);
    void onMove(wxMouseEvent& event);
    // Hover after a move to a client point; true when a repaint is needed.
    bool handleMove(const wxPoint& clientPoint);
    void handleMoveAndRefreshAfterScroll();

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Index;
    struct PixelCache;

    // Indexes the scopes as the new content.
    void setContent(const PaintedScopeList& scopes);

    // Fills the client area with the background and draws the visible
    // scopes that come within the margin of it, in z-index order.
    void paintScopes(const wxRect& clientArea, const wxSize& margin);
    // Brings the kept pixels up to date and shows them; false when the
    // context cannot keep pixels.
    bool paintThroughCache();
    void markChanged(const wxRect& contentRect);
    // Invalidates the window (all or a client rectangle) without marking
    // anything as changed.
    void invalidate(const wxRect* clientRect);
    // Runs a hover change and marks the scopes whose hovered part changed.
    template <typename Change>
    void trackHover(const PaintedScopeList& scopes, Change change);

    PaintedScope topHoveredScope() const;
    void updateToolTipAndCursor(const wxPoint& contentPoint);
    // The scope under a content point that takes clicks, or an empty scope.
    PaintedScope clickTarget(const wxPoint& contentPoint) const;

    std::unique_ptr<Index> index;
    PaintedScopeList hoveredScopes;
    PaintedScopeList enteredScopes;
    PaintedScopeList leftScopes;
    std::set<int> zIndices;
    long lastMoveTimestamp = 0;
    wxRect spanningRect{0, 0, 1, 1};
    wxPoint scrollPos{0, 0};
    PaintedScope leftDownScope;
    PaintedScope leftUpScope;
    PaintedScope leftClickScope;
    bool skipRefresh = false;
    std::unique_ptr<PixelCache> pixelCache;
};
