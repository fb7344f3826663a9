// Archives written front to back: read back by the library the loaders use
// and checked by Python's and Info-ZIP's readers.
#include <gtest/gtest.h>

#include <Poco/StreamCopier.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/TestUtils.h"
#include "utils/ZipWriter.h"

namespace {

// Runs fill on a writer whose sink appends to a string, then returns the finished archive. The
// sink refers to the local string, so the writer must not be used after this function.
std::string collect(const std::function<void(ZipWriter&)>& fill) {
    std::string archive;
    ZipWriter zip([&archive](std::string_view piece) {
        archive.append(piece);
        return true;
    });
    fill(zip);
    // Closing must come before the return: a ZIP archive ends with its central directory, and
    // readers find the entries through it.
    zip.close();
    return archive;
}

struct Entry {
    std::string bytes;
    bool directory = false;
    int method = 0;
};

// Reads the archive through its directory and unpacks each entry from the same stream. Names are
// the map's keys, so two entries of one name would count once in size().
std::map<std::string, Entry> readBack(const std::string& archive) {
    std::istringstream in(archive, std::ios::binary);
    const Poco::Zip::ZipArchive zip(in);
    std::map<std::string, Entry> entries;
    for (auto it = zip.headerBegin(); it != zip.headerEnd(); ++it) {
        Entry& entry = entries[it->first];
        entry.directory = it->second.isDirectory();
        entry.method = it->second.getCompressionMethod();
        if (entry.directory) continue;
        // Unpacking the previous entry may have left the end-of-file flag set, and seeking to the
        // next entry would then fail.
        in.clear();
        Poco::Zip::ZipInputStream part(in, it->second);
        std::ostringstream out(std::ios::binary);
        Poco::StreamCopier::copyStream(part, out);
        entry.bytes = out.str();
    }
    return entries;
}

// The command's exit status and output.
int run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // This is the wait status and not the bare exit code: an exit code of 1 arrives as 256 on
    // Linux. Only the comparison with 0 is portable.
    return pclose(pipe);
}

// Repetitive text of exactly the given length: numbered words that start over after 97, with a
// line end after each thirteenth. The last word is cut where needed. The repetition is what lets
// the size check on the compressed form hold.
std::string prose(size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) text += "word" + std::to_string(i % 97) + (i % 13 ? " " : ".\n");
    text.resize(length);
    return text;
}

}  // namespace

TEST(ZipWriter, EveryKindOfEntryReadsBackInOtherReaders) {
    const std::string large = prose(300000);
    // Compressed once and added under two names below, so adding must leave the compressed content
    // usable.
    const auto compressed = ZipWriter::compress(large, ZipWriter::NORMAL);
    const std::string archive = collect([&](ZipWriter& zip) {
        zip.addFile("first.txt", "Hello", ZipWriter::BEST);
        zip.addDirectory("dir/");
        // The length is given because the bytes begin with a NUL, at which a plain C string would
        // end: 3 control bytes and 7 characters make 10.
        zip.addFile("dir/stored.bin", std::string("\0\1\2 binary", 10), ZipWriter::STORED);
        zip.addFile("dir/empty.txt", "", ZipWriter::FASTEST);
        zip.addFile("dir/precompressed.txt", compressed);
        zip.addFile("dir/again.txt", compressed);
        zip.addFile(
            "streamed.txt",
            [&large](const ZipWriter::Sink& sink) {
                // 300000 bytes in steps of 7001 make 43 pieces; substr shortens the last one to
                // 5958 bytes.
                for (size_t at = 0; at < large.size(); at += 7001) sink(std::string_view(large).substr(at, 7001));
            },
            ZipWriter::FASTEST);
        // The literal is split because "be" are hex digits too and would otherwise be read as part
        // of the \xBC escape.
        zip.addFile("\xC3\xBC" "ber.txt", "umlaut", ZipWriter::NORMAL);
    });

    const auto entries = readBack(archive);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries.at("first.txt").bytes, "Hello");
    EXPECT_TRUE(entries.at("dir/").directory);
    EXPECT_EQ(entries.at("dir/stored.bin").bytes, std::string("\0\1\2 binary", 10));
    EXPECT_EQ(entries.at("dir/stored.bin").method, 0);
    EXPECT_EQ(entries.at("dir/empty.txt").bytes, "");
    EXPECT_EQ(entries.at("dir/precompressed.txt").bytes, large);
    // In the ZIP format, method 8 is Deflate and method 0 is stored.
    EXPECT_EQ(entries.at("dir/precompressed.txt").method, 8);
    EXPECT_EQ(entries.at("dir/again.txt").bytes, large);
    EXPECT_EQ(entries.at("streamed.txt").bytes, large);
    EXPECT_EQ(entries.at("\xC3\xBC" "ber.txt").bytes, "umlaut");
    EXPECT_LT(compressed.bytes.size(), large.size() / 3);

    vntest::TempDir dir;
    const auto file = dir.file("a.zip");
    vntest::writeFileBytes(file, archive);
    std::string output;
    EXPECT_EQ(run("unzip -tq '" + file.string() + "'", output), 0) << output;
    // The script exits with 0 only if the checksums hold and the names are right. Python decodes a
    // name as UTF-8 only if the entry's flag says so, so the umlaut name checks that flag as well
    // as the bytes.
    const std::string check =
        "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); bad = z.testzip(); "
        "names = z.namelist(); sys.exit(1 if bad or len(names) != 8 or 'dir/' not in names or "
        "not z.getinfo('dir/').is_dir() or '\\u00fcber.txt' not in names else 0)\" '" +
        file.string() + "'";
    EXPECT_EQ(run(check, output), 0) << output;
}

TEST(ZipWriter, FailuresAreRaised) {
    // A sink that refuses.
    ZipWriter refused([](std::string_view) { return false; });
    refused.addFile("a.txt", "a", ZipWriter::NORMAL);
    // A small entry raises nothing when it is added; the refusal must surface at the latest here.
    EXPECT_THROW(refused.close(), std::runtime_error);
    ZipWriter refusedLarge([](std::string_view) { return false; });
    // With 3000000 bytes the refusal already has to surface while the entry is being added.
    EXPECT_THROW(refusedLarge.addFile("a.txt", prose(3000000), ZipWriter::STORED), std::runtime_error);

    // More entries than the format counts.
    std::string archive;
    ZipWriter full([&archive](std::string_view piece) {
        archive.append(piece);
        return true;
    });
    // The end record counts entries in 16 bits, so 65535 is the highest count it can hold.
    for (int i = 0; i < 0xFFFF; ++i) full.addFile(std::to_string(i), "", ZipWriter::STORED);
    EXPECT_THROW(full.addFile("one more", "", ZipWriter::STORED), std::length_error);
    // The refused entry must leave the archive intact: it still closes and reads back with the
    // 65535 entries before it.
    full.close();
    EXPECT_EQ(readBack(archive).size(), 0xFFFFu);

    EXPECT_THROW(ZipWriter::compress("x", 10), std::invalid_argument);
    EXPECT_THROW(full.addDirectory("late/"), std::logic_error);
}

TEST(ZipWriter, ContentGivenInPiecesCompressesLikeContentGivenWhole) {
    // Text, and bytes that do not compress: their output outgrows the
    // stream's buffer within one piece.
    std::string noise(400000, '\0');
    // A fixed seed gives the same noise on each run. The unsigned state wraps at 32 bits, and the
    // top byte is taken because the low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    const std::string text = prose(300000);
    struct Case {
        const std::string* bytes;
        int level;
        size_t piece;
    };
    // The cases point to text and noise, which must outlive the loop. A piece of 300000 splits the
    // noise into two calls, 300000 and 100000 bytes.
    for (const Case& c : {Case{&text, ZipWriter::FASTEST, 7001}, Case{&text, ZipWriter::NORMAL, 65536},
                          Case{&text, ZipWriter::STORED, 1000}, Case{&noise, ZipWriter::FASTEST, 300000},
                          Case{&noise, ZipWriter::BEST, 4096}}) {
        const std::string_view bytes = *c.bytes;
        const auto whole = ZipWriter::compress(bytes, c.level);
        const auto pieces = ZipWriter::compress(
            [&](const ZipWriter::Sink& sink) {
                for (size_t at = 0; at < bytes.size(); at += c.piece) sink(bytes.substr(at, c.piece));
            },
            c.level);
        // The compressed bytes themselves must match, not just what they unpack to, so piece
        // boundaries may leave no trace in the output.
        EXPECT_EQ(pieces.bytes, whole.bytes) << c.level << " " << c.piece;
        EXPECT_EQ(pieces.crc, whole.crc);
        // The size is that of the content before compression.
        EXPECT_EQ(pieces.size, bytes.size());
        EXPECT_EQ(pieces.level, c.level);
        const std::string archive = collect([&](ZipWriter& zip) { zip.addFile("a", pieces); });
        EXPECT_EQ(readBack(archive).at("a").bytes, bytes);
    }
}
