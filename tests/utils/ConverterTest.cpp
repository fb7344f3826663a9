/*
 * Checks the conversions between UTF-8 strings, wide strings and wxString, and the UnicodeUtils
 * functions that work on UTF-8 iterators. The converter tests go from empty input and embedded
 * NULs through round trips to malformed input, where the outcome depends on the target: most
 * conversions throw a utf8 exception, but str2wxstr gives an empty string. The later tests cover
 * characters that are skipped in counting, removing and advancing.
 */
#include <gtest/gtest.h>
#include <utf8.h>

#include "utils/Converter.h"
#include "utils/UnicodeUtils.h"

namespace {
const std::string GRIN_UTF8 = "\xF0\x9F\x98\x80";  // U+1F600
}

TEST(Converter, EmptyInputGivesEmptyOutput) {
    EXPECT_EQ(Converter::wxstr2wstr(wxString()), L"");
    EXPECT_EQ(Converter::wxstr2str(wxString()), "");
    EXPECT_TRUE(Converter::str2wxstr("").empty());
    EXPECT_EQ(Converter::str2wstr(""), L"");
    EXPECT_EQ(Converter::wstr2str(L""), "");
    EXPECT_TRUE(Converter::wstr2wxstr(L"").empty());
}

TEST(Converter, EmbeddedNul) {
    // The length is given because the literal alone would end at the NUL. Conversions that involve
    // a wxString stop there and give "ab", while those between the standard strings keep all five
    // elements.
    const wxString wx(L"ab\0cd", 5);
    ASSERT_EQ(wx.length(), 5u);
    EXPECT_EQ(Converter::wxstr2wstr(wx), L"ab");
    EXPECT_EQ(Converter::wxstr2str(wx), "ab");

    const std::wstring w(L"ab\0cd", 5);
    EXPECT_EQ(Converter::wstr2str(w), std::string("ab\0cd", 5));
    EXPECT_EQ(Converter::wstr2wxstr(w), wxString("ab"));

    const std::string n("ab\0cd", 5);
    EXPECT_EQ(Converter::str2wstr(n), std::wstring(L"ab\0cd", 5));
    EXPECT_EQ(Converter::str2wxstr(n), wxString("ab"));
}

TEST(Converter, RoundTripsKeepOneElementPerCodePoint) {
    // e-acute, a CJK character, U+1F600 and the highest code point.
    const std::string utf8 = "x\xC3\xA9" "\xE4\xB8\xAD" + GRIN_UTF8 + "\xF4\x8F\xBF\xBF";
    // Five elements for 14 bytes of UTF-8 (1 + 2 + 3 + 4 + 4). One element per code point needs a
    // wchar_t of 32 bits, as on Linux.
    const std::wstring wide = {L'x', 0xE9, 0x4E2D, 0x1F600, 0x10FFFF};

    EXPECT_EQ(Converter::str2wstr("\xC3\xA9"), std::wstring(1, 0xE9));
    EXPECT_EQ(Converter::str2wxstr("\xC3\xA9"), wxString(wchar_t(0xE9)));

    EXPECT_EQ(Converter::str2wstr(utf8), wide);
    const wxString wx = Converter::str2wxstr(utf8);
    ASSERT_EQ(wx.length(), wide.size());
    EXPECT_EQ(static_cast<long>(wx[3].GetValue()), 0x1F600L);

    EXPECT_EQ(Converter::wstr2str(wide), utf8);
    EXPECT_EQ(Converter::wxstr2str(wx), utf8);
    EXPECT_EQ(Converter::wxstr2wstr(wx), wide);
    EXPECT_EQ(Converter::wstr2wxstr(wide), wx);
    // Positions agree between the paths.
    EXPECT_EQ(Converter::wxstr2wstr(Converter::str2wxstr(utf8)), Converter::str2wstr(utf8));
    EXPECT_EQ(Converter::str2wstr(GRIN_UTF8).size(), 1u);
}

TEST(Converter, SurrogatePairInWideStringEncodesAsOneCharacter) {
    // The two halves combine to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    const std::wstring pair = {0xD83D, 0xDE00};
    EXPECT_EQ(Converter::wstr2str(pair), GRIN_UTF8);
    const wxString wx = Converter::wstr2wxstr(pair);
    ASSERT_EQ(wx.length(), 1u);
    EXPECT_EQ(static_cast<long>(wx[0].GetValue()), 0x1F600L);
    // Decoding never produces a pair.
    EXPECT_EQ(Converter::str2wstr(Converter::wstr2str(pair)), std::wstring(1, 0x1F600));
}

TEST(Converter, InvalidUtf8RaisesTowardsWideStrings) {
    EXPECT_THROW(Converter::str2wstr("\xC0\x80"), utf8::invalid_utf8);        // overlong
    EXPECT_THROW(Converter::str2wstr("a\x80"), utf8::invalid_utf8);           // stray trail byte
    // The literal is split because a hex escape would otherwise take the letter a as another
    // digit.
    EXPECT_THROW(Converter::str2wstr("\xC3" "a"), utf8::invalid_utf8);        // bad trail byte
    EXPECT_THROW(Converter::str2wstr("\xF8\x88\x80\x80\x80"), utf8::invalid_utf8);
    EXPECT_THROW(Converter::str2wstr("\xED\xA0\x80"), utf8::invalid_code_point);  // encoded surrogate
    EXPECT_THROW(Converter::str2wstr("\xF4\x90\x80\x80"), utf8::invalid_code_point);  // above U+10FFFF
    // A three-byte sequence that ends after its second byte.
    EXPECT_THROW(Converter::str2wstr("\xE2\x82"), utf8::not_enough_room);
    // EXPECT_THROW looks only at the type, so the message is compared here separately.
    try {
        Converter::str2wstr("\xC0\x80");
    } catch (const utf8::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid UTF-8");
    }
    try {
        Converter::str2wstr("\xED\xA0\x80");
    } catch (const utf8::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid code point");
    }
}

TEST(Converter, InvalidUtf8GivesEmptyWxString) {
    // One bad sequence empties the whole result: the valid letters in "ok\xFF" are lost too.
    for (const std::string bad : {"\xC0\x80", "a\xED\xA0\x80" "b", "\xE2\x82", "ok\xFF", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Converter::str2wxstr(bad).empty());
    }
}

TEST(Converter, LoneSurrogatesRaiseInvalidUtf16) {
    // A high half alone, a low half alone, a high half followed by a letter, and two halves in the
    // wrong order.
    for (const std::wstring bad : {std::wstring(1, 0xD83D), std::wstring(1, 0xDE00), std::wstring{0xD83D, L'a'},
                                   std::wstring{L'a', 0xDE00, 0xD83D}}) {
        EXPECT_THROW(Converter::wstr2str(bad), utf8::invalid_utf16);
        EXPECT_THROW(Converter::wstr2wxstr(bad), utf8::invalid_utf16);
    }
    try {
        Converter::wstr2str(std::wstring(1, 0xD83D));
    } catch (const utf8::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid UTF-16");
    }
    // Too large for a code point but no surrogate, so the exception type differs from the one
    // above.
    EXPECT_THROW(Converter::wstr2str(std::wstring(1, static_cast<wchar_t>(0x110000))), utf8::invalid_code_point);
}

TEST(UnicodeUtils, Utf8Strlen) {
    const auto len = [](const std::string& s) { return UnicodeUtils::utf8_strlen(s.begin(), s.end()); };
    EXPECT_EQ(len(""), 0);
    EXPECT_EQ(len("a\xC2\xAD" "b"), 2);  // soft hyphen
    EXPECT_EQ(len("a\xE2\x80\x8B\xE2\x80\x8D\xE2\x81\xA0\xEF\xBB\xBF" "b"), 2);
    // The stray byte makes the whole count 0, not the 2 characters before it; the overlong form
    // below throws instead.
    EXPECT_EQ(len("ab\x80" "cd"), 0);  // stray trail byte in the place of a lead byte
    EXPECT_EQ(len("\xC3\xA9" + GRIN_UTF8), 2);
    EXPECT_THROW(len("\xC0\x80"), utf8::invalid_utf8);
    EXPECT_THROW(len("\xED\xA0\x80"), utf8::invalid_code_point);
    // Kept in a variable because both iterators must come from the same string; end() - 1 cuts the
    // last sequence short.
    const std::string cut = "a\xE2\x82\xAC";
    EXPECT_THROW(UnicodeUtils::utf8_strlen(cut.begin(), cut.end() - 1), utf8::not_enough_room);
}

TEST(UnicodeUtils, RemoveIgnoreables) {
    const auto rm = [](const std::string& s) { return UnicodeUtils::remove_ignoreables(s.begin(), s.end()); };
    EXPECT_EQ(rm(""), L"");
    EXPECT_EQ(rm("a\xE2\x80\x8B" "b"), L"ab");
    EXPECT_EQ(rm("x" + GRIN_UTF8), (std::wstring{L'x', 0x1F600}));
    // The same stray trail byte that makes utf8_strlen return 0 raises an exception here.
    EXPECT_THROW(rm("a\x80"), std::logic_error);
    EXPECT_THROW(rm("\xC0\x80"), utf8::invalid_utf8);
}

TEST(UnicodeUtils, Utf8Advance) {
    const std::string s = "\ta" + GRIN_UTF8 + "\xE2\x80\x8B" "b";
    auto it = s.cbegin();
    // The tab is passed without being counted, so one step covers two bytes.
    UnicodeUtils::utf8_advance(it, 1);
    EXPECT_EQ(it - s.cbegin(), 2);  // past the tab and the letter
    UnicodeUtils::utf8_advance(it, 0);
    EXPECT_EQ(it - s.cbegin(), 2);
    UnicodeUtils::utf8_advance(it, 2);  // the emoji, the (unprintable) zero-width space, b
    EXPECT_EQ(it, s.cend());

    const std::string bad = "a\x80" "bc";
    auto b = bad.cbegin();
    UnicodeUtils::utf8_advance(b, 3);  // stops at the byte that starts no sequence
    EXPECT_EQ(b - bad.cbegin(), 1);
}
