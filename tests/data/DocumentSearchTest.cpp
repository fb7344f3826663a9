#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <list>
#include <string>
#include <vector>

#include "data/Document.h"

namespace {

std::vector<std::pair<int, int>> hits(const Document& doc, const std::wstring& term, SearchMode mode = SearchMode::NONE,
                                      Range range = Range::NULL_RANGE) {
    std::list<Range> found =
        range == Range::NULL_RANGE ? doc.find(term, mode) : doc.find(term, range, mode);
    std::vector<std::pair<int, int>> out;
    for (const Range& r : found) out.emplace_back(r.getStart(), r.getLength());
    return out;
}

using Hits = std::vector<std::pair<int, int>>;

}  // namespace

TEST(DocumentSearch, TermCharactersStandForThemselves) {
    Document doc(L"a.b axb (x) a+b [q] x|y a\\b ^$");
    EXPECT_EQ(hits(doc, L"a.b"), (Hits{{0, 3}}));
    EXPECT_EQ(hits(doc, L"(x)"), (Hits{{8, 3}}));
    EXPECT_EQ(hits(doc, L"a+b"), (Hits{{12, 3}}));
    EXPECT_EQ(hits(doc, L"[q]"), (Hits{{16, 3}}));
    EXPECT_EQ(hits(doc, L"x|y"), (Hits{{20, 3}}));
    EXPECT_EQ(hits(doc, L"a\\b"), (Hits{{24, 3}}));
    EXPECT_EQ(hits(doc, L"^$"), (Hits{{28, 2}}));
    EXPECT_TRUE(hits(doc, L"zzz").empty());
}

TEST(DocumentSearch, Wildcards) {
    Document doc(L"Interview, interview inter view");
    // A run of graphic characters: the comma belongs to the hit, the blank
    // does not.
    EXPECT_EQ(hits(doc, L"inter*"), (Hits{{0, 10}, {11, 9}, {21, 5}}));
    EXPECT_EQ(hits(doc, L"inter*", SearchMode::CASE_SENSITIVE), (Hits{{11, 9}, {21, 5}}));

    Document hats(L"hat hot h t h\u2029t");
    // One printable character, a blank included, a paragraph separator not.
    EXPECT_EQ(hits(hats, L"h?t"), (Hits{{0, 3}, {4, 3}, {8, 3}}));
}

TEST(DocumentSearch, CaseAndWordsBeyondAscii) {
    Document doc(L"Über über Mädchen");
    EXPECT_EQ(hits(doc, L"über"), (Hits{{0, 4}, {5, 4}}));
    EXPECT_EQ(hits(doc, L"über", SearchMode::CASE_SENSITIVE), (Hits{{5, 4}}));
    // Letters beyond ASCII are word characters and graphic characters.
    EXPECT_TRUE(hits(doc, L"ber", SearchMode::WHOLE_WORD).empty());
    EXPECT_EQ(hits(doc, L"mä*"), (Hits{{10, 7}}));
}

TEST(DocumentSearch, WholeWord) {
    Document doc(L"art party art");
    EXPECT_EQ(hits(doc, L"art", SearchMode::WHOLE_WORD), (Hits{{0, 3}, {10, 3}}));
    EXPECT_EQ(hits(doc, L"art"), (Hits{{0, 3}, {5, 3}, {10, 3}}));
    // The range's ends count as the text's ends: "art" at the start of the
    // range (inside "party") is a whole word there.
    EXPECT_EQ(hits(doc, L"art", SearchMode::WHOLE_WORD, Range(5, 3)), (Hits{{5, 3}}));
}

TEST(DocumentSearch, Alternatives) {
    Document doc(L"dog cat dog cat");
    EXPECT_EQ(hits(doc, L"cat;dog"), (Hits{{4, 3}, {12, 3}, {0, 3}, {8, 3}}));
    EXPECT_TRUE(hits(doc, L";dog").empty());
    EXPECT_EQ(hits(doc, L"cat;"), (Hits{{4, 3}, {12, 3}}));
    EXPECT_EQ(hits(doc, L"cat;;dog"), (Hits{{4, 3}, {12, 3}}));
    EXPECT_TRUE(hits(doc, L"").empty());
    // Two alternatives matching the same place report it twice.
    EXPECT_EQ(hits(doc, L"cat;ca"), (Hits{{4, 3}, {12, 3}, {4, 2}, {12, 2}}));
}

TEST(DocumentSearch, RangeLimitsTheSearch) {
    Document doc(L"interview interview interview");
    EXPECT_EQ(hits(doc, L"interview", SearchMode::NONE, Range(5, 20)), (Hits{{10, 9}}));
    // A match reaching across the range's end is cut there by the wildcard
    // or not found at all.
    EXPECT_EQ(hits(doc, L"inter*", SearchMode::NONE, Range(10, 7)), (Hits{{10, 7}}));
    EXPECT_TRUE(hits(doc, L"interview", SearchMode::NONE, Range(10, 7)).empty());
    // A range beyond the content is clipped to it.
    EXPECT_EQ(hits(doc, L"view", SearchMode::NONE, Range(20, 100)), (Hits{{25, 4}}));
    EXPECT_TRUE(hits(doc, L"view", SearchMode::NONE, Range(200, 5)).empty());
}

TEST(DocumentSearch, AlternativeOfAsterisksAloneEndsTheSearch) {
    Document doc(L"ab  cd, e");
    struct Case {
        std::wstring term;
        Hits expected;
    };
    const Case cases[] = {
        {L"*", {}},
        {L"***", {}},
        {L"cd;*;ab", {{4, 2}}},
        {L"cd;**", {{4, 2}}},
        {L"*;cd", {}},
        {L"c*", {{4, 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(hits(doc, c.term), c.expected) << std::string(c.term.begin(), c.term.end());
    Document empty;
    EXPECT_TRUE(hits(empty, L"*").empty());
}

TEST(DocumentSearch, TooComplexTermKeepsEarlierHits) {
    // The matcher gives up on this term over a long text without the final
    // letter; the hits of the alternative before it stand.
    std::wstring text = L"cat ";
    for (int i = 0; i < 12; ++i) text += L"aaaaaaa ";
    Document doc(text);
    std::wstring term = L"cat;";
    for (int i = 0; i < 12; ++i) term += L"*?";
    term += L"x";
    bool aborted = false;
    std::list<Range> found = doc.find(term, Range(0, doc.getContentLength()), SearchMode::NONE, aborted);
    EXPECT_TRUE(aborted);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), Range(0, 3));
}

TEST(DocumentSearch, PlainTermsMatchAsTheExpressionsDo) {
    // Plain text, each hit found after the one before, case-blind by the
    // lower-case letter (dotted capital I and the Kelvin sign give "i" and
    // "k"; final sigma stays apart from sigma), cut by the range.
    Document doc(L"aaaaa \u0130nk \u212Aim \u03A3\u03C2 UND und");
    struct Case {
        std::wstring term;
        SearchMode mode;
        Range range;
        Hits expected;
    };
    const Case cases[] = {
        {L"aa", SearchMode::NONE, Range::NULL_RANGE, {{0, 2}, {2, 2}}},
        {L"aaaaaa", SearchMode::NONE, Range::NULL_RANGE, {}},
        {L"ink", SearchMode::NONE, Range::NULL_RANGE, {{6, 3}}},
        {L"ink", SearchMode::CASE_SENSITIVE, Range::NULL_RANGE, {}},
        {L"KIM", SearchMode::NONE, Range::NULL_RANGE, {{10, 3}}},
        {L"\u03C3", SearchMode::NONE, Range::NULL_RANGE, {{14, 1}}},
        {L"\u03C2", SearchMode::NONE, Range::NULL_RANGE, {{15, 1}}},
        {L"Und", SearchMode::NONE, Range::NULL_RANGE, {{17, 3}, {21, 3}}},
        {L"und", SearchMode::CASE_SENSITIVE, Range::NULL_RANGE, {{21, 3}}},
        {L"und", SearchMode::NONE, Range(18, 6), {{21, 3}}},
        {L"und", SearchMode::NONE, Range(17, 6), {{17, 3}}},
        {L"aaa", SearchMode::NONE, Range(1, 2), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hits(doc, c.term, c.mode, c.range), c.expected) << std::string(c.term.begin(), c.term.end());
}
