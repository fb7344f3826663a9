#pragma once
// Widths and heights of token texts measured before, per measuring font and
// content scale: a word is measured once per font, not once for every
// place it stands in (a text extent costs about 10 microseconds; a long text
// holds hundreds of thousands of tokens but few distinct words).
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class StyledToken;

class TokenMeasureCache {
public:
    static TokenMeasureCache& get();
    // The font at the zoom's point size: one font object for one font and
    // zoom, so that what is kept for it is found without comparing fonts.
    static wxFont zoomed(const wxFont& base, double zoom);
    // The font with the style bits of a token applied (as
    // StyledToken::setStyleToFont does): one font object for one font and
    // style, so that a layout switching between styles finds what is kept
    // for each without describing the font again.
    static wxFont styled(const wxFont& base, std::uint32_t style);

    // Chooses the font (with its style applied) and the device scale that
    // the next lookups and stores are for.
    void select(wxDC* dc, const wxFont& font);
    // Gives the token the earlier measurements of its text; false when there
    // are none.
    bool take(StyledToken& token) const;
    void keep(const StyledToken& token);
    // The extent of the text with the selected font, measured once (the
    // font is set on the context only to measure); not for a lone tab, which
    // the kept tokens hold as -1.
    wxSize extent(wxDC* dc, const wxFont& font, const wxString& text);
    // The context's character height and width with the selected font, the
    // font given, measured once per font and scale (the font is set on the
    // context only to measure).
    int charHeight(wxDC* dc, const wxFont& font);
    int charWidth(wxDC* dc, const wxFont& font);
    // Forgets everything, so that the next layout measures every word again.
    void clear();

private:
    static constexpr std::size_t MAX_ENTRIES = 200000;
    static constexpr std::size_t RECENT_FONTS = 8;
    // Width and height by text, in one table of slots (open addressing)
    // with the texts' characters side by side in one store: a look-up, done
    // for every token of every layout, touches a slot and the characters,
    // not a chain of nodes and strings.
    class Sizes {
    public:
        const std::pair<int, int>* find(const wchar_t* text, std::size_t length) const;
        // False when the text was there already (its sizes stay).
        bool insert(const wchar_t* text, std::size_t length, std::pair<int, int> sizes);

    private:
        struct Slot {
            std::uint64_t hash = 0;
            std::uint32_t offset = 0;
            std::uint32_t length = EMPTY;
            std::pair<int, int> sizes;
        };
        static constexpr std::uint32_t EMPTY = 0xffffffffu;
        static std::uint64_t hashOf(const wchar_t* text, std::size_t length);
        std::size_t placeOf(std::uint64_t hash, const wchar_t* text, std::size_t length) const;
        void grow();
        std::vector<Slot> slots;
        std::wstring chars;
        std::size_t used = 0;
    };
    std::unordered_map<std::string, Sizes> sizes;
    Sizes* current = nullptr;
    // Character height and width per font and scale; -1: not measured yet.
    std::unordered_map<std::string, std::pair<int, int>> charSizes;
    std::pair<int, int>* currentChars = nullptr;
    wxFont lastFont;
    double lastScale = 0;
    // The fonts selected last, known by their shared data: a font object
    // used again is found without comparing its description.
    struct Recent {
        wxFont font;
        double scale;
        Sizes* sizes;
        std::pair<int, int>* chars;
    };
    std::vector<Recent> recent;
    std::size_t entries = 0;
};
