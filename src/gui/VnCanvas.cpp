/*
 * Shows painted elements, each with a rectangle in content coordinates, on a panel that can be
 * scrolled. setContent puts them in a spatial index, which both painting and the mouse handlers
 * query; content coordinates are client coordinates shifted by scrollPos. Mouse moves update the
 * lists of hovered, entered and left scopes, tell the elements and then ask for a repaint. A paint
 * goes through draw, either straight to the window or through an optional pixel cache, which moves
 * the kept pixels after a scroll and redraws just the parts marked as changed. Code that changes
 * the look of an element must therefore mark its area.
 */
#include "gui/VnCanvas.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using IndexPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using IndexEntry = std::pair<IndexBox, std::size_t>;

// The box of a rectangle with both corners inclusive.
IndexBox boxOf(const wxRect& r) {
    // A rectangle at x 10 with width 5 covers 10 to 14. The index counts borders as hits, so with
    // 15 as the corner two neighbouring elements would both be found at their common edge. A width
    // or height of zero would turn the box inside out; callers keep those away.
    return IndexBox(IndexPoint(r.x, r.y), IndexPoint(r.x + r.width - 1, r.y + r.height - 1));
}
}  // namespace

// The tree stores positions in the scope list and not the scopes, so the two have to be replaced
// together.
struct VnCanvas::Index {
    PaintedScopeList scopes;
    bgi::rtree<IndexEntry, bgi::quadratic<8, 4>> tree;
};

// The pixels of the last paint, on surfaces of the display's own kind, so
// that moving and showing them stays on the display's side.
struct VnCanvas::PixelCache {
    // More changed rectangles than this redraw everything.
    static constexpr std::size_t MAX_CHANGED = 64;

    // How far an element may draw beyond its rectangle; the search around a redrawn part is
    // widened by this much.
    wxSize margin{0, 0};
    // Holds the picture of the last paint; null until the first cached paint and after release.
    cairo_surface_t* shown = nullptr;
    // Receives the moved pixels of the next scroll step.
    cairo_surface_t* spare = nullptr;
    // The size both surfaces were created for; another canvas size makes them useless.
    wxSize size;
    // The scroll position that the kept pixels show.
    wxPoint scroll{0, 0};
    // While set, the next paint redraws everything and the list below does not matter.
    bool allChanged = true;
    // Changed areas in content coordinates.
    std::vector<wxRect> changed;
    // What the canvas invalidated since the last paint (client coordinates).
    wxRect asked;
    // Stands for the whole canvas, in which case the rectangle above is ignored.
    bool askedAll = false;

    ~PixelCache() { release(); }
    // Both pointers end as null, so a second call does nothing and the next cached paint creates
    // new surfaces.
    void release() {
        if (shown) cairo_surface_destroy(shown);
        if (spare) cairo_surface_destroy(spare);
        shown = spare = nullptr;
    }
};

VnCanvas::VnCanvas(wxWindow* parent, int id, long style, const wxString& name, bool connect)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, style, name), index(std::make_unique<Index>()) {
    // With connect false no mouse handler is bound here, and hover and clicks stay idle until
    // connectComponents is called.
    bindPainting(this);
    if (connect) connectComponents();
}

// Defined here and not in the header because the owned Index and PixelCache are complete types
// only in this place.
VnCanvas::~VnCanvas() = default;

void VnCanvas::connectComponents() {
    Bind(wxEVT_LEFT_DOWN, &VnCanvas::onLeftButtonDown, this);
    Bind(wxEVT_LEFT_UP, &VnCanvas::onLeftButtonUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &VnCanvas::onLeaveCanvas, this);
    // onMove has two overloads; the cast picks the one that takes the mouse event.
    Bind(wxEVT_MOTION, static_cast<void (VnCanvas::*)(wxMouseEvent&)>(&VnCanvas::onMove), this);
}

// ---- notifications

void VnCanvas::onMove(const wxPoint&, const PaintedScopeList& scopes) {
    // The signal carries no scopes, just the kind of action. An empty list sends nothing.
    if (!scopes.empty()) notifyVnCanvasAction(VnCanvasAction::MOTION_ON_PAINTED);
}
void VnCanvas::onEnter(const PaintedScopeList& scopes) {
    if (!scopes.empty()) notifyVnCanvasAction(VnCanvasAction::PAINTED_ENTERED);
}
void VnCanvas::onLeave(const PaintedScopeList& scopes) {
    if (!scopes.empty()) notifyVnCanvasAction(VnCanvasAction::PAINTED_LEFT);
}
void VnCanvas::onLeftDown(const PaintedScope&) { notifyVnCanvasAction(VnCanvasAction::LEFT_DOWN); }
void VnCanvas::onLeftUp(const PaintedScope&) { notifyVnCanvasAction(VnCanvasAction::LEFT_UP); }
void VnCanvas::onLeftClick(const PaintedScope&) { notifyVnCanvasAction(VnCanvasAction::LEFT_CLICK); }

// ---- content

void VnCanvas::setContent(const PaintedScopeList& scopes) {
    zIndices.clear();
    // Starts with one pixel at the origin, so the extent always includes the origin and is never
    // empty. A single element of 20x10 at (100, 50) gives 120x60.
    spanningRect = wxRect(0, 0, 1, 1);
    std::vector<IndexEntry> entries;
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        const PaintedScope& scope = scopes[i];
        spanningRect.Union(scope.getRect());
        // The z values are kept in ascending order; painting walks them upwards and the search for
        // the top element downwards.
        if (scope.getPainted()) zIndices.insert(scope.getPainted()->getZIndex());
        // A scope without area is never hit nor drawn.
        if (scope.getRect().width > 0 && scope.getRect().height > 0) entries.emplace_back(boxOf(scope.getRect()), i);
    }
    // The entries hold positions in this list, counting the scopes without area that were left out
    // of the tree, so it is stored complete and in the same order.
    index->scopes = scopes;
    index->tree = bgi::rtree<IndexEntry, bgi::quadratic<8, 4>>(entries.begin(), entries.end());  // packing
    InvalidateBestSize();
}

// Starts afresh with new content. Dropping the press scope means that a release after the change
// cannot complete a click begun on an old element.
void VnCanvas::clearAndBulkInsert(const PaintedScopeList& scopes) {
    setContent(scopes);
    enteredScopes.clear();
    hoveredScopes.clear();
    leftDownScope = PaintedScope();
    leftUpScope = PaintedScope();
    leftClickScope = PaintedScope();
    Refresh();
}

// Exchanges the content while the user may be pointing at it. In contrast to clearAndBulkInsert it
// neither repaints nor marks anything as changed: the caller has to do that for the areas that
// differ.
void VnCanvas::replaceShownContent(const PaintedScopeList& scopes) {
    setContent(scopes);
    // Elements are recognised by their address. If one appears several times, its first rectangle
    // counts.
    std::unordered_map<const Painted*, wxRect> kept;
    kept.reserve(scopes.size());
    for (const PaintedScope& scope : scopes)
        if (scope.getPainted()) kept.emplace(scope.getPainted(), scope.getRect());
    // What the mouse state names stays only while its element stays where it was.
    auto stays = [&kept](const PaintedScope& scope) {
        // An element that moved is taken out of the hover lists, so the next mouse move reports it
        // as entered if the pointer is still over it.
        auto it = kept.find(scope.getPainted());
        return it != kept.end() && it->second == scope.getRect();
    };
    for (PaintedScopeList* list : {&hoveredScopes, &enteredScopes, &leftScopes})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const PaintedScope& s) { return !stays(s); }),
                    list->end());
    // The press and click scopes are the elements' own areas: they stay with their element.
    for (PaintedScope* scope : {&leftDownScope, &leftUpScope, &leftClickScope})
        if (!scope->isEmpty() && !kept.count(scope->getPainted())) *scope = PaintedScope();
}

// Appends to the list without clearing it. The order is that of the tree and says nothing about z;
// use findAtPosSortedByZIndex where that matters.
void VnCanvas::findAtPos(const wxPoint& p, PaintedScopeList& out) const {
    std::vector<IndexEntry> hits;
    index->tree.query(bgi::intersects(IndexPoint(p.x, p.y)), std::back_inserter(hits));
    for (const IndexEntry& e : hits) out.push_back(index->scopes[e.second]);
}

void VnCanvas::findIntersecting(const wxRect& rect, PaintedScopeList& out) const {
    // boxOf cannot express an empty rectangle, so there is nothing to look up.
    if (rect.width <= 0 || rect.height <= 0) return;
    std::vector<IndexEntry> hits;
    index->tree.query(bgi::intersects(boxOf(rect)), std::back_inserter(hits));
    for (const IndexEntry& e : hits) out.push_back(index->scopes[e.second]);
}

void VnCanvas::findNearestAtPos(const wxPoint& p, PaintedScopeList& out, int k) const {
    // A negative count would become a huge number in the cast to unsigned below.
    if (k <= 0) return;
    const IndexPoint point(p.x, p.y);
    std::vector<IndexEntry> hits;
    index->tree.query(bgi::nearest(point, static_cast<unsigned>(k)), std::back_inserter(hits));
    // The query yields the nearest entries but not in order of distance. Squared distances are
    // enough for sorting: boxes 3 and 5 away compare as 9 and 25. A point inside a box has
    // distance zero.
    std::stable_sort(hits.begin(), hits.end(), [&point](const IndexEntry& a, const IndexEntry& b) {
        return bg::comparable_distance(point, a.first) < bg::comparable_distance(point, b.first);
    });
    for (const IndexEntry& e : hits) out.push_back(index->scopes[e.second]);
}

// Gives an empty scope when there is no content.
PaintedScope VnCanvas::findNearestAtPos(const wxPoint& p) const {
    PaintedScopeList out;
    findNearestAtPos(p, out, 1);
    return out.empty() ? PaintedScope() : out.front();
}

void VnCanvas::findAtPosSortedByZIndex(const wxPoint& p, PaintedScopeList& out) const {
    // Sorted in a list of its own, so that entries the caller already has in out keep their
    // places.
    PaintedScopeList found;
    findAtPos(p, found);
    Painted::sortByZIndexDesc(found);
    out.insert(out.end(), found.begin(), found.end());
}

// ---- painting and scrolling

void VnCanvas::draw() {
    // There is a device context only during a paint; a call at any other time does nothing.
    if (!currentDc) return;
    // The cache returns false when it cannot serve this paint, and the content is then drawn
    // directly.
    if (pixelCache && paintThroughCache()) return;
    paintScopes(wxRect(wxPoint(0, 0), GetSize()), wxSize(0, 0));
}

// Draws the background and the elements for one part of the canvas, given in client coordinates.
// It draws to currentDc, which is the window's context or, during a cached paint, the cache's.
void VnCanvas::paintScopes(const wxRect& clientArea, const wxSize& margin) {
    const wxRect visibleArea = getVisibleArea();
    currentDc->SetBrush(wxBrush(GetBackgroundColour()));
    // No outline: one would leave the last device column and row unpainted
    // at two device pixels per pixel.
    currentDc->SetPen(*wxTRANSPARENT_PEN);
    // A part of the canvas is drawn under a clip: its background reaches
    // past it so that every pixel of the part is fully covered.
    const bool whole = clientArea == wxRect(wxPoint(0, 0), GetSize());
    currentDc->DrawRectangle(whole ? clientArea : wxRect(clientArea).Inflate(1));

    // With scrollPos.y 300, a view of 200x100 and a margin of (0, 5), the strip at y 80 with
    // height 20 becomes content rows 380 to 399, grows to 375 to 404 and is cut to the visible
    // rows, 375 to 399.
    wxRect query(clientToVirtualPos(clientArea.GetTopLeft()), clientArea.GetSize());
    query.Inflate(margin);
    query.Intersect(visibleArea);
    PaintedScopeList visible;
    findIntersecting(query, visible);
    auto drawScope = [this](const PaintedScope& scope) {
        const wxRect& r = scope.getRect();
        // The qualified name calls DrawingSupport's own draw without virtual dispatch. The element
        // gets its position in client coordinates.
        scope.getPainted()->DrawingSupport::draw(this, wxPoint(r.x - scrollPos.x, r.y - scrollPos.y));
    };
    // With a single z value no order has to be kept, so one pass in the order found will do.
    if (zIndices.size() < 2) {
        for (const PaintedScope& s : visible)
            if (s.getPainted()) drawScope(s);
        return;
    }
    // One pass for each z value from the lowest up, so that higher elements cover lower ones.
    // Elements with the same z come in the order of the index.
    for (int z : zIndices)
        for (const PaintedScope& s : visible)
            if (s.getPainted() && s.getPainted()->getZIndex() == z) drawScope(s);
}

wxSize VnCanvas::getScrollViewSize() { return GetSize(); }

// Never smaller than the view: with a view of 200x100 and content of 150x500 the result is
// 200x500.
wxSize VnCanvas::getScrollSize() {
    const wxSize view = getScrollViewSize();
    return wxSize(std::max(view.x, spanningRect.width), std::max(view.y, spanningRect.height));
}

wxRect VnCanvas::getVisibleArea() const {
    const wxSize view = GetSize();
    return wxRect(scrollPos.x, scrollPos.y, view.x, view.y);
}

// Takes an absolute offset in pixels and does not limit it to the content; the caller has to keep
// it in range.
void VnCanvas::scroll(int position) {
    scrollPos.y = position;
    handleMoveAndRefreshAfterScroll();
}

void VnCanvas::hscroll(int position) {
    scrollPos.x = position;
    handleMoveAndRefreshAfterScroll();
}

wxSize VnCanvas::DoGetBestSize() const { return spanningRect.GetSize(); }

void VnCanvas::refresh() {
    // Marks already made in the cache stay there, so a later refresh still shows them.
    if (skipRefresh) return;
    if (pixelCache)
        showChanges();
    else
        Refresh();
}

void VnCanvas::showChanges() {
    if (!pixelCache) {
        Refresh();
        return;
    }
    const PixelCache& cache = *pixelCache;
    // After a scroll step every pixel of the window is out of date, even though the cache will
    // draw just the new strips. invalidate is used because Refresh would also mark all content as
    // changed.
    if (cache.allChanged || cache.scroll != scrollPos) {
        invalidate(nullptr);
        return;
    }
    const wxRect view(wxPoint(0, 0), GetSize());
    for (const wxRect& changed : cache.changed) {
        wxRect client(virtualToClientPos(changed.GetTopLeft()), changed.GetSize());
        // A change outside the view needs no repaint: the cache keeps just the visible part, and
        // what scrolls in later is drawn anew.
        client.Intersect(view);
        if (!client.IsEmpty()) invalidate(&client);
    }
}

// With the cache, a refresh also means that the content has changed. The rectangle is stored in
// content coordinates, because scrollPos may move on before the paint.
void VnCanvas::Refresh(bool eraseBackground, const wxRect* rect) {
    if (pixelCache) {
        if (rect)
            markChanged(wxRect(clientToVirtualPos(rect->GetTopLeft()), rect->GetSize()));
        else
            pixelCache->allChanged = true;
        invalidate(rect);
        return;
    }
    wxPanel::Refresh(eraseBackground, rect);
}

// Repaints the visible part of an area of the content. Callers use it for a known change, since
// Refresh without a rectangle makes the cache redraw everything.
void VnCanvas::refreshContentRect(const wxRect& contentRect) {
    wxRect client(virtualToClientPos(contentRect.GetTopLeft()), contentRect.GetSize());
    client.Intersect(wxRect(wxPoint(0, 0), GetSize()));
    if (client.IsEmpty()) return;
    if (pixelCache) {
        markChanged(contentRect);
        invalidate(&client);
    } else {
        wxPanel::Refresh(true, &client);
    }
}

// May be called again to set another margin; either way the next paint is a full one. Negative
// values count as zero.
void VnCanvas::enablePixelCache(const wxSize& overflow) {
    if (!pixelCache) pixelCache = std::make_unique<PixelCache>();
    pixelCache->margin = wxSize(std::max(0, overflow.x), std::max(0, overflow.y));
    pixelCache->allChanged = true;
}

// Frees the kept surfaces; from then on each paint draws directly.
void VnCanvas::disablePixelCache() { pixelCache.reset(); }

void VnCanvas::markChanged(const wxRect& contentRect) {
    if (!pixelCache || pixelCache->allChanged || contentRect.IsEmpty()) return;
    // The 65th rectangle gives up the list: redrawing everything once is simpler than many small
    // clipped passes.
    if (pixelCache->changed.size() >= PixelCache::MAX_CHANGED) {
        pixelCache->allChanged = true;
        pixelCache->changed.clear();
        return;
    }
    pixelCache->changed.push_back(contentRect);
}

// Asks for a paint and notes for which area. paintThroughCache compares that area with what is
// really repainted, so a cached canvas must ask through here; calling wxPanel::Refresh directly
// would lead to a full redraw.
void VnCanvas::invalidate(const wxRect* clientRect) {
    if (pixelCache) {
        if (!clientRect)
            pixelCache->askedAll = true;
        else if (pixelCache->asked.IsEmpty())
            pixelCache->asked = *clientRect;
        else
            pixelCache->asked.Union(*clientRect);
    }
    wxPanel::Refresh(true, clientRect);
}

// Runs a change of hover state and marks those elements whose hovered part is another one
// afterwards. The marks alone show nothing; the caller follows up with refresh. Without the cache
// it just runs the change.
template <typename Change>
void VnCanvas::trackHover(const PaintedScopeList& scopes, Change change) {
    if (!pixelCache) {
        change();
        return;
    }
    std::vector<int> before;
    before.reserve(scopes.size());
    // A scope without an element still gets an entry, so that both lists keep the same positions.
    for (const PaintedScope& s : scopes) before.push_back(s.getPainted() ? s.getPainted()->getHoveredScopeId() : 0);
    change();
    for (std::size_t i = 0; i < scopes.size(); ++i)
        if (scopes[i].getPainted() && scopes[i].getPainted()->getHoveredScopeId() != before[i])
            markChanged(scopes[i].getRect());
}

// Brings the kept picture up to date and copies it to the window. It returns false before anything
// has reached the window, so draw can still paint directly. The steps are: check the surfaces,
// move the old pixels, redraw the areas that are new or changed, copy, and only then reset the
// notes.
bool VnCanvas::paintThroughCache() {
    wxGraphicsContext* gc = currentDc->GetGraphicsContext();
    // The surfaces are one pixel per unit, so scaled displays are left to direct painting.
    if (!gc || GetContentScaleFactor() != 1.0) return false;
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    if (!cr) return false;
    cairo_surface_t* target = cairo_get_target(cr);
    double scaleX = 1.0, scaleY = 1.0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    const wxSize size = GetSize();
    if (scaleX != 1.0 || scaleY != 1.0 || size.x <= 0 || size.y <= 0) return false;

    PixelCache& cache = *pixelCache;
    // A paint the canvas did not ask for may show a change it was not told of.
    const wxRect view(wxPoint(0, 0), size);
    const wxRect asked = cache.askedAll ? view : cache.asked;
    // If the canvas asked for (0, 0, 50, 20) but the update region spans 200x100, something else
    // caused the paint, and the kept pixels are not relied on.
    if (!asked.Contains(GetUpdateRegion().GetBox())) cache.allChanged = true;
    if (!cache.shown || cache.size != size) {
        cache.release();
        cache.shown = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR, size.x, size.y);
        cache.spare = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR, size.x, size.y);
        // Cairo reports a failure through the status and not with a null pointer.
        if (cairo_surface_status(cache.shown) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_status(cache.spare) != CAIRO_STATUS_SUCCESS) {
            cache.release();
            return false;
        }
        cache.size = size;
        // New surfaces have no picture yet.
        cache.allChanged = true;
    }

    const wxPoint delta = scrollPos - cache.scroll;
    // After a step as long as the view or longer no kept pixel remains visible, so there is
    // nothing to move.
    const bool whole = cache.allChanged || std::abs(delta.x) >= size.x || std::abs(delta.y) >= size.y;
    std::vector<wxRect> areas;
    if (!whole) {
        if (delta != wxPoint(0, 0)) {
            // The kept pixels move by the scroll step; the strips that come
            // into view are drawn.
            cairo_t* move = cairo_create(cache.spare);
            // SOURCE replaces whatever the spare surface held from an earlier step instead of
            // blending over it.
            cairo_set_operator(move, CAIRO_OPERATOR_SOURCE);
            // Scrolling from 300 to 320 gives a delta of 20: the old picture moves up by 20
            // pixels, and the lowest 20 rows become a strip to draw. A second surface is needed
            // because copying a surface onto itself with an overlap is not reliable.
            cairo_set_source_surface(move, cache.shown, -delta.x, -delta.y);
            cairo_paint(move);
            cairo_destroy(move);
            std::swap(cache.shown, cache.spare);
            if (delta.y > 0) areas.emplace_back(0, size.y - delta.y, size.x, delta.y);
            if (delta.y < 0) areas.emplace_back(0, 0, size.x, -delta.y);
            if (delta.x > 0) areas.emplace_back(size.x - delta.x, 0, delta.x, size.y);
            if (delta.x < 0) areas.emplace_back(0, 0, -delta.x, size.y);
        }
        // Converted with the new scroll position, which the moved pixels already match.
        for (const wxRect& changed : cache.changed) {
            wxRect client(virtualToClientPos(changed.GetTopLeft()), changed.GetSize());
            client.Intersect(view);
            if (!client.IsEmpty()) areas.push_back(client);
        }
    }

    // Draws with the same settings as the toolkit's context would.
    cairo_t* cacheCr = cairo_create(cache.shown);
    cairo_font_options_t* fontOptions = cairo_font_options_create();
    cairo_get_font_options(cr, fontOptions);
    cairo_set_font_options(cacheCr, fontOptions);
    cairo_font_options_destroy(fontOptions);
    wxGraphicsContext* cacheGc = wxGraphicsContext::CreateFromNative(cacheCr);
    // The graphics context holds a reference of its own, so this one is given up.
    cairo_destroy(cacheCr);
    if (!cacheGc) {
        // The pixels may already have been moved while cache.scroll still names the old position;
        // a full redraw next time brings the two together again.
        cache.allChanged = true;
        return false;
    }
    cacheGc->EnableOffset(gc->OffsetEnabled());
    cacheGc->SetAntialiasMode(gc->GetAntialiasMode());
    cacheGc->SetInterpolationQuality(gc->GetInterpolationQuality());
    {
        // The device context takes over cacheGc and deletes it at the end of this block, so the
        // drawing is finished before the surface is copied to the window.
        wxGCDC dc(cacheGc);
        dc.SetFont(currentDc->GetFont());
        dc.SetTextForeground(currentDc->GetTextForeground());
        dc.SetTextBackground(currentDc->GetTextBackground());
        dc.SetBackgroundMode(currentDc->GetBackgroundMode());
        wxDC* paintDc = currentDc;
        // paintScopes and the elements draw through the canvas's current context, so it points to
        // the cache for the time being. It has to be put back, as this one ends with the block.
        currentDc = &dc;
        if (whole) {
            paintScopes(view, wxSize(0, 0));
        } else {
            // Clipped on the cairo context itself: the clip of a context
            // without a window cannot be reset to the canvas's size.
            auto* native = static_cast<cairo_t*>(cacheGc->GetNativeContext());
            for (const wxRect& area : areas) {
                // Restoring lifts the clip again; otherwise each area would be cut down to its
                // overlap with the ones before it.
                cairo_save(native);
                cairo_rectangle(native, area.x, area.y, area.width, area.height);
                cairo_clip(native);
                paintScopes(area, cache.margin);
                cairo_restore(native);
            }
        }
        currentDc = paintDc;
    }

    // Save and restore keep the operator and the source from leaking into the toolkit's context,
    // which goes on being used.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cache.shown, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // Recorded only once the window shows the new picture: every earlier return leaves the marks
    // in place for the next paint.
    cache.scroll = scrollPos;
    cache.allChanged = false;
    cache.changed.clear();
    cache.asked = wxRect();
    cache.askedAll = false;
    return true;
}

// ---- mouse

void VnCanvas::onMove(wxMouseEvent& event) {
    // An event with the timestamp of the last handled one is taken as the same motion and just
    // passed on.
    if (event.GetTimestamp() == lastMoveTimestamp) {
        event.Skip();
        return;
    }
    const bool repaint = handleMove(event.GetPosition());
    lastMoveTimestamp = event.GetTimestamp();
    event.Skip();
    if (repaint) refresh();
    // Comes last, so listeners find the hover lists already updated.
    notifyVnCanvasAction(VnCanvasAction::MOUSE_MOVED_ON_CANVAS);
}

bool VnCanvas::handleMove(const wxPoint& clientPoint) {
    const wxPoint p = clientToVirtualPos(clientPoint);
    PaintedScopeList found;
    findAtPos(p, found);

    // If A and B were hovered and the pointer is now over B and C, then left is A, entered is C
    // and found is B and C.
    PaintedScopeList left;
    for (const PaintedScope& s : hoveredScopes)
        if (found.empty() || !s.getRect().Contains(p)) left.push_back(s);
    PaintedScopeList entered;
    for (const PaintedScope& s : found)
        if (std::find(hoveredScopes.begin(), hoveredScopes.end(), s) == hoveredScopes.end()) entered.push_back(s);

    // Elements that stay hovered are included, because a move inside one may change which of its
    // parts is hovered.
    PaintedScopeList touched = left;
    touched.insert(touched.end(), found.begin(), found.end());
    trackHover(touched, [&] {
        // Leaving comes before hovering: an element that appears in both lists through different
        // scopes ends up hovered.
        for (const PaintedScope& s : left)
            if (s.getPainted()) s.getPainted()->unsetHoveredScope();
        for (const PaintedScope& s : found)
            if (s.getPainted()) s.getPainted()->setHovered(p - s.getRect().GetTopLeft());
    });

    // The hooks get the new lists as arguments. The members still hold those of the previous move
    // and are replaced just below.
    onMove(p, found);
    onLeave(left);
    onEnter(entered);

    hoveredScopes = found;
    enteredScopes = entered;
    leftScopes = left;
    updateToolTipAndCursor(p);
    // True also for a move within one element, since its hovered part may have changed.
    return !left.empty() || !found.empty();
}

PaintedScope VnCanvas::topHoveredScope() const {
    if (hoveredScopes.empty()) return PaintedScope();
    // Looks for the highest z only if there is more than one value; otherwise the first scope
    // found counts as the top one.
    if (hoveredScopes.size() >= 2 && zIndices.size() >= 2) {
        for (auto z = zIndices.rbegin(); z != zIndices.rend(); ++z)
            for (const PaintedScope& s : hoveredScopes)
                if (s.getPainted() && s.getPainted()->getZIndex() == *z) return s;
    }
    return hoveredScopes.front();
}

void VnCanvas::updateToolTipAndCursor(const wxPoint& p) {
    const PaintedScope top = topHoveredScope();
    if (top.isEmpty()) {
        UnsetToolTip();
        // The null cursor brings back the window's default one.
        SetCursor(wxNullCursor);
        return;
    }
    // Elements work with positions relative to their own top left corner.
    const wxPoint local = p - top.getRect().GetTopLeft();
    const wxString tip = top.getPainted()->getToolTip(local);
    if (tip.empty())
        UnsetToolTip();
    else if (tip != GetToolTipText())
        SetToolTip(tip);
    SetCursor(top.getPainted()->getCursor(local));
}

// Returns the topmost element that handles events. One that does not is passed over, so a click on
// it reaches the element underneath.
PaintedScope VnCanvas::clickTarget(const wxPoint& p) const {
    PaintedScopeList found;
    findAtPosSortedByZIndex(p, found);
    for (const PaintedScope& s : found)
        if (s.isHandleEvents() && s.getPainted()) return s;
    return PaintedScope();
}

void VnCanvas::onLeftButtonDown(wxMouseEvent& event) {
    leftClickScope = PaintedScope();
    const wxPoint p = clientToVirtualPos(event.GetPosition());
    const PaintedScope target = clickTarget(p);
    // Over empty space the event is passed on for default handling; a press on an element ends
    // here.
    if (target.isEmpty()) {
        leftDownScope = PaintedScope();
        event.Skip();
        return;
    }
    // The element names the scope at this point, which may be smaller than its whole area. The
    // release compares with exactly this scope.
    leftDownScope = target.getPainted()->getScope(p - target.getRect().GetTopLeft());
    onLeftDown(leftDownScope);
}

void VnCanvas::onLeftButtonUp(wxMouseEvent& event) {
    leftClickScope = PaintedScope();
    const wxPoint p = clientToVirtualPos(event.GetPosition());
    const PaintedScope target = clickTarget(p);
    if (target.isEmpty()) {
        leftUpScope = PaintedScope();
        event.Skip();
        return;
    }
    leftUpScope = target.getPainted()->getScope(p - target.getRect().GetTopLeft());
    onLeftUp(leftUpScope);
    // Press and release have to name equal scopes to count as a click. Releasing over another
    // scope still sends LEFT_UP, but no LEFT_CLICK; for a click, LEFT_UP comes first.
    if (!leftDownScope.isEmpty() && leftDownScope == leftUpScope) {
        leftClickScope = leftUpScope;
        onLeftClick(leftClickScope);
    }
}

void VnCanvas::onLeaveCanvas(wxMouseEvent& event) {
    // Copied before hoveredScopes is cleared, because the hooks and the hover tracking still need
    // the list.
    leftScopes = hoveredScopes;
    trackHover(leftScopes, [&] {
        for (const PaintedScope& s : leftScopes)
            if (s.getPainted()) s.getPainted()->unsetHoveredScope();
    });
    hoveredScopes.clear();
    if (!leftScopes.empty()) {
        onLeave(leftScopes);
        refresh();
    }
    event.Skip();
    notifyVnCanvasAction(VnCanvasAction::MOUSE_LEFT_CANVAS);
}

// Scrolling moves the content under a resting pointer without a mouse event, so the hover state is
// worked out again here. This comes before refresh, so that the new hover state and the scroll
// step appear in the same paint.
void VnCanvas::handleMoveAndRefreshAfterScroll() {
    const wxPoint mouse = wxGetMousePosition();
    if (GetScreenRect().Contains(mouse)) handleMove(ScreenToClient(mouse));
    refresh();
}

// ---- hover by program

void VnCanvas::setHover(const wxPoint& p, int zIndex) {
    // The point is in content coordinates and is not converted. All scopes found count as hovered,
    // but just the elements with the given z are told so; no hook or signal runs.
    PaintedScopeList found;
    findAtPos(p, found);
    hoveredScopes = found;
    trackHover(found, [&] {
        for (const PaintedScope& s : found)
            if (s.getPainted() && s.getPainted()->getZIndex() == zIndex)
                s.getPainted()->setHovered(p - s.getRect().GetTopLeft());
    });
    refresh();
}

// Tells the hovered elements that the pointer is gone, without any hook or signal, and repaints
// only if there were some.
void VnCanvas::unsetHover() {
    trackHover(hoveredScopes, [&] {
        for (const PaintedScope& s : hoveredScopes)
            if (s.getPainted()) s.getPainted()->unsetHoveredScope();
    });
    if (!hoveredScopes.empty()) refresh();
}
