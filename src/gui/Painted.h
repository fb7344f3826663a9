#pragma once
// Light-weight drawable elements that are not windows (chips, labels, images,
// table cells, containers of such), and the scopes by which canvases index
// them and route the mouse to them.
//
// An element knows its size at a display density and element style, draws
// through the context of whoever draws it, and answers hit-test questions with
// element-local points. Elements belong to the content code that makes them;
// canvases and containers only point to them.
#include <wx/cursor.h>
#include <wx/dc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "gui/DrawingSupport.h"
#include "style/BaseSize.h"
#include "style/ElementStyle.h"

class Painted;

// An area of an element: element-local for sub-scopes and full scopes, in
// canvas content coordinates for scopes placed on a canvas.
class PaintedScope {
public:
    PaintedScope() = default;
    PaintedScope(Painted* painted, const wxRect& rect, int id) : rect(rect), painted(painted), id(id) {}
    virtual ~PaintedScope() = default;
    PaintedScope(const PaintedScope&) = default;
    PaintedScope& operator=(const PaintedScope&) = default;

    const wxRect& getRect() const { return rect; }
    void setRect(const wxRect& r) { rect = r; }
    Painted* getPainted() const { return painted; }
    int getId() const { return id; }
    bool isEmpty() const { return painted == nullptr; }
    bool isHandleEvents() const { return handleEvents; }
    void setHandleEvents(bool handle) { handleEvents = handle; }
    static void setHandleEvents(std::vector<PaintedScope>& scopes, bool handle);

    // Same id, element and rectangle.
    bool operator==(const PaintedScope& other) const {
        return id == other.id && painted == other.painted && rect == other.rect;
    }
    bool operator!=(const PaintedScope& other) const { return !(*this == other); }

private:
    wxRect rect{0, 0, 0, 0};
    Painted* painted = nullptr;
    int id = 0;
    bool handleEvents = true;
};

using PaintedScopeList = std::vector<PaintedScope>;

class Painted : public DrawingSupport {
public:
    // The id of every element's full scope.
    static constexpr int FULL_SCOPE_ID = 107;
    // The hovered scope id while nothing is hovered.
    static constexpr int NO_HOVER = -2;

    Painted(double scaleFactor, ElementStyle style, int zIndex);
    ~Painted() override;
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    // Lays the element out with the context (which may be none) and returns
    // its natural size.
    virtual wxSize doRender(wxDC* dc) = 0;
    virtual wxString getToolTip(const wxPoint& point);
    virtual PaintedScope getScope(int id);
    virtual PaintedScope getScope(const wxPoint& point);
    virtual void setHovered(const wxPoint& point);
    virtual void unsetHoveredScope();
    virtual wxCursor getCursor(const wxPoint& point);

    int getId() const { return id; }
    int getZIndex() const { return zIndex; }
    ElementStyle getElementStyle() const { return elementStyle; }
    double getContentScaleFactor() const { return contentScaleFactor; }
    bool operator==(const Painted& other) const { return id == other.id; }

    PaintedScope getFullScope() const { return fullScope; }
    wxSize getSize() const { return fullScope.getRect().GetSize(); }
    int getHoveredScopeId() const { return hoveredScopeId; }

    void setBackgroundColour(const wxColour& c) { backgroundColour = c; }
    void setForegroundColour(const wxColour& c) { foregroundColour = c; }
    const wxColour& getBackgroundColour() const { return backgroundColour; }
    const wxColour& getForegroundColour() const { return foregroundColour; }
    void setCursor(const wxCursor& c) { cursor = c; }

    // Fixed sizes (−1 clears); they and the bases are lower bounds of the size.
    void setWidth(int width) { fixedWidth = width; }
    void setHeight(int height) { fixedHeight = height; }
    void setSize(const wxSize& size) {
        fixedWidth = size.x;
        fixedHeight = size.y;
    }
    int getFixedWidth() const;
    int getFixedHeight() const;
    void setWidthBase(const BaseSize<int>& base);
    void setHeightBase(const BaseSize<int>& base);

    // Scaled values for the element's style and scale factor: negative ints
    // stay; size and rectangle components of −1 stay, others are scaled;
    // rounding half away from zero.
    int basedOn(const BaseSize<int>& size) const;
    wxSize basedOn(const BaseSize<wxSize>& size) const;
    wxRect basedOn(const BaseSize<wxRect>& rect) const;

    // Registered values are kept scaled by every render.
    int* addScalableSize(const BaseSize<int>& size);
    wxSize* addScalableSize(const BaseSize<wxSize>& size);
    void updateScalableSize(int* value, const BaseSize<int>& size);
    void updateScalableSize(wxSize* value, const BaseSize<wxSize>& size);
    PaintedScope* addScalableScope(Painted* owner, const BaseSize<wxRect>& rect, int id);
    void updateScalableScope(PaintedScope* scope, const BaseSize<wxRect>& rect);
    void scaleSizes();

    void render(wxDC* dc);
    void render(double scaleFactor, ElementStyle style, wxDC* dc);
    void render(double scaleFactor, ElementStyle style);
    void render();
    // Renders and returns a scope of the whole element at the position (id −1).
    PaintedScope renderScope(const wxPoint& position, double scaleFactor, ElementStyle style, wxDC* dc);

    bool isHovered(const PaintedScope* scope) const;

    // By z-index, highest first; scopes of equal z-index in reverse input order.
    static void sortByZIndexDesc(PaintedScopeList& scopes);

    // The id the next element will get is the counter plus one.
    static int nextId;

protected:
    int id;
    int zIndex;
    double contentScaleFactor;
    ElementStyle elementStyle;
    int hoveredScopeId = NO_HOVER;
    int fixedWidth = -1;
    int fixedHeight = -1;
    int* widthBase = nullptr;
    int* heightBase = nullptr;
    wxCursor cursor;
    wxColour backgroundColour;
    wxColour foregroundColour;
    PaintedScope fullScope;

private:
    std::unordered_map<int*, BaseSize<int>> scalableInts;
    std::unordered_map<wxSize*, BaseSize<wxSize>> scalableSizes;
    // Sub-scopes in registration order.
    std::vector<std::pair<PaintedScope*, BaseSize<wxRect>>> scalableScopes;
    std::vector<std::unique_ptr<int>> ownedInts;
    std::vector<std::unique_ptr<wxSize>> ownedSizes;
    std::vector<std::unique_ptr<PaintedScope>> ownedScopes;
};
