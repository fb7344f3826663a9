#pragma once
// One word, delimiter or timestamp token of an editor block: its characters,
// style bits, colours, ten coding-underline rows and its measurements at the
// block's zoomed font. Tokens are always held through boost::shared_ptr.
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

// The colours of a token's coding-underline rows, wxNullColour where a row
// has none. Most tokens never get one: the rows take room once one is set.
class UnderlineColours {
public:
    static constexpr std::size_t ROWS = 10;

    UnderlineColours() = default;
    UnderlineColours(const UnderlineColours& other);
    UnderlineColours& operator=(const UnderlineColours& other);
    UnderlineColours(UnderlineColours&&) noexcept = default;
    UnderlineColours& operator=(UnderlineColours&&) noexcept = default;

    const wxColour& operator[](std::size_t row) const { return rows ? (*rows)[row] : wxNullColour; }
    void set(std::size_t row, const wxColour& colour);
    bool operator==(const UnderlineColours& other) const;
    bool operator!=(const UnderlineColours& other) const { return !(*this == other); }
    const wxColour* begin() const;
    const wxColour* end() const { return begin() + ROWS; }

private:
    std::unique_ptr<std::array<wxColour, ROWS>> rows;
};

class TokenMeasureCache;

class StyledToken {
public:
    // Number of coding-underline rows of a token.
    static constexpr int UNDERLINE_ROWS = static_cast<int>(UnderlineColours::ROWS);

    StyledToken();
    explicit StyledToken(const wxString& text);
    StyledToken(const wchar_t* chars, std::size_t length);
    // Becomes the token that the constructor above makes of the characters
    // (the characters' storage is kept where it is large enough).
    void reuseFor(const wchar_t* chars, std::size_t length);
    // Copies carry the measurements over but count their visible characters
    // again.
    StyledToken(const StyledToken& other);
    virtual ~StyledToken();

    // Same text and same style bits; colours, underlines and measurements do
    // not count.
    virtual bool hasSameRenderAttr(const StyledToken& other) const;
    // Measures width and height with the font.
    virtual void calcAndSetWidth(wxDC* dc, wxFont* font, bool monoEnabled);
    virtual bool hasTimeStamp() const;
    // Same text, style, colours and underline colours; measurements ignored.
    virtual bool operator==(const StyledToken& other) const;
    virtual bool operator!=(const StyledToken& other) const;
    virtual StyledToken& operator=(const StyledToken& other);

    // Sets by how many pixels `width` exceeds the advance when `next`
    // follows directly.
    // With `measured` (selected for the font), the two extents it takes are
    // the ones measured before for the font, if any.
    void calcAndSetKerning(wxDC* dc, const StyledToken& next, wxFont* font, bool monoEnabled,
                           TokenMeasureCache* measured = nullptr);
    // Width of the first `length` characters; with the measure cache given
    // (selected for the font), the rest's extent is looked up there. The
    // font is set on the context where something is measured.
    int getWidthOnLength(wxDC* dc, int length, wxFont* font, bool monoEnabled,
                         TokenMeasureCache* measured = nullptr);
    // Characters that are not default-ignorable; counted once.
    int getVisibleCharCount();
    unsigned getRealCharCount() const { return static_cast<unsigned>(text.length()); }
    bool isTab() const;
    bool isWordEnd() const;
    bool endsOnTab() const;
    // Puts a colour on an underline row: 0 to 9 that row, negative the first
    // free row; gives the row used, -1 when none was free. Rows above 9 are
    // ignored and given back.
    int addUlClr(int row, const wxColour& colour);
    bool hasSameColourAttr(const StyledToken& other) const;
    // Keeps the first `length` characters and gives a new token (for the
    // caller to own) with the rest, the style and the colours.
    StyledToken* splitTokenOn(int length);
    void resetText(const wxString& newText);

    // Sets the font on the context unless it holds that very font already:
    // setting a font makes a new graphics font each time.
    static void useFont(wxDC* dc, const wxFont& font);
    // Makes the font show the style bits: bold 1, italic 2, underline 4,
    // strikethrough 8.
    static void setStyleToFont(wxFont* font, std::uint32_t style);
    using TokenIterator = std::list<boost::shared_ptr<StyledToken>>::iterator;
    // Width and height of the tokens [first, last) starting at x, a lone tab
    // at the end advancing to the next 60-pixel stop.
    static wxSize getDimensionOfTokens(TokenIterator first, TokenIterator last, int x);
    static int getCharCountOfTokens(const std::list<StyledToken*>& tokens);

    wxString text;
    std::uint32_t style = 0;
    wxColour bgClr;
    wxColour fgClr;
    UnderlineColours ulClrs;
    int width = 0;
    int height = 0;
    int kerning = 0;
    int visibleCharCount = -1;
};
