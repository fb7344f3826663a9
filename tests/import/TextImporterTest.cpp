// Making project texts from plain-text, RTF and DOCX files.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <utility>

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include "ImportTestSupport.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "TestPaths.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "commands/DocumentCommand.h"
#include "data/Memo.h"
#include "data/RegistryTestSupport.h"
#include "import/DocxReader.h"
#include "import/TextImporter.h"
#include "loader/RefiTestSupport.h"
#include "loader/XmlLoader.h"
#include "support/RegistryDump.h"
#include "support/TestUtils.h"
#include "utils/DocumentUtils.h"

namespace fs = boost::filesystem;
using vntest::TempDir;

namespace {

const std::string SEP = "\xE2\x80\xA9";

// The bytes that this program holds through operator new, and the most it
// held since the last `resetPeak`.
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void counted(void* p) {
    if (p == nullptr) return;
    const std::size_t now = heapInUse += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void uncounted(void* p) {
    if (p != nullptr) heapInUse -= malloc_usable_size(p);
}

std::size_t resetPeak() {
    heapPeak = heapInUse.load();
    return heapPeak;
}

}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    counted(p);
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    void* p = std::malloc(n == 0 ? 1 : n);
    counted(p);
    return p;
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept {
    uncounted(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

class TextImporterTest : public vntest::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        TextImporter::setFileErrorHandler([this](const wxString& m) { errors.push_back(m.utf8_string()); });
        DocumentCommand::setQuestionHandler([this](const std::wstring& q) {
            questions.push_back(q);
            return true;
        });
    }
    void TearDown() override {
        TextImporter::setFileErrorHandler(nullptr);
        DocumentCommand::setQuestionHandler(nullptr);
        // The commands of the imports go before the program ends.
        CommandRegistry::removeCommandStack(project);
        ProjectFixture::TearDown();
    }

    fs::path file(const std::string& name, const std::string& bytes) {
        const auto path = dir.file(name);
        vntest::writeFileBytes(path, bytes);
        return path;
    }
    std::vector<std::wstring> titles() const {
        std::vector<std::wstring> out;
        for (const auto& text : DocumentRegistry::getAllTexts(project)) out.push_back(text->getTitle());
        return out;
    }
    static std::string withTimestamps(const boost::shared_ptr<Text>& text) {
        std::string out = vntest::dump(*text);
        for (const auto& [position, stamp] : text->getTimestamps()) {
            out += "timestamp: " + std::to_string(position) + " " + std::to_string(stamp.getMillis()) + "\n";
        }
        return out;
    }

    TempDir dir;
    std::vector<std::string> errors;
    std::vector<std::wstring> questions;
    vntest::NoToolkitAssertions noAssertions;
};

TEST_F(TextImporterTest, PlainTextLinesBecomeParagraphs) {
    const std::string utf16le("\xFF\xFE" "a\0\xE4\0\n\0" "b\0=\xD8\x00\xDE", 14);
    const struct {
        std::string name;
        std::string bytes;
        std::wstring content;
    } cases[] = {
        {"lf.txt", "one\ntwo\n\nfour\n", L"one\u2029two\u2029\u2029four"},
        {"crlf.TXT", "one\r\ntwo\r\n\r\nfour", L"one\u2029two\u2029\u2029four"},
        {"cr.Txt", "one\rtwo\r\rfour\r", L"one\u2029two\u2029\u2029four"},
        {"utf16.txt", utf16le, L"a\u00E4\u2029b\U0001F600"},
        {"latin1.txt", "a\xE4\nb", L"a\u00E4\u2029b"},
        {"bom.txt", "\xEF\xBB\xBF" "a\xC3\xA4", L"a\u00E4"},
        {"empty.txt", "", L""},
    };
    TextImporter importer(project, nullptr);
    importer.doSkipTsReplacement();
    for (const auto& c : cases) {
        ASSERT_TRUE(importer.import(file(c.name, c.bytes))) << c.name;
        const auto text = DocumentRegistry::getRecentText(project);
        EXPECT_EQ(text->getTitle(), fs::path(c.name).stem().wstring());
        EXPECT_EQ(text->getContent(), c.content) << c.name;
        std::vector<int> starts{0};
        for (int s : DocumentUtils::getParaStartsFromParaSeps(c.content)) starts.push_back(s);
        EXPECT_EQ(text->getParaStarts(), starts) << c.name;
    }
    // The registry makes titles unique; other extensions are refused quietly.
    EXPECT_TRUE(importer.import(dir.file("lf.txt")));
    EXPECT_EQ(DocumentRegistry::getRecentText(project)->getTitle(), L"lf_1");
    EXPECT_FALSE(importer.import(file("notes", "x")));
    EXPECT_FALSE(importer.import(file("notes.doc", "x")));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(importer.getTextToAutoLoad()->getTitle(), L"lf");
}

// Decoding a plain text's bytes gives the lines that the toolkit's text file
// reads from the same bytes, each ended by a paragraph separator.
TEST_F(TextImporterTest, DecodedTextMatchesTheToolkitsLines) {
    const std::string cases[] = {
        "one\ntwo\n\nfour\n", "one\r\ntwo\r\n\r\nfour", "one\rtwo\r\rfour\r", "a\r\r\nb\n\r",
        std::string("\xFF\xFE" "a\0\xE4\0\n\0" "b\0=\xD8\x00\xDE", 14), "a\xE4\nb", "\xEF\xBB\xBF" "a\xC3\xA4\r\n",
        "", "\n", "\r\n", "no end",
    };
    for (const std::string& bytes : cases) {
        const auto path = file("t.txt", bytes);
        wxTextFile textFile;
        const wxLogNull quiet;
        ASSERT_TRUE(textFile.Open(wxString::FromUTF8(path.string()), wxConvAuto())) << bytes;
        std::string expected;
        for (size_t i = 0; i < textFile.GetLineCount(); ++i) expected += textFile[i].utf8_string() + SEP;
        EXPECT_EQ(TextImporter::decodeText(bytes), expected) << bytes;
        EXPECT_EQ(TextImporter::readTextFile(path), expected) << bytes;
    }
}

// A file read into memory becomes the same text as the file itself.
TEST_F(TextImporterTest, FilesInMemoryImportLikeFiles) {
    const std::pair<std::string, std::string> files[] = {
        {"a.txt", "one\r\ntwo ###comment_start###c###comment_end###"},
        {"b.RTF", "{\\rtf1 Caf\\'e9 {\\b bold}\\par two}"},
        {"c.docx", vntest::makeZip({{"word/document.xml",
                                     "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
                                     "main\"><w:body><w:p><w:r><w:rPr><w:i/></w:rPr><w:t>x</w:t></w:r></w:p>"
                                     "</w:body></w:document>"}})},
    };
    TextImporter importer(project, nullptr);
    importer.doSkipTsReplacement();
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(importer.import(file(name, bytes))) << name;
        const auto fromFile = DocumentRegistry::getRecentText(project);
        ASSERT_TRUE(importer.importBytes(name, bytes)) << name;
        const auto text = DocumentRegistry::getRecentText(project);
        EXPECT_EQ(withTimestamps(text), withTimestamps(fromFile)) << name;
        EXPECT_EQ(text->getMemo()->getContent(), fromFile->getMemo()->getContent()) << name;
        EXPECT_EQ(text->getTitle(), fs::path(name).stem().wstring() + L"_1");
    }
    // Damaged bytes are reported by the file's name; other names are refused
    // quietly.
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(importer.importBytes("broken.docx", "not a package"));
    EXPECT_FALSE(importer.importBytes("broken.rtf", "{\\rtf1 {\\b open"));
    EXPECT_FALSE(importer.importBytes("notes.doc", "x"));
    EXPECT_EQ(errors.size(), 2u);
}

// Every kind of damaged file is reported by name and leaves no text and no
// undo step; the files around it are imported.
TEST_F(TextImporterTest, EachFailedFileIsReportedAndTheRestImported) {
    const std::string docx = vntest::makeZip(
        {{"word/document.xml",
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
          "<w:t>docx</w:t></w:r></w:p></w:body></w:document>"}});
    const struct {
        std::string bad;
        std::string bytes;
    } cases[] = {
        {"empty.rtf", ""},
        {"rejected.rtf", "{\\rtf1 \\( }"},
        {"unclosed.rtf", "{\\rtf1 {\\b open"},
        {"noZip.docx", "plain text"},
        {"truncated.docx", docx.substr(0, docx.size() / 2)},
        {"broken.docx", vntest::makeZip({{"word/document.xml", "<w:document><w:body>"}})},
        {"missing.txt", ""},
    };
    const auto good1 = file("good1.rtf", "{\\rtf1 first}");
    const auto good2 = file("good2.docx", docx);
    for (const auto& c : cases) {
        errors.clear();
        const auto bad = c.bad == "missing.txt" ? dir.file(c.bad) : file(c.bad, c.bytes);
        const auto textsBefore = titles().size();
        TextImporter importer(project, nullptr);
        wxArrayString list;
        for (const auto& p : {good1, bad, good2}) list.Add(wxString::FromUTF8(p.string()));
        ASSERT_TRUE(importer.import(list)) << c.bad;
        ASSERT_EQ(errors.size(), 1u) << c.bad;
        EXPECT_EQ(errors[0], "The file '" + c.bad + "' is either corrupted or does not match the supported format");
        ASSERT_EQ(titles().size(), textsBefore + 2) << c.bad;
        EXPECT_EQ(DocumentRegistry::getRecentText(project)->getContent(), L"docx");
        EXPECT_EQ(importer.getTextToAutoLoad()->getContent(), L"first");
        // Two undo steps, one per good file, take back the whole list.
        CommandRegistry::undo(project);
        CommandRegistry::undo(project);
        EXPECT_EQ(titles().size(), textsBefore) << c.bad;
    }

    // A file whose text is no UTF-8 after reading creates nothing either.
    TextImporter importer(project, nullptr);
    const auto count = titles().size();
    EXPECT_FALSE(importer.importPlainText("T", "bad \xFF utf-8"));
    EXPECT_EQ(titles().size(), count);
    wxArrayString failing;
    failing.Add(wxString::FromUTF8(file("e.rtf", "").string()));
    EXPECT_FALSE(importer.import(failing));
    EXPECT_FALSE(importer.getTextToAutoLoad());
}

// A DOCX file refused for going beyond a bound of the reader says which,
// in the interface language, below the file's name.
TEST_F(TextImporterTest, RefusedDocxFilesSayWhy) {
    PreferenceManager catalogue("lang");
    catalogue.SetPreferences(Inits::buildEnglishCatalogue());
    PreferenceManager* const savedLanguage = languagePrefs;
    languagePrefs = &catalogue;
    const std::string W = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const auto document = [&](const std::string& prolog, const std::string& body) {
        return prolog + "<w:document " + W + "><w:body><w:p><w:r><w:t>" + body + "</w:t></w:r></w:p></w:body></w:document>";
    };
    std::string nested;
    for (size_t i = 0; i <= XmlLoader::MAX_ELEMENT_DEPTH; ++i) nested += "<w:r>";
    std::string references;
    for (int i = 0; i < 20; ++i) references += "&a;";
    // More references than the parser expands, of little text.
    std::string many;
    for (size_t i = 0; i <= XmlLoader::ENTITY_EXPANSION_LIMIT; ++i) many += "&a;";
    std::string oversized = vntest::makeZip({{"word/document.xml", document("", "small")}});
    vntest::declareSize(oversized, "word/document.xml", static_cast<std::uint32_t>(DocxReader::MAX_PART_SIZE + 1));
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"nested.docx", vntest::makeZip({{"word/document.xml", document("", nested)}}),
         "The elements of the file are nested too deeply to be read."},
        {"entities.docx",
         vntest::makeZip({{"word/document.xml",
                           document("<!DOCTYPE d [<!ENTITY a \"" + std::string(100000, 'a') + "\">]>", references)}}),
         "The entity references of the file expand to more text than can be read."},
        {"oversized.docx", oversized, "A part of the document is too large to be read."},
        {"counted.docx", vntest::makeZip({{"word/document.xml", document("<!DOCTYPE d [<!ENTITY a \"x\">]>", many)}}),
         "The entity references of the file expand to more text than can be read."},
        {"styles.docx",
         vntest::makeZip({{"word/document.xml", document("", "small")},
                          {"word/styles.xml", "<w:styles " + W + ">" + nested + "</w:styles>"}}),
         "The elements of the file are nested too deeply to be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const auto textsBefore = titles().size();
        TextImporter importer(project, nullptr);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(importer.import(file(c.name, c.bytes)));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, std::vector<std::string>{"The file '" + std::string(c.name) +
                                                   "' is either corrupted or does not match the supported format\n" +
                                                   c.reason});
        EXPECT_EQ(titles().size(), textsBefore);
    }
    languagePrefs = savedLanguage;
}

// A file of more bytes than a text has positions is refused before any of it
// is read, whatever its format, by a message of its own in the interface
// language: it is not said to be corrupted. The file after it is imported.
// The files are sparse: they take no room on the disk.
TEST_F(TextImporterTest, AFileTooLargeForATextIsRefusedUnread) {
    PreferenceManager english("lang"), german("lang");
    english.SetPreferences(Inits::buildEnglishCatalogue());
    german.SetPreferences(Inits::buildGermanCatalogue());
    struct Restore {
        PreferenceManager* const saved = languagePrefs;
        ~Restore() { languagePrefs = saved; }
    } restore;
    const std::uintmax_t tooLarge = TextImporter::MAX_FILE_SIZE + 1;  // 2^31 bytes
    const struct {
        const char* name;
        std::uintmax_t size;
        PreferenceManager* language;
        std::string message;  // UTF-8
    } cases[] = {
        {"huge.txt", tooLarge + 1, &english,
         "The file 'huge.txt' is too large to be imported: a text can hold at most 2 GB."},
        {"huge.TXT", tooLarge, &english,
         "The file 'huge.TXT' is too large to be imported: a text can hold at most 2 GB."},
        {"huge.rtf", tooLarge, &english,
         "The file 'huge.rtf' is too large to be imported: a text can hold at most 2 GB."},
        {"huge.docx", tooLarge, &english,
         "The file 'huge.docx' is too large to be imported: a text can hold at most 2 GB."},
        {"gro\xC3\x9F.txt", tooLarge + 1, &german,
         "Die Datei 'gro\xC3\x9F.txt' ist zu gro\xC3\x9F, um importiert zu werden: Ein Text kann h\xC3\xB6" "chstens 2 GB "
         "umfassen."},
    };
    const fs::path after = file("after.txt", "words\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        languagePrefs = c.language;
        errors.clear();
        const fs::path huge = file(c.name, "");
        fs::resize_file(huge, c.size);
        const auto textsBefore = titles().size();
        TextImporter importer(project, nullptr);
        wxArrayString list;
        list.Add(wxString::FromUTF8(huge.string()));
        list.Add(wxString::FromUTF8(after.string()));
        const std::size_t heapBefore = resetPeak();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(importer.import(list));
        testing::internal::GetCapturedStderr();
        EXPECT_LT(heapPeak - heapBefore, std::size_t{16} << 20) << "the file was read";
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
        EXPECT_EQ(titles().size(), textsBefore + 1);
        const auto imported = importer.getTextToAutoLoad();
        ASSERT_TRUE(imported);
        EXPECT_EQ(imported->getTitle().substr(0, 5), L"after");
        fs::remove(huge);
    }
}

// Plain text that does not decode, or decodes to characters that are no
// text (a value beyond U+10FFFF on the first line or inside a later one
// included), is refused by name: no text is made, and the files after it
// are imported. A byte-order mark alone is an empty text.
TEST_F(TextImporterTest, UndecodablePlainTextIsRefused) {
    const fs::path damaged = fs::path(VN_TEST_DATA_DIR) / "import" / "damaged";
    std::vector<fs::path> refused;
    for (const char* name : {"odd-length-utf16.txt", "lone-surrogate.txt", "one-nul.txt", "two-nuls.txt",
                             "utf32le-beyond-first.txt", "utf32be-beyond-middle.txt"})
        refused.push_back(damaged / name);
    refused.push_back(file("three-nuls.txt", std::string(3, '\0')));
    refused.push_back(file("nul-inside.txt", std::string("nul\0in\nside", 12)));
    refused.push_back(file("utf16be-lone-surrogate.txt", std::string("\xFE\xFF\0a\xDB\xFF\0b", 8)));
    const auto good = file("good.txt", "good");
    for (const fs::path& bad : refused) {
        SCOPED_TRACE(bad.filename().string());
        errors.clear();
        const auto count = titles().size();
        EXPECT_THROW(TextImporter::decodeText(vntest::readFileBytes(bad)), std::runtime_error);
        TextImporter importer(project, nullptr);
        wxArrayString list;
        for (const auto& p : {bad, good}) list.Add(wxString::FromUTF8(p.string()));
        ASSERT_TRUE(importer.import(list));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "The file '" + bad.filename().string() +
                                 "' is either corrupted or does not match the supported format");
        ASSERT_EQ(titles().size(), count + 1);
        EXPECT_EQ(DocumentRegistry::getRecentText(project)->getContent(), L"good");
        EXPECT_EQ(importer.getTextToAutoLoad(), DocumentRegistry::getRecentText(project));
    }
    errors.clear();
    TextImporter importer(project, nullptr);
    for (const char* bom : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        ASSERT_TRUE(importer.import(file("bom.txt", bom))) << bom;
        EXPECT_EQ(DocumentRegistry::getRecentText(project)->getContent(), L"");
    }
    EXPECT_TRUE(errors.empty());
}

// Bytes that are no UTF-8 are ISO-8859-1, the bytes of an encoded surrogate
// (ED A0 80) as well; the rest of the file is read as the same encoding.
TEST_F(TextImporterTest, BytesThatAreNoUtf8AreLatin1) {
    const struct {
        std::string bytes;
        std::wstring content;
    } cases[] = {
        {"a\xED\xA0\x80" "b", L"a\u00ED\u00A0\u0080b"},
        {"\xC3\xA4\n\xED\xB0\x80", L"\u00C3\u00A4\u2029\u00ED\u00B0\u0080"},
        {"\xF4\x90\x80\x80", L"\u00F4\u0090\u0080\u0080"},  // UTF-8 form of U+110000
        {"\xC0\x80", L"\u00C0\u0080"},
        {"\xC3\xA4\n\xF0\x9F\x98\x80", L"\u00E4\u2029\U0001F600"},
    };
    TextImporter importer(project, nullptr);
    importer.doSkipTsReplacement();
    for (const auto& c : cases) {
        ASSERT_TRUE(importer.import(file("latin.txt", c.bytes))) << c.bytes;
        EXPECT_EQ(DocumentRegistry::getRecentText(project)->getContent(), c.content) << c.bytes;
    }
    EXPECT_TRUE(errors.empty());
}

// A file whose import fails after its text was made (here the timestamp
// question runs out of memory) leaves the project as it was: no text, no
// memo, nothing to undo or redo.
TEST_F(TextImporterTest, AnImportFailingLateLeavesTheProjectAsItWas) {
    const std::string docx = vntest::makeZip(
        {{"word/document.xml",
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
          "<w:t>00:00:05 said</w:t></w:r></w:p></w:body></w:document>"}});
    const auto path = file("late.docx", docx);
    TextImporter first(project, nullptr);
    ASSERT_TRUE(first.import(file("before.txt", "before")));
    const std::wstring before = vntest::dumpProject(project);
    const auto stack = CommandRegistry::getCommandStack(project);
    ASSERT_TRUE(stack);
    const int history = stack->getHistoryCount();

    DocumentCommand::setQuestionHandler([](const std::wstring&) -> bool { throw std::bad_alloc(); });
    TextImporter importer(project, nullptr);
    EXPECT_FALSE(importer.import(path));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "The file 'late.docx' is either corrupted or does not match the supported format");
    EXPECT_EQ(vntest::dumpProject(project), before);
    EXPECT_EQ(stack->getHistoryCount(), history);
    EXPECT_FALSE(stack->canRedo());
    EXPECT_FALSE(importer.getTextToAutoLoad());
    // The undo step before it is still the other file's.
    CommandRegistry::undo(project);
    EXPECT_TRUE(titles().empty());
}

TEST_F(TextImporterTest, CommentBlockMovesIntoTheMemo) {
    TextImporter importer(project, nullptr);
    importer.doSkipTsReplacement();
    ASSERT_TRUE(importer.import(file(
        "t.rtf", "{\\rtf1 ###COMMENT_START###Note {\\b bold}\\par more###comment_end###\\par Body}")));
    const auto text = DocumentRegistry::getRecentText(project);
    EXPECT_EQ(vntest::dump(*text), "\xC2\xB6" "Body\n");
    EXPECT_EQ(vntest::dump(*text->getMemo()), "Note bold\xC2\xB6more\nbold: 5+4\n");

    for (const std::string& rtf : {std::string("{\\rtf1 ###comment_end### x ###comment_start###}"),
                                   std::string("{\\rtf1 only ###comment_start###}")}) {
        ASSERT_TRUE(importer.import(file("u.rtf", rtf)));
        const auto unchanged = DocumentRegistry::getRecentText(project);
        EXPECT_EQ(Converter::wstr2str(unchanged->getContent()), rtf.substr(7, rtf.size() - 8));
        EXPECT_TRUE(unchanged->getMemo()->isEmpty());
    }
}

TEST_F(TextImporterTest, TimestampsAskedOncePerFormatAndUndoneWithTheFile) {
    TextImporter importer(project, nullptr);
    wxArrayString list;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        list.Add(wxString::FromUTF8(file(name, std::string("00:00:05 ") + name).string()));
    }
    ASSERT_TRUE(importer.import(list));
    EXPECT_EQ(questions.size(), 1u);
    const auto text = DocumentRegistry::getRecentText(project);
    EXPECT_EQ(withTimestamps(text), "\xEF\x91\xB5 c.txt\ntimestamp: 0 5000\n");
    ASSERT_NE(text->getMemo(), DocumentRegistry::getNullMemo());

    // One undo takes back the last file: its text, memo and timestamps.
    const auto memo = text->getMemo();
    CommandRegistry::undo(project);
    EXPECT_EQ(titles(), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_LT(DocumentRegistry::getIndex(memo), 0);
    CommandRegistry::redo(project);
    EXPECT_EQ(withTimestamps(DocumentRegistry::getRecentText(project)), "\xEF\x91\xB5 c.txt\ntimestamp: 0 5000\n");

    // Switched off, nothing is asked and the text stays as it is.
    importer.doSkipTsReplacement();
    ASSERT_TRUE(importer.import(file("d.txt", "00:00:07 d")));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(withTimestamps(DocumentRegistry::getRecentText(project)), "00:00:07 d\n");
}

// The committed fixtures, made from tests/data/import/*.fodt by
// scripts/make-import-fixtures, read as the expected dumps beside them say.
TEST_F(TextImporterTest, ImportFixtures) {
    const fs::path data = fs::path(VN_TEST_DATA_DIR) / "import";
    const bool write = std::getenv("VN_WRITE_IMPORT_DUMPS") != nullptr;
    for (const char* name : {"styles", "structure", "scripts"}) {
        for (const char* extension : {".rtf", ".docx"}) {
            const fs::path source = data / (std::string(name) + extension);
            TextImporter importer(project, nullptr);
            ASSERT_TRUE(importer.import(source)) << source;
            const auto text = DocumentRegistry::getRecentText(project);
            const std::string got = withTimestamps(text) + "memo:\n" + vntest::dump(*text->getMemo());
            const fs::path expected = data / (std::string(name) + extension + ".dump");
            if (write) {
                std::ofstream(expected.string(), std::ios::binary) << got;
                continue;
            }
            EXPECT_EQ(got, vntest::readFileBytes(expected)) << source;
        }
    }
    EXPECT_TRUE(errors.empty());
}

// A long text is held about once while it is imported: as the file's bytes
// or their decoded lines, then as the wide characters of the text. Copies of
// it living at once (bytes, lines, the formatted-text document, converted
// characters, the text's own, the timestamp search's) took 14 to 15 bytes
// per byte of the file; text, lines and characters alone take about 5.
TEST_F(TextImporterTest, ALongTextIsImportedWithoutCopiesOfIt) {
    const std::string line = "Interviewer: Und wie ging es dann weiter?\tB: Wir sind nach M\xC3\xBCnchen gezogen, "
                             "in eine Stra\xC3\x9F" "e nahe am Flu\xC3\x9F, und dort blieben wir.";
    std::string txt;
    std::string rtf = "{\\rtf1\\ansi ";
    std::size_t paragraphs = 0;
    while (txt.size() < 2'000'000) {
        txt += line + "\n";
        rtf += "Interviewer: Und wie ging es dann weiter?\\tab B: Wir sind nach M\\'fcnchen gezogen, {\\b in eine "
               "Stra\\'dfe} nahe am Flu\\'df, und dort blieben wir.\\par\n";
        ++paragraphs;
    }
    rtf += "}";
    const fs::path txtFile = file("long.txt", txt);
    const fs::path rtfFile = file("long.rtf", rtf);

    struct Case {
        const char* name;
        std::size_t bytes;
        std::function<bool(TextImporter&)> import;
    };
    const Case cases[] = {
        {"text file", txt.size(), [&](TextImporter& importer) { return importer.import(txtFile); }},
        {"RTF file", rtf.size(), [&](TextImporter& importer) { return importer.import(rtfFile); }},
        {"text file read ahead", txt.size(),
         [&](TextImporter& importer) { return importer.importBytes("ahead.txt", txt); }},
    };
    for (const Case& c : cases) {
        const std::size_t before = resetPeak();
        {
            TextImporter importer(project, nullptr);
            ASSERT_TRUE(c.import(importer)) << c.name;
        }
        const double perByte = static_cast<double>(heapPeak - before) / static_cast<double>(c.bytes);
        const auto text = DocumentRegistry::getRecentText(project);
        EXPECT_EQ(text->getParagraphCount(), static_cast<int>(paragraphs)) << c.name;
        EXPECT_LT(perByte, 8.0) << c.name;
        std::cout << c.name << ": " << perByte << " bytes of heap per byte of the file at the peak" << std::endl;
    }
}

// A long text of lines of a few words is held about once as well: room for
// the separators that its line ends become and for exactly its characters,
// its paragraph starts held twice at most. (A text outgrowing its room and
// copied into twice as much, its characters copied once more to give back
// the room of its separators' bytes, took 8.5 bytes per byte of the file.)
// In the RTF file each paragraph starts with a speaker's name in bold.
TEST_F(TextImporterTest, ManyShortParagraphsAreImportedWithoutCopiesOfThem) {
    const char* const lines[] = {"Ja.", "Und dann?", "Wir sind gezogen.", "Nach M\xC3\xBCnchen, sp\xC3\xA4ter.", "Genau.",
                                 "Das war 1998."};
    const char* const rtfLines[] = {"Ja.", "Und dann?", "Wir sind gezogen.", "Nach M\\'fcnchen, sp\\'e4ter.",
                                    "Genau.", "Das war 1998."};
    std::string txt;
    std::string rtf = "{\\rtf1\\ansi ";
    std::size_t paragraphs = 0;
    while (txt.size() < 2'000'000) {
        const std::size_t k = paragraphs % std::size(lines);
        txt += std::string(lines[k]) + "\n";
        rtf += std::string(k % 2 == 0 ? "{\\b I:} " : "{\\b B:} ") + rtfLines[k] + "\\par\n";
        ++paragraphs;
    }
    rtf += "}";
    const fs::path txtFile = file("short.txt", txt);
    const fs::path rtfFile = file("short.rtf", rtf);

    // An RTF file's formatted-text document holds two elements for each of
    // its paragraphs: those take more than its characters.
    struct Case {
        const char* name;
        std::size_t bytes;
        double bound;
        std::function<bool(TextImporter&)> import;
    };
    const Case cases[] = {
        {"text file", txt.size(), 6.5, [&](TextImporter& importer) { return importer.import(txtFile); }},
        {"RTF file", rtf.size(), 17.0, [&](TextImporter& importer) { return importer.import(rtfFile); }},
        {"text file read ahead", txt.size(), 6.5,
         [&](TextImporter& importer) { return importer.importBytes("ahead.txt", txt); }},
    };
    for (const Case& c : cases) {
        const std::size_t before = resetPeak();
        {
            TextImporter importer(project, nullptr);
            ASSERT_TRUE(c.import(importer)) << c.name;
        }
        const double perByte = static_cast<double>(heapPeak - before) / static_cast<double>(c.bytes);
        const auto text = DocumentRegistry::getRecentText(project);
        EXPECT_EQ(text->getParagraphCount(), static_cast<int>(paragraphs)) << c.name;
        EXPECT_LT(perByte, c.bound) << c.name;
        std::cout << c.name << ": " << perByte << " bytes of heap per byte of the file at the peak" << std::endl;
    }
}
