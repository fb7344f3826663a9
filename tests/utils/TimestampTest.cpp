#include <gtest/gtest.h>

#include <climits>

#include "utils/Timestamp.h"

TEST(Timestamp, NullAndConstruction) {
    const Timestamp def;
    EXPECT_EQ(def.getMillis(), -1);
    EXPECT_EQ(def.getSize(), wxSize(0, 0));
    EXPECT_TRUE(def.getRenderString().empty());
    EXPECT_TRUE(def == Timestamp::NULL_TIMESTAMP);
    EXPECT_EQ(Timestamp::NULL_TIMESTAMP.getMillis(), -1);

    const Timestamp zero(0);
    EXPECT_EQ(zero.getRenderString(), "#00:00:00-0#");
    EXPECT_EQ(zero.getSize(), wxSize(-1, -1));
    EXPECT_TRUE(zero != Timestamp::NULL_TIMESTAMP);
    EXPECT_EQ(Timestamp(3723456).getVnString(), L"#01:02:03-4#");
    EXPECT_EQ(Timestamp(3723456).getIsoString(), L"01:02:03,456");
}

TEST(Timestamp, MillisToString) {
    struct Case {
        long ms;
        const char* format;
        const char* want;
    } cases[] = {
        {3723004, "#HH:MM:SS-m#", "#01:02:03-0#"}, {3723004, "HH:MM:SS,mmm", "01:02:03,004"},
        {3723004, "H:M:S", "1:2:3"},               {3723004, "mm", "00"},
        {3723004, "f", "0"},                       {3723456, "#HH:MM:SS-m#", "#01:02:03-4#"},
        {3723456, "HH:MM:SS,mmm", "01:02:03,456"}, {3723456, "mm", "45"},
        {3723456, "m", "4"},                       {3723456, "f", "11"},
        {59999, "#HH:MM:SS-m#", "#00:00:59-9#"},   {59999, "HH:MM:SS,mmm", "00:00:59,999"},
        {59999, "f", "24"},                        {0, "#HH:MM:SS-m#", "#00:00:00-0#"},
        {0, "HH:MM:SS,mmm", "00:00:00,000"},       {216000000, "#HH:MM:SS-m#", "#60:00:00-0#"},
        {216000000, "HH", "60"},                   {360000000, "#HH:MM:SS-m#", "#100:00:00-0#"},
        {360000000, "HH:MM:SS,mmm", "100:00:00,000"}, {3600000, "Hour", "1our"},
        {3723456, "no tokens here", "no tokens here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " " << c.format);
        EXPECT_EQ(Timestamp(c.ms).millisToString(c.format), c.want);
    }
}

TEST(Timestamp, SetFormatAndEquality) {
    Timestamp a(3723456), b(3723456);
    EXPECT_TRUE(a == b);
    a.setFormat("HH:MM:SS,mmm");
    EXPECT_EQ(a.getRenderString(), "01:02:03,456");
    EXPECT_EQ(a.getSize(), wxSize(-1, -1));
    EXPECT_TRUE(a != b);
    b.setFormat("plain");
    EXPECT_EQ(b.getRenderString(), "plain");
    EXPECT_TRUE(Timestamp(1) != Timestamp(2));
    const Timestamp copy = a;
    EXPECT_TRUE(copy == a);
}

TEST(Timestamp, TimeFormatToRegexStr) {
    struct Case {
        const wchar_t* format;
        const wchar_t* want;
    } cases[] = {
        {L"#HH:MM:SS-m#", L"#[0-9]{2}:[0-5][0-9]:[0-5][0-9]\\-[0-9]{1,3}#"},
        {L"HH:MM:SS,mmm", L"[0-9]{2}:[0-5][0-9]:[0-5][0-9],[0-9]{3}"},
        {L"(H.MM)", L"\\([0-9]{1,2}\\.[0-5][0-9]\\)"},
        {L"[H:MM:SS]", L"\\[[0-9]{1,2}:[0-5][0-9]:[0-5][0-9]\\]"},
        {L"M:S.mm f", L"[0-9]{1,2}:[0-9]{1,2}\\.[0-9]{2} f"},
        {L"a\\b", L"a\\b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Timestamp::timeFormatToRegexStr(c.format), c.want) << c.format;
}

TEST(Timestamp, StringToMillis) {
    struct Case {
        const wchar_t* text;
        long want;
    } cases[] = {
        {L"01:02:03,004", 3723004}, {L"#01:02:03-4#", 3723400}, {L"1:02:03", 3723000}, {L"[01:02:03]", 3723000},
        {L"01.02.03", 3723000},     {L"12:34", 754000},         {L"02:03.5", 123500},  {L"02:03.45", 123450},
        {L"01:02:03:04", 3723040},  {L"5", 18000000},           {L"", 0},              {L"no digits", 0},
        // Beyond 596 hours the arithmetic is 64-bit.
        {L"1000:00:00,000", 3600000000L}, {L"700:00:00,000", 2520000000L},
        // Fraction digits below a millisecond are dropped.
        {L"01:02:03,0045", 3723004}, {L"00:00:01,123456789012345678901234567890", 1123},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Timestamp::stringToMillis(c.text), c.want) << c.text;
        EXPECT_EQ(Timestamp::tryStringToMillis(c.text), std::optional<long>(c.want)) << c.text;
    }
}

TEST(Timestamp, StringToMillisReportsNumbersTooLarge) {
    for (const wchar_t* text : {L"2147483648", L"99999999999999999999999:00:00", L"01:99999999999:00"}) {
        EXPECT_EQ(Timestamp::tryStringToMillis(text), std::nullopt) << text;
        EXPECT_THROW(Timestamp::stringToMillis(text), std::invalid_argument) << text;
        EXPECT_THROW(Timestamp::stringToMillis(text), TimestampParseError) << text;
    }
    // The largest number that still fits is read as hours.
    EXPECT_EQ(Timestamp::tryStringToMillis(L"2147483647"), std::optional<long>(2147483647L * 3600000L));
}

TEST(Timestamp, TextFormsRoundTrip) {
    for (long ms : {0L, 1L, 999L, 59999L, 3723456L, 596L * 3600000L + 3599999L, 5000L * 3600000L + 12345L}) {
        const Timestamp t(ms);
        EXPECT_EQ(Timestamp::stringToMillis(t.getIsoString()), ms) << ms;
        EXPECT_EQ(Timestamp::stringToMillis(t.getVnString()), ms / 100 * 100) << ms;
    }
}

TEST(Timestamp, FindTimestampFormat) {
    struct Case {
        std::wstring text;
        std::wstring want;
    } cases[] = {
        {L"intro #01:02:03-4# more #00:10:15-0# end", L"#HH:MM:SS-m#"},
        {L"(01:02:03,456)", L"HH:MM:SS,mmm"},
        {L"at [1:02:03] and [01:02:03.4]", L"H:MM:SS"},
        {L"01:02.345", L"MM:SS.mmm"},
        {L"a #12:30# b #13:45# c", L"#MM:SS#"},
        {L"times 12:30 and 13:45", L""},
        {L"01\u201102\u201103", L"HH\u2011MM\u2011SS"},
        {L"#01:02:03-4# 01:02:03,004 01:02:03,004", L"HH:MM:SS,mmm"},
        {L"", L""},
        {L"no time here", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(Timestamp::findTimestampFormat(c.text.begin(), c.text.end()), c.want) << c.text;

    const std::wstring text = L"#01:02:03-4# tail";
    EXPECT_EQ(Timestamp::findTimestampFormat(text.begin(), text.begin()), L"");
}

TEST(Timestamp, DetectedFormatMatchesItsOwnPieces) {
    // find-and-replace chain: detect the format, build its expression, convert the hits.
    const std::wstring text = L"Q: [00:01:02] hello [00:03:04]";
    const std::wstring format = Timestamp::findTimestampFormat(text.begin(), text.end());
    EXPECT_EQ(format, L"HH:MM:SS");
    EXPECT_EQ(Timestamp::timeFormatToRegexStr(format), L"[0-9]{2}:[0-5][0-9]:[0-5][0-9]");
    EXPECT_EQ(Timestamp::stringToMillis(L"00:03:04"), 184000);
}
