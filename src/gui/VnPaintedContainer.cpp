/*
 * Lays out painted children and scopes in a grid of columns and rows, and passes drawing and
 * pointer queries on to them. doRender shares the fixed width and height among the tracks; drawing
 * and hit tests then add up those track sizes to find a cell, so they depend on an earlier render.
 * Adding a track renders at once, whereas a child or scope added later gets its size only at the
 * next render. The children are not deleted here.
 */
#include "gui/VnPaintedContainer.h"

#include <algorithm>

VnPaintedContainer::VnPaintedContainer(double scaleFactor, ElementStyle style, int zIndex)
    : Painted(scaleFactor, style, zIndex) {}

VnPaintedContainer::~VnPaintedContainer() = default;

// The returned index is the one addPainted and addScope expect. Spaces are tracks too and use up
// an index: a column, an addHSpace and another column make the second column number 2.
int VnPaintedContainer::addColumn(int proportion, const BaseSize<int>& minimum, const BaseSize<int>& fixedSize) {
    columns.push_back({addScalableSize(minimum), proportion, addScalableSize(fixedSize), 0});
    render();
    return static_cast<int>(columns.size()) - 1;
}

int VnPaintedContainer::addRow(int proportion, const BaseSize<int>& minimum, const BaseSize<int>& fixedSize) {
    rows.push_back({addScalableSize(minimum), proportion, addScalableSize(fixedSize), 0});
    render();
    return static_cast<int>(rows.size()) - 1;
}

void VnPaintedContainer::addHSpace(const BaseSize<int>& size) {
    columns.push_back({nullptr, 0, addScalableSize(size), 0});
    render();
}

void VnPaintedContainer::addVSpace(const BaseSize<int>& size) {
    rows.push_back({nullptr, 0, addScalableSize(size), 0});
    render();
}

void VnPaintedContainer::addPainted(Painted* child, int column, int row, int columnSpan, int rowSpan,
                                    HAlignment hAlign, VAlignment vAlign) {
    if (!child) return;
    children.push_back({child, hAlign, vAlign, {column, row, columnSpan, rowSpan}});
    // The z index is recorded only here, and getTopPainted and the layered drawing look for the
    // recorded values, so a child must keep its z index while it is in the container.
    zIndices.insert(child->getZIndex());
}

void VnPaintedContainer::addScope(Painted* owner, int scopeId, int column, int row, int columnSpan, int rowSpan) {
    // The rectangle is empty until doRender assigns the cell, so the scope contains no point
    // before that.
    auto scope = std::make_unique<PaintedScope>(owner, basedOn(BaseSize<wxRect>(wxRect(0, 0, 0, 0))), scopeId);
    ownScopes.push_back({std::move(scope), {column, row, columnSpan, rowSpan}});
}

bool VnPaintedContainer::contains(const Painted* child) const {
    if (!child) return false;
    return std::any_of(children.begin(), children.end(),
                       [child](const Child& c) { return c.painted->getId() == child->getId(); });
}

// A fixed size beats a proportion, and a minimum holds even if the tracks then overrun the length.
// A length of zero or less leaves the earlier sizes in place.
void VnPaintedContainer::calcSizes(int length, std::vector<layoutedSize>& tracks) {
    if (tracks.empty() || length <= 0) return;
    int fixedSum = 0, minimumSum = 0, proportionSum = 0;
    for (const layoutedSize& t : tracks) {
        if (t.fixedValue() > 0) {
            fixedSum += t.fixedValue();
            continue;
        }
        if (t.minimumValue() > 0) minimumSum += t.minimumValue();
        if (t.proportion > 0) proportionSum += t.proportion;
    }
    // The minimums are set aside first, although a proportional track counts its minimum within
    // its share. With length 200 and two tracks of proportion 1, one with minimum 60, the unit is
    // (200 - 60) / 2 = 70 and 60 pixels remain for the loop below.
    int unit = proportionSum > 0 ? (length - fixedSum - minimumSum) / proportionSum : 0;
    int total = 0;
    for (layoutedSize& t : tracks) {
        if (t.fixedValue() > 0)
            t.size = t.fixedValue();
        else if (t.proportion > 0)
            t.size = std::max(unit * t.proportion, t.minimumValue());
        else
            t.size = std::max(t.minimumValue(), 0);
        total += t.size;
    }
    int rest = length - total;
    if (total == 0 || rest <= proportionSum) return;
    // Each pass raises the unit by the remainder's share: in the example above 70 + 60 / 2 = 100,
    // which fills the 200. A remainder no larger than the proportion sum stays unused, and a pass
    // that gains nothing, as when no track is proportional, ends the loop.
    while (true) {
        if (proportionSum > 0) unit += rest / proportionSum;
        int sum = 0;
        for (layoutedSize& t : tracks) {
            if (t.proportion > 0 && t.fixedValue() <= 0) t.size = std::max(t.minimumValue(), unit * t.proportion);
            sum += t.size;
        }
        const int left = length - sum;
        if (left <= proportionSum || left == rest) return;
        rest = left;
    }
}

int VnPaintedContainer::trackStart(const std::vector<layoutedSize>& tracks, int index) {
    int start = 0;
    // An index past the end gives the end of the last track, so a span that reaches too far stops
    // at the grid's edge: sizes 50, 10, 40 give 60 for index 2 and 100 for index 5.
    const int end = std::min(index, static_cast<int>(tracks.size()));
    for (int i = 0; i < end; ++i) start += tracks[static_cast<size_t>(i)].size;
    return start;
}

wxRect VnPaintedContainer::translateGridRectTowxRect(const GridRect& cell) const {
    const int x = trackStart(columns, cell.column);
    const int y = trackStart(rows, cell.row);
    return wxRect(x, y, trackStart(columns, cell.column + cell.columnSpan) - x,
                  trackStart(rows, cell.row + cell.rowSpan) - y);
}

wxSize VnPaintedContainer::doRender(wxDC*) {
    const int width = getFixedWidth();
    const int height = getFixedHeight();
    if (width > 0) calcSizes(width, columns);
    if (height > 0) calcSizes(height, rows);
    // The tracks must have their sizes by now, because the cells of the children and the scope
    // rectangles are sums of them.
    for (Child& child : children) {
        child.painted->setSize(translateGridRectTowxRect(child.cell).GetSize());
        child.painted->render();
    }
    for (OwnScope& own : ownScopes) own.scope->setRect(translateGridRectTowxRect(own.cell));
    return wxSize(width, height);
}

void VnPaintedContainer::draw() {
    if (backgroundColour.IsOk()) drawRectangle(fullScope.getRect(), backgroundColour);
    auto drawChild = [this](const Child& child) {
        const wxRect cell = translateGridRectTowxRect(child.cell);
        child.painted->DrawingSupport::draw(this, wxPoint(drawingOffset.x + cell.x, drawingOffset.y + cell.y));
    };
    if (zIndices.size() < 2) {
        for (const Child& child : children) drawChild(child);
        return;
    }
    // Ascending order puts higher z indices on top; children with the same index keep the order in
    // which they were added.
    for (int z : zIndices)
        for (const Child& child : children)
            if (child.painted->getZIndex() == z) drawChild(child);
}

PaintedScope VnPaintedContainer::getTopOwnScope(const wxPoint& point, wxPoint& local, bool skipOwn) {
    PaintedScopeList found;
    for (const OwnScope& own : ownScopes) {
        // With skipOwn the scopes that belong to this container itself are passed over. If nothing
        // is found, local stays untouched.
        if (skipOwn && own.scope->getPainted() == this) continue;
        if (own.scope->getRect().Contains(point)) found.push_back(*own.scope);
    }
    if (found.empty()) return PaintedScope();
    sortByZIndexDesc(found);
    local = point - found.front().getRect().GetTopLeft();
    return found.front();
}

Painted* VnPaintedContainer::getTopPainted(const wxPoint& point, wxPoint& local) {
    for (auto z = zIndices.rbegin(); z != zIndices.rend(); ++z)
        for (const Child& child : children) {
            if (child.painted->getZIndex() != *z) continue;
            const wxRect cell = translateGridRectTowxRect(child.cell);
            if (cell.Contains(point)) {
                local = point - cell.GetTopLeft();
                return child.painted;
            }
        }
    return nullptr;
}

PaintedScope VnPaintedContainer::getScope(const wxPoint& point) {
    wxPoint local;
    // A scope of the grid wins over a child beneath it, and the full scope answers where neither
    // is hit.
    const PaintedScope own = getTopOwnScope(point, local, false);
    if (!own.isEmpty()) return own;
    if (Painted* child = getTopPainted(point, local)) return child->getScope(local);
    return fullScope;
}

PaintedScope VnPaintedContainer::getScope(int scopeId) {
    // This id means the container's own full scope, so it must be answered before the children are
    // asked. Any other id goes to the first match.
    if (scopeId == FULL_SCOPE_ID) return fullScope;
    for (const OwnScope& own : ownScopes)
        if (own.scope->getId() == scopeId) return *own.scope;
    for (const Child& child : children) {
        const PaintedScope scope = child.painted->getScope(scopeId);
        if (!scope.isEmpty()) return scope;
    }
    return PaintedScope();
}

wxString VnPaintedContainer::getToolTip(const wxPoint& point) {
    wxPoint local;
    // The container's own scopes are skipped because asking their owner would call this method
    // again.
    const PaintedScope own = getTopOwnScope(point, local, true);
    if (!own.isEmpty()) return own.getPainted()->getToolTip(local);
    if (Painted* child = getTopPainted(point, local)) return child->getToolTip(local);
    return wxString();
}

void VnPaintedContainer::setHovered(const wxPoint& point) {
    wxPoint local;
    if (Painted* child = getTopPainted(point, local))
        child->setHovered(local);
    else
        Painted::setHovered(point);
}

void VnPaintedContainer::unsetHoveredScope() {
    hoveredScopeId = NO_HOVER;
    // No record is kept of which child setHovered reached, so all of them are reset.
    for (const Child& child : children) child.painted->unsetHoveredScope();
}
