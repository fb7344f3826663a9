/*
 * Feeds catalogue text to vn::catalogue::parse and checks the entries it puts into a map and the
 * numbers of the lines it rejects. Each test takes a fresh map from makeMap, and the list of bad
 * lines is passed only where it matters.
 */
#include <gtest/gtest.h>

#include "utils/CatalogueFile.h"

using vn::catalogue::parse;

namespace {
wxString u8(const char* s) {
    return wxString::FromUTF8(s);
}
}  // namespace

TEST(CatalogueFile, ReadsEntriesWithEscapesAndBlanksAtTheEnds) {
    preferenceMap map = vn::catalogue::makeMap();
    std::vector<int> bad;
    parse("# comment line\n"
          "\n"
          "PLAIN=Cancel\n"
          "LEADING= of \n"
          "BREAKS=one\\ntwo\\n\n"
          "BACKSLASH=a\\\\nb\\x\n"
          "EQUALS=a=b\n"
          "EMPTY=\n"
          "UNICODE=\xE2\x80\x9C\xE2\x80\x8A\xE2\x80\xA6\n"
          "TABLEVIEW_TEXTS/CODES=Frequencies",
          map, &bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(map.size(), 8u);
    EXPECT_EQ(map["PLAIN"], "Cancel");
    EXPECT_EQ(map["LEADING"], " of ");
    EXPECT_EQ(map["BREAKS"], "one\ntwo\n");
    // The doubled backslash becomes one, so the n after it is a plain letter and no line break;
    // the unknown escape \x keeps its backslash.
    EXPECT_EQ(map["BACKSLASH"], "a\\nb\\x");
    EXPECT_EQ(map["EQUALS"], "a=b");
    // Looked up with find first, because operator[] would itself enter a missing key with an empty
    // value.
    EXPECT_TRUE(map.find("EMPTY") != map.end());
    EXPECT_EQ(map["EMPTY"], "");
    EXPECT_EQ(map["UNICODE"], u8("\xE2\x80\x9C\xE2\x80\x8A\xE2\x80\xA6"));
    EXPECT_EQ(map["TABLEVIEW_TEXTS/CODES"], "Frequencies");
}

TEST(CatalogueFile, LaterListingOfAKeyWinsAndExistingEntriesAreOverwritten) {
    preferenceMap map = vn::catalogue::makeMap();
    map["KEEP"] = "old";
    map["OVER"] = "old";
    parse("OVER=first\nOVER=second\n", map);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["KEEP"], "old");
    EXPECT_EQ(map["OVER"], "second");
}

TEST(CatalogueFile, ToleratesByteOrderMarkAndCrLf) {
    preferenceMap map = vn::catalogue::makeMap();
    parse("\xEF\xBB\xBFYES=Yes\r\nNO=No\r\n", map);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["YES"], "Yes");
    EXPECT_EQ(map["NO"], "No");
}

TEST(CatalogueFile, ReportsLinesThatAreNoEntries) {
    preferenceMap map = vn::catalogue::makeMap();
    std::vector<int> bad;
    parse("GOOD=1\nno equals sign\n=no key\nBROKEN=\xC3\x28\nALSO_GOOD=2\n", map, &bad);
    // Lines count from 1: the second has no equals sign, the third no key, the fourth invalid
    // UTF-8. The fifth is still read.
    EXPECT_EQ(bad, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["ALSO_GOOD"], "2");
}
