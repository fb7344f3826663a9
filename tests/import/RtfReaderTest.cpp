// Reading RTF: the grammar, the reader state, and what it keeps of a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "ImportTestSupport.h"
#include "import/RtfReader.h"
#include "import/RtfState.h"
#include "support/TestUtils.h"

using vn::rtf::VnDocument;
using vn::rtf::parser::parseRtf;

namespace {

std::optional<std::string> read(const std::string& rtf, VnDocument* out = nullptr) {
    VnDocument document;
    if (!parseRtf(rtf.data(), rtf.data() + rtf.size(), document)) return std::nullopt;
    if (out != nullptr) *out = document;
    return vntest::dump(document);
}

// Font 1 with the charset (or code page) and font 2 with code page 932.
const std::string FONTS = "{\\fonttbl{\\f1\\fcharset204 Cyr;}{\\f2\\fcharset128 Jp;}{\\f3\\fcharset2 Sym;}"
                          "{\\f4\\fcharset204\\cpg1253 Gr;}{\\f1\\fcharset161 Again;}}";

struct Case {
    std::string rtf;
    std::string expected;
};

void check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        const auto got = read(c.rtf);
        ASSERT_TRUE(got) << c.rtf;
        EXPECT_EQ(*got, c.expected) << c.rtf;
    }
}

}  // namespace

TEST(RtfGrammar, TextParagraphsAndStyles) {
    check({
        {"{\\rtf1 Hello}", "Hello\n"},
        {"{\\rtf1 a\\par b}", "a\xC2\xB6" "b\n"},
        {"{\\rtf1 a\\pard b}", "ab\n"},
        {"{\\rtf1 a\\line b\\tab c\\emdash\\~\\_\\-d}", "a\\nb\\tc\xE2\x80\x94\xC2\xA0\xE2\x80\x91" "d\n"},
        {"{\\rtf1 a\\\nb\\{\\}\\\\}", "a\xC2\xB6" "b{}\\\n"},
        {"{\\rtf1 {\\b a} b}", "a b\nbold: 0+1\n"},
        {"{\\rtf1 \\b a\\b0 b}", "ab\nbold: 0+1\n"},
        {"{\\rtf1 \\i\\ul a\\ulnone b\\plain c\\strike d\\striked0 e}", "abcde\nitalic: 0+2\nunderline: 0+1\n"
                                                                     "strikethrough: 3+1\n"},
        {"{\\rtf1 \\uldb x}", "x\nunderline: 0+1\n"},
        // Tabs stay; line ends and control bytes of the file are dropped.
        {"{\\rtf1 a\tb\r\nc\x01" "d}", "a\\tbcd\n"},
        {"{\\rtf1 x}trailing bytes", "x\n"},
    });
}

TEST(RtfGrammar, SkippedDestinationsAndHeader) {
    check({
        {"{\\rtf1 a{\\*\\x b}c}", "ac\n"},
        {"{\\rtf1 a{\\*\\x {b}}c}", "ac\n"},
        {"{\\rtf1 a{\\*\\x {{b}}}c}", "abc\n"},
        {"{\\rtf1 a{\\stylesheet{\\s1 Normal;}}{\\footnote note}{\\pict 0102}c}", "ac\n"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}x}", "x\n"},
        {"{\\rtf1{\\fonttbl\r\n{\\f0\\fswiss Arial;}}x}", "Arial;x\n"},
        {"{\\rtf1{\\info{\\title T}{\\author A}{\\doccomm free text}}x}", "x\n"},
    });
    VnDocument document;
    ASSERT_TRUE(read("{\\rtf1{\\info{\\doccomm TS:#hh:mm:ss# #SPEAKER_LIST_START#A;B#SPEAKER_LIST_END#}}x}",
                     &document));
    EXPECT_EQ(document.getTsFormat(), "#hh:mm:ss#");
    EXPECT_EQ(document.getSpeakerList(), "A;B");
    EXPECT_EQ(vntest::dump(document), "x\n");
}

TEST(RtfGrammar, UnicodeEscapesAndTheirReplacements) {
    check({
        {"{\\rtf1 \\u8364?}", "\xE2\x82\xAC\n"},
        {"{\\rtf1 \\uc0\\u8364?}", "\xE2\x82\xAC?\n"},
        {"{\\rtf1\\uc2\\u8364 abc}", "\xE2\x82\xAC" "c\n"},
        {"{\\rtf1 {\\u8364}x}", "\xE2\x82\xAC" "x\n"},
        {"{\\rtf1 {\\uc2\\u8364 a}}", "\xE2\x82\xAC" "a\n"},
        {"{\\rtf1 \\u-4064?}", "\xEF\x80\xA0\n"},
        {"{\\rtf1 {\\uc3 x}\\u8364 ab}", "x\xE2\x82\xAC" "b\n"},
        {"{\\rtf1 a\\u8364\\par b}", "a\xE2\x82\xAC" "b\n"},
        {"{\\rtf1 \\u233\\'e9}", "\xC3\xA9\n"},
        // A character above U+FFFF as two escapes, as LibreOffice writes it.
        {"{\\rtf1 \\uc0 \\u55357\\uc1 \\u56832\\'3f x}", "\xF0\x9F\x98\x80 x\n"},
        {"{\\rtf1 \\u55357?x}", "\xEF\xBF\xBDx\n"},
        {"{\\rtf1 \\u56832?x}", "\xEF\xBF\xBDx\n"},
    });
}

TEST(RtfGrammar, CodePagesOfEscapedAndRawBytes) {
    check({
        {"{\\rtf1 \\'e9}", "\xC3\xA9\n"},
        {"{\\rtf1 " + FONTS + "\\f1\\'e9}", "\xD0\xB9\n"},
        {"{\\rtf1 " + FONTS + "\\f4\\'e9}", "\xCE\xB9\n"},
        {"{\\rtf1 " + FONTS + "{\\f1\\'e9}\\'e9}", "\xD0\xB9\xC3\xA9\n"},
        {"{\\rtf1 " + FONTS + "\\f2\\'82\\'a0}", "\xE3\x81\x82\n"},
        {"{\\rtf1 " + FONTS + "\\f2\\'82x\\'a0}", "x\xE3\x81\x82\n"},
        {"{\\rtf1 " + FONTS + "\\f3\\'e9}", "\xEF\xBF\xBD\n"},
        {"{\\rtf1 " + FONTS + "\\f9\\'e9}", "\xEF\xBF\xBD\n"},
        // Bytes of the file itself go through the same code page (cp1252,
        // cp1251, cp932 pairs with a high and with an ASCII second byte).
        {"{\\rtf1 caf\xE9 \x93q\x94}", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\n"},
        {"{\\rtf1 " + FONTS + "\\f1 \xE9}", "\xD0\xB9\n"},
        {"{\\rtf1 " + FONTS + "\\f2 \x82\xA0\x83" "A}", "\xE3\x81\x82\xE3\x82\xA2\n"},
    });
}

TEST(RtfGrammar, TablesFieldsAndBinaryData) {
    check({
        {"{\\rtf1 a\\cell b\\cell\\row c}", "a\xC2\xB6" "b\xC2\xB6" "c\n"},
        {"{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"https://x\"}{\\fldrslt {\\ul link}}} here}",
         "See link here\nunderline: 4+4\n"},
        {"{\\rtf1 a\\bin3 {\\}b}", "ab\n"},
        {"{\\rtf1 a{\\*\\blip\\bin2 }}}b}", "ab\n"},
    });
}

TEST(RtfGrammar, RejectedInput) {
    const std::string deep = "{\\rtf1 " + std::string(vn::rtf::parser::MAX_GROUP_DEPTH + 1, '{') + "x" +
                             std::string(vn::rtf::parser::MAX_GROUP_DEPTH + 1, '}') + "}";
    for (const std::string& rtf : {std::string(), std::string("\xEF\xBB\xBF{\\rtf1 x}"), std::string(" {\\rtf1 x}"),
                                   std::string("{}"), std::string("{\\rtf1 \\(}"), std::string("{\\rtf1 \\'4}"),
                                   std::string("{\\rtf1 a\\*b}"), std::string("{\\rtf1 \\b12345678901 x}"),
                                   std::string("{\\rtf1 \\b99999999999 x}"), std::string("{\\rtf1 {x}"),
                                   std::string("{\\rtf1 a\\bin9 xy}"), deep}) {
        EXPECT_FALSE(read(rtf)) << rtf.substr(0, 40);
    }
    const std::string deepest = "{\\rtf1 " + std::string(vn::rtf::parser::MAX_GROUP_DEPTH, '{') + "x" +
                                std::string(vn::rtf::parser::MAX_GROUP_DEPTH, '}') + "}";
    EXPECT_EQ(read(deepest), "x\n");
}

// A file whose groups are not closed makes the parse try its groups again
// and again, each time with the control words in them: what is active stays
// one command of each kind, whatever the number of tries (found by fuzzing:
// the lists grew with every try and were copied into every group and
// element, seconds and a gigabyte for 4.5 KB).
TEST(RtfGrammar, RetriedGroupsKeepOneCommandOfEachKind) {
    const std::string rtf = vntest::readFileBytes(vntest::testData("fuzz/rtf/unclosed-groups-backtracking.rtf"));
    VnDocument document;
    parseRtf(rtf.data(), rtf.data() + rtf.size(), document);
    std::size_t elements = 0;
    for (auto it = document.getElementsBegin(); it != document.getElementsEnd(); ++it, ++elements) {
        std::set<CommandEnum> kinds;
        std::size_t count = 0;
        for (auto c = (*it)->getActiveCommandsBegin(); c != (*it)->getActiveCommandsEnd(); ++c, ++count)
            kinds.insert((*c)->getCommandEnum());
        ASSERT_EQ(count, kinds.size()) << "element " << elements;
    }
    EXPECT_GT(elements, 0u);
}

// A group that does not close ends the parse there: it closes in no other
// reading of the bytes either. Trying the enclosing groups again in every
// other way read each group's text over and over (900 times for this file
// of 30 groups, seconds for a damaged file of a few kilobytes).
TEST(RtfGrammar, AnUnclosedGroupEndsTheParse) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 30; ++i) rtf += "{\\comment y";
    VnDocument document;
    EXPECT_FALSE(parseRtf(rtf.data(), rtf.data() + rtf.size(), document));
    std::size_t read = 0;
    for (auto it = document.getElementsBegin(); it != document.getElementsEnd(); ++it)
        read += static_cast<std::size_t>(std::count((*it)->getTextRef().begin(), (*it)->getTextRef().end(), 'y'));
    EXPECT_LE(read, 30u);
}

TEST(RtfState, ControlWordsAndEscapes) {
    using vn::rtf::parser::getCE;
    EXPECT_EQ(getCE("b"), CE_BOLD);
    EXPECT_EQ(getCE("ulnone"), CE_NO_UNDERLINE);
    EXPECT_EQ(getCE("striked"), CE_STRIKETHROUGH);
    EXPECT_EQ(getCE("bold"), CE_UNKNOWN);

    const vn::rtf::parser::rtfUc2Str_ uc;
    EXPECT_EQ(uc(8364), "\xE2\x82\xAC");
    EXPECT_EQ(uc(-4064), "\xEF\x80\xA0");
    EXPECT_EQ(uc(128512), "\xF0\x9F\x98\x80");
    EXPECT_EQ(uc(1114112), "");
    EXPECT_EQ(uc(55357), "\xEF\xBF\xBD");
    EXPECT_EQ(uc(0), std::string(1, '\0'));

    vn::rtf::parser::RtfState state;
    state.restoreState();
    EXPECT_EQ(state.getUnicodeCount(), 1);
    EXPECT_EQ(state.getCodepage(), 1252);
    state.saveState();
    state.evalControl("uc", 3);
    state.addFonts({{1, 0, 204}, {1, 1253, 0}});
    state.evalControl("f", 1);
    EXPECT_EQ(state.getCodepage(), 1251);
    state.restoreState();
    EXPECT_EQ(state.getUnicodeCount(), 1);
    EXPECT_EQ(state.getCodepage(), 1252);
    EXPECT_EQ(state.activateFont(7), 0);
    EXPECT_EQ(state.evalHexChar(0), "");
    EXPECT_EQ(vn::rtf::parser::RtfState::getCpForCharset(2), 0);
}
