#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <unistd.h>
#include <wx/strconv.h>
#include <wx/string.h>

#include <clocale>

#include "support/TestUtils.h"
#include "utils/FileUtils.h"

namespace io = boost::iostreams;

TEST(FileUtils, NormalizeFilename) {
    struct Case {
        std::wstring in, want;
    } cases[] = {
        {L"a:b/c", L"a_b_c"},
        {L"\\/:*?\"<>|", L"_________"},
        {L"Interview 1. M\u00FCller", L"Interview 1. M\u00FCller"},
        {L"", L""},
    };
    for (auto& c : cases) {
        std::wstring name = c.in;
        FileUtils::normalizeFilename(name);
        EXPECT_EQ(name, c.want);
    }
    for (wchar_t c : {L'"', L'|', L'\\', L'/', L':', L'*', L'?', L'<', L'>'}) EXPECT_TRUE(FileUtils::isIllegalFileChar(c)) << int(c);
    for (wchar_t c : {L'_', L'.', L' ', L'\0', L'a'}) EXPECT_FALSE(FileUtils::isIllegalFileChar(c)) << int(c);
}

TEST(FileUtils, IsFileWritable) {
    vntest::TempDir dir;
    const auto existing = dir.file("existing.txt");
    vntest::writeFileBytes(existing, "content");
    EXPECT_TRUE(FileUtils::isFileWritable(existing.string()));
    EXPECT_EQ(vntest::readFileBytes(existing), "content");

    const auto fresh = dir.file("fresh.txt");
    EXPECT_TRUE(FileUtils::isFileWritable(fresh.string()));
    EXPECT_TRUE(boost::filesystem::exists(fresh));
    EXPECT_EQ(boost::filesystem::file_size(fresh), 0u);

    EXPECT_FALSE(FileUtils::isFileWritable((dir.path() / "missing" / "x.txt").string()));
    EXPECT_FALSE(FileUtils::isFileWritable(dir.path().string()));
}

TEST(FileUtils, OutStreamWritesDosLineBreaks) {
    vntest::TempDir dir;
    const auto file = dir.file("out.txt");
    vntest::writeFileBytes(file, "old content that must go away");
    {
        io::filtering_stream<io::output> out;
        FileUtils::initFileOutStream(file, out);
        out << "a\nb\rc\r\nd\xC3\xA4";
    }
    EXPECT_EQ(vntest::readFileBytes(file), "a\r\nb\r\nc\r\nd\xC3\xA4");
}

TEST(FileUtils, InputStreamReadsBytesUnchanged) {
    vntest::TempDir dir;
    const auto file = dir.file("in.txt");
    const std::string bytes("x\r\ny\rz\n\0end", 11);
    vntest::writeFileBytes(file, bytes);
    io::filtering_stream<io::input> in;
    FileUtils::initFileInputStream(file, in);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, bytes);
    // The chain is complete: a further push is refused.
    EXPECT_THROW(FileUtils::initFileInputStream(file, in), std::logic_error);
}

TEST(FileUtils, OpenFailuresRaise) {
    vntest::TempDir dir;
    const auto missing = dir.path() / "missing" / "x.txt";
    io::filtering_stream<io::input> in;
    EXPECT_THROW(FileUtils::initFileInputStream(missing, in), std::ios_base::failure);
    io::filtering_stream<io::output> out;
    EXPECT_THROW(FileUtils::initFileOutStream(missing, out), std::ios_base::failure);
    EXPECT_THROW(FileUtils::writeTextFile("x", missing), std::ios_base::failure);
}

TEST(FileUtils, WriteTextFile) {
    vntest::TempDir dir;
    const auto empty = dir.file("empty.txt");
    EXPECT_TRUE(FileUtils::writeTextFile("", empty));
    EXPECT_TRUE(boost::filesystem::exists(empty));
    EXPECT_EQ(vntest::readFileBytes(empty), "");

    const auto file = dir.file("text.rtf");
    std::string big(100000, 'x');
    big += "\nend\r";
    EXPECT_TRUE(FileUtils::writeTextFile("{\\rtf1 \xC3\xA4}\n" + big, file));
    EXPECT_EQ(vntest::readFileBytes(file), "{\\rtf1 \xC3\xA4}\r\n" + std::string(100000, 'x') + "\r\nend\r\n");
}

TEST(FileUtils, WriteTextFileReportsFailedFlush) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // Small texts stay in the buffers until the final flush, which fails here.
    EXPECT_FALSE(FileUtils::writeTextFile("short", "/dev/full"));
    EXPECT_FALSE(FileUtils::writeTextFile(std::string(100000, 'x'), "/dev/full"));
}

// File names are UTF-8 bytes on disk in every locale (the test programs run
// in "C"): wide names, the emoji above U+FFFF included, go there and back
// unchanged; bytes that are no UTF-8 read as U+FFFD instead of raising.
TEST(FileUtils, FileNamesAreUtf8InAnyLocale) {
    struct Case {
        std::wstring name;
        std::string bytes;
    };
    const Case cases[] = {
        {L"/tmp/Pr\u00FCfung/Studie M\u00FCller.vnq3", "/tmp/Pr\xC3\xBC" "fung/Studie M\xC3\xBCller.vnq3"},
        {L"\u0130\u011F\u015F\u0131", "\xC4\xB0\xC4\x9F\xC5\x9F\xC4\xB1"},
        {L"Notes \U0001F4DD", "Notes \xF0\x9F\x93\x9D"},
        {L"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::toPath(c.name).string(), c.bytes);
        EXPECT_EQ(FileUtils::toWide(boost::filesystem::path(c.bytes)), c.name);
    }
    EXPECT_EQ(FileUtils::toWide(std::string("caf\xE9.txt")), L"caf\uFFFD.txt");
    EXPECT_EQ(FileUtils::toPath(std::wstring(1, wchar_t(0xD800))).string(), "\xEF\xBF\xBD");
}

// The environment may name a locale that is no UTF-8 ("C" here): narrow text
// converts as UTF-8 all the same, and numbers stay classic.
TEST(FileUtils, NarrowTextBecomesUtf8) {
    wxMBConv* const fileNames = wxConvFileName;
    const vntest::EnvironmentScope environment({{std::string("LC_ALL"), std::string("C")}});
    std::setlocale(LC_ALL, "C");
    FileUtils::useUtf8Characters();
    const std::string bytes = "/home/h\xC3\xB6m\xC3\xA9";
    EXPECT_EQ(wxString(bytes.c_str()), wxString::FromUTF8(bytes));
    EXPECT_EQ(wxString::FromUTF8(bytes).fn_str(), bytes);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    vntest::setUpProcessLocale();
    wxConvFileName = fileNames;
}
