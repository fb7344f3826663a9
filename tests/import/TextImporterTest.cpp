// Making project texts from plain-text and DOCX files.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "data/RegistryTestSupport.h"
#include "export/DocxTextExporter.h"
#include "import/DocxReader.h"
#include "import/TextImporter.h"
#include "import/VnDocument.h"
#include "support/TestUtils.h"

using vntest::TempDir;

namespace {

class RecordingReplacement : public TimestampReplacement {
public:
    void replaceTimestamps(const boost::shared_ptr<Text>& text, const std::shared_ptr<Answers>&) override {
        titles.push_back(text->getTitle());
    }
    std::vector<std::wstring> titles;
};

std::wstring styleDump(const StyleList& styles) {
    std::wstring out;
    for (Style style : StyleList::styleTypes) {
        out += std::to_wstring(static_cast<int>(style)) + L":";
        for (const Range& r : styles.getStyleRanges(style)) {
            out += std::to_wstring(r.getStart()) + L"+" + std::to_wstring(r.getLength()) + L",";
        }
        out += L" ";
    }
    return out;
}

}  // namespace

class TextImporterTest : public vntest::ProjectFixture {
protected:
    TempDir dir;
};

TEST(TextDecoding, EncodingsAreRecognised) {
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"plain \xC3\xA4", L"plain \u00E4"},
        {"\xEF\xBB\xBF" "bom \xC3\xA4", L"bom \u00E4"},
        {std::string("\xFF\xFE" "a\0\xE4\0=\xD8\x00\xDE", 10), L"a\u00E4\U0001F600"},
        {std::string("\xFE\xFF\0b\0\xE4", 6), L"b\u00E4"},
        {"\x93quoted\x94 caf\xE9", L"\u201Cquoted\u201D caf\u00E9"},
        {"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextImporter::decodeText(c.bytes), c.text);
}

TEST_F(TextImporterTest, PlainTextFileBecomesText) {
    const auto path = dir.file("Interview 7.TXT");
    vntest::writeFileBytes(path, "First line\r\nSecond\n\nLast");
    RecordingReplacement replacement;
    TimestampReplacement::install(&replacement);
    TextImporter importer(project, nullptr);
    const bool ok = importer.import(path);
    TimestampReplacement::install(nullptr);
    ASSERT_TRUE(ok);
    const auto text = DocumentRegistry::getRecentText(project);
    EXPECT_EQ(text->getTitle(), L"Interview 7");
    EXPECT_EQ(text->getContent(), L"First line\u2029Second\u2029\u2029Last");
    EXPECT_EQ(text->getParaStarts(), (std::vector<int>{0, 11, 18, 19}));
    EXPECT_EQ(DocumentRegistry::getAllTexts(project).back(), text);
    EXPECT_EQ(replacement.titles, std::vector<std::wstring>{L"Interview 7"});

    // A second file of the same name gets a title of its own; without
    // replacement nothing is asked.
    TimestampReplacement::install(&replacement);
    importer.doSkipTsReplacement();
    ASSERT_TRUE(importer.import(path));
    TimestampReplacement::install(nullptr);
    EXPECT_EQ(DocumentRegistry::getRecentText(project)->getTitle(), L"Interview 7_1");
    EXPECT_EQ(replacement.titles.size(), 1u);
}

TEST_F(TextImporterTest, UnreadableFilesFail) {
    vntest::writeFileBytes(dir.file("a.rtf"), "{\\rtf1 x}");
    vntest::writeFileBytes(dir.file("a.pdf"), "%PDF");
    vntest::writeFileBytes(dir.file("broken.docx"), "not a zip");
    TextImporter importer(project, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(importer.import(dir.file("a.rtf")));
    EXPECT_FALSE(importer.import(dir.file("a.pdf")));
    EXPECT_FALSE(importer.import(dir.file("broken.docx")));
    EXPECT_FALSE(importer.import(dir.file("missing.txt")));
    EXPECT_FALSE(importer.importPlainText("T", "bad \xFF utf-8"));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(DocumentRegistry::getAllTexts(project).empty());

    EXPECT_TRUE(importer.importPlainText("T \xC3\xA4", "a\nb"));
    EXPECT_EQ(DocumentRegistry::getRecentText(project)->getTitle(), L"T \u00E4");
    EXPECT_EQ(DocumentRegistry::getRecentText(project)->getContent(), L"a\u2029b");
}

// What the DOCX writer puts in, the reader gets back: the characters of the
// plain text, paragraphs and styles.
TEST_F(TextImporterTest, DocxRoundTrip) {
    auto original = addText(L"Original", {L"Bold and  spaced ", L"", L"tab\there & <there>", L" "});
    original->getStyles().addStyle(Range(0, 4), Style::BOLD);
    original->getStyles().addStyle(Range(2, 6), Style::ITALIC);
    original->getStyles().addStyle(Range(9, 1), Style::UNDERLINE);
    original->getStyles().addStyle(Range(19, 3), Style::STRIKETHROUGH);
    const auto path = dir.file("copy.docx");
    ASSERT_TRUE(DocxTextExporter::doExport(original, path));

    TextImporter importer(project, nullptr);
    ASSERT_TRUE(importer.import(path));
    const auto copy = DocumentRegistry::getRecentText(project);
    EXPECT_EQ(copy->getTitle(), L"copy");
    EXPECT_EQ(copy->getContent(), original->getContent());
    EXPECT_EQ(copy->getParaStarts(), original->getParaStarts());
    EXPECT_EQ(styleDump(copy->getStyles()), styleDump(original->getStyles()));
}

TEST(DocxReading, DocumentsOfOtherWriters) {
    const std::string xml =
        "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>"
        "<w:p><w:pPr><w:rPr><w:b/></w:rPr></w:pPr><w:r><w:rPr><w:b w:val=\"0\"/><w:i/></w:rPr><w:t>It</w:t></w:r>"
        "<w:hyperlink><w:r><w:t xml:space=\"preserve\"> link</w:t></w:r></w:hyperlink>"
        "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"
        "<w:ins><w:r><w:rPr><w:u w:val=\"none\"/><w:strike/></w:rPr><w:t>new</w:t><w:br/><w:t>line</w:t></w:r></w:ins>"
        "</w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell 1</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>cell 2</w:t></w:r>"
        "</w:p></w:tc></w:tr></w:tbl>"
        "<w:p><w:r><w:t>caf&#233;</w:t><w:tab/><w:t>&amp;</w:t></w:r></w:p>"
        "<w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr></w:body></w:document>";
    const vn::rtf::VnDocument document = DocxReader::parseDocumentXml(xml);
    EXPECT_EQ(document.getContent(), L"It linknew\u2029line\u2029cell 1\u2029cell 2\u2029caf\u00E9\t&");
    EXPECT_EQ(styleDump(document.getStyles()), L"1: 2:0+2, 4: 8:7+3,11+4, ");
    EXPECT_THROW(DocxReader::parseDocumentXml("<w:document><w:body>"), std::exception);
}
