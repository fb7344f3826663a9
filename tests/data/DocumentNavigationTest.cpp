#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <boost/make_shared.hpp>

#include "data/Document.h"
#include "data/FixedWidthLayout.h"
#include "data/Memo.h"
#include "data/Text.h"

namespace {
const std::wstring HELLO = L"Hello, world";
}

TEST(DocumentNavigation, WordsAroundAPosition) {
    Document d(HELLO);
    struct Case {
        int position;
        Range word;
    };
    for (const Case& c : {Case{2, Range(0, 5)}, Case{0, Range(0, 5)}, Case{4, Range(0, 5)}, Case{5, Range(5, 1)},
                          Case{6, Range(6, 1)}, Case{7, Range(7, 5)}, Case{11, Range(7, 5)}, Case{12, Range(0, 0)},
                          Case{-1, Range(0, 0)}})
        EXPECT_EQ(d.getWordRange(c.position), c.word) << c.position;

    EXPECT_EQ(d.getWordAfter(0), Range(5, 1));
    EXPECT_EQ(d.getWordAfter(5), Range(7, 5));
    EXPECT_EQ(d.getWordAfter(7), Range(12, 0));   // nothing after: empty at the end
    EXPECT_EQ(d.getWordAfter(12), Range(12, 0));  // the end counts as the last character
    EXPECT_EQ(d.getNextWordBegin(0), 5);
    EXPECT_EQ(d.getNextWordEnd(5), 12);

    EXPECT_EQ(d.getWordBefore(7), Range(5, 1));
    EXPECT_EQ(d.getWordBefore(5), Range(0, 5));
    EXPECT_EQ(d.getWordBefore(2), Range(0, 0));
    EXPECT_EQ(d.getWordstartOnLeft(7), 5);
    EXPECT_EQ(d.getWordstartOnLeft(9), 7);
    EXPECT_EQ(d.getAlnumWordstartOnLeft(7), 0);  // passes the comma
    EXPECT_EQ(d.getAlnumWordstartOnLeft(9), 7);
}

TEST(DocumentNavigation, TimestampMarksAndSpecialCases) {
    Document marked(L"a\uF475b c \uF475 d");
    EXPECT_EQ(marked.getWordRange(0), Range(0, 3));
    EXPECT_EQ(marked.getWordRange(2), Range(0, 3));
    EXPECT_EQ(marked.getWordRange(1), Range(1, 1));  // the mark alone
    EXPECT_EQ(marked.getWordRange(6), Range(6, 1));  // between spaces: a word of its own

    Document single(L"x");
    EXPECT_EQ(single.getWordRange(0), Range(0, 1));
    Document withNul(std::wstring(L"a\0b", 3));
    EXPECT_EQ(withNul.getWordRange(0), Range(0, 1));

    // An ignorable character (soft hyphen) belongs to every class.
    Document hyphen(L"ab\u00ADcd ef");
    EXPECT_EQ(hyphen.getWordRange(1), Range(0, 5));
    EXPECT_EQ(hyphen.getWordRange(2), Range(0, 5));

    // Symbols, which are no punctuation, make words of a kind of their own.
    Document symbols(L"x+=$5 a.;b");
    EXPECT_EQ(symbols.getWordRange(2), Range(1, 3));
    EXPECT_EQ(symbols.getWordRange(4), Range(4, 1));
    EXPECT_EQ(symbols.getWordRange(5), Range(5, 1));
    EXPECT_EQ(symbols.getWordRange(7), Range(7, 2));

    Document empty;
    EXPECT_EQ(empty.getWordAfter(0), Range(0, 0));
    EXPECT_EQ(empty.getWordRange(0), Range(0, 0));
}

TEST(DocumentNavigation, WordCountsAndWidening) {
    Document d(L"hello world");
    EXPECT_EQ(d.getWordCountInRange(Range(0, 11)), 2);
    EXPECT_EQ(d.getWordCountInRange(Range(0, 5)), 1);
    EXPECT_EQ(Document(L"one, two three").getWordCountInRange(Range(0, 14)), 4);  // the comma is a word

    Document words(L"one two three four five six");
    // "three" is 8..13; one word more on each side.
    EXPECT_EQ(words.getRangeByWords(Range(9, 2), 1), Range(4, 14));
    EXPECT_EQ(words.getRangeByWords(Range(9, 2), 0), Range(8, 5));
    EXPECT_EQ(words.getRangeByWords(Range(9, 2), 10), Range(0, 27));
    EXPECT_EQ(words.getNextAlnumWordEnd(0), 7);
    // Moves on while the character at the end is alphanumeric.
    Document hyphenated(L"re-enter, now");
    EXPECT_EQ(hyphenated.getNextAlnumWordEnd(0), 9);
}

// The widening as a walk word by word through the document's own word
// queries: the direct walk must give the same ranges.
Range widenedWordByWord(const Document& d, const Range& range, int n) {
    const std::wstring& content = d.getContent();
    const int length = d.getContentLength();
    auto alnum = [&](int p) { return u_isalnum(static_cast<UChar32>(content[static_cast<size_t>(p)])) != 0; };
    int s = d.getWordRange(range.getStart()).getStart();
    int e = d.getWordRange(range.getEnd() - 1).getEnd();
    if (n > 0 && s > 0) {
        int counted = 0;
        while (counted < n && s > 0) {
            const int w = d.getWordRange(s).getStart();
            s = w < s ? w : d.getWordBefore(s).getStart();
            if (s < length && alnum(s)) ++counted;
        }
    }
    if (n > 0 && e < length) {
        for (int i = 0; i < n && e < length; ++i) {
            e = d.getNextWordEnd(e);
            while (e < length && alnum(e)) e = d.getNextWordEnd(e);
        }
    }
    return Range(s, e - s);
}

TEST(DocumentNavigation, WideningByWordsAgreesWithTheWalkWordByWord) {
    // Every range of each text, widened by each count.
    const std::wstring texts[] = {
        L"one two three four five six",
        L"  Hello, world!  said \u00E4ndern; \u00DFtra\u00DFe...  ok\u2029next para\nline",
        L"a\uF475b c \uF475 d\t\te",
        L"ab\u00ADcd \u00AD ef \u00ADgh\u00AD",
        L"x+=$5 a.;b \u00A0 nb\u00A0sp \u00BFqu\u00E9? \u00BD",
        std::wstring(L"a\0b c", 6),
        L"\u4E2D\u6587 \u0436\u0443\u043A  -- re-enter",
        L" ",
        L"x",
    };
    for (const std::wstring& text : texts) {
        Document d(text);
        const int length = d.getContentLength();
        for (int start = -1; start <= length; ++start)
            for (int len = 0; start + len <= length + 1; ++len)
                for (int n : {0, 1, 2, 3, 10})
                    ASSERT_EQ(d.getRangeByWords(Range(start, len), n), widenedWordByWord(d, Range(start, len), n))
                        << "text " << (&text - texts) << " range " << start << "+" << len
                        << " words " << n;
    }
}

TEST(DocumentNavigation, Invisibility) {
    Document d(L"a \u2029\t b");
    EXPECT_TRUE(d.isInvisibleRange(Range(1, 0)));
    EXPECT_TRUE(d.isInvisibleRange(Range(1, 4)));
    EXPECT_FALSE(d.isInvisibleRange(Range(0, 2)));
    EXPECT_TRUE(d.isInvisibleRange(Range(10, 3)));
    EXPECT_TRUE(d.isInvisiblePosition(-1));
    EXPECT_TRUE(d.isInvisiblePosition(6));
    EXPECT_TRUE(d.isInvisiblePosition(2));
    EXPECT_FALSE(d.isInvisiblePosition(5));

    // Every character of the ASCII range, and a few beyond it, is invisible
    // just when it is white space to the character tables.
    std::wstring all;
    for (wchar_t c = 0; c < 0x80; ++c) all += c;
    all += L"\u0085\u00a0\u1680\u2028\u3000\u00e4\u20ac";
    const Document every(all);
    for (int p = 0; p < static_cast<int>(all.size()); ++p)
        EXPECT_EQ(every.isInvisiblePosition(p), u_isUWhiteSpace(static_cast<UChar32>(all[static_cast<size_t>(p)])) != 0)
            << std::hex << static_cast<int>(all[static_cast<size_t>(p)]);
}

TEST(DocumentNavigation, NothingWrapsBeforeALayoutIsInstalled) {
    // The line start is that of the line or paragraph; the position stays.
    FixedWidthLayout::install(nullptr);
    Document d(L"aaaa bbbb cccc dddd\naa bb\u2029cc");
    for (auto [position, lineStart] : {std::pair{12, 0}, {18, 0}, {22, 20}, {26, 26}, {27, 26}}) {
        int p = position;
        EXPECT_EQ(d.getLineStartForPosOnFixedWidth(p, 5), lineStart) << position;
        EXPECT_EQ(p, position);
    }
}

TEST(DocumentNavigation, TheEditorCanInstallItsOwnLayout) {
    class Fixed : public FixedWidthLayout {
    public:
        int getInnerLineStartForInnerPos(Document*, const Range& range, int& innerPos, int) override {
            lastRange = range;
            innerPos += 100;
            return 1;
        }
        Range lastRange = Range::NULL_RANGE;
    };
    auto layout = std::make_unique<Fixed>();
    Fixed* installed = layout.get();
    FixedWidthLayout::install(std::move(layout));
    Document d(L"ab\ncd ef gh");
    int position = 4;
    EXPECT_EQ(d.getLineStartForPosOnFixedWidth(position, 10), 4);
    EXPECT_EQ(position, 104);
    EXPECT_EQ(installed->lastRange, Range(3, 3));  // from the line start to the next word
    FixedWidthLayout::install(nullptr);
}
