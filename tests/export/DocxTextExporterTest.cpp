// Writing texts and memos as Word documents.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdio>

#include "data/RegistryTestSupport.h"
#include "export/DocxTextExporter.h"
#include "support/TestUtils.h"
#include "utils/DocumentUtils.h"

using vntest::TempDir;

class DocxTextExporterTest : public vntest::ProjectFixture {
protected:
    TempDir dir;
};

TEST_F(DocxTextExporterTest, RunsCarryStylesAndTimestampMarkers) {
    auto text = addText(L"T", {L"ab\uF475c", L"d\ne"});
    text->insertTimestamp(2, 61000);
    text->getStyles().addStyle(Range(0, 1), Style::BOLD);
    text->getStyles().addStyle(Range(0, 2), Style::UNDERLINE);
    const std::string xml = DocxTextExporter::documentXml(text);
    EXPECT_NE(xml.find("<w:body><w:p><w:r><w:rPr><w:b/><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">a"
                       "</w:t></w:r><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">b</w:t>"
                       "</w:r><w:r><w:t xml:space=\"preserve\">#00:01:01-0#c</w:t></w:r></w:p><w:p><w:r>"
                       "<w:t xml:space=\"preserve\">d</w:t></w:r></w:p><w:p><w:r><w:t xml:space=\"preserve\">e"
                       "</w:t></w:r></w:p><w:sectPr/></w:body>"),
              std::string::npos)
        << xml;
}

// The package opens in an office program, which reads the same text.
TEST_F(DocxTextExporterTest, OfficeProgramOpensTheDocument) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "no office program installed";
    auto text = addText(L"T", {L"Erste Zeile \u00E4 & <b>", L"", L"tab\there"});
    text->getStyles().addStyle(Range(0, 5), Style::BOLD);
    const auto path = dir.file("doc.docx");
    ASSERT_TRUE(DocxTextExporter::doExport(text, path));
    const std::string command = "cd '" + dir.path().string() +
                                "' && timeout 100 soffice -env:UserInstallation=file://" + dir.path().string() +
                                "/profile --headless --convert-to txt:Text --outdir out doc.docx > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string converted = vntest::readFileBytes(dir.path() / "out" / "doc.txt");
    if (converted.rfind("\xEF\xBB\xBF", 0) == 0) converted.erase(0, 3);
    while (!converted.empty() && (converted.back() == '\n' || converted.back() == '\r')) converted.pop_back();
    std::string expected = DocumentUtils::extractPlainText(text);
    std::string normalised;
    for (char c : converted) {
        if (c != '\r') normalised += c;
    }
    EXPECT_EQ(normalised, expected);
}
