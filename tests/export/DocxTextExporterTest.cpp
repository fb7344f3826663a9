// Texts and memos written as DOCX files, read back by outside readers and by
// the program's own importer.
#include <gtest/gtest.h>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "export/DocxTextExporter.h"
#include "import/TextImporter.h"

namespace fs = boost::filesystem;

// Builds small texts in memory, exports them to DOCX in the fixture's directory and compares what
// readers get back with literal expectations or with the source text. The helper exported()
// returns the line dump of readAsOutsider, one "P" line for a paragraph and one "R" line for a
// run. Two tests skip that helper: one reads the file through the office program, the other
// through TextImporter into a second project.
class DocxTextExporterTest : public vntest::ExportFixture {
protected:
    std::string exported(const boost::shared_ptr<Text>& t, const std::string& name = "t.docx") {
        DocxTextExporter exporter;
        // Goes through the base class with a Text pointer, while the tests that call doExport
        // themselves pass a Document pointer to the derived class.
        TextExporter& asText = exporter;
        asText.doExport(t, dir.file(name));
        return vntest::readAsOutsider(dir.file(name));
    }
};

TEST_F(DocxTextExporterTest, ParagraphsBreaksAndStyles) {
    struct Case {
        std::list<std::wstring> paragraphs;
        std::string expected;
    };
    const Case cases[] = {
        // An empty document has no paragraph at all.
        {{}, ""},
        {{L""}, ""},
        // An empty paragraph in the middle stays; a trailing separator leaves
        // no empty last paragraph.
        {{L"one", L"", L"three", L""}, "P vnStandard\nR - one\nP vnStandard\nP vnStandard\nR - three\n"},
        // A line feed is a break inside the paragraph.
        {{L"a\nb"}, "P vnStandard\nR - a\nR - \\n\nR - b\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter names both text and file, T0 with 0.docx, and moves on only in the export
        // call below.
        auto t = text(L"T" + std::to_wstring(n), c.paragraphs);
        EXPECT_EQ(exported(t, std::to_string(n++) + ".docx"), c.expected);
    }
    // Style bits kept; a commented run is not highlighted here.
    auto styled = text(L"S", {L"bold and italic plain"});
    // Ranges are start and length. Bold 0 to 3 lies inside italic 0 to 14, so the first run
    // carries both; the space at 15 has no style and forms a run of its own.
    styled->getStyles().addStyle(Range(0, 4), Style::BOLD);
    styled->getStyles().addStyle(Range(0, 15), Style::ITALIC);
    styled->getStyles().addStyle(Range(16, 5), Style::STRIKETHROUGH);
    styled->getStyles().addStyle(Range(16, 5), Style::UNDERLINE);
    comment(styled, 0, 4, {L"note"});
    EXPECT_EQ(exported(styled), "P vnStandard\nR bi bold\nR i  and italic\nR -  \nR us plain\n");
}

TEST_F(DocxTextExporterTest, ReplacesAnExistingFileAndOfficeReadsTheText) {
    // Markup characters must come back literally, and U+0001, which XML 1.0 does not allow, comes
    // back as a space.
    auto t = text(L"T", {L"Erste Zeile \u00E4 & <b> \"q\" it's", L"", L"tab\there\u0001!"});
    t->getStyles().addStyle(Range(0, 5), Style::BOLD);
    vntest::writeFileBytes(dir.file("doc.docx"), "old");
    DocxTextExporter exporter;
    exporter.doExport(boost::static_pointer_cast<Document>(t), dir.file("doc.docx"));
    EXPECT_EQ(vntest::convertWithOffice(dir.file("doc.docx")),
              "Erste Zeile \xC3\xA4 & <b> \"q\" it's\n\ntab\there !");
}

TEST_F(DocxTextExporterTest, ImporterGetsTheSameTextBack) {
    auto t = text(L"Round", {L"First bold line\nsecond line", L"", L"Caf\u00E9 \u2013 under strike", L"end"});
    t->getStyles().addStyle(Range(6, 4), Style::BOLD);
    // Offsets run through the whole content, counting the paragraph separators.
    t->getStyles().addStyle(Range(35, 5), Style::UNDERLINE);
    t->getStyles().addStyle(Range(41, 6), Style::STRIKETHROUGH);
    t->getStyles().addStyle(Range(0, 5), Style::ITALIC);
    DocxTextExporter exporter;
    exporter.doExport(boost::static_pointer_cast<Document>(t), dir.file("round.docx"));
    auto other = newProject();
    TextImporter importer(other, nullptr);
    importer.doSkipTsReplacement();
    ASSERT_TRUE(importer.import(dir.file("round.docx")));
    const auto back = importer.getTextToAutoLoad();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getContent(), t->getContent());
    EXPECT_EQ(back->getParaStarts(), t->getParaStarts());
    for (Style style : StyleList::styleTypes)
        EXPECT_EQ(back->getStyles().getStyleRanges(style), t->getStyles().getStyleRanges(style)) << int(style);
}

TEST_F(DocxTextExporterTest, TimestampsAreWrittenInTheirTextForm) {
    auto t = text(L"T", {L"at \uF475 now"});
    // 61000 milliseconds at the placeholder character, index 3, become 00:01:01-0 in a run of its
    // own.
    t->insertTimestamp(3, 61000);
    EXPECT_EQ(exported(t), "P vnStandard\nR - at \nR - #00:01:01-0#\nR -  now\n");
}
