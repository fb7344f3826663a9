// Word and line navigation in a document's text. Characters are classified
// with the Unicode properties of ICU.
#include <unicode/uchar.h>

#include <algorithm>
#include <iostream>

#include "data/Document.h"
#include "data/FixedWidthLayout.h"

namespace {
const wchar_t TIMESTAMP_MARK = L'\uF475';

UChar32 u(wchar_t c) {
    return static_cast<UChar32>(c);
}

// The properties of the ASCII and Latin-1 characters, as ICU gives them,
// looked up instead of asked for: the words of most texts are made of them.
struct AsciiProperties {
    static constexpr int COUNT = 256;
    enum : unsigned char { ALNUM = 1, PUNCT = 2, SPACE = 4, GRAPH = 8, IGNORABLE = 16 };
    unsigned char of[COUNT] = {};
    // Bit n: the character belongs to a word of class n (WordClass below).
    unsigned char memberOf[COUNT] = {};
    AsciiProperties() {
        for (UChar32 c = 0; c < COUNT; ++c) {
            unsigned char bits = 0;
            if (u_isalnum(c)) bits |= ALNUM;
            if (u_ispunct(c)) bits |= PUNCT;
            if (u_isspace(c)) bits |= SPACE;
            if (u_isgraph(c)) bits |= GRAPH;
            if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) bits |= IGNORABLE;
            of[c] = bits;
            const bool ignorable = bits & IGNORABLE;
            const bool alnum = bits & ALNUM;
            unsigned char member = 0;
            if (ignorable || alnum) member |= 1;
            if (ignorable || (bits & PUNCT)) member |= 2;
            if (ignorable || (bits & SPACE)) member |= 4;
            if (ignorable || ((bits & GRAPH) && !alnum)) member |= 8;
            memberOf[c] = member;
        }
    }
};

// Made when the program loads, so that a lookup costs no check whether it
// is made yet (word ranges look up every character several times).
const AsciiProperties ASCII_PROPERTIES;

const AsciiProperties& ascii() {
    return ASCII_PROPERTIES;
}

// No timestamp mark is among the characters of the table.
static_assert(TIMESTAMP_MARK >= AsciiProperties::COUNT);

bool isAscii(wchar_t c) {
    return c >= 0 && c < AsciiProperties::COUNT;
}

bool isAlnum(wchar_t c) {
    if (isAscii(c)) return ascii().of[c] & AsciiProperties::ALNUM;
    return u_isalnum(u(c));
}

bool isIgnorable(wchar_t c) {
    if (isAscii(c)) return ascii().of[c] & AsciiProperties::IGNORABLE;
    return u_hasBinaryProperty(u(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isSpace(wchar_t c) {
    if (isAscii(c)) return ascii().of[c] & AsciiProperties::SPACE;
    return u_isspace(u(c));
}

bool isPunct(wchar_t c) {
    if (isAscii(c)) return ascii().of[c] & AsciiProperties::PUNCT;
    return u_ispunct(u(c));
}

bool isGraph(wchar_t c) {
    if (isAscii(c)) return ascii().of[c] & AsciiProperties::GRAPH;
    return u_isgraph(u(c));
}

// In the order of the bits of AsciiProperties::memberOf.
enum class WordClass { ALNUM, PUNCT, SPACE, OTHER };

WordClass classOf(wchar_t c) {
    if (isAlnum(c)) return WordClass::ALNUM;
    if (isPunct(c)) return WordClass::PUNCT;
    if (isSpace(c)) return WordClass::SPACE;
    return WordClass::OTHER;
}

bool isMember(wchar_t c, WordClass cls) {
    if (isAscii(c)) return ascii().memberOf[c] & (1u << static_cast<unsigned>(cls));
    if (isIgnorable(c)) return true;
    switch (cls) {
        case WordClass::ALNUM: return isAlnum(c) || c == TIMESTAMP_MARK;
        case WordClass::PUNCT: return isPunct(c);
        case WordClass::SPACE: return isSpace(c);
        case WordClass::OTHER: return isGraph(c) && !isAlnum(c);
    }
    return false;
}

// The two ends of the word at a position inside the content, each found by
// a walk one way only: the class is that of the first character there that
// is not ignorable.
WordClass classAt(const std::wstring& content, int n, int position) {
    int k = position;
    while (k < n - 1 && isIgnorable(content[static_cast<size_t>(k)])) ++k;
    return classOf(content[static_cast<size_t>(k)]);
}

int wordStartAt(const std::wstring& content, int n, int position) {
    const WordClass cls = classAt(content, n, position);
    int start = position;
    while (start > 0 && isMember(content[static_cast<size_t>(start - 1)], cls)) --start;
    return start;
}

int wordEndAt(const std::wstring& content, int n, int position) {
    const WordClass cls = classAt(content, n, position);
    int end = position + 1;
    while (end < n && content[static_cast<size_t>(end)] != L'\0' && isMember(content[static_cast<size_t>(end)], cls))
        ++end;
    return end;
}

// getWordBefore(position).getStart() for the position of a word start inside
// the content.
int startOfWordBeforeWordStart(const std::wstring& content, int n, int wordStart) {
    int s = wordStart;
    while (s > 0) {
        const int before = wordStartAt(content, n, s - 1);
        if (!isSpace(content[static_cast<size_t>(before)])) return before;
        s = wordStartAt(content, n, before);
    }
    return s;
}

// getWordAfter(position).getEnd() for a position inside the content.
int endOfWordAfter(const std::wstring& content, int n, int position) {
    int p = position;
    while (true) {
        const int e = wordEndAt(content, n, p);
        if (e >= n) return e;
        const int next = wordStartAt(content, n, e);
        if (!isSpace(content[static_cast<size_t>(next)])) return wordEndAt(content, n, e);
        p = next;
    }
}
}  // namespace

Range Document::getWordRange(int position) const {
    const int n = getContentLength();
    if (position < 0 || position >= n) return Range(0, 0);
    const int start = wordStartAt(content, n, position);
    return Range(start, wordEndAt(content, n, position) - start);
}

Range Document::getWordBefore(int position) const {
    const int s = getWordRange(position).getStart();
    if (s <= 0) return Range(s, 0);
    const Range w = getWordRange(s - 1);
    if (isSpace(content[static_cast<size_t>(w.getStart())])) return getWordBefore(w.getStart());
    return w;
}

int Document::getWordstartOnLeft(int position) const {
    const int s = getWordRange(position).getStart();
    if (s != position) return s;
    return getWordBefore(s).getStart();
}

int Document::getAlnumWordstartOnLeft(int position) const {
    int r = getWordstartOnLeft(position);
    while (r > 0 && r < getContentLength() && !isAlnum(content[static_cast<size_t>(r)])) {
        const int w = getWordRange(r).getStart();
        r = w < r ? w : getWordBefore(r).getStart();
    }
    return r;
}

Range Document::getWordAfter(int position) const {
    const int n = getContentLength();
    if (position > n)
        std::cout << "ERROR: Invalid parameter pos for getWordAfter: " << position << ". Content length: " << n
                  << std::endl;
    if (position == n) position = n - 1;
    const int e = getWordRange(position).getEnd();
    if (e < n) {
        const Range w = getWordRange(e);
        if (isSpace(content[static_cast<size_t>(w.getStart())])) return getWordAfter(w.getStart());
        return w;
    }
    return Range(e, 0);
}

int Document::getNextWordBegin(int position) const {
    return getWordAfter(position).getStart();
}

int Document::getNextWordEnd(int position) const {
    return getWordAfter(position).getEnd();
}

int Document::getNextAlnumWordEnd(int position) const {
    const int n = getContentLength();
    int r = getNextWordEnd(position);
    while (r < n && isAlnum(content[static_cast<size_t>(r)])) r = getNextWordEnd(r);
    return r;
}

int Document::getWordCountInRange(const Range& range) const {
    int a = range.getStart();
    int count = 0;
    do {
        const int c = getNextWordBegin(a);
        if (c == a) break;
        ++count;
        a = c;
    } while (a < range.getEnd());
    return count;
}

Range Document::getRangeByWords(const Range& range, int n) const {
    // As the walks word by word with getWordRange, getWordBefore and
    // getNextWordEnd, each character looked at about once per side.
    const int length = getContentLength();
    auto startOf = [&](int position) {
        return position < 0 || position >= length ? 0 : wordStartAt(content, length, position);
    };
    auto endOf = [&](int position) {
        return position < 0 || position >= length ? 0 : wordEndAt(content, length, position);
    };
    int s = startOf(range.getStart());
    int e = endOf(range.getEnd() - 1);
    if (n > 0 && s > 0) {
        int counted = 0;
        while (counted < n && s > 0) {
            const int w = wordStartAt(content, length, s);
            s = w < s ? w : startOfWordBeforeWordStart(content, length, s);
            if (s < length && isAlnum(content[static_cast<size_t>(s)])) ++counted;
        }
    }
    if (n > 0 && e < length) {
        for (int i = 0; i < n && e < length; ++i) {
            e = endOfWordAfter(content, length, e);
            while (e < length && isAlnum(content[static_cast<size_t>(e)])) e = endOfWordAfter(content, length, e);
        }
    }
    return Range(s, e - s);
}

bool Document::isInvisibleRange(const Range& range) const {
    const int n = getContentLength();
    for (int p = std::max(0, range.getStart()); p < range.getEnd() && p < n; ++p)
        if (!u_isUWhiteSpace(u(content[static_cast<size_t>(p)]))) return false;
    return true;
}

bool Document::isInvisiblePosition(int position) const {
    if (position < 0 || position >= getContentLength()) return true;
    const wchar_t c = content[static_cast<size_t>(position)];
    // The white space of the ASCII range (tab to carriage return, space)
    // without a look-up in the character tables: a load trims every coding.
    if (c < 0x80) return c == L' ' || (c >= L'\t' && c <= L'\r');
    return u_isUWhiteSpace(u(c));
}

int Document::getLineStartForPosOnFixedWidth(int& position, int width) {
    int d = 0;
    const int n = getContentLength();
    for (int p = std::min(position, n - 1); p >= 0; --p) {
        const wchar_t c = content[static_cast<size_t>(p)];
        if (c == L'\n' || c == L'\u2029') {
            d = p + 1;
            break;
        }
    }
    // Before the editor has installed its layout nothing wraps.
    FixedWidthLayout* layout = FixedWidthLayout::get();
    if (!layout) return d;
    const int end = getNextWordBegin(std::clamp(position, 0, n));
    const Range stretch(d, std::max(0, end - d));
    int inner = position - d;
    const int lineStart = layout->getInnerLineStartForInnerPos(this, stretch, inner, width);
    position = d + inner;
    return d + lineStart;
}
