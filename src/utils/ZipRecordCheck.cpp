#include "utils/ZipRecordCheck.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vn::zip {

namespace {

constexpr char LOCAL_HEADER[] = {'P', 'K', 3, 4};
constexpr char DIRECTORY_ENTRY[] = {'P', 'K', 1, 2};
constexpr char END_RECORD[] = {'P', 'K', 5, 6};
constexpr char END_RECORD_64[] = {'P', 'K', 6, 6};

constexpr std::uint64_t LOCAL_HEADER_SIZE = 30;
constexpr std::uint64_t DIRECTORY_ENTRY_SIZE = 46;
constexpr std::uint64_t END_RECORD_SIZE = 22;
// Signature and the 64-bit size of the rest of the record.
constexpr std::uint64_t END_RECORD_64_LEAD = 12;
constexpr std::uint64_t END_RECORD_64_LOCATOR = 20;
// Bit 3 of the flags: sizes and checksum follow the entry's data.
constexpr unsigned SIZES_AFTER_DATA = 0x08;

std::uint64_t little(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

[[noreturn]] void refuse() {
    throw std::runtime_error("The archive is damaged: its end record declares more data than the file holds.");
}

class Walk {
public:
    Walk(const ReadAt& readAt, std::uint64_t size) : readAt(readAt), size(size) {}

    void run() {
        std::uint64_t position = 0;
        unsigned char head[DIRECTORY_ENTRY_SIZE];
        while (position < size && size - position >= 4) {
            const std::size_t got = read(position, head, sizeof head);
            const char* signature = reinterpret_cast<const char*>(head);
            if (std::memcmp(signature, LOCAL_HEADER, 4) == 0) {
                if (got < LOCAL_HEADER_SIZE) return scanFrom(position);
                const unsigned flags = static_cast<unsigned>(little(head + 6, 2));
                const std::uint64_t compressed = little(head + 18, 4);
                // Sizes given after the data or in a ZIP64 field: the
                // library looks for the data's end in ways not followed here.
                if ((flags & SIZES_AFTER_DATA) != 0 || compressed == 0xFFFFFFFFu) return scanFrom(position);
                position += LOCAL_HEADER_SIZE + little(head + 26, 2) + little(head + 28, 2) + compressed;
            } else if (std::memcmp(signature, DIRECTORY_ENTRY, 4) == 0) {
                if (got < DIRECTORY_ENTRY_SIZE) return;
                position += DIRECTORY_ENTRY_SIZE + little(head + 28, 2) + little(head + 30, 2) + little(head + 32, 2);
            } else if (std::memcmp(signature, END_RECORD, 4) == 0) {
                if (got < END_RECORD_SIZE) return;
                position += END_RECORD_SIZE + little(head + 20, 2);
            } else if (std::memcmp(signature, END_RECORD_64, 4) == 0) {
                checkEndRecord64(position, head, got);
                position += END_RECORD_64_LEAD + little(head + 4, 8) + END_RECORD_64_LOCATOR;
            } else {
                // The library searches on from here for the next record.
                return scanFrom(position);
            }
        }
    }

private:
    // Records' heads are read through a window of the archive: most
    // entries are small, so one read serves many of them.
    std::size_t read(std::uint64_t position, unsigned char* into, std::size_t count) {
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - position));
        if (position < windowStart || position + count > windowStart + windowLength) {
            windowStart = position;
            windowLength = readAt(position, reinterpret_cast<char*>(window.data()),
                                  static_cast<std::size_t>(std::min<std::uint64_t>(WINDOW, size - position)));
        }
        // The window holds the position now; a short read ends it early.
        const std::size_t got =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, windowStart + windowLength - position));
        std::memcpy(into, window.data() + (position - windowStart), got);
        std::memset(into + got, 0, DIRECTORY_ENTRY_SIZE - std::min<std::size_t>(got, DIRECTORY_ENTRY_SIZE));
        return got;
    }

    // The library reads the record's rest as declared, missing bytes of
    // the size taken as zeros: no more than the file has after it.
    void checkEndRecord64(std::uint64_t position, const unsigned char* bytes, std::size_t got) const {
        unsigned char lead[END_RECORD_64_LEAD] = {};
        std::memcpy(lead, bytes, std::min<std::size_t>(got, END_RECORD_64_LEAD));
        const std::uint64_t after = size - position;
        const std::uint64_t room = after > END_RECORD_64_LEAD ? after - END_RECORD_64_LEAD : 0;
        if (little(lead + 4, 8) > room) refuse();
    }

    // Every ZIP64 end record from `position` on.
    void scanFrom(std::uint64_t position) const {
        // Chunks overlap by a record's lead less one byte, so that a lead
        // cut by a chunk's end is read whole with the next.
        constexpr std::size_t OVERLAP = END_RECORD_64_LEAD - 1;
        std::vector<unsigned char> buffer((std::size_t{1} << 20) + OVERLAP);
        while (position < size) {
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - position));
            const std::size_t got = readAt(position, reinterpret_cast<char*>(buffer.data()), count);
            if (got == 0) return;
            const bool last = got < count || position + got >= size;
            const std::size_t limit = last ? got : got - OVERLAP;
            for (std::size_t i = 0; i < limit && i + 4 <= got; ++i) {
                if (buffer[i] == 'P' && std::memcmp(buffer.data() + i, END_RECORD_64, 4) == 0)
                    checkEndRecord64(position + i, buffer.data() + i, got - i);
            }
            if (last) return;
            position += limit;
        }
    }

    static constexpr std::size_t WINDOW = std::size_t{64} << 10;
    const ReadAt& readAt;
    const std::uint64_t size;
    std::vector<unsigned char> window = std::vector<unsigned char>(WINDOW);
    std::uint64_t windowStart = 0;
    std::size_t windowLength = 0;
};

}  // namespace

void checkEndRecords(const ReadAt& readAt, std::uint64_t archiveSize) { Walk(readAt, archiveSize).run(); }

void checkEndRecords(std::string_view archive) {
    const ReadAt readAt = [archive](std::uint64_t offset, char* into, std::size_t size) {
        if (offset >= archive.size()) return std::size_t{0};
        const std::size_t count = std::min<std::size_t>(size, archive.size() - static_cast<std::size_t>(offset));
        std::memcpy(into, archive.data() + offset, count);
        return count;
    };
    checkEndRecords(readAt, archive.size());
}

}  // namespace vn::zip
