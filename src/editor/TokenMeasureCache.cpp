#include "editor/TokenMeasureCache.h"

#include <string_view>

#include "editor/StyledToken.h"

namespace {

// What makes two fonts measure alike, without the pixel size (which the
// font's own comparison measures on a screen context).
bool sameFont(const wxFont& a, const wxFont& b) {
    return a.IsSameAs(b) ||
           (a.IsOk() && b.IsOk() && a.GetFractionalPointSize() == b.GetFractionalPointSize() &&
            a.GetFamily() == b.GetFamily() && a.GetStyle() == b.GetStyle() && a.GetWeight() == b.GetWeight() &&
            a.GetUnderlined() == b.GetUnderlined() && a.GetStrikethrough() == b.GetStrikethrough() &&
            a.GetFaceName() == b.GetFaceName());
}

}  // namespace

TokenMeasureCache& TokenMeasureCache::get() {
    static TokenMeasureCache cache;
    return cache;
}

std::size_t TokenMeasureCache::TextHash::operator()(const wxString& text) const {
    return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
}

void TokenMeasureCache::select(wxDC* dc, const wxFont& font) {
    const double scale = dc->GetContentScaleFactor();
    if (current && scale == lastScale && sameFont(font, lastFont)) return;
    const std::string key = font.GetNativeFontInfoDesc().utf8_string() + '|' + std::to_string(font.GetWeight()) + '|' +
                            std::to_string(font.GetStyle()) + '|' + std::to_string(font.GetUnderlined()) +
                            std::to_string(font.GetStrikethrough()) + '|' + std::to_string(scale);
    if (entries > MAX_ENTRIES) clear();
    current = &sizes[key];
    lastFont = font;
    lastScale = scale;
}

bool TokenMeasureCache::take(StyledToken& token) const {
    if (!current) return false;
    const auto it = current->find(token.text);
    if (it == current->end()) return false;
    token.width = it->second.first;
    token.height = it->second.second;
    return true;
}

void TokenMeasureCache::keep(const StyledToken& token) {
    if (current && current->emplace(token.text, std::make_pair(token.width, token.height)).second) ++entries;
}

void TokenMeasureCache::clear() {
    sizes.clear();
    current = nullptr;
    entries = 0;
}
