#pragma once
// A painted element that arranges other painted elements in a grid of columns
// and rows, and can carry hit-test areas of its own laid out in the same grid.
// Children belong to the caller, who keeps them alive while the container lives.
#include <memory>
#include <set>
#include <vector>

#include "gui/Painted.h"

// How a child sits in its cell. Every child is currently laid out over its
// whole cell; the values are kept with the child.
enum class HAlignment : int { LEFT = 0, CENTER = 1, RIGHT = 2, EXPAND = 3 };
enum class VAlignment : int { TOP = 0, CENTER = 1, BOTTOM = 2, EXPAND = 3 };

class VnPaintedContainer : public Painted {
public:
    // One column or row.
    struct layoutedSize {
        int* minimum = nullptr;  // none for a space track, which counts as 0
        int proportion = 0;
        int* fixedSize = nullptr;
        int size = 0;

        int minimumValue() const { return minimum ? *minimum : 0; }
        int fixedValue() const { return fixedSize ? *fixedSize : 0; }
        bool operator==(const layoutedSize& o) const {
            return minimumValue() == o.minimumValue() && proportion == o.proportion &&
                   fixedValue() == o.fixedValue() && size == o.size;
        }
        bool operator!=(const layoutedSize& o) const { return !(*this == o); }
    };

    struct GridRect {
        int column = 0;
        int row = 0;
        int columnSpan = 1;
        int rowSpan = 1;
    };

    VnPaintedContainer(double scaleFactor, ElementStyle style, int zIndex);
    ~VnPaintedContainer() override;

    int addColumn(int proportion, const BaseSize<int>& minimum, const BaseSize<int>& fixedSize);
    int addRow(int proportion, const BaseSize<int>& minimum, const BaseSize<int>& fixedSize);
    void addHSpace(const BaseSize<int>& size);
    void addVSpace(const BaseSize<int>& size);
    void addPainted(Painted* child, int column, int row, int columnSpan, int rowSpan, HAlignment hAlign,
                    VAlignment vAlign);
    void addScope(Painted* owner, int scopeId, int column, int row, int columnSpan, int rowSpan);

    const std::vector<layoutedSize>& getColumns() const { return columns; }
    const std::vector<layoutedSize>& getRows() const { return rows; }
    wxRect translateGridRectTowxRect(const GridRect& cell) const;
    bool contains(const Painted* child) const;

    // Sizes the tracks within the length (nothing happens for a length of 0 or less).
    static void calcSizes(int length, std::vector<layoutedSize>& tracks);

    // The own scope on top at a container point (out: the point relative to it).
    PaintedScope getTopOwnScope(const wxPoint& point, wxPoint& local, bool skipOwn);
    // The child on top at a container point (out: the child-local point).
    Painted* getTopPainted(const wxPoint& point, wxPoint& local);

    void draw() override;
    wxSize doRender(wxDC* dc) override;
    wxString getToolTip(const wxPoint& point) override;
    PaintedScope getScope(int scopeId) override;
    PaintedScope getScope(const wxPoint& point) override;
    void setHovered(const wxPoint& point) override;
    void unsetHoveredScope() override;

private:
    struct Child {
        Painted* painted;
        HAlignment hAlign;
        VAlignment vAlign;
        GridRect cell;
    };
    struct OwnScope {
        std::unique_ptr<PaintedScope> scope;
        GridRect cell;
    };

    static int trackStart(const std::vector<layoutedSize>& tracks, int index);

    std::vector<layoutedSize> columns;
    std::vector<layoutedSize> rows;
    std::vector<Child> children;
    std::vector<OwnScope> ownScopes;
    std::set<int> zIndices;
};
