// The DOCX writer: paragraphs, headings and the written package.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <regex>

#include "DocxTestSupport.h"
#include "export/DocxBuilder.h"

using vntest::TempDir;

namespace {
std::string xmlOf(DocxBuilder& builder) {
    return vntest::bodyOf(vntest::zipEntry(builder.buildPackage(), "word/document.xml"));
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

// A long document holds only its last paragraphs as they are: the earlier
// ones are compressed as they are left behind, and every one of them reaches
// the file in order. The last open paragraphs can still be changed.
TEST(DocxBuilder, HoldsOnlyTheLastParagraphsUncompressed) {
    DocxBuilder builder;
    constexpr int count = 100000;
    size_t mostHeld = 0;
    for (int i = 0; i < count; ++i) {
        builder.insertHeading("heading " + std::to_string(i), 3);
        mostHeld = std::max(mostHeld, builder.getHeldBytes());
    }
    builder.newStandardParagraph().addText("dropped");
    builder.removeLastParagraph();
    builder.addText(" last");
    EXPECT_EQ(builder.getParagraphCount(), static_cast<size_t>(count));
    // The part is over ten megabytes; the builder held a few kilobytes and
    // one piece waiting for the compression.
    EXPECT_LT(mostHeld, size_t{96} << 10);
    const std::string body = xmlOf(builder);
    EXPECT_GT(body.size(), size_t{10} << 20);
    size_t at = 0;
    for (int i = 0; i < count; i += 997) {
        at = body.find(">heading " + std::to_string(i) + "<", at);
        ASSERT_NE(at, std::string::npos) << i;
    }
    EXPECT_NE(body.find(">heading " + std::to_string(count - 1) + "</w:t></w:r><w:r><w:t xml:space=\"preserve\"> last<"),
              std::string::npos);
    EXPECT_EQ(body.find("dropped"), std::string::npos);
    // A copy goes on by itself: the original keeps its document.
    DocxBuilder copy = builder;
    copy.newStandardParagraph().addText("only in the copy");
    EXPECT_NE(xmlOf(copy).find("only in the copy"), std::string::npos);
    EXPECT_EQ(xmlOf(builder), body);
    // Paragraphs already compressed cannot be taken back.
    DocxBuilder few;
    few.newStandardParagraph();
    for (size_t i = 0; i < DocxBuilder::OPEN_PARAGRAPHS; ++i) few.newStandardParagraph();
    for (size_t i = 0; i < DocxBuilder::OPEN_PARAGRAPHS; ++i) few.removeLastParagraph();
    EXPECT_THROW(few.removeLastParagraph(), std::logic_error);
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
