// The DOCX writer: paragraphs, headings and the written package.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <regex>

#include "DocxTestSupport.h"
#include "export/DocxBuilder.h"

using vntest::TempDir;

namespace {
std::string xmlOf(DocxBuilder& builder) {
    std::ostringstream out;
    builder.buildDocumentXml();
    builder.extractDocumentXml(out);
    return vntest::bodyOf(out.str());
}
}  // namespace

TEST(DocxBuilder, HeadingsAreClampedToFourLevels) {
    const std::pair<int, std::string> cases[] = {{0, "vnberschrift1"}, {1, "vnberschrift1"}, {3, "vnberschrift3"},
                                                 {4, "vnberschrift4"}, {9, "vnberschrift4"}};
    for (const auto& [level, style] : cases) {
        DocxBuilder builder;
        builder.insertHeading("H", static_cast<std::uint8_t>(level));
        EXPECT_EQ(xmlOf(builder), "<w:p><w:pPr><w:pStyle w:val=\"" + style +
                                      "\"/></w:pPr><w:r><w:t xml:space=\"preserve\">H</w:t></w:r></w:p>");
    }
    DocxBuilder empty;
    empty.insertHeading("", 2);
    EXPECT_FALSE(empty.isParaEmpty());
    EXPECT_EQ(xmlOf(empty),
              "<w:p><w:pPr><w:pStyle w:val=\"vnberschrift2\"/></w:pPr><w:r><w:t xml:space=\"preserve\"></w:t></w:r>"
              "</w:p>");
}

TEST(DocxBuilder, ParagraphOperations) {
    DocxBuilder builder;
    builder.newStandardParagraph().addText("").addText("", 3);
    EXPECT_TRUE(builder.isParaEmpty());
    builder.newPage();
    EXPECT_FALSE(builder.isParaEmpty());
    builder.newSelectionParagraph().addText("s").newCommentParagraph().addTab().newMemoParagraph().newLine();
    builder.newStyleParagraph("vnCodesystem").addParagraphProperty("<w:jc w:val=\"right\"/>");
    builder.removeLastParagraph();
    builder.insertTitle("T");
    EXPECT_EQ(xmlOf(builder),
              "<w:p><w:pPr><w:pStyle w:val=\"vnStandard\"/></w:pPr></w:p>"
              "<w:p><w:pPr><w:pStyle w:val=\"vnStandard\"/></w:pPr><w:r><w:br w:type=\"page\"/></w:r></w:p>"
              "<w:p><w:pPr><w:pStyle w:val=\"vnAuswahl\"/></w:pPr><w:r><w:t xml:space=\"preserve\">s</w:t></w:r></w:p>"
              "<w:p><w:pPr><w:pStyle w:val=\"vnKommentar\"/></w:pPr><w:r><w:tab/></w:r></w:p>"
              "<w:p><w:pPr><w:pStyle w:val=\"Titel\"/></w:pPr><w:r><w:br/></w:r>"
              "<w:r><w:t xml:space=\"preserve\">T</w:t></w:r></w:p>"
              "<w:p><w:pPr><w:pStyle w:val=\"vnStandard\"/></w:pPr></w:p>");
    // Working on the current paragraph without one is refused, not undefined.
    DocxBuilder none;
    EXPECT_THROW(none.addText("x"), std::exception);
}

TEST(DocxBuilder, WritesACompletePackage) {
    TempDir dir;
    DocxBuilder builder;
    builder.insertHeading("Title", 1);
    builder.newCommentParagraph().addText("A comment", 16);
    builder.newSelectionParagraph().addText("Chosen");
    const auto first = dir.file("first.docx");
    builder.writeDocx(first);
    const std::string bytes = vntest::readFileBytes(first);
    std::vector<std::string> files;
    for (const auto& name : vntest::zipEntryNames(bytes))
        if (name.back() != '/') files.push_back(name);
    EXPECT_EQ(files,
              (std::vector<std::string>{"docProps/app.xml", "docProps/core.xml", "word/document.xml",
                                        "word/fontTable.xml", "word/numbering.xml", "word/settings.xml",
                                        "word/styles.xml", "word/webSettings.xml", "word/_rels/document.xml.rels",
                                        "[Content_Types].xml", "_rels/.rels"}));
    const std::string document = vntest::zipEntry(bytes, "word/document.xml");
    EXPECT_EQ(document.rfind(DocxBuilder::documentIntro, 0), 0u);
    EXPECT_EQ(document.substr(document.size() - DocxBuilder::documentOutro.size()), DocxBuilder::documentOutro);
    // Created time in UTC, whole seconds, with "Z".
    EXPECT_TRUE(std::regex_search(vntest::zipEntry(bytes, "docProps/core.xml"),
                                  std::regex("<dcterms:created xsi:type=\"dcterms:W3CDTF\">"
                                             "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ</dcterms:created>")));
    EXPECT_EQ(vntest::readAsOutsider(first),
              "P vnberschrift1\nR - Title\nP vnKommentar\nR h A comment\nP vnAuswahl\nR - Chosen\n");
    // A second write of the same builder gives the same document.
    const auto second = dir.file("second.docx");
    builder.writeDocx(second);
    EXPECT_EQ(vntest::documentPart(second), document);
}

TEST(DocxBuilder, EmptyBuilderWritesOnlySectionProperties) {
    TempDir dir;
    DocxBuilder builder;
    builder.writeDocx(dir.file("empty.docx"));
    EXPECT_EQ(vntest::documentPart(dir.file("empty.docx")), DocxBuilder::documentIntro + DocxBuilder::documentOutro);
    EXPECT_EQ(vntest::readAsOutsider(dir.file("empty.docx")), "");
}

TEST(DocxBuilder, FailedWriteLeavesTargetAsItWas) {
    TempDir dir;
    DocxBuilder builder;
    builder.newStandardParagraph().addText("new");
    const auto missingFolder = dir.path() / "missing" / "out.docx";
    EXPECT_THROW(builder.writeDocx(missingFolder), std::exception);
    EXPECT_FALSE(boost::filesystem::exists(missingFolder));

    // A target that cannot be replaced (a folder in its place): it stays as
    // it was, and no stray files are left beside it.
    const auto occupied = dir.path() / "occupied.docx";
    boost::filesystem::create_directory(occupied);
    vntest::writeFileBytes(occupied / "keep", "old");
    try {
        builder.writeDocx(occupied);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("occupied.docx"), std::string::npos) << e.what();
    }
    EXPECT_EQ(vntest::readFileBytes(occupied / "keep"), "old");
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dir.path()), boost::filesystem::directory_iterator()),
              1);
}
