#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "utils/Tokenizer.h"

namespace {
// Test notation: '_' a space, '>' a tab, 'M' the timestamp mark, '|' between tokens.
wxString decode(const std::string& s) {
    wxString out;
    for (char c : s) {
        if (c == '_') out += L' ';
        else if (c == '>') out += L'\t';
        else if (c == 'M') out += wxUniChar(0xF475);
        else if (c == 'N') out += L'\n';
        else if (c == 'P') out += wxUniChar(0x2029);
        else out += wxUniChar(c);
    }
    return out;
}

std::vector<wxString> tokens(const wxString& text) {
    std::vector<wxString> out;
    Tokenizer t(text);
    while (t.hasMoreTokens()) out.push_back(t.getNextToken());
    return out;
}

std::vector<wxString> expected(const std::string& joined) {
    std::vector<wxString> out;
    if (joined.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t bar = joined.find('|', start);
        out.push_back(decode(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}
}  // namespace

TEST(Tokenizer, CutsTheDocumentedExamples) {
    const std::pair<std::string, std::string> cases[] = {
        {"a_b", "a_|b"},
        {"a__b", "a_|_|b"},
        {"__a", "_|_|a"},
        {"Hello,_world._Foo-bar>baz", "Hello,|_|world.|_|Foo-|bar>|baz"},
        {"a>>b", "a>|>|b"},
        {"a..b", "a..|b"},
        {"a_,b", "a_,|b"},
        {"_,a", "_|,|a"},
        {"a._.b", "a.|_|.|b"},
        {"xMy", "x|M|y"},
        {"aMM", "a|M|M"},
        {"end._M", "end.|_|M"},
        {"aNNb", "aNN|b"},
        {"a_", "a_"},
        {"aPb", "aPb"},
        {"word", "word"},
        {"M", "M"},
        {"Ma", "M|a"},
        {"_", "_"},
        {"a.,_b", "a.,|_|b"},
        {"M.", "M|."},
        {",,a", ",,|a"},
        {"_,,a", "_|,,|a"},
        {"a\rN\rNb", "a\rN\rN|b"},
        {"a._M.b", "a.|_|M|.|b"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(tokens(decode(in)), expected(out)) << "input " << in;
}

TEST(Tokenizer, HasNoTokensForEmptyTextAndStopsAfterTheLast) {
    Tokenizer empty("");
    EXPECT_FALSE(empty.hasMoreTokens());

    Tokenizer t("a b");
    ASSERT_TRUE(t.hasMoreTokens());
    EXPECT_EQ(t.getNextToken(), "a ");
    ASSERT_TRUE(t.hasMoreTokens());
    EXPECT_EQ(t.getNextToken(), "b");
    EXPECT_FALSE(t.hasMoreTokens());
}

TEST(Tokenizer, DelimiterTablesHaveTheDocumentedOrder) {
    EXPECT_EQ(Tokenizer::DELIMITER_AS_TOKENS, wxString(L" \t\uF475"));
    EXPECT_EQ(Tokenizer::ALL_DELIMITERS, wxString(L".,;:/-\\\r\n \t\uF475"));
}

// For random texts the tokens joined give the text back, no token is empty,
// and a timestamp mark is always a token of its own.
TEST(Tokenizer, RandomTextsJoinBackWithoutEmptyTokens) {
    const std::string alphabet = "ab_>M.,;:/-\\N\rP";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> len(0, 14);
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        for (int i = len(rng); i > 0; --i) s += alphabet[pick(rng)];
        const wxString text = decode(s);
        wxString joined;
        for (const wxString& tok : tokens(text)) {
            ASSERT_FALSE(tok.empty()) << s;
            if (tok.Find(wxUniChar(0xF475)) != wxNOT_FOUND) ASSERT_EQ(tok.length(), 1u) << s;
            joined += tok;
        }
        ASSERT_EQ(joined, text) << s;
    }
}
