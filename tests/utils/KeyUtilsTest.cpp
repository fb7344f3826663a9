#include <gtest/gtest.h>

#include <map>

#include "utils/KeyUtils.h"

namespace {
wxString u(const char* utf8) { return wxString::FromUTF8(utf8); }
}  // namespace

TEST(KeyUtils, TableHoldsExactlyTheNamedKeys) {
    std::map<int, wxString> want = {
        {334, "*"},          {335, "+"},          {337, "-"},          {339, "/"},
        {314, u("\u2190")},  {315, u("\u2191")},  {316, u("\u2192")},  {317, u("\u2193")},
        {387, "NUM *"},      {388, "NUM +"},      {390, "NUM -"},      {392, "NUM /"},
        {376, u("NUM \u2190")}, {377, u("NUM \u2191")}, {378, u("NUM \u2192")}, {379, u("NUM \u2193")},
        {13, "ENTER"},       {370, "NUM ENTER"},  {8, "BACKSPACE"},    {127, "DEL"},
        {9, "TAB"},          {369, "NUM TAB"},    {32, "SPACE"},
    };
    for (int i = 1; i <= 24; ++i) want[339 + i] = wxString::Format("F%d", i);
    for (int i = 0; i <= 9; ++i) want[324 + i] = wxString::Format("NUM %d", i);
    ASSERT_EQ(want.size(), 57u);

    const keyCodeStringTable table = KeyUtils::createKeyCodeStringTable();
    EXPECT_EQ(table.size(), 57u);
    EXPECT_EQ(KeyUtils::keyStringTable.size(), 57u);
    for (const auto& [code, name] : want) {
        const auto it = table.find(code);
        ASSERT_NE(it, table.end()) << code;
        EXPECT_EQ(it->second, name) << code;
        EXPECT_EQ(KeyUtils::keyCodeToString(code), name) << code;
    }
}

TEST(KeyUtils, SingleKeyNames) {
    struct Case {
        int code;
        const char* want;
    } cases[] = {
        {340, "F1"},   {363, "F24"}, {370, "NUM ENTER"}, {328, "NUM 4"}, {32, "SPACE"}, {127, "DEL"},
        {66, "B"},     {98, "b"},    {43, "+"},          {49, "1"},      {126, "~"},    {27, ""},
        {322, ""},     {313, ""},    {336, ""},          {306, ""},      {0, ""},       {-1, ""},
        {128, ""},     {31, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyUtils::keyCodeToString(c.code), c.want) << c.code;
    EXPECT_EQ(KeyUtils::keyStringTable.size(), 57u);  // lookups add nothing
}

TEST(KeyUtils, CombinationsUseTheFixedPrefixOrder) {
    struct Case {
        int code;
        bool ctrl, shift, alt;
        const char* want;
        const char* prefix;
    } cases[] = {
        {66, true, false, false, "CTRL+B", "CTRL+"},
        {344, true, true, true, "CTRL+SHIFT+ALT+F5", "CTRL+SHIFT+ALT+"},
        {8, false, true, true, "SHIFT+ALT+BACKSPACE", "SHIFT+ALT+"},
        {322, true, false, false, "CTRL+", "CTRL+"},
        {65, true, false, true, "CTRL+ALT+A", "CTRL+ALT+"},
        {340, false, false, false, "F1", ""},
    };
    for (const auto& c : cases) {
        wxString modifiers = "old content";
        EXPECT_EQ(KeyUtils::keyCodeToString(c.code, c.ctrl, c.shift, c.alt, modifiers), c.want) << c.want;
        EXPECT_EQ(modifiers, c.prefix) << c.want;
    }
    // The stored key id is the prefix followed by the decimal code.
    wxString modifiers;
    KeyUtils::keyCodeToString(66, true, false, false, modifiers);
    EXPECT_EQ(modifiers + wxString::Format("%d", 66), "CTRL+66");
}
