/*
 * Cuts a stretch of a document into tokens, splits them where styles begin and end, measures them
 * and hands them out by token, word or line. Reading moves one shared cursor, which styling and
 * measuring set back to the first token. Measuring is the costly step, so sizes are taken over
 * from the tokens of an earlier text or from a cache wherever text and style agree. Copies share
 * their token objects, and released tokens wait in a common list for the next cut. A text has to
 * be given its content before it is measured, and measured before lines are asked for by width.
 */
#include "editor/StyledText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Constants.h"
#include "data/Document.h"
#include "data/FixedWidthLayout.h"
#include "data/Text.h"
#include "editor/TimestampToken.h"
#include "editor/TokenMeasureCache.h"
#include "utils/Tokenizer.h"

namespace {

// Visible characters of a timestamp whose render text is still empty.
constexpr int EMPTY_TIMESTAMP_CHARS = 12;

bool isEndOfWord(const StyledToken& token) { return token.isWordEnd(); }

// A word of spaces alone (the space after "said," is a word of its own) does
// not begin a line: where the line breaks there, it stays at the end of the
// line before, as the space after a word does. Only the one the line broke
// at, so that a run of spaces cannot push the line's end out of sight.
template <typename Iterator>
bool isSpacesOnly(Iterator first, Iterator last) {
    if (first == last) return false;
    for (auto it = first; it != last; ++it) {
        const StyledToken& t = **it;
        // A timestamp shows a label in place of its stored character, so it is never mere space.
        if (t.hasTimeStamp() || t.text.empty()) return false;
        for (const wxUniChar c : t.text)
            if (c != ' ') return false;
    }
    return true;
}

// The tokens of an earlier styled text by text and style, so that finding
// the measured twin of a token takes constant time however long the text is
// and however little of it is left. Mostly the twin is at or just after the
// place asked for; the table by text and style is built on the first token
// that is not.
class OldTokenIndex {
public:
    // No real place can reach this value, so it stands apart from place 0, which is a valid find.
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // The index borrows the tokens: they must stay alive and keep their characters as long as it
    // is in use, since the table's keys point into them.
    explicit OldTokenIndex(std::vector<const StyledToken*> tokens) : order(std::move(tokens)) {}
    std::size_t size() const { return order.size(); }
    const StyledToken* token(std::size_t place) const { return order[place]; }
    // The first place at or after `from` of a token with the same render
    // attributes, else the last such place before it; NONE without any.
    std::size_t find(const StyledToken& t, std::size_t from) const {
        if (order.empty()) return NONE;
        // The usual case when a text was changed in one spot: old and new tokens run in step, and
        // neither the hash nor the table is needed.
        if (from < order.size() && order[from]->hasSameRenderAttr(t)) return from;
        const Key key{view(t), t.style};
        // With from at or past the end the loop has nothing to look at, and the table decides
        // alone.
        const std::size_t probeEnd = std::min(order.size(), from + PROBE);
        for (std::size_t place = from; place < probeEnd; ++place)
            if (keyOf(*order[place]) == key) return place;
        if (!indexed) buildTable();
        const auto it = places.find(key);
        if (it == places.end()) return NONE;
        const std::vector<std::size_t>& at = it->second;
        // The places of one key are in ascending order because buildTable adds them that way,
        // which the binary search relies on. With places 3, 9 and 14, asking from 10 gives 14, and
        // asking from 15 gives 14 again as the last one before it.
        const auto after = std::lower_bound(at.begin(), at.end(), from);
        return after != at.end() ? *after : at.back();
    }

private:
    // Places looked at one by one before the table is asked.
    static constexpr std::size_t PROBE = 4;

    // Holds a view and no copy of the characters, so making a key to look something up allocates
    // nothing.
    struct Key {
        std::wstring_view text;
        std::uint32_t style;
        bool operator==(const Key& other) const { return style == other.style && text == other.text; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::wstring_view>()(key.text) * 31u + key.style;
        }
    };
    // The view points into the token's own characters (wide storage).
    static_assert(std::is_same_v<decltype(wxString().wc_str()), const wchar_t*>);
    static std::wstring_view view(const StyledToken& t) {
        return std::wstring_view(t.text.wc_str(), t.text.length());
    }
    static Key keyOf(const StyledToken& t) { return Key{view(t), t.style}; }

    void buildTable() const {
        indexed = true;
        places.reserve(order.size());
        for (std::size_t place = 0; place < order.size(); ++place) places[keyOf(*order[place])].push_back(place);
    }

    std::vector<const StyledToken*> order;
    // Mutable so that find can stay const and still build the table at its first need.
    mutable bool indexed = false;
    mutable std::unordered_map<Key, std::vector<std::size_t>, KeyHash> places;
};

// Tokens let go, for the next cut to take over: a long text's layout cuts
// and lets go millions of tokens, and a token taken over spares the
// allocations of its list node, its object and its characters.
StyledText::TokenList& spareTokens() {
    // One list serves all styled texts and has no lock, so cutting and clearing belong on one
    // thread.
    static StyledText::TokenList spare;
    return spare;
}
// Bounds the memory held back; tokens beyond this number are released as usual.
constexpr std::size_t MAX_SPARE_TOKENS = 20000;
// Longer texts are not kept aside with their storage.
constexpr std::size_t MAX_SPARE_TEXT = 32;

}  // namespace

StyledText::StyledText() : cursor(tokens.end()), mayHoldTimestamps(false) {}

// Empties the text and passes reusable tokens on to the spare list. The cursor, the hint and the
// record of the cut all refer to the old tokens and have to go with them.
void StyledText::clearTokens() {
    TokenList& spare = spareTokens();
    for (auto it = tokens.begin(); it != tokens.end() && spare.size() < MAX_SPARE_TOKENS;) {
        // Taken before the splice: afterwards the iterator belongs to the spare list, and stepping
        // on from it would leave this text's tokens.
        const auto next = std::next(it);
        // A token that a copy still holds must not be overwritten by a later cut, hence the count
        // of one. The exact type is compared because a timestamp token cannot serve as a plain
        // one.
        if (it->use_count() == 1 && typeid(**it) == typeid(StyledToken) && (*it)->text.length() <= MAX_SPARE_TEXT)
            spare.splice(spare.end(), tokens, it);
        it = next;
    }
    tokens.clear();
    cursor = tokens.end();
    hintPos = -1;
    mayHoldTimestamps = false;
    cutFrom = nullptr;
}

// Finds where a walk to the position may begin and puts that token's own position into start. A
// hint at 40 serves position 50, while position 30 lies before it and needs the walk from the
// first token.
StyledText::iterator StyledText::walkStart(int position, int& start) {
    if (hintPos >= 0 && hintPos <= position) {
        start = hintPos;
        return hint;
    }
    start = 0;
    return tokens.begin();
}

StyledText::StyledText(Document* document, Range range, wxFont* font, bool monoEnabled, double zoom)
    : font(font), zoom(zoom), rangeStart(range.getStart()), monoEnabled(monoEnabled) {
    Text* text = dynamic_cast<Text*>(document);
    // The range's characters, read in place (cut as the document's
    // subcontent would be).
    const std::wstring& content = document->getContent();
    const int start = range.getStart();
    // A start outside the document or a length of zero or less gives a text without tokens.
    const bool inside = start >= 0 && start < document->getContentLength() && range.getLength() > 0;
    const wchar_t* chars = inside ? content.data() + start : content.data();
    // The range is clipped at the end of the content: with 100 characters, a range of 20 from 90
    // on yields 10.
    const std::size_t length =
        inside ? std::min(static_cast<std::size_t>(range.getLength()), content.size() - static_cast<std::size_t>(start))
               : 0;
    mayHoldTimestamps = false;
    TokenList& spare = spareTokens();
    for (std::size_t at = 0; at < length;) {
        const std::size_t piece = Tokenizer::tokenLength(chars, length, at);
        // The marker stands for a timestamp only in a Text; in other documents it becomes an
        // ordinary token. The timestamp is looked up by document position, so the range's start is
        // added to the place in the cut.
        if (text && piece == 1 && chars[at] == TIMESTAMP_MARKER[0]) {
            const int position = range.getStart() + static_cast<int>(at);
            tokens.push_back(boost::shared_ptr<StyledToken>(new TimestampToken(text->getTimeStampOn(position))));
            mayHoldTimestamps = true;
        } else if (!spare.empty()) {
            // The token is refilled while still at the front of the spare list; the splice then
            // moves its list node over without allocating.
            spare.front()->reuseFor(chars + at, piece);
            tokens.splice(tokens.end(), spare, spare.begin());
        } else {
            tokens.push_back(boost::make_shared<StyledToken>(chars + at, piece));
        }
        at += piece;
    }
    cursor = tokens.begin();
    hintPos = -1;
    // Notes what was cut and at which state of the contents, so that isCutFromNow can tell later
    // whether the cut still holds. The length noted is the clipped one.
    cutFrom = document;
    cutAt = Document::getContentChanges();
    cutLength = static_cast<int>(length);
}

// Copies the pointers and not the tokens: a style, split or measurement applied through one text
// changes the tokens the other one holds.
StyledText::StyledText(const StyledText& other)
    : font(other.font),
      tokens(other.tokens),
      cursor(tokens.begin()),
      zoom(other.zoom),
      cutFrom(other.cutFrom),
      cutAt(other.cutAt),
      rangeStart(other.rangeStart),
      cutLength(other.cutLength),
      monoEnabled(other.monoEnabled),
      mayHoldTimestamps(other.mayHoldTimestamps) {}

// True only if document, start, length and change count all agree with the noted cut. The length
// is compared with the clipped one, so asking for 20 characters where the document ended after 10
// gives false.
bool StyledText::isCutFromNow(const Document* document, int start, int length) const {
    return cutFrom && cutFrom == document && cutAt == Document::getContentChanges() && rangeStart == start &&
           cutLength == length;
}

// Everything but the tokens, for an assignment: the cursor starts at the
// first token and the position hint is forgotten.
void StyledText::takeSettingsOf(const StyledText& other) {
    font = other.font;
    cursor = tokens.begin();
    zoom = other.zoom;
    monoEnabled = other.monoEnabled;
    rangeStart = other.rangeStart;
    hintPos = -1;
    mayHoldTimestamps = other.mayHoldTimestamps;
    cutFrom = other.cutFrom;
    cutAt = other.cutAt;
    cutLength = other.cutLength;
}

StyledText& StyledText::operator=(const StyledText& other) {
    if (this == &other) return *this;
    tokens = other.tokens;
    // Has to come after the tokens are assigned, because it sets the cursor to the first token of
    // the new list.
    takeSettingsOf(other);
    return *this;
}

StyledText::StyledText(StyledText&& other) noexcept
    : font(other.font),
      tokens(std::move(other.tokens)),
      cursor(tokens.begin()),
      zoom(other.zoom),
      cutFrom(other.cutFrom),
      cutAt(other.cutAt),
      rangeStart(other.rangeStart),
      cutLength(other.cutLength),
      monoEnabled(other.monoEnabled),
      mayHoldTimestamps(other.mayHoldTimestamps) {
    // A list that was moved from is valid but its content is unspecified. Clearing it and setting
    // the cursor anew leaves the source as a usable empty text.
    other.tokens.clear();
    other.cursor = other.tokens.begin();
    other.hintPos = -1;
}

StyledText& StyledText::operator=(StyledText&& other) noexcept {
    if (this == &other) return *this;
    tokens = std::move(other.tokens);
    takeSettingsOf(other);
    other.tokens.clear();
    other.cursor = other.tokens.begin();
    other.hintPos = -1;
    return *this;
}

void StyledText::addStyle(int start, int length, Style style, const clrStyle& colours) {
    addStyle(start, length, static_cast<std::uint32_t>(style), colours);
}

void StyledText::addStyle(int start, int length, std::uint32_t style, const clrStyle& colours) {
    // Without an underline colour the search for a free row is spared, and row -1 draws none.
    addStyleOnRow(start, length, style, colours, colours.underline.IsOk() ? getFreeUlLine(start, length) : -1);
}

// Splits the tokens at both borders so that the style falls on whole tokens. With "Hello" at 10,
// start 12 and length 2, the first split leaves "He" and "llo", the second cuts "llo" into "ll"
// and "o", and only "ll" is styled.
void StyledText::addStyleOnRow(int start, int length, std::uint32_t style, const clrStyle& colours, int row) {
    const int end = start + length;
    int pos = 0;
    auto it = walkStart(start, pos);
    bool hinted = false;
    for (; it != tokens.end() && pos < end; ++it) {
        int len = static_cast<int>((*it)->text.length());
        if (pos < start && start < pos + len) {
            StyledToken* rest = (*it)->splitTokenOn(start - pos);
            // The walk goes on with the inserted rest, which begins exactly at start; its length
            // is read again for the checks that follow.
            it = tokens.insert(std::next(it), boost::shared_ptr<StyledToken>(rest));
            pos = start;
            len = static_cast<int>((*it)->text.length());
        }
        if (!hinted && pos >= start) {
            // Splitting never moves a token, so the next walk may begin here.
            hint = it;
            hintPos = pos;
            hinted = true;
        }
        if (start <= pos && pos < end && end < pos + len) {
            StyledToken* rest = (*it)->splitTokenOn(end - pos);
            tokens.insert(std::next(it), boost::shared_ptr<StyledToken>(rest));
            len = static_cast<int>((*it)->text.length());
        }
        if (start <= pos && pos + len <= end) {
            StyledToken& t = **it;
            // Styles add up: bits set by earlier calls stay, while a valid text or background
            // colour replaces the one before.
            t.style |= style;
            if (colours.background.IsOk()) t.bgClr = colours.background;
            if (colours.text.IsOk()) t.fgClr = colours.text;
            // With a row outside 0 to 9 the underline is left out, but the style and the other
            // colours still apply.
            if (colours.underline.IsOk() && row >= 0 && row <= 9) t.ulClrs.set(static_cast<size_t>(row), colours.underline);
        }
        pos += len;
    }
    cursor = tokens.begin();
}

// Finds the lowest underline row that is free on every token the range touches, or UNDERLINE_ROWS
// when there is none.
int StyledText::getFreeUlLine(int start, int length) {
    const Range wanted(start, length);
    int row = 0;
    int pos = 0;
    auto it = walkStart(start, pos);
    auto restart = it;
    int restartPos = pos;
    while (it != tokens.end() && pos < wanted.getEnd()) {
        const int len = static_cast<int>((*it)->text.length());
        if (pos <= start && start <= pos + len) {
            restart = it;
            restartPos = pos;
        }
        if (Range(pos, len).intersects(wanted) && row < StyledToken::UNDERLINE_ROWS &&
            (*it)->ulClrs[static_cast<size_t>(row)].IsOk()) {
            // A higher row may be taken on tokens already passed, so the walk starts over. If the
            // first token uses row 1 and the second row 0, the second raises the row to 1, and the
            // first then raises it to 2, which is free on both. The row only ever grows, so the
            // restarts come to an end.
            int next = row + 1;
            while (next < StyledToken::UNDERLINE_ROWS && (*it)->ulClrs[static_cast<size_t>(next)].IsOk()) ++next;
            row = next;
            it = restart;
            pos = restartPos;
            continue;
        }
        pos += len;
        ++it;
    }
    return row;
}

// Dereferences the font, so callers make sure beforehand that there is one.
wxFont StyledText::makeZoomedFont() const {
    return TokenMeasureCache::zoomed(*font, zoom);
}

void StyledText::adaptZoomToDC(wxDC* dc, wxFont& zoomFont) const {
    // The size is cut to a whole number: 11 points at zoom 1.25 are 13.75 and become 13. The given
    // font itself is changed, so a second call would zoom it again.
    zoomFont.SetPointSize(static_cast<int>(zoomFont.GetPointSize() * zoom));
    dc->SetFont(zoomFont);
}

// Leaves the given text its tokens, which both texts then share; the overload for temporaries
// moves them out instead.
void StyledText::setContent(wxDC* dc, StyledText& text) { takeContent(dc, text, false); }

void StyledText::setContent(wxDC* dc, StyledText&& text) { takeContent(dc, text, true); }

void StyledText::takeContent(wxDC* dc, StyledText& text, bool move) {
    hintPos = -1;
    if (zoom != text.zoom || std::isnan(zoom) || std::isnan(text.zoom)) {
        // Sizes measured at another zoom are of no use to the new tokens. When the text is passed
        // to itself, clearing would destroy the very content to be taken over.
        if (&text != this) tokens.clear();
        zoom = text.zoom;
    }
    if (font != text.font || monoEnabled != text.monoEnabled) {
        if (&text != this) tokens.clear();
        font = text.font;
        monoEnabled = text.monoEnabled;
    }
    rangeStart = text.rangeStart;
    if (!font) {
        // Clearing above may have left the cursor on a removed token. Without a font nothing is
        // measured and the new tokens are not taken over.
        if (tokens.empty()) cursor = tokens.end();
        return;
    }
    // When the fresh text is this very text or a copy of it (the caret
    // queries walk copies), the old tokens are the new ones.
    const bool sameTokens = &text == this || holdsSameTokens(text);
    std::vector<const StyledToken*> old;
    // For the same tokens the list of old ones stays empty, so measureTokens only fills in those
    // whose width is still 0.
    if (!sameTokens) {
        old.reserve(tokens.size());
        for (const auto& t : tokens) old.push_back(t.get());
    }
    // Must happen before the tokens are replaced: the old pointers lead into this text's list, and
    // the assignment may free what they point to.
    text.measureTokens(dc, std::move(old));
    if (!sameTokens) {
        if (move)
            tokens = std::move(text.tokens);
        else
            tokens = text.tokens;
        mayHoldTimestamps = text.mayHoldTimestamps;
        cutFrom = text.cutFrom;
        cutAt = text.cutAt;
        cutLength = text.cutLength;
    }
    cursor = tokens.begin();
}

// Measures this text with the help of an earlier one whose tokens from the offset on are expected
// to match. Another font, zoom or width mode, or an offset inside a token, only means that nothing
// is taken over.
void StyledText::measureFrom(wxDC* dc, const StyledText& earlier, int offset) {
    hintPos = -1;
    cursor = tokens.begin();
    if (!font) return;
    std::vector<const StyledToken*> old;
    const bool comparable = earlier.font == font && earlier.monoEnabled == monoEnabled && earlier.zoom == zoom &&
                            !std::isnan(zoom);
    if (comparable) {
        // The earlier tokens from the one that begins at the offset, a few
        // more than this text holds.
        int pos = 0;
        auto it = earlier.tokens.begin();
        for (; it != earlier.tokens.end() && pos < offset; ++it) pos += static_cast<int>((*it)->text.length());
        if (pos == offset) {
            const std::size_t wanted = tokens.size() + 16;
            old.reserve(wanted);
            for (; it != earlier.tokens.end() && old.size() < wanted; ++it) old.push_back(it->get());
        }
    }
    measureTokens(dc, std::move(old));
    cursor = tokens.begin();
}

// Puts the fresh tokens in place of those between the two positions. Both positions must fall on
// token borders and the settings must agree; otherwise it returns false before anything has
// changed.
bool StyledText::replaceTokens(wxDC* dc, int from, int to, StyledText& fresh) {
    if (!font || fresh.font != font || fresh.monoEnabled != monoEnabled || fresh.zoom != zoom || std::isnan(zoom))
        return false;
    int pos = 0;
    auto first = tokens.begin();
    for (; first != tokens.end() && pos < from; ++first) pos += static_cast<int>((*first)->text.length());
    if (pos != from) return false;
    auto last = first;
    for (; last != tokens.end() && pos < to; ++last) pos += static_cast<int>((*last)->text.length());
    if (pos != to) return false;
    std::vector<const StyledToken*> old;
    for (auto it = first; it != last; ++it) old.push_back(it->get());
    // The replaced tokens lend their sizes to the fresh ones, so they may be erased only after
    // measuring.
    fresh.measureTokens(dc, std::move(old));
    tokens.erase(first, last);
    // Erasing leaves last valid, as list iterators survive the removal of other nodes, so it still
    // marks the place for the new tokens.
    tokens.splice(last, fresh.tokens);
    // The tokens no longer come from a single cut, so isCutFromNow has to answer false from here
    // on.
    cutFrom = nullptr;
    fresh.cursor = fresh.tokens.end();
    // The flag is only raised, never lowered: timestamps outside the replaced part may remain, and
    // a needless true costs refreshTimestamps just a walk.
    if (fresh.mayHoldTimestamps) mayHoldTimestamps = true;
    hintPos = -1;
    cursor = tokens.begin();
    return true;
}

// Takes sizes from old tokens first, then from the cache, and measures on the device context only
// what neither knows. The old pointers must stay valid for the whole call.
void StyledText::measureTokens(wxDC* dc, std::vector<const StyledToken*> old) {
    // Each measurement sets the font it needs: the widths of most words are
    // known, and setting a font costs a new graphics font.
    const wxFont zoomedFont = makeZoomedFont();
    wxFont measuring = zoomedFont;
    std::uint32_t previousStyle = 0;
    TokenMeasureCache& cache = TokenMeasureCache::get();
    bool fontChanged = true;
    // The cache selected for the measuring font; none for the fixed-width
    // font, which counts characters.
    const auto selected = [&]() -> TokenMeasureCache* {
        if (monoEnabled) return nullptr;
        if (fontChanged) {
            cache.select(dc, measuring);
            fontChanged = false;
        }
        return &cache;
    };
    const OldTokenIndex index(std::move(old));
    std::size_t oldCursor = 0;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        StyledToken& t = **it;
        auto nextIt = std::next(it);
        StyledToken* next = nextIt != tokens.end() ? nextIt->get() : nullptr;
        // Neighbours mostly share a style, so the font is derived anew only where it changes; the
        // cache learns of it when it is next needed.
        if (t.style != previousStyle) {
            measuring = TokenMeasureCache::styled(zoomedFont, t.style);
            previousStyle = t.style;
            fontChanged = true;
        }
        // The nearest old token with the same text and style at or after the
        // cursor, else the nearest before it.
        const std::size_t found = index.find(t, oldCursor);
        if (found != OldTokenIndex::NONE) {
            const StyledToken& o = *index.token(found);
            // Old and new text may share token objects, and then there is nothing to copy.
            if (&o != &t) {
                t.width = o.width;
                t.height = o.height;
            }
            const std::size_t oldNext = found + 1;
            if (!next)
                t.kerning = 0;
            else if (oldNext < index.size() && index.token(oldNext)->text == next->text)
                t.kerning = o.kerning;
            else
                t.calcAndSetKerning(dc, *next, &measuring, monoEnabled, selected());
            // Going on behind the match keeps both texts in step; after the last old token the
            // search begins at the front again.
            oldCursor = oldNext == index.size() ? 0 : oldNext;
        }
        // Width 0 marks a token not yet measured. This also catches one whose old twin had no
        // width to give.
        if (t.width == 0) {
            // Timestamps measure their label, the fixed-width font counts
            // characters: only other tokens go through the cache.
            const bool cached = !monoEnabled && !t.hasTimeStamp();
            // The cache has to be set to the current font before it is asked, or it would answer
            // for the font of an earlier token.
            if (cached) selected();
            if (!cached || !cache.take(t)) {
                t.calcAndSetWidth(dc, &measuring, monoEnabled);
                if (cached) cache.keep(t);
            }
            if (!next)
                t.kerning = 0;
            else
                t.calcAndSetKerning(dc, *next, &measuring, monoEnabled, selected());
        }
    }
}

// Compares the token objects themselves and not their text, so it recognises copies and not merely
// equal texts.
bool StyledText::holdsSameTokens(const StyledText& other) const {
    if (tokens.size() != other.tokens.size()) return false;
    auto b = other.tokens.begin();
    for (auto a = tokens.begin(); a != tokens.end(); ++a, ++b)
        if (a->get() != b->get()) return false;
    return true;
}

// Takes over width and height but no kerning, which depends on the token that follows. Tokens
// without a twin keep what they have.
void StyledText::reuseContentFrom(const StyledText& other) {
    if (zoom != other.zoom || font != other.font) return;
    std::vector<const StyledToken*> old;
    old.reserve(other.tokens.size());
    for (const auto& t : other.tokens) old.push_back(t.get());
    const OldTokenIndex index(std::move(old));
    for (auto& t : tokens) {
        const std::size_t found = index.find(*t, 0);
        if (found == OldTokenIndex::NONE) continue;
        t->width = index.token(found)->width;
        t->height = index.token(found)->height;
    }
}

void StyledText::refreshTimestamps(wxDC* dc, Text* text) {
    if (!text || !font || tokens.empty() || !mayHoldTimestamps) return;
    wxFont measuring = makeZoomedFont();
    dc->SetFont(measuring);
    // Positions are counted in stored characters from the range's start, because the document
    // finds its timestamps that way, however long their labels are.
    int position = rangeStart;
    for (auto& t : tokens) {
        if (t->hasTimeStamp()) {
            auto* ts = static_cast<TimestampToken*>(t.get());
            ts->setTimestamp(dc, text->getTimeStampOn(position), measuring);
        }
        position += static_cast<int>(t->text.length());
    }
}

// Equal texts cut at different places count as different, since the tokens are compared pair by
// pair and both lists must end together.
bool StyledText::operator==(const StyledText& other) const {
    auto a = tokens.begin();
    auto b = other.tokens.begin();
    for (; a != tokens.end() && b != other.tokens.end(); ++a, ++b)
        if (**a != **b) return false;
    return a == tokens.end() && b == other.tokens.end();
}

// Succeeds only where a token begins. With tokens of 5, 1 and 4 characters, the offsets 0, 5 and 6
// are found; 3 lies inside a token and 10 is the end, so both give false and leave the cursor
// where it was.
bool StyledText::seekToOffset(int offset) {
    int pos = 0;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        if (pos == offset) {
            cursor = it;
            return true;
        }
        if (pos > offset) return false;
        pos += static_cast<int>((*it)->text.length());
    }
    return false;
}

StyledToken* StyledText::getNextToken() {
    if (cursor == tokens.end()) return nullptr;
    StyledToken* t = cursor->get();
    ++cursor;
    return t;
}

// Moves the cursor past the next token that ends a word and returns the tokens passed, the second
// iterator being exclusive. The last word may stop at the end of the text; at the end the pair is
// empty.
std::pair<StyledText::iterator, StyledText::iterator> StyledText::getNextWordAsIteratorPair() {
    const iterator first = cursor;
    while (cursor != tokens.end()) {
        const bool end = isEndOfWord(**cursor);
        ++cursor;
        if (end) break;
    }
    return {first, cursor};
}

std::list<StyledToken*> StyledText::getNextWord() {
    auto [first, last] = getNextWordAsIteratorPair();
    std::list<StyledToken*> word;
    for (auto it = first; it != last; ++it) word.push_back(it->get());
    return word;
}

// Gathers words until the next one no longer fits. The height only grows from what size already
// holds, so the caller's value acts as the least height.
std::pair<StyledText::iterator, StyledText::iterator> StyledText::getLineAsIteratorPair(int maxWidth, wxSize& size) {
    const iterator lineStart = cursor;
    if (cursor == tokens.end()) {
        size.SetWidth(0);
        return {tokens.end(), tokens.end()};
    }
    int lineWidth = 0;
    iterator lineEnd = cursor;
    bool hungSpace = false;
    while (true) {
        auto [first, last] = getNextWordAsIteratorPair();
        const wxSize word = StyledToken::getDimensionOfTokens(first, last, lineWidth);
        size.SetHeight(std::max(size.GetHeight(), word.GetHeight()));
        // With 100 allowed and words of 60, 30 and 25, the third would reach 115, so the line ends
        // at 90. The first word is accepted however wide it is; otherwise the cursor would never
        // get past it.
        if (lineWidth + word.GetWidth() > maxWidth && lineEnd != lineStart) {
            if (hungSpace || !isSpacesOnly(first, last)) {
                // Hands the word that did not fit back to the next line.
                cursor = first;
                size.SetWidth(lineWidth);
                return {lineStart, lineEnd};
            }
            // The line is now wider than maxWidth, so the following word breaks it in any case.
            // The reported width includes the overhanging space.
            hungSpace = true;
        }
        lineWidth += word.GetWidth();
        lineEnd = cursor;
        if (cursor == tokens.end()) {
            size.SetWidth(lineWidth);
            return {lineStart, lineEnd};
        }
    }
}

// On the border between two tokens the right one is chosen. A negative position or one past the
// end gives the last token, and without tokens tokenStart stays untouched.
StyledToken* StyledText::getTokenOnCaret(int position, int& tokenStart) {
    if (tokens.empty()) return nullptr;
    int pos = 0;
    for (auto& t : tokens) {
        const int len = static_cast<int>(t->text.length());
        if (position >= 0 && pos <= position && position < pos + len) {
            tokenStart = pos;
            return t.get();
        }
        pos += len;
    }
    tokenStart = pos - static_cast<int>(tokens.back()->text.length());
    return tokens.back().get();
}

// Returns the stored characters and puts the displayed ones into visibleCount. They differ for
// timestamps, which store one character but show a whole label.
int StyledText::getCharCountForTokens(iterator first, iterator last, int& visibleCount) {
    int real = 0;
    visibleCount = 0;
    for (auto it = first; it != last; ++it) {
        StyledToken& t = **it;
        real += static_cast<int>(t.text.length());
        if (t.hasTimeStamp()) {
            const int shown = static_cast<int>(static_cast<TimestampToken&>(t).timestamp.getRenderString().length());
            visibleCount += shown > 0 ? shown : EMPTY_TIMESTAMP_CHARS;
        } else {
            visibleCount += t.getVisibleCharCount();
        }
    }
    return real;
}

// Breaks lines as getLineAsIteratorPair does, but in characters, and returns where the position's
// line starts, counted in visible characters. It reads from the cursor, which must be at the first
// token.
int StyledText::getInnerLineStartForInnerPos(int& position, int maxChars) {
    if (cursor == tokens.end()) return 0;
    int lineStart = 0;
    int lineLength = 0;
    bool hungSpace = false;
    while (true) {
        auto [first, last] = getNextWordAsIteratorPair();
        int visible = 0;
        const int real = getCharCountForTokens(first, last, visible);
        // Turns the position from stored into visible characters step by step: a timestamp showing
        // 12 characters for its one moves it by 11. The caller gets the converted value back.
        position += visible - real;
        int len = lineLength + visible;
        if (len > maxChars) {
            if (hungSpace || lineLength == 0 || !isSpacesOnly(first, last)) {
                // With 10 characters allowed, words of 6, 3 and 5 and position 10, the third word
                // would make 14, so a line starts at 9. It reaches to 14, past the position, and 9
                // is returned.
                lineStart += lineLength;
                len = visible;
                hungSpace = false;
            } else {
                hungSpace = true;
            }
        }
        if (lineStart + len > position) return lineStart;
        lineLength = len;
        // A position at or behind the end of the text belongs to the last line.
        if (cursor == tokens.end()) return lineStart;
    }
}

// Counts stored characters, so a timestamp adds the length of its marker and not of its label.
int StyledText::getLength() const {
    int n = 0;
    for (const auto& t : tokens) n += static_cast<int>(t->text.length());
    return n;
}

std::wstring StyledText::getText() const {
    std::wstring all;
    for (const auto& t : tokens) all += t->text.ToStdWstring();
    return all;
}

namespace {

class StyledTextLayout : public FixedWidthLayout {
public:
    int getInnerLineStartForInnerPos(Document* document, const Range& range, int& innerPos, int width) override {
        if (!document || width <= 0) return 0;
        // No font is needed, since this layout only counts characters and never measures. The
        // fresh text starts with its cursor at the first token, as the search requires.
        StyledText text(document, range, nullptr, true, 1.0);
        return text.getInnerLineStartForInnerPos(innerPos, width);
    }
};

}  // namespace

void StyledText::installFixedWidthLayout() {
    static bool installed = false;
    // Repeated calls do nothing, so a layout already in use is not replaced.
    if (installed) return;
    installed = true;
    FixedWidthLayout::install(std::make_unique<StyledTextLayout>());
}
