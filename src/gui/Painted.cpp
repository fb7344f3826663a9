/*
 * Base for elements that draw themselves on a device context and describe their clickable or
 * hoverable areas as scopes. A render stores the scale factor and style, rewrites every registered
 * size and scope rectangle from its unscaled base, lets doRender draw, and sets the full scope
 * from the size that it reports. Hit testing and hover work on these rectangles, so they reflect
 * the most recent render. Hover is remembered as a scope id, not as a pointer.
 */
#include "gui/Painted.h"

#include <algorithm>
#include <cmath>

int Painted::nextId = 0;

namespace {
int scaled(int v, double factor) { return static_cast<int>(std::round(v * factor)); }
// Only -1 is kept as "default"; other negative values, such as offsets in a rectangle, are scaled:
// -2 at 1.5 gives -3.
int scaledUnlessDefault(int v, double factor) { return v == -1 ? -1 : scaled(v, factor); }
}  // namespace

void PaintedScope::setHandleEvents(std::vector<PaintedScope>& scopes, bool handle) {
    for (PaintedScope& s : scopes) s.setHandleEvents(handle);
}

// Ids start at 1 and rise with each construction. The full scope is empty until the first render,
// and the bases of -1 stand for "no minimum size".
Painted::Painted(double scaleFactor, ElementStyle style, int zIndex)
    : id(++nextId), zIndex(zIndex), contentScaleFactor(scaleFactor), elementStyle(style) {
    fullScope = PaintedScope(this, wxRect(0, 0, 0, 0), FULL_SCOPE_ID);
    widthBase = addScalableSize(BaseSize<int>(-1));
    heightBase = addScalableSize(BaseSize<int>(-1));
}

Painted::~Painted() = default;

wxString Painted::getToolTip(const wxPoint&) { return wxString(); }

// Returns a copy. Registered scopes are searched first, so one registered under FULL_SCOPE_ID
// takes precedence over the built-in full scope; an unknown id yields a default-constructed scope.
PaintedScope Painted::getScope(int scopeId) {
    for (const auto& entry : scalableScopes)
        if (entry.first->getId() == scopeId) return *entry.first;
    if (scopeId == FULL_SCOPE_ID) return fullScope;
    return PaintedScope();
}

// Searches backwards, so where scopes overlap the one registered last wins. A point outside all of
// them yields the full scope, without a check that it lies inside that one.
PaintedScope Painted::getScope(const wxPoint& point) {
    for (auto it = scalableScopes.rbegin(); it != scalableScopes.rend(); ++it)
        if (it->first->getRect().Contains(point)) return *it->first;
    return fullScope;
}

void Painted::setHovered(const wxPoint& point) { hoveredScopeId = getScope(point).getId(); }

void Painted::unsetHoveredScope() { hoveredScopeId = NO_HOVER; }

wxCursor Painted::getCursor(const wxPoint&) { return cursor; }

// The fixed width is taken as it is, while the base has already been scaled. With neither set the
// result is -1.
int Painted::getFixedWidth() const { return fixedWidth != -1 ? fixedWidth : *widthBase; }

int Painted::getFixedHeight() const { return fixedHeight != -1 ? fixedHeight : *heightBase; }

void Painted::setWidthBase(const BaseSize<int>& base) { updateScalableSize(widthBase, base); }

void Painted::setHeightBase(const BaseSize<int>& base) { updateScalableSize(heightBase, base); }

// Unlike the size and rectangle versions, this leaves every negative value unscaled, not just -1.
int Painted::basedOn(const BaseSize<int>& size) const {
    const int v = size.get(elementStyle);
    return v < 0 ? v : scaled(v, contentScaleFactor);
}

wxSize Painted::basedOn(const BaseSize<wxSize>& size) const {
    const wxSize v = size.get(elementStyle);
    return wxSize(scaledUnlessDefault(v.x, contentScaleFactor), scaledUnlessDefault(v.y, contentScaleFactor));
}

wxRect Painted::basedOn(const BaseSize<wxRect>& rect) const {
    const wxRect v = rect.get(elementStyle);
    const double f = contentScaleFactor;
    return wxRect(scaledUnlessDefault(v.x, f), scaledUnlessDefault(v.y, f), scaledUnlessDefault(v.width, f),
                  scaledUnlessDefault(v.height, f));
}

int* Painted::addScalableSize(const BaseSize<int>& size) {
    // Allocated singly so that the returned pointer, also the map key, survives growth of the
    // vector.
    ownedInts.push_back(std::make_unique<int>(basedOn(size)));
    int* value = ownedInts.back().get();
    scalableInts[value] = size;
    return value;
}

wxSize* Painted::addScalableSize(const BaseSize<wxSize>& size) {
    ownedSizes.push_back(std::make_unique<wxSize>(basedOn(size)));
    wxSize* value = ownedSizes.back().get();
    scalableSizes[value] = size;
    return value;
}

void Painted::updateScalableSize(int* value, const BaseSize<int>& size) {
    if (!value) return;
    scalableInts[value] = size;
    *value = basedOn(size);
}

void Painted::updateScalableSize(wxSize* value, const BaseSize<wxSize>& size) {
    if (!value) return;
    scalableSizes[value] = size;
    *value = basedOn(size);
}

// The owner recorded in the scope may be another element, but the rectangle is scaled with this
// element's factor and style.
PaintedScope* Painted::addScalableScope(Painted* owner, const BaseSize<wxRect>& rect, int scopeId) {
    ownedScopes.push_back(std::make_unique<PaintedScope>(owner, basedOn(rect), scopeId));
    PaintedScope* scope = ownedScopes.back().get();
    scalableScopes.emplace_back(scope, rect);
    return scope;
}

// Also accepts a scope that was not created by addScalableScope. Such a scope is not owned here
// and must stay alive as long as this element renders, since scaleSizes writes through the
// pointer.
void Painted::updateScalableScope(PaintedScope* scope, const BaseSize<wxRect>& rect) {
    if (!scope) return;
    auto it = std::find_if(scalableScopes.begin(), scalableScopes.end(),
                           [scope](const auto& entry) { return entry.first == scope; });
    if (it == scalableScopes.end())
        scalableScopes.emplace_back(scope, rect);
    else
        it->second = rect;
    scope->setRect(basedOn(rect));
}

// Runs at the start of every render, so a rectangle or value set directly on a registered target
// lasts only until the next one.
void Painted::scaleSizes() {
    for (auto& [value, size] : scalableInts) *value = basedOn(size);
    for (auto& [value, size] : scalableSizes) *value = basedOn(size);
    for (auto& [scope, rect] : scalableScopes) scope->setRect(basedOn(rect));
}

void Painted::render(wxDC* dc) {
    scaleSizes();
    const wxSize natural = doRender(dc);
    int width = natural.x, height = natural.y;
    // Fixed and base sizes are lower bounds, and a fixed one displaces the base: natural 80, fixed
    // 100 and base 150 give 100, while natural 120 with the same settings stays 120.
    if (fixedWidth != -1)
        width = std::max(width, fixedWidth);
    else if (*widthBase != -1)
        width = std::max(width, *widthBase);
    if (fixedHeight != -1)
        height = std::max(height, fixedHeight);
    else if (*heightBase != -1)
        height = std::max(height, *heightBase);
    fullScope.setRect(wxRect(0, 0, width, height));
}

// The factor and style are stored, so later renders without these arguments reuse them.
void Painted::render(double scaleFactor, ElementStyle style, wxDC* dc) {
    contentScaleFactor = scaleFactor;
    elementStyle = style;
    render(dc);
}

// Passes a null DC on to doRender, so implementations have to cope with having nothing to draw on.
void Painted::render(double scaleFactor, ElementStyle style) { render(scaleFactor, style, nullptr); }

void Painted::render() { render(static_cast<wxDC*>(nullptr)); }

PaintedScope Painted::renderScope(const wxPoint& position, double scaleFactor, ElementStyle style, wxDC* dc) {
    // Must come before getSize, so that the size is asked for after this render. The position goes
    // only into the returned scope; doRender is not told of it.
    render(scaleFactor, style, dc);
    return PaintedScope(this, wxRect(position, getSize()), -1);
}

// Compares ids, so a copy of a scope counts as hovered just like the original.
bool Painted::isHovered(const PaintedScope* scope) const {
    if (hoveredScopeId == NO_HOVER || !scope) return false;
    return scope->getId() == hoveredScopeId;
}

void Painted::sortByZIndexDesc(PaintedScopeList& scopes) {
    // A later scope goes before an earlier one whenever its z-index is at
    // least as high: highest first, equal ones in reverse input order.
    std::reverse(scopes.begin(), scopes.end());
    // The sort must be stable to keep the reversed order among equals: A(1), B(2), C(1) is
    // reversed to C, B, A and ends as B, C, A. A scope without an element counts as z-index 0.
    std::stable_sort(scopes.begin(), scopes.end(), [](const PaintedScope& a, const PaintedScope& b) {
        const int za = a.getPainted() ? a.getPainted()->getZIndex() : 0;
        const int zb = b.getPainted() ? b.getPainted()->getZIndex() : 0;
        return za > zb;
    });
}
