#pragma once
// The content of one editor block prepared for layout: the block's document
// range cut into styled tokens, with the block's base font, zoom and
// fixed-width flag. Copies share the token objects, so measuring a token
// measures it for every styled text that holds it.
#include <wx/dc.h>
#include <wx/font.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "data/StyleList.h"
#include "editor/StyledToken.h"
#include "style/ClrStyle.h"
#include "utils/Range.h"

class Document;
class Text;

class StyledText {
public:
    using TokenList = std::list<boost::shared_ptr<StyledToken>>;
    using iterator = TokenList::iterator;

    StyledText();
    // Cuts the range of the document into unmeasured, unstyled tokens; a
    // timestamp mark of a Text becomes a timestamp token.
    StyledText(Document* document, Range range, wxFont* font, bool monoEnabled, double zoom);
    StyledText(const StyledText& other);
    StyledText& operator=(const StyledText& other);
    // A moved-from text holds no tokens.
    StyledText(StyledText&& other) noexcept;
    StyledText& operator=(StyledText&& other) noexcept;

    // Style bits and colours for the tokens of [start, start + length),
    // offsets from the range's start; tokens are split at both ends.
    void addStyle(int start, int length, Style style, const clrStyle& colours);
    void addStyle(int start, int length, std::uint32_t style, const clrStyle& colours);
    // The same with the underline row given (0 to 9; any other row stores
    // no underline colour).
    void addStyleOnRow(int start, int length, std::uint32_t style, const clrStyle& colours, int row);
    // The lowest underline row free in every token overlapping the range; 10
    // when none is.
    int getFreeUlLine(int start, int length);

    // Measures the tokens of `text`, taking over what this styled text has
    // measured before, and then holds them.
    void setContent(wxDC* dc, StyledText& text);
    // The same for a text that is not needed afterwards: its tokens are
    // taken instead of copied.
    void setContent(wxDC* dc, StyledText&& text);
    // Measures this text's tokens, which stand `offset` characters into an
    // earlier styled text of the same document range, taking over what that
    // one has measured from there on; this text keeps its own tokens.
    void measureFrom(wxDC* dc, const StyledText& earlier, int offset);
    // Puts the tokens of `fresh` (measured, taking over what the replaced
    // ones had) in place of the tokens of [from, to); false, nothing changed,
    // when no token begins at either end or the texts are not comparable.
    bool replaceTokens(wxDC* dc, int from, int to, StyledText& fresh);
    // Takes widths and heights over from an earlier styled text.
    void reuseContentFrom(const StyledText& other);
    // Gives every timestamp token the text's current timestamp, measured.
    void refreshTimestamps(wxDC* dc, Text* text);
    bool operator==(const StyledText& other) const;

    bool hasMoreTokens() const { return cursor != tokens.end(); }
    // Puts the cursor on the token that begins `offset` characters after the
    // first one; false, the cursor unchanged, when no token begins there.
    bool seekToOffset(int offset);
    StyledToken* getNextToken();
    // The next line's tokens [first, last); size.width becomes the line's
    // width, size.height is raised to the heights met.
    std::pair<iterator, iterator> getLineAsIteratorPair(int maxWidth, wxSize& size);
    std::pair<iterator, iterator> getNextWordAsIteratorPair();
    std::list<StyledToken*> getNextWord();
    // The token holding the offset and its start; past the end the last
    // token; null without tokens.
    StyledToken* getTokenOnCaret(int position, int& tokenStart);
    int getCharCountForTokens(iterator first, iterator last, int& visibleCount);
    // Start (in visible characters) of the line holding `position` when lines
    // hold at most maxChars visible characters; `position` is turned into
    // visible characters as well.
    int getInnerLineStartForInnerPos(int& position, int maxChars);

    double getZoom() const { return zoom; }
    int getLength() const;
    bool empty() const { return tokens.empty(); }
    std::wstring getText() const;
    wxFont* getFont() const { return font; }
    bool isMonoEnabled() const { return monoEnabled; }
    void adaptZoomToDC(wxDC* dc, wxFont& zoomFont) const;
    // The measuring font: the base font at the zoomed point size.
    wxFont makeZoomedFont() const;
    // Whoever changes the tokens may bring timestamp tokens.
    TokenList& getTokens() {
        mayHoldTimestamps = true;
        cutFrom = nullptr;
        return tokens;
    }
    const TokenList& getTokens() const { return tokens; }
    // Lets the tokens go; font, zoom and the fixed-width flag stay. Tokens
    // held by no other styled text are kept aside for the next texts cut
    // from a document to take over.
    void clearTokens();
    // Whether the tokens were cut from the document's range [start, start +
    // length) and no content changed since (so that they hold its
    // characters); false where that is not known.
    bool isCutFromNow(const Document* document, int start, int length) const;
    void rewind() { cursor = tokens.begin(); }
    // Makes the documents' fixed-width line starts come from styled texts,
    // so that they agree with the editor's fixed-width layout.
    static void installFixedWidthLayout();

    // Document position of the first token.
    int getRangeStart() const { return rangeStart; }

private:
    void takeSettingsOf(const StyledText& other);
    void takeContent(wxDC* dc, StyledText& text, bool move);
    // Measures the tokens, taking over from the earlier tokens given (in
    // their order) what it can.
    void measureTokens(wxDC* dc, std::vector<const StyledToken*> old);
    // Whether the other text holds this one's very token objects, in order.
    bool holdsSameTokens(const StyledText& other) const;
    // Where a walk for a position at or after `position` may begin; `start`
    // receives the position of the token returned.
    iterator walkStart(int position, int& start);

    // Every block holds one: the small members come last, packed.
    wxFont* font = nullptr;
    TokenList tokens;
    iterator cursor;
    double zoom = 1.0;
    // The token where the last style began (styles mostly come in position
    // order, so the next one need not walk from the first token) and its
    // position (hintPos); -1: none.
    iterator hint;
    // The document and the count of content changes the tokens were cut at,
    // and the length cut (cutLength); null when the tokens were put together
    // otherwise.
    const Document* cutFrom = nullptr;
    std::uint64_t cutAt = 0;
    int rangeStart = 0;
    int hintPos = -1;
    int cutLength = 0;
    bool monoEnabled = false;
    // False only when no token is a timestamp: refreshing the timestamps
    // then has nothing to do.
    bool mayHoldTimestamps = true;
};
