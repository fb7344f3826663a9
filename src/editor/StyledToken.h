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

#include <cstdint>
#include <list>
#include <vector>

class StyledToken {
public:
    // Number of coding-underline rows of a token.
    static constexpr int UNDERLINE_ROWS = 10;

    StyledToken();
    explicit StyledToken(const wxString& text);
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
    void calcAndSetKerning(wxDC* dc, const StyledToken& next, wxFont* font, bool monoEnabled);
    // Width of the first `length` characters.
    int getWidthOnLength(wxDC* dc, int length, wxFont* font, bool monoEnabled);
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
    std::vector<wxColour> ulClrs;
    int width = 0;
    int height = 0;
    int kerning = 0;
    int visibleCharCount = -1;
};
