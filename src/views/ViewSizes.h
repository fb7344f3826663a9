#pragma once
// Styled sizes the views combine.
#include "style/BaseSize.h"

namespace viewsizes {

// a minus b, style by style.
inline BaseSize<int> minus(const BaseSize<int>& a, const BaseSize<int>& b) {
    BaseSize<int> result(a.getStandard() - b.getStandard());
    for (ElementStyle style : a.getStyles()) result.set(style, a.get(style) - b.get(style));
    for (ElementStyle style : b.getStyles()) result.set(style, a.get(style) - b.get(style));
    return result;
}

}  // namespace viewsizes
