// All texts of the project as one ZIP archive.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdlib>

#include "DocxTestSupport.h"
#include "ExportFixture.h"
#include "export/AllTextsExporter.h"
#include "export/DocxTextExporter.h"

namespace fs = boost::filesystem;

namespace {

// Writes the title as the file, or fails on the text titled "fail"; notes
// the permission bits of the folder it is given.
class TitleExporter : public TextExporter {
public:
    // The mode is noted before the title check, so a failing text leaves its entry too. Only the
    // title is written, which lets a test match an archive entry to its text.
    void doExport(const boost::shared_ptr<Text>& text, const fs::path& path) override {
        // Read while the export is running: afterwards the folder is expected to be gone, as
        // tmpIsEmpty() checks.
        folderModes.push_back(static_cast<unsigned>(fs::status(path.parent_path()).permissions()));
        if (text->getTitle() == L"fail") throw std::runtime_error("cannot write fail");
        vntest::writeFileBytes(path, Converter::wstr2str(text->getTitle()));
    }
    std::string getDefaultExtension() override { return ".rtf"; }
    std::vector<unsigned> folderModes;
};

}  // namespace

// Points TMPDIR at a directory of its own for each test, so whatever an export leaves there shows
// up in tmpIsEmpty(). The variable belongs to the whole process, so the former state is put back
// afterwards.
class AllTextsExporterTest : public vntest::ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        const char* old = std::getenv("TMPDIR");
        // Unset and set-but-empty are different states; the flag keeps them apart, which savedTmp
        // alone could not.
        hadTmp = old != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (hadTmp) savedTmp = old;
        setenv("TMPDIR", tmp.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp) {
            setenv("TMPDIR", savedTmp.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ExportFixture::TearDown();
    }
    // A default-constructed directory_iterator is the end iterator, so equality means the
    // directory has no entry at all.
    bool tmpIsEmpty() const { return fs::directory_iterator(tmp.path()) == fs::directory_iterator(); }

    // A member, so it exists before SetUp and outlives TearDown: TMPDIR never names a directory
    // that is already destroyed.
    vntest::TempDir tmp;
    bool hadTmp = false;
    std::string savedTmp;
};

TEST_F(AllTextsExporterTest, EntriesAreNumberedAndNamedSafely) {
    // Ten titles take the numbering to two digits: the first entry is "1 - " and the last "10 - ",
    // without padding. Slash, colon and question mark each become one underscore.
    const std::wstring titles[] = {L"Interview", L"a/b:c", L"x?", L"4", L"5", L"6", L"7", L"8", L"9", L"Tenth"};
    for (const auto& title : titles) text(title, {title + L" content"});
    AllTextsExporter(boost::make_shared<DocxTextExporter>()).doExport(dir.file("all.zip"));
    const std::string bytes = vntest::readFileBytes(dir.file("all.zip"));
    const auto names = vntest::zipEntryNames(bytes);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "1 - Interview.docx");
    EXPECT_EQ(names[1], "2 - a_b_c.docx");
    EXPECT_EQ(names[2], "3 - x_.docx");
    EXPECT_EQ(names[9], "10 - Tenth.docx");
    // Each entry is the text's own DOCX.
    vntest::writeFileBytes(dir.file("first.docx"), vntest::zipEntry(bytes, names[0]));
    EXPECT_EQ(vntest::readAsOutsider(dir.file("first.docx")), "P vnStandard\nR - Interview content\n");
    // With another per-text exporter, its extension; nothing is left behind
    // in the temporary folder.
    const auto writer = boost::make_shared<TitleExporter>();
    AllTextsExporter(writer).doExport(dir.file("all-rtf.zip"));
    // The per-text files lie in a folder only the user can enter.
    EXPECT_EQ(writer->folderModes, std::vector<unsigned>(10, 0700u));
    const std::string rtf = vntest::readFileBytes(dir.file("all-rtf.zip"));
    EXPECT_EQ(vntest::zipEntryNames(rtf)[1], "2 - a_b_c.rtf");
    // Only the entry's name is altered; the exporter still received the text with its real title.
    EXPECT_EQ(vntest::zipEntry(rtf, "2 - a_b_c.rtf"), "a/b:c");
    EXPECT_TRUE(tmpIsEmpty());
}

TEST_F(AllTextsExporterTest, EmptyProjectGivesAnEmptyArchive) {
    AllTextsExporter(boost::make_shared<DocxTextExporter>()).doExport(dir.file("none.zip"));
    std::string output;
    // Python's zipfile reads the archive independently. testzip() returns None if no entry is
    // damaged, and 2>&1 puts a traceback into the failure message.
    EXPECT_EQ(vntest::runCommand("/usr/bin/python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                 "assert z.testzip() is None; print(len(z.namelist()))' '" +
                                     dir.file("none.zip").string() + "' 2>&1",
                                 output),
              0)
        << output;
    EXPECT_EQ(output, "0\n");
    EXPECT_TRUE(vntest::zipEntryNames(vntest::readFileBytes(dir.file("none.zip"))).empty());
}

TEST_F(AllTextsExporterTest, FailuresAreReportedAndLeaveTheTargetAlone) {
    text(L"good", {L"x"});
    vntest::writeFileBytes(dir.file("all.zip"), "old");
    // The target cannot be replaced.
    fs::create_directory(dir.file("folder.zip"));
    EXPECT_THROW(AllTextsExporter(boost::make_shared<DocxTextExporter>()).doExport(dir.file("folder.zip")),
                 std::exception);
    EXPECT_TRUE(fs::is_directory(dir.file("folder.zip")));
    // A text that cannot be written.
    text(L"fail", {L"y"});
    // "good" comes before "fail", so the export breaks off with one file already written. Catching
    // by hand allows the message to be compared: it must arrive unchanged.
    try {
        AllTextsExporter(boost::make_shared<TitleExporter>()).doExport(dir.file("all.zip"));
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "cannot write fail");
    }
    EXPECT_EQ(vntest::readFileBytes(dir.file("all.zip")), "old");
    // Covers both failed exports above, the one stopped by its target and the one stopped by a
    // text.
    EXPECT_TRUE(tmpIsEmpty());
}
