#include "gui/VnCanvas.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include <algorithm>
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
    return IndexBox(IndexPoint(r.x, r.y), IndexPoint(r.x + r.width - 1, r.y + r.height - 1));
}
}  // namespace

struct VnCanvas::Index {
    PaintedScopeList scopes;
    bgi::rtree<IndexEntry, bgi::quadratic<8, 4>> tree;
};

VnCanvas::VnCanvas(wxWindow* parent, int id, long style, const wxString& name, bool connect)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, style, name), index(std::make_unique<Index>()) {
    bindPainting(this);
    if (connect) connectComponents();
}

VnCanvas::~VnCanvas() = default;

void VnCanvas::connectComponents() {
    Bind(wxEVT_LEFT_DOWN, &VnCanvas::onLeftButtonDown, this);
    Bind(wxEVT_LEFT_UP, &VnCanvas::onLeftButtonUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &VnCanvas::onLeaveCanvas, this);
    Bind(wxEVT_MOTION, static_cast<void (VnCanvas::*)(wxMouseEvent&)>(&VnCanvas::onMove), this);
}

// ---- notifications

void VnCanvas::onMove(const wxPoint&, const PaintedScopeList& scopes) {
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

void VnCanvas::clearAndBulkInsert(const PaintedScopeList& scopes) {
    zIndices.clear();
    spanningRect = wxRect(0, 0, 1, 1);
    std::vector<IndexEntry> entries;
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        const PaintedScope& scope = scopes[i];
        spanningRect.Union(scope.getRect());
        if (scope.getPainted()) zIndices.insert(scope.getPainted()->getZIndex());
        // A scope without area is never hit nor drawn.
        if (scope.getRect().width > 0 && scope.getRect().height > 0) entries.emplace_back(boxOf(scope.getRect()), i);
    }
    enteredScopes.clear();
    hoveredScopes.clear();
    leftDownScope = PaintedScope();
    leftUpScope = PaintedScope();
    leftClickScope = PaintedScope();
    index->scopes = scopes;
    index->tree = bgi::rtree<IndexEntry, bgi::quadratic<8, 4>>(entries.begin(), entries.end());  // packing
    InvalidateBestSize();
    Refresh();
}

void VnCanvas::findAtPos(const wxPoint& p, PaintedScopeList& out) const {
    std::vector<IndexEntry> hits;
    index->tree.query(bgi::intersects(IndexPoint(p.x, p.y)), std::back_inserter(hits));
    for (const IndexEntry& e : hits) out.push_back(index->scopes[e.second]);
}

void VnCanvas::findIntersecting(const wxRect& rect, PaintedScopeList& out) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    std::vector<IndexEntry> hits;
    index->tree.query(bgi::intersects(boxOf(rect)), std::back_inserter(hits));
    for (const IndexEntry& e : hits) out.push_back(index->scopes[e.second]);
}

void VnCanvas::findNearestAtPos(const wxPoint& p, PaintedScopeList& out, int k) const {
    if (k <= 0) return;
    const IndexPoint point(p.x, p.y);
    std::vector<IndexEntry> hits;
    index->tree.query(bgi::nearest(point, static_cast<unsigned>(k)), std::back_inserter(hits));
    std::stable_sort(hits.begin(), hits.end(), [&point](const IndexEntry& a, const IndexEntry& b) {
        return bg::comparable_distance(point, a.first) < bg::comparable_distance(point, b.first);
    });
    for (const IndexEntry& e : hits) out.push_back(index->scopes[e.second]);
}

PaintedScope VnCanvas::findNearestAtPos(const wxPoint& p) const {
    PaintedScopeList out;
    findNearestAtPos(p, out, 1);
    return out.empty() ? PaintedScope() : out.front();
}

void VnCanvas::findAtPosSortedByZIndex(const wxPoint& p, PaintedScopeList& out) const {
    PaintedScopeList found;
    findAtPos(p, found);
    Painted::sortByZIndexDesc(found);
    out.insert(out.end(), found.begin(), found.end());
}

// ---- painting and scrolling

void VnCanvas::draw() {
    if (!currentDc) return;
    const wxSize size = GetSize();
    currentDc->SetBrush(wxBrush(GetBackgroundColour()));
    currentDc->SetPen(wxPen(GetBackgroundColour()));
    currentDc->DrawRectangle(0, 0, size.x, size.y);

    PaintedScopeList visible;
    findIntersecting(getVisibleArea(), visible);
    auto drawScope = [this](const PaintedScope& scope) {
        const wxRect& r = scope.getRect();
        scope.getPainted()->DrawingSupport::draw(this, wxPoint(r.x - scrollPos.x, r.y - scrollPos.y));
    };
    if (zIndices.size() < 2) {
        for (const PaintedScope& s : visible)
            if (s.getPainted()) drawScope(s);
        return;
    }
    for (int z : zIndices)
        for (const PaintedScope& s : visible)
            if (s.getPainted() && s.getPainted()->getZIndex() == z) drawScope(s);
}

wxSize VnCanvas::getScrollViewSize() { return GetSize(); }

wxSize VnCanvas::getScrollSize() {
    const wxSize view = getScrollViewSize();
    return wxSize(std::max(view.x, spanningRect.width), std::max(view.y, spanningRect.height));
}

wxRect VnCanvas::getVisibleArea() const {
    const wxSize view = GetSize();
    return wxRect(scrollPos.x, scrollPos.y, view.x, view.y);
}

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
    if (!skipRefresh) Refresh();
}

// ---- mouse

void VnCanvas::onMove(wxMouseEvent& event) {
    if (event.GetTimestamp() == lastMoveTimestamp) {
        event.Skip();
        return;
    }
    const bool repaint = handleMove(event.GetPosition());
    lastMoveTimestamp = event.GetTimestamp();
    event.Skip();
    if (repaint) refresh();
    notifyVnCanvasAction(VnCanvasAction::MOUSE_MOVED_ON_CANVAS);
}

bool VnCanvas::handleMove(const wxPoint& clientPoint) {
    const wxPoint p = clientToVirtualPos(clientPoint);
    PaintedScopeList found;
    findAtPos(p, found);

    PaintedScopeList left;
    for (const PaintedScope& s : hoveredScopes)
        if (found.empty() || !s.getRect().Contains(p)) left.push_back(s);
    PaintedScopeList entered;
    for (const PaintedScope& s : found)
        if (std::find(hoveredScopes.begin(), hoveredScopes.end(), s) == hoveredScopes.end()) entered.push_back(s);

    for (const PaintedScope& s : left)
        if (s.getPainted()) s.getPainted()->unsetHoveredScope();
    for (const PaintedScope& s : found)
        if (s.getPainted()) s.getPainted()->setHovered(p - s.getRect().GetTopLeft());

    onMove(p, found);
    onLeave(left);
    onEnter(entered);

    hoveredScopes = found;
    enteredScopes = entered;
    leftScopes = left;
    updateToolTipAndCursor(p);
    return !left.empty() || !found.empty();
}

PaintedScope VnCanvas::topHoveredScope() const {
    if (hoveredScopes.empty()) return PaintedScope();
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
        SetCursor(wxNullCursor);
        return;
    }
    const wxPoint local = p - top.getRect().GetTopLeft();
    const wxString tip = top.getPainted()->getToolTip(local);
    if (tip.empty())
        UnsetToolTip();
    else if (tip != GetToolTipText())
        SetToolTip(tip);
    SetCursor(top.getPainted()->getCursor(local));
}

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
    if (target.isEmpty()) {
        leftDownScope = PaintedScope();
        event.Skip();
        return;
    }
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
    if (!leftDownScope.isEmpty() && leftDownScope == leftUpScope) {
        leftClickScope = leftUpScope;
        onLeftClick(leftClickScope);
    }
}

void VnCanvas::onLeaveCanvas(wxMouseEvent& event) {
    leftScopes = hoveredScopes;
    for (const PaintedScope& s : leftScopes)
        if (s.getPainted()) s.getPainted()->unsetHoveredScope();
    hoveredScopes.clear();
    if (!leftScopes.empty()) {
        onLeave(leftScopes);
        refresh();
    }
    event.Skip();
    notifyVnCanvasAction(VnCanvasAction::MOUSE_LEFT_CANVAS);
}

void VnCanvas::handleMoveAndRefreshAfterScroll() {
    const wxPoint mouse = wxGetMousePosition();
    if (GetScreenRect().Contains(mouse)) handleMove(ScreenToClient(mouse));
    refresh();
}

// ---- hover by program

void VnCanvas::setHover(const wxPoint& p, int zIndex) {
    PaintedScopeList found;
    findAtPos(p, found);
    hoveredScopes = found;
    for (const PaintedScope& s : found)
        if (s.getPainted() && s.getPainted()->getZIndex() == zIndex)
            s.getPainted()->setHovered(p - s.getRect().GetTopLeft());
    refresh();
}

void VnCanvas::unsetHover() {
    for (const PaintedScope& s : hoveredScopes)
        if (s.getPainted()) s.getPainted()->unsetHoveredScope();
    if (!hoveredScopes.empty()) refresh();
}
