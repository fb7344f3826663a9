// Archives whose ZIP64 end record declares more than the file holds are
// refused before the ZIP library reads them; sound archives, hostile-looking
// bytes inside an entry's data among them, pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "utils/ZipRecordCheck.h"
#include "utils/ZipWriter.h"

namespace {

std::string little(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A ZIP64 end record declaring `size` bytes after its lead.
std::string endRecord64(std::uint64_t size) { return std::string("PK\x06\x06", 4) + little(size, 8); }

// A whole ZIP64 end record of the usual size, with its locator.
std::string soundEndRecord64() {
    return endRecord64(44) + std::string(44, '\0') + std::string("PK\x06\x07", 4) + std::string(16, '\0');
}

std::string archive(const std::string& stored) {
    std::string bytes;
    ZipWriter zip([&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    zip.addFile("word/document.xml", "<w:document/>", ZipWriter::NORMAL);
    zip.addFile("media/blob.bin", stored, ZipWriter::STORED);
    zip.addDirectory("empty/");
    zip.close();
    return bytes;
}

// A local header whose sizes follow its data, as streaming writers make it.
std::string headerWithSizesAfterData() {
    return std::string("PK\x03\x04", 4) + little(20, 2) + little(0x08, 2) + std::string(10, '\0') +
           std::string(8, '\0') + little(1, 2) + little(0, 2) + "a";
}

}  // namespace

TEST(ZipRecordCheck, SoundArchivesPassAndHostileEndRecordsAreRefused) {
    const std::string hostile = endRecord64(0x0606060606060606ULL);
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"empty", "", false},
        {"plain archive", archive("just bytes"), false},
        {"hostile bytes inside a stored entry", archive(hostile + "tail"), false},
        {"archive with a sound ZIP64 end record", archive("x") + soundEndRecord64(), false},
        {"hostile record first", hostile + std::string(140, '\x06'), true},
        {"hostile record after the archive", archive("x") + hostile, true},
        {"size cut short at the end", archive("x") + std::string("PK\x06\x06\xff\xff", 6), true},
        {"declares one byte too many", endRecord64(33) + std::string(32, '\0'), true},
        {"declares exactly what follows", endRecord64(32) + std::string(32, '\0') + std::string(20, '\0'), false},
        // Where the walk cannot follow the library, every record on is checked.
        {"after sizes that follow the data", headerWithSizesAfterData() + hostile, true},
        {"after bytes that are no record", "garbage" + hostile + "more", true},
        {"beyond the scan's first chunk", "no record" + std::string((1u << 20) - 7, 'x') + hostile + std::string(100, 'y'),
         true},
    };
    for (const Case& c : cases) {
        if (c.refused) {
            EXPECT_THROW(vn::zip::checkEndRecords(c.bytes), std::runtime_error) << c.what;
        } else {
            EXPECT_NO_THROW(vn::zip::checkEndRecords(c.bytes)) << c.what;
        }
    }
}

// The reader given is asked only for what the archive has.
TEST(ZipRecordCheck, ReadsThroughTheGivenReader) {
    const std::string bytes = archive("content") + endRecord64(1000);
    std::uint64_t furthest = 0;
    const vn::zip::ReadAt readAt = [&](std::uint64_t offset, char* into, std::size_t size) {
        EXPECT_LE(offset + size, bytes.size());
        furthest = std::max<std::uint64_t>(furthest, offset + size);
        bytes.copy(into, size, offset);
        return size;
    };
    EXPECT_THROW(vn::zip::checkEndRecords(readAt, bytes.size()), std::runtime_error);
    EXPECT_GT(furthest, bytes.size() - 12);
}
