// Paragraph markup of the DOCX writer: runs, attributes and escaping.
#include <gtest/gtest.h>

#include "export/DocxParagraph.h"

namespace {
// Cuts the runs out of the paragraph: from the first "<w:r>" up to the closing "</w:p>", whose
// length is the 6. This needs at least one run, since substr throws if find returned npos;
// appendText adds one even for empty text.
std::string runXml(const std::string& text, std::uint8_t attributes) {
    DocxParagraph p;
    p.appendText(text, attributes);
    const std::string xml = p.toString();
    const size_t start = xml.find("<w:r>");
    return xml.substr(start, xml.size() - start - 6);
}
}  // namespace

TEST(DocxParagraph, WorkedExample) {
    DocxParagraph p;
    p.setStyle("vnKommentar");
    p.addProperty("<w:jc w:val=\"right\"/>");
    // 17 is 16 + 1, highlight and bold together. The line break after it forms a run of its own
    // and carries no formatting over to "x".
    p.appendText("Tom & \"Jerry\"", 17);
    p.addLineBreak();
    p.appendText("x", 0);
    EXPECT_EQ(p.toString(),
              "<w:p><w:pPr><w:pStyle w:val=\"vnKommentar\"/><w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:b/>"
              "<w:highlight w:val=\"lightGray\"/></w:rPr><w:t xml:space=\"preserve\">Tom &amp; &quot;Jerry&quot;</w:t>"
              "</w:r><w:r><w:br/></w:r><w:r><w:t xml:space=\"preserve\">x</w:t></w:r></w:p>");
}

TEST(DocxParagraph, RunsCarryTheirAttributesAndEscapedText) {
    struct Case {
        std::string text;
        std::uint8_t attributes;
        std::string expected;
    };
    // 15 sets the four lowest bits and gives four formats in one properties element. 32 matches no
    // format but still yields an empty element, whereas 0 yields none. "&lt;" is taken as literal
    // text, so its ampersand is escaped again. In the last case each forbidden character gives one
    // blank, not one per byte: three follow the "z". That letter also ends the escape \x01, which
    // would swallow a hex digit.
    const Case cases[] = {
        {"a<b&c", 0, "<w:r><w:t xml:space=\"preserve\">a&lt;b&amp;c</w:t></w:r>"},
        {"&lt;", 0, "<w:r><w:t xml:space=\"preserve\">&amp;lt;</w:t></w:r>"},
        {"it's >", 0, "<w:r><w:t xml:space=\"preserve\">it&apos;s &gt;</w:t></w:r>"},
        {"", 0, "<w:r><w:t xml:space=\"preserve\"></w:t></w:r>"},
        {"x", 15,
         "<w:r><w:rPr><w:b/><w:i/><w:u w:val=\"single\"/><w:strike/></w:rPr><w:t xml:space=\"preserve\">x</w:t></w:r>"},
        {"x", 32, "<w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\">x</w:t></w:r>"},
        // Line feed, carriage return and tab stay inside the one text element.
        {"a\nb\r\tc", 0, "<w:r><w:t xml:space=\"preserve\">a\nb\r\tc</w:t></w:r>"},
        // Characters XML cannot carry become blanks (U+0001, U+001F, U+FFFE,
        // U+FFFF); the other characters stay.
        {"a\x01z\x1F\xEF\xBF\xBE\xEF\xBF\xBF\xC3\xA4\xEF\xBF\xBD", 0,
         "<w:r><w:t xml:space=\"preserve\">a z   \xC3\xA4\xEF\xBF\xBD</w:t></w:r>"},
    };
    for (const Case& c : cases) EXPECT_EQ(runXml(c.text, c.attributes), c.expected) << c.text;
}

// Style and properties only describe the paragraph, so setting them leaves it empty.
TEST(DocxParagraph, EmptinessCountsOnlyContent) {
    DocxParagraph fresh;
    EXPECT_EQ(fresh.toString(), "<w:p><w:pPr><w:pStyle w:val=\"vnStandard\"/></w:pPr></w:p>");
    EXPECT_TRUE(fresh.isEmpty());
    fresh.setStyle("vnMemo");
    fresh.addProperty("<w:jc w:val=\"right\"/>");
    EXPECT_TRUE(fresh.isEmpty());
    // Each lambda has its own type; std::function gives them a common one for the array. The last
    // entry shows that a run with empty text counts as content.
    const std::function<void(DocxParagraph&)> appends[] = {
        [](DocxParagraph& p) { p.addTab(); },
        [](DocxParagraph& p) { p.addLineBreak(); },
        [](DocxParagraph& p) { p.addPageBreak(); },
        [](DocxParagraph& p) { p.appendText("", 0); },
    };
    for (const auto& append : appends) {
        // A new paragraph for each append, so none can pass because of content added by an earlier
        // one.
        DocxParagraph p;
        append(p);
        EXPECT_FALSE(p.isEmpty()) << p.toString();
    }
}

TEST(DocxParagraph, CopyContinuesOnItsOwn) {
    DocxParagraph original;
    original.setStyle("vnMemo");
    original.appendText("one", 0);
    DocxParagraph copy(original);
    copy.appendText("two", 1);
    // Checked after the copy was changed: a run list shared between the two would show "two" here
    // as well.
    EXPECT_EQ(original.toString(),
              "<w:p><w:pPr><w:pStyle w:val=\"vnMemo\"/></w:pPr><w:r><w:t xml:space=\"preserve\">one</w:t></w:r></w:p>");
    EXPECT_EQ(copy.toString(),
              "<w:p><w:pPr><w:pStyle w:val=\"vnMemo\"/></w:pPr><w:r><w:t xml:space=\"preserve\">one</w:t></w:r>"
              "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">two</w:t></w:r></w:p>");
}
