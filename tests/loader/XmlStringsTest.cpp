// The parser's UTF-16 text widened to the program's wide strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loader/XmlStrings.h"

// Every character of the text, in long runs as well as short ones: pairs of
// surrogates wherever they fall (across the blocks the conversion takes at a
// time too) become one character, a lone surrogate stays as it is.
TEST(XmlStringsTest, WidensEveryCharacterWhereverItStands) {
    struct Case {
        const char* what;
        std::vector<char32_t> codePoints;  // 0xD800-0xDFFF: a lone surrogate
    };
    auto run = [](size_t n, char32_t c) { return std::vector<char32_t>(n, c); };
    auto join = [](std::vector<std::vector<char32_t>> parts) {
        std::vector<char32_t> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"short", {U'a', 0x1F600, U'b'}},
        {"plain blocks", join({run(40, U'x'), {0x20AC}, run(7, U'y')})},
        {"pair first", join({{0x1F600}, run(30, U'x')})},
        {"pair across a block's end", join({run(15, U'x'), {0x1F600}, run(20, U'y')})},
        {"pair across the first block's end", join({run(7, U'x'), {0x1F600}, run(12, U'y')})},
        {"pair at the second block's start", join({run(8, U'x'), {0x1F600}, run(12, U'y')})},
        {"pair at a block's start", join({run(16, U'x'), {0x10000}, run(20, U'y')})},
        {"pairs in a row", join({run(13, U'x'), run(9, 0x10FFFF), run(17, U'y')})},
        {"lone high at a block's end", join({run(15, U'x'), {0xD800}, run(16, U'y')})},
        {"lone high at the first block's end", join({run(7, U'x'), {0xDBFF}, run(9, U'y')})},
        {"lone low at the second block's start", join({run(8, U'x'), {0xDFFF}, run(9, U'y')})},
        {"lone low", join({run(20, U'x'), {0xDC00}, run(20, U'y')})},
        {"lone high last", join({run(31, U'x'), {0xDBFF}})},
    };
    for (const auto& c : cases) {
        std::u16string utf16;
        std::wstring expected;
        for (char32_t cp : c.codePoints) {
            if (cp >= 0x10000) {
                utf16 += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                utf16 += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                utf16 += static_cast<char16_t>(cp);
            }
            expected += static_cast<wchar_t>(cp);
        }
        std::wstring out = L"kept";
        vn::xml::appendWide(out, utf16);
        EXPECT_EQ(out, L"kept" + expected) << c.what;
        EXPECT_EQ(vn::xml::toWide(utf16.c_str()), expected) << c.what;
    }
}
