#pragma once
// Display-independent styled values: a standard value plus optional
// replacements per element style. BaseSize<int>(44).xsmall(32) is 44 in the
// styles small and normal and 32 in xsmall. Scaling to device pixels is the
// job of the density support of the windows; nothing here scales.
//
// A copy held by a sizer item as its user data is linked to that item and to
// the set of scalable items it belongs to; destroying the copy (which the
// toolkit does together with the item) takes the item out of the set. The set
// is shared between the component that rescales the items and the linked
// copies: whichever of them goes last frees it.
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "style/ElementStyle.h"

class wxSizerItem;

template <typename T>
class BaseSize : public wxObject {
public:
    using ItemSet = std::set<wxSizerItem*>;
    using SharedItemSet = std::shared_ptr<ItemSet>;

    BaseSize() : standard() {}
    explicit BaseSize(const T& standard) : standard(standard) {}
    // Copies take every member, the sizer-item link included: only values
    // without a link are copied.
    BaseSize(const BaseSize&) = default;
    BaseSize& operator=(const BaseSize&) = default;

    ~BaseSize() override {
        if (owningItemSet && sizerItem) owningItemSet->erase(sizerItem);
        owningItemSet.reset();
        sizerItem = nullptr;
    }

    // Inserts or replaces the entry of a style; returns the object for chaining.
    BaseSize& set(ElementStyle style, const T& value) {
        styles[style] = value;
        return *this;
    }
    BaseSize& normal(const T& value) { return set(ElementStyle::normal, value); }
    BaseSize& small(const T& value) { return set(ElementStyle::small, value); }
    BaseSize& xsmall(const T& value) { return set(ElementStyle::xsmall, value); }

    // The entry of exactly that style, else the standard value (no fall-back
    // to a neighbouring style).
    T get(const ElementStyle& style) const {
        auto it = styles.find(style);
        return it == styles.end() ? standard : it->second;
    }
    T getStandard() const { return standard; }
    void setStandard(const T& value) { standard = value; }
    bool isStyled() const { return !styles.empty(); }
    std::set<ElementStyle> getStyles() const {
        std::set<ElementStyle> result;
        for (const auto& entry : styles) result.insert(entry.first);
        return result;
    }

    // For a styled spacer: the orientation flags of its box sizer.
    int getOrientation() const { return orientation; }
    void addSpacerData(int spacerOrientation, wxSizerItem* item, SharedItemSet itemSet) {
        orientation = spacerOrientation;
        addBorderItemData(item, std::move(itemSet));
    }
    void addBorderItemData(wxSizerItem* item, SharedItemSet itemSet) {
        sizerItem = item;
        owningItemSet = std::move(itemSet);
    }

private:
    T standard;
    std::map<ElementStyle, T> styles;
    int orientation = 0;
    SharedItemSet owningItemSet;
    wxSizerItem* sizerItem = nullptr;
};

namespace vn::basesize {

// Integer division rounded half away from zero; 0 when the divisor is 0.
inline int roundedQuotient(int a, int b) {
    if (b == 0) return 0;
    return static_cast<int>(std::round(static_cast<double>(a) / static_cast<double>(b)));
}

// Builds a styled value from two styled ints: the standard from the two
// standard values, one entry per style that either operand has.
template <typename R, typename F>
BaseSize<R> combine(const BaseSize<int>& a, const BaseSize<int>& b, F f) {
    BaseSize<R> result(f(a.getStandard(), b.getStandard()));
    std::set<ElementStyle> styles = a.getStyles();
    const std::set<ElementStyle> more = b.getStyles();
    styles.insert(more.begin(), more.end());
    for (ElementStyle s : styles) result.set(s, f(a.get(s), b.get(s)));
    return result;
}

}  // namespace vn::basesize

// The union of the styles of four styled ints.
inline std::set<ElementStyle> uniteStyles(const BaseSize<int>& a, const BaseSize<int>& b,
                                          const BaseSize<int>& c, const BaseSize<int>& d) {
    std::set<ElementStyle> result;
    for (const BaseSize<int>* s : {&a, &b, &c, &d}) {
        const auto styles = s->getStyles();
        result.insert(styles.begin(), styles.end());
    }
    return result;
}

inline BaseSize<int> operator+(const BaseSize<int>& a, const BaseSize<int>& b) {
    return vn::basesize::combine<int>(a, b, [](int x, int y) { return x + y; });
}
inline BaseSize<int> operator-(const BaseSize<int>& a, const BaseSize<int>& b) {
    return vn::basesize::combine<int>(a, b, [](int x, int y) { return x - y; });
}
inline BaseSize<int> operator*(const BaseSize<int>& a, const BaseSize<int>& b) {
    return vn::basesize::combine<int>(a, b, [](int x, int y) { return x * y; });
}
// Element-wise quotient, rounded half away from zero.
inline BaseSize<int> operator/(const BaseSize<int>& a, const BaseSize<int>& b) {
    return vn::basesize::combine<int>(a, b, vn::basesize::roundedQuotient);
}
// Every value divided by the same integer, rounded half away from zero.
inline BaseSize<int> operator/(const BaseSize<int>& a, int n) {
    BaseSize<int> result(vn::basesize::roundedQuotient(a.getStandard(), n));
    for (ElementStyle s : a.getStyles()) result.set(s, vn::basesize::roundedQuotient(a.get(s), n));
    return result;
}

// The width and the height component of a styled size.
inline BaseSize<int> getX(const BaseSize<wxSize>& size) {
    BaseSize<int> result(size.getStandard().GetWidth());
    for (ElementStyle s : size.getStyles()) result.set(s, size.get(s).GetWidth());
    return result;
}
inline BaseSize<int> getY(const BaseSize<wxSize>& size) {
    BaseSize<int> result(size.getStandard().GetHeight());
    for (ElementStyle s : size.getStyles()) result.set(s, size.get(s).GetHeight());
    return result;
}

inline BaseSize<wxSize> toWxBaseSize(const BaseSize<int>& width, const BaseSize<int>& height) {
    return vn::basesize::combine<wxSize>(width, height, [](int w, int h) { return wxSize(w, h); });
}
inline BaseSize<wxPoint> toWxBasePoint(const BaseSize<int>& x, const BaseSize<int>& y) {
    return vn::basesize::combine<wxPoint>(x, y, [](int a, int b) { return wxPoint(a, b); });
}
inline BaseSize<wxRect> toWxBaseRect(const BaseSize<int>& x, const BaseSize<int>& y,
                                     const BaseSize<int>& width, const BaseSize<int>& height) {
    BaseSize<wxRect> result(
        wxRect(x.getStandard(), y.getStandard(), width.getStandard(), height.getStandard()));
    for (ElementStyle s : uniteStyles(x, y, width, height))
        result.set(s, wxRect(x.get(s), y.get(s), width.get(s), height.get(s)));
    return result;
}

// Concatenation of styled texts, first operand first, standard and per style.
inline BaseSize<wxString> operator+(const BaseSize<wxString>& a, const BaseSize<wxString>& b) {
    BaseSize<wxString> result(a.getStandard() + b.getStandard());
    std::set<ElementStyle> styles = a.getStyles();
    const auto more = b.getStyles();
    styles.insert(more.begin(), more.end());
    for (ElementStyle s : styles) result.set(s, a.get(s) + b.get(s));
    return result;
}
