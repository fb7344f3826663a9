/*
 * Measures, compares and splits tokens, and keeps their underline colours. Measuring has an order:
 * calcAndSetWidth stores the width, calcAndSetKerning then needs that width and the following
 * token, and getDimensionOfTokens adds up width minus kerning without touching a device context.
 * Splitting a token or replacing its text through the methods here zeroes the measurements, so
 * both steps have to run again before the token is laid out.
 */
#include "editor/StyledToken.h"

#include "editor/TokenMeasureCache.h"
#include "utils/Converter.h"
#include "utils/Tokenizer.h"
#include "utils/UnicodeUtils.h"

namespace {

// Tab stops of a line are this many pixels apart.
constexpr int TAB_STOP = 60;

bool isTabText(const wxString& text) { return text.length() == 1 && text[0] == L'\t'; }

int textWidth(wxDC* dc, const wxString& text) {
    wxCoord w = 0, h = 0;
    dc->GetTextExtent(text, &w, &h);
    return w;
}

}  // namespace

UnderlineColours::UnderlineColours(const UnderlineColours& other)
    : rows(other.rows ? std::make_unique<std::array<wxColour, ROWS>>(*other.rows) : nullptr) {}

// An array already held is overwritten in place; a new one is made only when this side has none.
UnderlineColours& UnderlineColours::operator=(const UnderlineColours& other) {
    if (this == &other) return *this;
    if (!other.rows)
        rows.reset();
    else if (rows)
        *rows = *other.rows;
    else
        rows = std::make_unique<std::array<wxColour, ROWS>>(*other.rows);
    return *this;
}

// Clearing a row while no array exists returns early, so storage appears only with the first valid
// colour. The row is not checked here and must be below ROWS.
void UnderlineColours::set(std::size_t row, const wxColour& colour) {
    if (!rows) {
        if (!colour.IsOk()) return;
        rows = std::make_unique<std::array<wxColour, ROWS>>();
    }
    (*rows)[row] = colour;
}

// Compared row by row because an array whose rows were all cleared must equal a missing array.
bool UnderlineColours::operator==(const UnderlineColours& other) const {
    if (!rows && !other.rows) return true;
    for (std::size_t row = 0; row < ROWS; ++row)
        if ((*this)[row] != other[row]) return false;
    return true;
}

// Without an array this points at ten shared invalid colours, so begin() to end() spans ROWS
// entries either way.
const wxColour* UnderlineColours::begin() const {
    static const std::array<wxColour, ROWS> none{};
    return rows ? rows->data() : none.data();
}

StyledToken::StyledToken() = default;

StyledToken::StyledToken(const wxString& text) : text(text) {}

StyledToken::StyledToken(const wchar_t* chars, std::size_t length) : text(chars, length) {}

// Every field has to be reset here; one left out would carry over from the token's previous text.
void StyledToken::reuseFor(const wchar_t* chars, std::size_t length) {
    text.assign(chars, length);
    style = 0;
    bgClr = wxNullColour;
    fgClr = wxNullColour;
    ulClrs = UnderlineColours();
    width = 0;
    height = 0;
    kerning = 0;
    visibleCharCount = -1;
}

StyledToken::StyledToken(const StyledToken& other)
    : text(other.text),
      style(other.style),
      bgClr(other.bgClr),
      fgClr(other.fgClr),
      ulClrs(other.ulClrs),
      width(other.width),
      height(other.height),
      kerning(other.kerning),
      visibleCharCount(-1) {}

StyledToken::~StyledToken() = default;

StyledToken& StyledToken::operator=(const StyledToken& other) {
    if (this == &other) return *this;
    text = other.text;
    style = other.style;
    bgClr = other.bgClr;
    fgClr = other.fgClr;
    ulClrs = other.ulClrs;
    width = other.width;
    height = other.height;
    kerning = other.kerning;
    visibleCharCount = -1;
    return *this;
}

bool StyledToken::hasSameRenderAttr(const StyledToken& other) const {
    return text.length() == other.text.length() && text == other.text && style == other.style;
}

void StyledToken::useFont(wxDC* dc, const wxFont& font) {
    if (!dc->GetFont().IsSameAs(font)) dc->SetFont(font);
}

// A lone tab gets width -1 in proportional layout, since its advance depends on where it stands in
// the line; getDimensionOfTokens works that out.
void StyledToken::calcAndSetWidth(wxDC* dc, wxFont* font, bool monoEnabled) {
    useFont(dc, *font);
    if (monoEnabled) {
        height = dc->GetCharHeight();
        width = dc->GetCharWidth() * getVisibleCharCount();
        return;
    }
    wxCoord w = 0, h = 0;
    dc->GetTextExtent(text, &w, &h);
    height = h;
    width = isTabText(text) ? -1 : w;
}

bool StyledToken::hasTimeStamp() const { return false; }

bool StyledToken::operator==(const StyledToken& other) const {
    return text == other.text && style == other.style && bgClr == other.bgClr && fgClr == other.fgClr &&
           ulClrs == other.ulClrs;
}

bool StyledToken::operator!=(const StyledToken& other) const { return !(*this == other); }

// The pair is measured joined, and the second token's own width is taken off. With width 30,
// joined 48 and next 20, this token advances 28, so kerning is 2. No kerning applies after a
// delimiter, for a timestamp, before a lone tab or in fixed-width layout.
void StyledToken::calcAndSetKerning(wxDC* dc, const StyledToken& next, wxFont* font, bool monoEnabled,
                                    TokenMeasureCache* measured) {
    if (isWordEnd() || hasTimeStamp() || isTabText(next.text) || monoEnabled) {
        kerning = 0;
        return;
    }
    if (measured && !next.hasTimeStamp()) {
        const int joined = measured->extent(dc, *font, text + next.text).GetWidth();
        kerning = width - (joined - measured->extent(dc, *font, next.text).GetWidth());
        return;
    }
    useFont(dc, *font);
    const int joined = textWidth(dc, text + next.text);
    const int alone = textWidth(dc, next.text);
    kerning = width - (joined - alone);
}

// Subtracts the rest's width from the whole instead of measuring the start, so kerning across the
// cut counts towards the start: width 50 with a rest of 20 gives 30. The stored width must
// therefore be current. In proportional layout a length past the end leaves an empty rest and
// gives the full width.
int StyledToken::getWidthOnLength(wxDC* dc, int length, wxFont* font, bool monoEnabled, TokenMeasureCache* measured) {
    if (length < 0 || isTabText(text)) return 0;
    const size_t from = std::min(static_cast<size_t>(length), text.length());
    const wxString rest = monoEnabled ? wxString() : text.Mid(from);
    // The cache keeps no width for a lone tab.
    if (!monoEnabled && measured && !isTabText(rest)) return width - measured->extent(dc, *font, rest).GetWidth();
    useFont(dc, *font);
    if (monoEnabled) return length * dc->GetCharWidth();
    return width - textWidth(dc, rest);
}

// The count is kept until visibleCharCount is set back to -1, so code that assigns text directly
// must reset it too.
int StyledToken::getVisibleCharCount() {
    if (visibleCharCount == -1) {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        const std::string bytes(utf8.data(), utf8.length());
        visibleCharCount = UnicodeUtils::utf8_strlen(bytes.begin(), bytes.end());
    }
    return visibleCharCount;
}

bool StyledToken::isTab() const { return isTabText(text); }

bool StyledToken::isWordEnd() const {
    return !text.empty() && Tokenizer::isDelimiter(text[text.length() - 1]);
}

// True for "a\t" but not for "\t", which isTab covers.
bool StyledToken::endsOnTab() const { return text.length() >= 2 && text.Last() == '\t'; }

// A row is free when its colour is invalid: with rows 0 and 2 set, a negative row picks 1.
int StyledToken::addUlClr(int row, const wxColour& colour) {
    if (row >= UNDERLINE_ROWS) return row;
    if (row >= 0) {
        ulClrs.set(static_cast<std::size_t>(row), colour);
        return row;
    }
    for (int i = 0; i < UNDERLINE_ROWS; ++i) {
        if (!ulClrs[static_cast<std::size_t>(i)].IsOk()) {
            ulClrs.set(static_cast<std::size_t>(i), colour);
            return i;
        }
    }
    return -1;
}

bool StyledToken::hasSameColourAttr(const StyledToken& other) const {
    return bgClr == other.bgClr && fgClr == other.fgClr;
}

// Splitting "abcdef" at 3 leaves "abc" here and returns "def". The rest is a plain StyledToken
// even when this object is of a derived class.
StyledToken* StyledToken::splitTokenOn(int length) {
    auto* rest = new StyledToken(text.Mid(static_cast<size_t>(length)));
    rest->style = style;
    rest->bgClr = bgClr;
    rest->fgClr = fgClr;
    rest->ulClrs = ulClrs;
    text = text.Left(static_cast<size_t>(length));
    // These values described the whole text; the new token starts unmeasured as well.
    width = height = kerning = 0;
    visibleCharCount = -1;
    return rest;
}

void StyledToken::resetText(const wxString& newText) {
    text = newText;
    width = height = kerning = 0;
    visibleCharCount = -1;
}

// Bits that are not set switch their attribute off, so one font can serve token after token: 5
// gives bold and underlined, and removes italic and strikethrough. Attributes that already match
// are left alone.
void StyledToken::setStyleToFont(wxFont* font, std::uint32_t style) {
    const wxFontWeight weight = (style & 1) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL;
    if (font->GetWeight() != weight) font->SetWeight(weight);
    const wxFontStyle slant = (style & 2) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
    if (font->GetStyle() != slant) font->SetStyle(slant);
    const bool strike = (style & 8) != 0;
    if (font->GetStrikethrough() != strike) font->SetStrikethrough(strike);
    const bool underlined = (style & 4) != 0;
    if (font->GetUnderlined() != underlined) font->SetUnderlined(underlined);
}

// The returned width does not include x, which only places the tab stop.
wxSize StyledToken::getDimensionOfTokens(TokenIterator first, TokenIterator last, int x) {
    int sum = 0;
    int maxHeight = 0;
    for (auto it = first; it != last; ++it) {
        const StyledToken& t = **it;
        if (std::next(it) == last && isTabText(t.text)) {
            // With x 100 and sum 25 the tab starts at 125 and adds 55 to reach 180; starting
            // exactly on a stop, it adds a full 60. Its height is not counted, so a range of just
            // one tab has height 0.
            sum += TAB_STOP - ((x + sum) % TAB_STOP);
            break;
        }
        sum += t.width - t.kerning;
        maxHeight = std::max(maxHeight, t.height);
    }
    return wxSize(sum, maxHeight);
}

// Counts every stored character, including the ignorable ones that getVisibleCharCount leaves out.
int StyledToken::getCharCountOfTokens(const std::list<StyledToken*>& tokens) {
    int count = 0;
    for (const StyledToken* t : tokens) count += static_cast<int>(t->text.length());
    return count;
}
