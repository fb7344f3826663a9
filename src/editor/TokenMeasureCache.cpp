#include "editor/TokenMeasureCache.h"

#include <string_view>

#include "editor/StyledToken.h"

namespace {

// What makes two fonts measure alike, without the pixel size (which the
// font's own comparison measures on a screen context).
// The plain numbers are compared first: the family and the face name cost a
// look into the font's description each.
bool sameFont(const wxFont& a, const wxFont& b) {
    if (a.GetRefData() == b.GetRefData()) return true;
    return a.IsOk() && b.IsOk() && a.GetFractionalPointSize() == b.GetFractionalPointSize() &&
           a.GetStyle() == b.GetStyle() && a.GetWeight() == b.GetWeight() && a.GetUnderlined() == b.GetUnderlined() &&
           a.GetStrikethrough() == b.GetStrikethrough() && a.GetFamily() == b.GetFamily() &&
           a.GetFaceName() == b.GetFaceName();
}

}  // namespace

TokenMeasureCache& TokenMeasureCache::get() {
    static TokenMeasureCache cache;
    return cache;
}

wxFont TokenMeasureCache::zoomed(const wxFont& base, double zoom) {
    struct Zoomed {
        wxFont base;
        double zoom;
        wxFont font;
    };
    static std::vector<Zoomed> known;
    for (const Zoomed& z : known)
        if (z.zoom == zoom && z.base.GetRefData() == base.GetRefData()) return z.font;
    wxFont font(base);
    font.SetPointSize(static_cast<int>(base.GetPointSize() * zoom));
    if (known.size() >= RECENT_FONTS) known.erase(known.begin());
    known.push_back({base, zoom, font});
    return font;
}

std::size_t TokenMeasureCache::TextHash::operator()(const wxString& text) const {
    return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
}

void TokenMeasureCache::select(wxDC* dc, const wxFont& font) {
    const double scale = dc->GetContentScaleFactor();
    if (current && scale == lastScale && font.GetRefData() == lastFont.GetRefData()) return;
    for (const Recent& known : recent) {
        if (known.scale != scale || known.font.GetRefData() != font.GetRefData()) continue;
        current = known.sizes;
        currentChars = known.chars;
        lastFont = font;
        lastScale = scale;
        return;
    }
    if (current && scale == lastScale && sameFont(font, lastFont)) return;
    const std::string key = font.GetNativeFontInfoDesc().utf8_string() + '|' + std::to_string(font.GetWeight()) + '|' +
                            std::to_string(font.GetStyle()) + '|' + std::to_string(font.GetUnderlined()) +
                            std::to_string(font.GetStrikethrough()) + '|' + std::to_string(scale);
    if (entries > MAX_ENTRIES) clear();
    current = &sizes[key];
    currentChars = &charSizes.try_emplace(key, -1, -1).first->second;
    lastFont = font;
    lastScale = scale;
    if (recent.size() >= RECENT_FONTS) recent.erase(recent.begin());
    recent.push_back({font, scale, current, currentChars});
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

wxSize TokenMeasureCache::extent(wxDC* dc, const wxFont& font, const wxString& text) {
    if (current) {
        const auto it = current->find(text);
        if (it != current->end()) return wxSize(it->second.first, it->second.second);
    }
    wxCoord w = 0, h = 0;
    StyledToken::useFont(dc, font);
    dc->GetTextExtent(text, &w, &h);
    if (current && current->emplace(text, std::make_pair(w, h)).second) ++entries;
    return wxSize(w, h);
}

int TokenMeasureCache::charHeight(wxDC* dc, const wxFont& font) {
    if (currentChars && currentChars->first >= 0) return currentChars->first;
    StyledToken::useFont(dc, font);
    const int height = dc->GetCharHeight();
    if (currentChars) currentChars->first = height;
    return height;
}

int TokenMeasureCache::charWidth(wxDC* dc, const wxFont& font) {
    if (currentChars && currentChars->second >= 0) return currentChars->second;
    StyledToken::useFont(dc, font);
    const int width = dc->GetCharWidth();
    if (currentChars) currentChars->second = width;
    return width;
}

void TokenMeasureCache::clear() {
    sizes.clear();
    charSizes.clear();
    recent.clear();
    currentChars = nullptr;
    current = nullptr;
    entries = 0;
}
