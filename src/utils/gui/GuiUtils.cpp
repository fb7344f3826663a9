#include "utils/gui/GuiUtils.h"

#include <cmath>
#include <cstdlib>

#include "Constants.h"

int GuiUtils::getDistance(const wxPoint& a, const wxPoint& b) {
    const double dx = std::abs(static_cast<double>(a.x) - b.x);
    const double dy = std::abs(static_cast<double>(a.y) - b.y);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool GuiUtils::isChildOf(wxWindow* parent, wxWindow* child) {
    if (!parent || !child) return false;
    for (wxWindow* w = child; w; w = w->GetParent())
        if (w == parent) return true;
    return false;
}

wxString GuiUtils::cutStringToLength(wxDC& dc, const wxString& text, int maxWidth, wxSize& size, bool cutFront) {
    const int charHeight = dc.GetCharHeight();
    if (text.empty()) {
        size = wxSize(0, charHeight);
        return text;
    }
    wxArrayInt widths;
    dc.GetPartialTextExtents(text, widths);
    const int n = static_cast<int>(text.length());
    if (static_cast<int>(widths.size()) < n) {
        // Some fonts report no partial extents; measure the prefixes instead.
        widths.clear();
        for (int i = 1; i <= n; ++i) widths.push_back(dc.GetTextExtent(text.Left(i)).x);
    }
    const int total = widths[n - 1];
    if (n == 1 || total <= maxWidth) {
        size = wxSize(total, charHeight);
        return text;
    }
    const wxString ellipsis = ELLIPSIS;
    const int e = dc.GetTextExtent(ellipsis).x;
    wxString result;
    int width = 0;
    if (!cutFront) {
        int j = n - 2;
        while (j > 0 && widths[j] + e > maxWidth) --j;
        // j characters are kept; w[j] measures j + 1 of them, as the rule has it.
        result = text.Left(j) + ellipsis;
        width = widths[j] + e;
    } else {
        int k = 1;
        while (k < n - 1 && total - widths[k] + e > maxWidth) ++k;
        result = ellipsis + text.Mid(k);
        width = total - widths[k] + e;
    }
    size = wxSize(width, charHeight);
    return result;
}
