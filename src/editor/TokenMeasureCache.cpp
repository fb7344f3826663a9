/*
 * Measures each text once with the device context and hands the result out again. select points
 * `current` and `currentChars` at the tables of one font and scale, and the lookups and stores
 * that follow work on those tables. They do not check that a font passed to them is the selected
 * one, so select must run first whenever font or scale changes. zoomed and styled return fonts
 * that share data from call to call, which lets select recognise them by a pointer comparison.
 */
#include "editor/TokenMeasureCache.h"

#include <cwchar>
#include <string_view>

#include "editor/StyledToken.h"

namespace {

// What makes two fonts measure alike, without the pixel size (which the
// font's own comparison measures on a screen context).
// The plain numbers are compared first: the family and the face name cost a
// look into the font's description each.
bool sameFont(const wxFont& a, const wxFont& b) {
    // Shared data means equal fonts without reading a single property; it also matches two invalid
    // fonts, which both have none.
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

// A base of 11 points at zoom 1.5 gives 16, since 16.5 is cut, not rounded. Each entry holds a
// copy of its base font, which keeps the shared data alive, so its address cannot turn up again
// for a different font.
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
    // The copy shares its data with the base until it is changed; setting the size gives it data
    // of its own and leaves the base as it was.
    font.SetPointSize(static_cast<int>(base.GetPointSize() * zoom));
    // The entry added first goes, however recently it was used.
    if (known.size() >= RECENT_FONTS) known.erase(known.begin());
    known.push_back({base, zoom, font});
    return font;
}

wxFont TokenMeasureCache::styled(const wxFont& base, std::uint32_t style) {
    struct Styled {
        wxFont base;
        std::uint32_t style;
        wxFont font;
    };
    static std::vector<Styled> known;
    for (const Styled& s : known)
        if (s.style == style && s.base.GetRefData() == base.GetRefData()) return s.font;
    wxFont font(base);
    StyledToken::setStyleToFont(&font, style);
    // Room for 32 entries, more than for zoomed fonts, since one font occurs here with several
    // styles.
    if (known.size() >= 4 * RECENT_FONTS) known.erase(known.begin());
    known.push_back({base, style, font});
    return font;
}

std::uint64_t TokenMeasureCache::Sizes::hashOf(const wchar_t* text, std::size_t length) {
    // FNV-1a over the characters, mixed at the end for the low bits.
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < length; ++i) h = (h ^ static_cast<std::uint32_t>(text[i])) * 1099511628211ull;
    return h ^ (h >> 29);
}

// Linear probing: returns the slot that holds the text or, if there is none, the free slot where
// it belongs. This needs a slot count that is a power of two, for the mask, and at least one free
// slot, or the loop would not end; insert sees to both through grow. The characters are compared
// only when hash and length agree.
std::size_t TokenMeasureCache::Sizes::placeOf(std::uint64_t hash, const wchar_t* text, std::size_t length) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const Slot& slot = slots[place];
        if (slot.length == EMPTY) return place;
        if (slot.hash == hash && slot.length == length &&
            std::wmemcmp(chars.data() + slot.offset, text, length) == 0)
            return place;
    }
}

const std::pair<int, int>* TokenMeasureCache::Sizes::find(const wchar_t* text, std::size_t length) const {
    // Before the first insert there are no slots at all, and the mask in placeOf would be computed
    // from a size of zero.
    if (used == 0) return nullptr;
    const Slot& slot = slots[placeOf(hashOf(text, length), text, length)];
    return slot.length == EMPTY ? nullptr : &slot.sizes;
}

bool TokenMeasureCache::Sizes::insert(const wchar_t* text, std::size_t length, std::pair<int, int> sizes) {
    // Offsets and lengths are kept in 32 bits and EMPTY marks a free slot, so neither may reach
    // that value; such a text is simply not stored.
    if (length >= EMPTY || chars.size() + length >= EMPTY) return false;
    // Keeps the table at most half full: with 1024 slots the 513th text makes it grow. It must
    // happen before the slot is looked up, because growing moves the slots and would leave the
    // reference dangling.
    if ((used + 1) * 2 > slots.size()) grow();
    const std::uint64_t hash = hashOf(text, length);
    Slot& slot = slots[placeOf(hash, text, length)];
    if (slot.length != EMPTY) return false;
    slot.hash = hash;
    slot.offset = static_cast<std::uint32_t>(chars.size());
    slot.length = static_cast<std::uint32_t>(length);
    slot.sizes = sizes;
    chars.append(text, length);
    ++used;
    return true;
}

void TokenMeasureCache::Sizes::grow() {
    // Starting at 1024 and doubling keeps the size a power of two.
    std::vector<Slot> old(slots.empty() ? 1024 : slots.size() * 2);
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    // The stored texts are all different, so the first free slot will do and no characters are
    // compared. The character store is untouched, which keeps the offsets valid.
    for (const Slot& slot : old) {
        if (slot.length == EMPTY) continue;
        std::size_t place = slot.hash & mask;
        while (slots[place].length != EMPTY) place = (place + 1) & mask;
        slots[place] = slot;
    }
}

// Tries the cheap ways first: the selected font's data, then the recent fonts' data, then the
// properties, and last the full description as a key.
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
    // Must come before pointers into the maps are taken below, since clearing would leave them
    // dangling.
    if (entries > MAX_ENTRIES) clear();
    // Elements of an unordered_map stay where they are when it grows, so this pointer and those in
    // `recent` hold until clear.
    current = &sizes[key];
    currentChars = &charSizes.try_emplace(key, -1, -1).first->second;
    lastFont = font;
    lastScale = scale;
    if (recent.size() >= RECENT_FONTS) recent.erase(recent.begin());
    recent.push_back({font, scale, current, currentChars});
}

// On a miss the token's width and height are left alone and the caller has to measure.
bool TokenMeasureCache::take(StyledToken& token) const {
    if (!current) return false;
    const std::pair<int, int>* known = current->find(token.text.wc_str(), token.text.length());
    if (!known) return false;
    token.width = known->first;
    token.height = known->second;
    return true;
}

// The token must be measured already. A text that is stored keeps its first sizes and is not
// counted again.
void TokenMeasureCache::keep(const StyledToken& token) {
    if (current && current->insert(token.text.wc_str(), token.text.length(), std::make_pair(token.width, token.height)))
        ++entries;
}

// The result is stored under the selected font, so `font` must be the one given to select. With
// nothing selected it measures on every call.
wxSize TokenMeasureCache::extent(wxDC* dc, const wxFont& font, const wxString& text) {
    if (current) {
        if (const std::pair<int, int>* known = current->find(text.wc_str(), text.length()))
            return wxSize(known->first, known->second);
    }
    wxCoord w = 0, h = 0;
    StyledToken::useFont(dc, font);
    dc->GetTextExtent(text, &w, &h);
    if (current && current->insert(text.wc_str(), text.length(), std::make_pair(w, h))) ++entries;
    return wxSize(w, h);
}

int TokenMeasureCache::charHeight(wxDC* dc, const wxFont& font) {
    // The pair starts as -1 and -1, so zero already counts as measured; height and width are
    // filled independently.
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

// The two pointers must go together with the maps they point into. lastFont stays, but select
// tests `current` before relying on it, so the next select sets up new tables.
void TokenMeasureCache::clear() {
    sizes.clear();
    charSizes.clear();
    recent.clear();
    currentChars = nullptr;
    current = nullptr;
    entries = 0;
}
