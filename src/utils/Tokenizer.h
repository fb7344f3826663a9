#pragma once
// Cuts a text into the word and delimiter tokens that the editor lays out and
// the drawing framework wraps. Joined in order, the tokens give the text back;
// no token is empty.
//
// A token is a word with the delimiter after it and the delimiters that
// follow it up to the next space, tab or word ("a.. b" gives "a.." and the
// rest); a space, a tab or a timestamp mark that does not end a word stands
// alone, and a timestamp mark always does.
#include <wx/string.h>

#include <cstddef>

class Tokenizer {
public:
    // Space, tab and the timestamp mark: delimiters that can form tokens of
    // their own.
    static const wxString DELIMITER_AS_TOKENS;
    // Every character that ends a word: . , ; : / - \ CR LF followed by
    // DELIMITER_AS_TOKENS.
    static const wxString ALL_DELIMITERS;

    static constexpr wchar_t TIMESTAMP_MARK = 0xF475;
    // Whether the character is one of ALL_DELIMITERS.
    static bool isDelimiter(wchar_t c) {
        switch (c) {
            case L'.': case L',': case L';': case L':': case L'/': case L'-': case L'\\': case L'\r': case L'\n':
            case L' ': case L'\t': case TIMESTAMP_MARK:
                return true;
            default:
                return false;
        }
    }
    // Whether the character is one of DELIMITER_AS_TOKENS.
    static bool isTokenDelimiter(wchar_t c) { return c == L' ' || c == L'\t' || c == TIMESTAMP_MARK; }
    // The length of the token that begins at `from` of the `length`
    // characters; 0 at or past the end.
    static std::size_t tokenLength(const wchar_t* text, std::size_t length, std::size_t from);

    explicit Tokenizer(const wxString& text);

    bool hasMoreTokens() const { return position < text.length(); }
    // The next token; the empty text once none is left.
    wxString getNextToken();

private:
    wxString text;
    std::size_t position = 0;
};
