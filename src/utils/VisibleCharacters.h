#pragma once
// The visible characters of a text: its grapheme clusters, as ICU finds them.
// A flag of two regional indicators, a family of emoji joined by zero-width
// joiners, an emoji with its variation selector or skin tone, and a letter
// with its combining accents each make one. Every place that shortens a text
// cuts it between visible characters through these helpers, never inside one.
#include <cstddef>
#include <string>
#include <vector>

class VisibleCharacters {
public:
    // The positions (in wide characters of `text`) at which a visible
    // character begins, ascending, followed by the text's length: {0} for the
    // empty text.
    static std::vector<std::size_t> starts(const std::wstring& text);
    // The longest beginning of `text` of at most `count` wide characters that
    // ends between two visible characters.
    static std::wstring leading(const std::wstring& text, std::size_t count);
    // The text itself when it has at most `maxLength` wide characters; else
    // its longest beginning that ends between visible characters and leaves
    // room for the ellipsis "…", followed by the ellipsis.
    static std::wstring cutAtEnd(const std::wstring& text, std::size_t maxLength);
};
