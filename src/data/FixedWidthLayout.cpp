#include "data/FixedWidthLayout.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>

#include "data/Document.h"
#include "data/Text.h"

namespace {
const wchar_t TIMESTAMP_MARK = L'\uF475';
// The laid-out width of a timestamp whose text is unknown.
const int EMPTY_TIMESTAMP_WIDTH = 12;

std::unique_ptr<FixedWidthLayout>& installed() {
    static std::unique_ptr<FixedWidthLayout> layout;
    return layout;
}

bool isWordChar(wchar_t c) {
    const UChar32 u = static_cast<UChar32>(c);
    return u_isalnum(u) || u_hasBinaryProperty(u, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isSpace(wchar_t c) {
    return u_isspace(static_cast<UChar32>(c)) && c != L'\n' && c != L'\u2029';
}

struct Token {
    int start;   // raw position, from the range's start
    int length;  // raw characters
    int shown;   // laid-out characters
};
}  // namespace

FixedWidthLayout::~FixedWidthLayout() = default;

FixedWidthLayout& FixedWidthLayout::get() {
    std::unique_ptr<FixedWidthLayout>& layout = installed();
    if (!layout) layout = std::make_unique<CharacterGridLayout>();
    return *layout;
}

void FixedWidthLayout::install(std::unique_ptr<FixedWidthLayout> layout) {
    installed() = std::move(layout);
}

int CharacterGridLayout::getInnerLineStartForInnerPos(Document* document, const Range& range, int& innerPos,
                                                      int width) {
    if (!document || innerPos < 0) return 0;
    const std::wstring& content = document->getContent();
    const int n = static_cast<int>(content.size());
    const int from = std::clamp(range.getStart(), 0, n);
    const int to = std::clamp(range.getEnd(), from, n);
    Text* text = dynamic_cast<Text*>(document);

    int lineStart = 0;
    int column = 0;
    int extra = 0;  // laid-out characters beyond the raw ones before innerPos
    bool found = false;
    int result = 0;
    int i = from;
    while (i < to && !found) {
        const wchar_t c = content[static_cast<size_t>(i)];
        Token token{i - from, 1, 1};
        if (c == TIMESTAMP_MARK) {
            const int shown = text ? static_cast<int>(text->getTimeStampOn(i).getVnString().size()) : 0;
            token.shown = shown > 0 ? shown : EMPTY_TIMESTAMP_WIDTH;
        } else if (isWordChar(c)) {
            int j = i + 1;
            while (j < to && content[static_cast<size_t>(j)] != TIMESTAMP_MARK && isWordChar(content[static_cast<size_t>(j)]))
                ++j;
            token.length = j - i;
            token.shown = token.length;
        }
        const bool space = isSpace(c);
        const bool lineEnd = c == L'\n' || c == L'\u2029';
        if (!space && !lineEnd && width > 0 && column > 0 && column + token.shown > width) {
            lineStart = token.start;
            column = 0;
        }
        const bool holds = innerPos >= token.start && innerPos < token.start + token.length;
        if (holds) {
            found = true;
            result = lineStart;
            // A word longer than a line is cut at the line width.
            if (width > 0 && column == 0 && token.shown > width && c != TIMESTAMP_MARK)
                result = token.start + ((innerPos - token.start) / width) * width;
        } else {
            if (width > 0 && column == 0 && token.shown > width && c != TIMESTAMP_MARK) {
                const int rest = token.shown % width;
                lineStart = token.start + token.shown - (rest == 0 ? width : rest);
                column = rest == 0 ? width : rest;
            } else {
                column += token.shown;
            }
            extra += token.shown - token.length;
            if (lineEnd) {
                lineStart = token.start + token.length;
                column = 0;
            }
        }
        i += token.length;
    }
    if (!found) result = lineStart;
    innerPos += extra;
    return result;
}
