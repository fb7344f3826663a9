// The XHTML page of a text: code styles and colour rules, the rendering of
// overlapping codings, comments, styles and paragraphs, and the validity of
// every page against the XHTML 1.0 Strict DTD.
#include <gtest/gtest.h>

#include <random>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "export/XhtmlWriter.h"

namespace {

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

}  // namespace

// Most tests compare the output of buildDocument() with strings put together by link(),
// underline() and para(), so the class names and coordinates come from the same writer that made
// the page. Codes have to exist before the writer is constructed, as it is given the project at
// that point. Whole pages from write() are checked by xmllint, which finds nesting errors that a
// string comparison of one part would miss.
class XhtmlWriterTest : public vntest::ExportFixture {
protected:
    boost::shared_ptr<Code> colouredCode(const std::wstring& name, const char* colour,
                                         boost::shared_ptr<Code> parent = nullptr) {
        auto c = code(name, parent);
        c->setColour(std::string(colour));
        return c;
    }

    // xmllint's complaints about the page; empty when it is valid.
    std::string validate(const std::string& page) {
        // The checker reads a file, so the page is stored first; each call overwrites the one
        // before.
        vntest::writeFileBytes(dir.file("page.html"), page);
        std::string output;
        // With --nonet the DTD is not fetched from the network and must be available locally
        // through the XML catalog, or validation fails.
        const int status = vntest::runCommand("xmllint --valid --nonet --noout '" + dir.file("page.html").string() +
                                                  "' 2>&1",
                                              output);
        // A checker that fails silently, for instance by being killed, would otherwise look like a
        // valid page, since callers compare with the empty string.
        if (status != 0 && output.empty()) output = "xmllint failed with status " + std::to_string(status);
        return output;
    }

    // The expected link to a code's entry. The name is inserted unescaped, so this fits only codes
    // whose names hold no markup characters.
    std::string link(XhtmlWriter& writer, const boost::shared_ptr<Code>& c) {
        const CodeStyle& s = writer.getCodeStyle(c);
        return "<span class=\"" + s.getTextStyle() + "\"><a href=\"#" + s.getCodeId() + "\" title=\"" +
               Converter::wstr2str(c->getName()) + "\">" + s.getCoordinate() + "</a></span>";
    }
    // The opening tag of an underlined passage. The row is the line under the text on which the
    // coding is drawn, counted from 1; callers add the closing tag themselves.
    std::string underline(XhtmlWriter& writer, int row, const boost::shared_ptr<Code>& c) {
        return "<span class=\"bul" + std::to_string(row) + " " + writer.getCodeStyle(c).getBorderStyle() + "\">";
    }
    // The number box and the opening tag of a paragraph. The closing tag belongs to the caller's
    // expected string.
    static std::string para(int n) {
        return "<div class=\"para-item\"><p>" + std::to_string(n) + "</p></div>\n<p>";
    }
};

TEST_F(XhtmlWriterTest, CodeStylesFollowTheCodeTree) {
    code(L"one");
    code(L"two");
    auto third = code(L"three");
    code(L"first", third);
    auto second = code(L"second", third);
    boost::shared_ptr<Code> deep = second;
    // Seven more codes below "second", which is at level 1, bring the deepest to level 8.
    for (int i = 0; i < 7; ++i) deep = code(L"d" + std::to_wstring(i), deep);

    XhtmlWriter writer(project);
    const CodeStyle& top = writer.getCodeStyle(third);
    EXPECT_EQ(top.getCoordinate(), "3");
    EXPECT_EQ(top.getCodeId(), "c_3");
    EXPECT_EQ(top.getIndentStyle(), "indent-level0");
    const CodeStyle& child = writer.getCodeStyle(second);
    // The same place in the tree has three spellings: 3-2 as the coordinate, c_3_2 as the id that
    // links point to, and 3.2 as the number shown in the code list.
    EXPECT_EQ(child.getCoordinate(), "3-2");
    EXPECT_EQ(child.getCodeId(), "c_3_2");
    EXPECT_EQ(child.getIndentStyle(), "indent-level1");
    EXPECT_EQ(writer.getCodeStyle(deep).getIndentStyle(), "indent-level8");
    EXPECT_EQ(writer.buildCodeEntry(second),
              "<div id=\"c_3_2\" class=\"code-item indent-level1\"><p>\n<span class=\"code-id\">3.2</span>\n"
              "<span class=\"color-box " +
                  child.getBackgroundStyle() + "\"></span>\n<span class=\"code-name\">second</span>\n</p>\n</div>\n");

    // A default style uses the number 0, which stays apart from the colours of real codes because
    // those are numbered from 1.
    const CodeStyle fallback;
    EXPECT_EQ(fallback.getCodeId(), "c_0");
    EXPECT_EQ(fallback.getBorderStyle(), "bc0");
    EXPECT_EQ(fallback.getTextStyle(), "tc0");
}

TEST_F(XhtmlWriterTest, ColoursAreNumberedInTreeOrderAndListedByColourText) {
    auto a = colouredCode(L"A", "#00FF00");
    auto b = colouredCode(L"B", "#0000FF");
    auto c = colouredCode(L"C", "#00FF00");
    XhtmlWriter writer(project);
    EXPECT_EQ(writer.getCodeStyle(a).getBorderStyle(), "bc1");
    EXPECT_EQ(writer.getCodeStyle(b).getBorderStyle(), "bc2");
    // The third code has the colour of the first and shares its number, so no third class appears.
    EXPECT_EQ(writer.getCodeStyle(c).getBorderStyle(), "bc1");
    const std::string rules = writer.buildColorStyles();
    // The rules are sorted by the colour text and not by number: #0000FF comes before #00FF00, so
    // class 2 is listed before class 1.
    EXPECT_LT(rules.find(".bc2"), rules.find(".bc1"));
    // A second search behind the first hit finds nothing, so the colour shared by two codes has
    // one rule.
    EXPECT_EQ(rules.find(".bc1", rules.find(".bc1") + 1), std::string::npos);
    EXPECT_TRUE(contains(rules, ".bgc2 {\n  background-color: #0000FF;\n}"));
}

TEST_F(XhtmlWriterTest, BodyFontFollowsTheMonoSetting) {
    XhtmlWriter writer(project);
    EXPECT_TRUE(contains(writer.buildStylePart(), "font-family: \"Helvetica\", \"Arial\", sans-serif;"));
}

TEST_F(XhtmlWriterTest, OverlappingCodingsCloseAndReopen) {
    auto a = colouredCode(L"A", "#FF0000");
    auto b = colouredCode(L"B", "#00FF00");
    auto t = text(L"T", {L"abcdefghijklmnopqrst"});
    coding(t, 0, 10, a);
    coding(t, 5, 10, b);
    XhtmlWriter writer(project);
    // A covers 0 to 9 and B 5 to 14. Elements can't cross, so at 10 both spans close and B opens
    // again, keeping its row 2. A's link follows inside the reopened span, and B's link comes
    // after "klmno".
    EXPECT_EQ(writer.buildDocument(t),
              "<div id=\"Text\">\n<h2>T</h2>\n" + para(1) + underline(writer, 1, a) + "abcde" +
                  underline(writer, 2, b) + "fghij</span></span>" + underline(writer, 2, b) +
                  "<span class=\"encoded\">" + link(writer, a) + "</span>klmno</span><span class=\"encoded\">" +
                  link(writer, b) + "</span>pqrst</p>\n</div>\n");
}

TEST_F(XhtmlWriterTest, SameRangeCodingsShareOneLinkSpan) {
    auto a = colouredCode(L"A", "#FF0000");
    auto b = colouredCode(L"B", "#00FF00");
    auto t = text(L"T", {L"abcdef"});
    coding(t, 1, 3, b);
    coding(t, 1, 3, a);
    XhtmlWriter writer(project);
    // Both codings end at 4. Closing the outer span forces the inner one shut too, and it is
    // reopened only to end at once, which leaves an empty span. The two links are collected into
    // one span, in the reverse order of the rows.
    EXPECT_EQ(writer.buildDocument(t), "<div id=\"Text\">\n<h2>T</h2>\n" + para(1) + "a" + underline(writer, 1, a) +
                                           underline(writer, 2, b) + "bcd</span></span>" + underline(writer, 2, b) +
                                           "</span><span class=\"encoded\">" +
                                           link(writer, b) + ", " + link(writer, a) + "</span>ef</p>\n</div>\n");
}

TEST_F(XhtmlWriterTest, ParagraphsStylesAndCrossingCodings) {
    auto a = colouredCode(L"A", "#FF0000");
    auto t = text(L"T", {L"ab", L"", L"cd"});
    t->insertStyling(Range(0, 1), Style::BOLD);
    // Two styles on the same run become one span with both class names, not two nested spans.
    t->insertStyling(Range(0, 1), Style::ITALIC);
    // A run that ends with the separator loses it.
    t->insertStyling(Range(1, 2), Style::UNDERLINE);
    // The content is a, b, two separators, c and d, so this range runs from "b" across the empty
    // paragraph to "c".
    coding(t, 1, 4, a);
    XhtmlWriter writer(project);
    // Used twice in the expected page, because the coding keeps its row and colour when it is
    // reopened in the next paragraph.
    const std::string u = underline(writer, 1, a);
    // The empty paragraph gets no number and no markup; the coding is closed
    // before the paragraph's end and reopened in the next one.
    EXPECT_EQ(writer.buildDocument(t), "<div id=\"Text\">\n<h2>T</h2>\n" + para(1) +
                                           "<span class=\"bold italic\">a</span>" + u +
                                           "<span class=\"underline\">b</span></span></p>\n" + para(2) + u +
                                           "c</span><span class=\"encoded\">" + link(writer, a) + "</span>d</p>\n</div>\n");
    // buildDocument() gives only a fragment; the DTD check needs the whole page.
    EXPECT_EQ(validate(writer.write(t)), "");
}

TEST_F(XhtmlWriterTest, MemosAndTimestamps) {
    auto t = text(L"T", {L"x\uF475 said so"});
    t->insertTimestamp(1, 61000);
    comment(t, 3, 4, {L"first", L"second"});
    auto m = memo(t, {L"memo \uF475", L"two"});
    XhtmlWriter writer(project);
    // The commented words are followed by the comment's own text in a second span, with its
    // paragraphs joined by a line break element, as a paragraph can't stand inside another.
    EXPECT_EQ(writer.buildDocument(t), "<div id=\"Text\">\n<h2>T</h2>\n" + para(1) +
                                           "x#00:01:01-0# <span class=\"memorized\">said</span>"
                                           "<span class=\"memo\">first<br/>second</span> so</p>\n</div>\n");
    // Rendered on its own, a memo has the interface text as its heading and unnumbered paragraphs.
    // The mark is no timestamp here and stays as its UTF-8 bytes.
    EXPECT_EQ(writer.buildDocument(m), "<div id=\"Comment\">\n<h2>" + XhtmlWriter::getPrefAsXhtml("TEXT_COMMENT") +
                                           "</h2>\n<p>memo \xEF\x91\xB5</p>\n<p>two</p>\n</div>\n");
    const std::string page = writer.write(t);
    EXPECT_TRUE(contains(page, "<div id=\"Comment\">"));
    EXPECT_EQ(validate(page), "");

    auto bare = text(L"Bare", {L"no memo"});
    EXPECT_FALSE(contains(writer.write(bare), "<div id=\"Comment\">"));
    // The code system part is written even though this test makes no code.
    EXPECT_TRUE(contains(writer.write(bare), "<div id=\"Codesystem\">\n<h2>"));
}

TEST_F(XhtmlWriterTest, SeventhOverlappingCodingHasNoRow) {
    auto t = text(L"T", {L"abcdefghij"});
    std::vector<boost::shared_ptr<Code>> codes;
    for (int i = 0; i < 7; ++i) {
        codes.push_back(code(L"c" + std::to_wstring(i)));
        // Each coding starts one character later than the one before, and all end at 9, so at
        // position 6 all seven are open at once.
        coding(t, i, 9 - i, codes.back());
    }
    XhtmlWriter writer(project);
    const std::string body = writer.buildDocument(t);
    EXPECT_TRUE(contains(body, underline(writer, 6, codes[5])));
    // Six rows exist. The seventh coding still gets its span, but with row -1, which gives the
    // class bul-1.
    EXPECT_TRUE(contains(body, underline(writer, -1, codes[6])));
}

// Mended: quotes and control characters, passages at empty paragraphs, two
// comments ending together.
TEST_F(XhtmlWriterTest, PagesStayWellFormed) {
    // XML 1.0 forbids most control characters even in escaped form, so they can't be passed on.
    // The separator and the two control characters leave two blanks between them, while tab and
    // line feed are allowed and stay.
    EXPECT_EQ(XhtmlWriter::asXhtmlString(L"a<b>&\"c'\u2029\x01\x0B\t\n"), "a&lt;b&gt;&amp;&quot;c&#39;  \t\n");
    auto quoted = code(L"say \"hi\" <script>");
    auto t = text(L"T", {L"ab", L"", L"cd", L""});
    // Covers positions 2 and 3, the two separators around the empty paragraph, so this passage has
    // no visible character at all.
    coding(t, 2, 2, quoted);
    coding(t, 0, 6, quoted);
    comment(t, 3, 3, {L"one"});
    // This comment and the one before it both end at 6, the first starting on a separator and the
    // second on "c". Both memos must appear.
    comment(t, 4, 2, {L"two"});
    XhtmlWriter writer(project);
    const std::string page = writer.write(t);
    EXPECT_TRUE(contains(page, "title=\"say &quot;hi&quot; &lt;script&gt;\""));
    EXPECT_TRUE(contains(page, ">one</span>"));
    EXPECT_TRUE(contains(page, ">two</span>"));
    EXPECT_EQ(validate(page), "");
}

TEST_F(XhtmlWriterTest, RandomTextsGiveValidPages) {
    // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 random(38);
    // Holds markup characters, quotes, control characters and the timestamp mark. The separator
    // stands in it twice to make paragraph breaks, and with them empty paragraphs, more frequent.
    const std::wstring alphabet = L"ab &<>\"'\x01\x1F\u00E9\u20AC\n\t\u2029\u2029\uF475";
    std::vector<boost::shared_ptr<Code>> codes;
    for (int i = 0; i < 4; ++i) codes.push_back(code(L"c\"" + std::to_wstring(i) + L"'<&>", i == 3 ? codes[0] : nullptr));
    for (int round = 0; round < 25; ++round) {
        std::wstring content;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) content += alphabet[random() % alphabet.size()];
        std::list<std::wstring> paragraphs;
        size_t from = 0;
        // Cuts the content at the separators and keeps empty pieces: "a", two separators and "b"
        // give "a", "" and "b". The piece behind the last separator is added after the loop, so
        // there is at least one paragraph even for empty content.
        for (size_t at; (at = content.find(L'\u2029', from)) != std::wstring::npos; from = at + 1)
            paragraphs.push_back(content.substr(from, at - from));
        paragraphs.push_back(content.substr(from));
        auto t = text(L"T" + std::to_wstring(round) + L" <&>", paragraphs);
        const int size = t->getContentLength();
        // Every mark in the content gets a time, between 0 and 4999 full seconds.
        for (int i = 0; i < size; ++i)
            if (t->getContent()[i] == L'\uF475') t->insertTimestamp(i, 1000L * static_cast<long>(random() % 5000));
        // Picks a range that lies inside the text and has at least one character: with size 10 and
        // start 7 the length is 1 to 3. For an empty text both values are 0, which also avoids a
        // remainder by zero.
        auto pick = [&](int& start, int& len) {
            start = size ? static_cast<int>(random() % size) : 0;
            len = size - start ? 1 + static_cast<int>(random() % (size - start)) : 0;
        };
        // Eight codings from four codes can overlap in more than six rows and can put the same
        // code twice on one passage. An empty text gets none.
        for (int k = 0; k < 8 && size > 0; ++k) {
            int start, len;
            pick(start, len);
            coding(t, start, len, codes[random() % codes.size()]);
        }
        for (int k = 0; k < 3 && size > 0; ++k) {
            int start, len;
            pick(start, len);
            comment(t, start, len, {L"memo <" + std::to_wstring(k), L"&\x02"});
            pick(start, len);
            t->insertStyling(Range(start, len), StyleList::styleTypes[random() % 4]);
        }
        if (round % 2) memo(t, {L"text memo", L"", L"\"x\""});
        XhtmlWriter writer(project);
        const std::string page = writer.write(t);
        // Stops at the first invalid page, and the message carries the round and the page from its
        // text part on.
        ASSERT_EQ(validate(page), "") << "round " << round << "\n" << page.substr(page.find("<div id=\"Text\">"));
    }
}
