/*
 * Turns entry contents into ZIP records and hands them to a sink in order. Content is first
 * reduced to a Compressed value holding checksum, sizes and packed bytes, either in one call, from
 * a producer's pieces, or gradually through a Stream. writeEntry() then sends the local header and
 * data through put() and notes the matching directory record in memory. close() has to come last:
 * it writes the gathered directory and the end record. Deflate streams are kept per thread and
 * level, and are borrowed through a lease for the length of one compress() call.
 */
#include "utils/ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

constexpr std::uint64_t MAX_32 = std::numeric_limits<std::uint32_t>::max();
// The end record holds the entry count in 16 bits, so the 65,536th entry is refused.
constexpr std::uint32_t MAX_ENTRIES = 0xFFFF;
// Version 2.0 of the format: deflate and directories.
constexpr std::uint16_t VERSION = 20;
// Bit 11: the name is UTF-8.
constexpr std::uint16_t FLAG_UTF8 = 0x0800;
constexpr std::uint16_t METHOD_STORED = 0;
constexpr std::uint16_t METHOD_DEFLATED = 8;
constexpr std::uint32_t ATTRIBUTE_DIRECTORY = 0x10;
// zlib takes lengths as unsigned int.
constexpr size_t ZLIB_CHUNK = size_t{1} << 30;

// Low byte first, as the format wants its numbers: 0x0800 becomes the bytes 00 08.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t updateCrc(std::uint32_t crc, std::string_view bytes) {
    // Empty bytes never reach zlib: for a null pointer crc32() returns its start value and would
    // drop the checksum so far.
    while (!bytes.empty()) {
        const size_t chunk = std::min(bytes.size(), ZLIB_CHUNK);
        crc = static_cast<std::uint32_t>(
            ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(chunk)));
        bytes.remove_prefix(chunk);
    }
    return crc;
}

// Compresses the bytes onto the end of `out` through the buffer; `finish`
// ends the stream.
void deflateInto(z_stream& stream, Bytef* buffer, size_t bufferSize, std::string_view bytes, std::string& out,
                 bool finish) {
    // Runs once even for empty bytes, so that a finishing call without data still ends the stream.
    do {
        const size_t chunk = std::min(bytes.size(), ZLIB_CHUNK);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(chunk);
        bytes.remove_prefix(chunk);
        // Only the last chunk may end the stream: 2.5 GiB go in as 1, 1 and 0.5 GiB, and Z_FINISH
        // comes with the third.
        const int flush = finish && bytes.empty() ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            stream.next_out = buffer;
            stream.avail_out = static_cast<uInt>(bufferSize);
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) throw std::runtime_error("Compression failed.");
            out.append(reinterpret_cast<const char*>(buffer), bufferSize - stream.avail_out);
            // When finishing, only Z_STREAM_END tells that everything is out. Otherwise a full
            // buffer means zlib may hold more output, so it is called again. If nothing was left,
            // that call returns Z_BUF_ERROR, which is harmless here: it adds no bytes and ends the
            // loop.
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_out != 0) break;
        }
    } while (!bytes.empty());
}

// A raw deflate stream, reset for every entry instead of set up anew: the
// set-up allocates and clears a few hundred kilobytes each time.
class Deflater {
public:
    explicit Deflater(int level) {
        // Negative window bits give raw deflate data without zlib's header and trailer, as ZIP
        // entries need it. The checksum is therefore computed apart, by updateCrc().
        if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void reset() { deflateReset(&stream); }

    // Compresses the bytes onto the end of `out`; `finish` ends the stream.
    // The output goes through a buffer of the stream's own: growing `out`
    // for room would clear that room first, on every call.
    void feed(std::string_view bytes, std::string& out, bool finish) {
        deflateInto(stream, output.get(), OUTPUT_SIZE, bytes, out, finish);
    }

    // Set while a DeflaterLease holds this stream; a nested lease must not reset it halfway
    // through an entry.
    bool busy = false;

private:
    static constexpr size_t OUTPUT_SIZE = size_t{1} << 16;
    std::unique_ptr<Bytef[]> output{new Bytef[OUTPUT_SIZE]};
    z_stream stream{};
};

// The thread's stream of the level, or a stream of its own while that one is
// in use further up the call chain.
class DeflaterLease {
public:
    explicit DeflaterLease(int level) {
        thread_local std::array<std::unique_ptr<Deflater>, 10> streams;
        // The level is the index, 0 to 9, so callers run checkLevel() first; at() would throw
        // std::out_of_range for others.
        std::unique_ptr<Deflater>& slot = streams.at(static_cast<size_t>(level));
        if (!slot) slot = std::make_unique<Deflater>(level);
        // Happens when a producer compresses something at the same level on the same thread while
        // its own entry is still open.
        if (slot->busy) {
            own = std::make_unique<Deflater>(level);
            deflater = own.get();
        } else {
            deflater = slot.get();
            // Resetting on taking, not on giving back, also clears what an entry broken off by an
            // exception left in the stream.
            deflater->reset();
        }
        deflater->busy = true;
    }
    ~DeflaterLease() { deflater->busy = false; }
    DeflaterLease(const DeflaterLease&) = delete;
    DeflaterLease& operator=(const DeflaterLease&) = delete;

    Deflater* operator->() { return deflater; }

private:
    std::unique_ptr<Deflater> own;
    Deflater* deflater = nullptr;
};

void checkLevel(int level) {
    if (level < ZipWriter::STORED || level > ZipWriter::BEST) throw std::invalid_argument("No such compression level.");
}

}  // namespace

ZipWriter::Compressed ZipWriter::compress(std::string_view bytes, int level) {
    checkLevel(level);
    Compressed content;
    content.size = bytes.size();
    content.crc = updateCrc(0, bytes);
    // Nothing to compress: stored, as other writers do.
    content.level = bytes.empty() ? STORED : level;
    // Tests the level chosen above, not the parameter: empty bytes at level 6 end up stored, with
    // both sizes 0.
    if (content.level == STORED) {
        content.bytes.assign(bytes);
    } else {
        DeflaterLease deflater(level);
        deflater->feed(bytes, content.bytes, true);
    }
    return content;
}

// A deflate stream of its own, since it lives as long as its owner wants:
// the thread's streams are lent for one call only.
struct ZipWriter::Stream::State {
    z_stream stream{};
    // Stays false for STORED, which sets up no zlib stream; add() and finish() then append the
    // bytes as they are.
    bool ready = false;

    explicit State(int level) {
        if (level == STORED) return;
        if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::bad_alloc();
        }
        ready = true;
    }
    State(const State& other) {
        if (!other.ready) return;
        // A z_stream cannot be copied as a plain struct: its inner state points back to it, and
        // both copies would own the same memory.
        if (deflateCopy(&stream, const_cast<z_stream*>(&other.stream)) != Z_OK) throw std::bad_alloc();
        ready = true;
    }
    State& operator=(const State&) = delete;
    ~State() {
        if (ready) deflateEnd(&stream);
    }

    void feed(std::string_view bytes, std::string& out, bool finish) {
        std::array<Bytef, 1 << 14> buffer;
        deflateInto(stream, buffer.data(), buffer.size(), bytes, out, finish);
    }
};

ZipWriter::Stream::Stream(int level) {
    checkLevel(level);
    state = std::make_unique<State>(level);
    content.level = level;
}

ZipWriter::Stream::~Stream() = default;

ZipWriter::Stream::Stream(const Stream& other)
    : state(std::make_unique<State>(*other.state)), content(other.content) {}

ZipWriter::Stream& ZipWriter::Stream::operator=(const Stream& other) {
    if (this != &other) {
        // Copied before anything is changed, so that a failing deflateCopy() leaves this stream as
        // it was.
        auto copied = std::make_unique<State>(*other.state);
        content = other.content;
        state = std::move(copied);
    }
    return *this;
}

void ZipWriter::Stream::add(std::string_view bytes) {
    if (bytes.empty()) return;
    content.crc = updateCrc(content.crc, bytes);
    content.size += bytes.size();
    // zlib may hold input back, so compressedSize() can lag behind what was added until finish()
    // drains a copy.
    if (state->ready) {
        state->feed(bytes, content.bytes, false);
    } else {
        content.bytes.append(bytes);
    }
}

ZipWriter::Compressed ZipWriter::Stream::finish(std::string_view tail) const {
    Compressed done = content;
    done.crc = updateCrc(done.crc, tail);
    done.size += tail.size();
    if (state->ready) {
        // Z_FINISH ends a stream for good, so a copy is ended instead. After add("ab"),
        // finish("c") yields "abc", and a later add("d") goes on from "ab". Each call costs a copy
        // of the zlib state and of the compressed bytes so far.
        State ending(*state);
        ending.feed(tail, done.bytes, true);
    } else {
        done.bytes.append(tail);
    }
    return done;
}

ZipWriter::ZipWriter(Sink sink) : sink(std::move(sink)) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format's clock starts in 1980 and counts seconds in twos.
    const int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    // Hours from bit 11, minutes from bit 5, then seconds halved: 13:45:30 gives 26624 + 1440 + 15
    // = 28079.
    dosTime = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    // Years since 1980 from bit 9, month from bit 5, then the day; tm_mon counts from 0. 5 March
    // 2024 gives 22528 + 96 + 5 = 22629. Seven bits hold the year, hence the upper bound of 2107.
    dosDate = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

// Does not call close(): without it the directory and whatever is still pending never reach the
// sink.
ZipWriter::~ZipWriter() = default;

void ZipWriter::put(std::string_view bytes) {
    // Counts bytes still pending too, so offset is the archive position of whatever is put next.
    offset += bytes.size();
    if (pending.size() + bytes.size() < FLUSH_SIZE) {
        pending.append(bytes);
        return;
    }
    // Earlier bytes must leave first to keep the order. With 1,000,000 bytes pending, a piece of
    // 100,000 would pass 1,048,576: the pending ones go out and the new piece waits. A piece of a
    // megabyte or more goes to the sink directly, without being copied.
    flush();
    if (bytes.size() >= FLUSH_SIZE) {
        if (!sink(bytes)) throw std::runtime_error("The archive could not be written.");
    } else {
        pending.append(bytes);
    }
}

void ZipWriter::flush() {
    if (pending.empty()) return;
    if (!sink(pending)) throw std::runtime_error("The archive could not be written.");
    pending.clear();
}

void ZipWriter::addDirectory(std::string_view name) { writeEntry(name, Compressed(), true); }

void ZipWriter::addFile(std::string_view name, std::string_view bytes, int level) {
    writeEntry(name, compress(bytes, level), false);
}

void ZipWriter::addFile(std::string_view name, const Compressed& content) { writeEntry(name, content, false); }

void ZipWriter::addFile(std::string_view name, const std::function<void(const Sink&)>& produce, int level) {
    writeEntry(name, compress(produce, level), false);
}

ZipWriter::Compressed ZipWriter::compress(const std::function<void(const Sink&)>& produce, int level) {
    checkLevel(level);
    Compressed content;
    content.level = level;
    if (level == STORED) {
        produce([&content](std::string_view piece) {
            content.bytes.append(piece);
            return true;
        });
        content.size = content.bytes.size();
        content.crc = updateCrc(0, content.bytes);
    } else {
        // Held while `produce` runs, and given back even if it throws.
        DeflaterLease deflater(level);
        produce([&content, &deflater](std::string_view piece) {
            content.crc = updateCrc(content.crc, piece);
            content.size += piece.size();
            deflater->feed(piece, content.bytes, false);
            return true;
        });
        // Ends the stream after the last piece. Unlike the overload for whole bytes, the level
        // stays as asked when nothing was produced, so such an entry is a deflated one of size 0.
        deflater->feed(std::string_view(), content.bytes, true);
    }
    return content;
}

void ZipWriter::writeEntry(std::string_view name, const Compressed& content, bool isDirectory) {
    // All checks come before the first change, so a refused entry leaves the archive as it was and
    // others can still be added.
    if (closed) throw std::logic_error("The archive is closed.");
    if (name.empty() || name.size() > 0xFFFF) throw std::invalid_argument("Unusable entry name.");
    if (entries >= MAX_ENTRIES) throw std::length_error("Too many entries for an archive.");
    if (content.size > MAX_32 || content.bytes.size() > MAX_32 || offset > MAX_32) {
        throw std::length_error("The archive grows too large.");
    }
    const bool utf8 = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const std::uint16_t flags = utf8 ? FLAG_UTF8 : 0;
    const std::uint16_t method = content.level == STORED ? METHOD_STORED : METHOD_DEFLATED;
    const auto crc = content.crc;
    const auto packed = static_cast<std::uint32_t>(content.bytes.size());
    const auto size = static_cast<std::uint32_t>(content.size);

    std::string header;
    header.reserve(30 + name.size());
    // Written low byte first, the signature reads 'P', 'K', 3, 4. Checksum and sizes are already
    // known, so they stand in the header and no record has to follow the data.
    put32(header, 0x04034b50);
    put16(header, VERSION);
    put16(header, flags);
    put16(header, method);
    put16(header, dosTime);
    put16(header, dosDate);
    put32(header, crc);
    put32(header, packed);
    put32(header, size);
    put16(header, static_cast<std::uint16_t>(name.size()));
    put16(header, 0);
    header.append(name);

    put32(directory, 0x02014b50);
    put16(directory, VERSION);
    put16(directory, VERSION);
    put16(directory, flags);
    put16(directory, method);
    put16(directory, dosTime);
    put16(directory, dosDate);
    put32(directory, crc);
    put32(directory, packed);
    put32(directory, size);
    put16(directory, static_cast<std::uint16_t>(name.size()));
    put16(directory, 0);  // extra field
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, isDirectory ? ATTRIBUTE_DIRECTORY : 0);
    // Where the local header begins. This must be noted before put(header) below moves the offset
    // on.
    put32(directory, static_cast<std::uint32_t>(offset));
    directory.append(name);

    put(header);
    put(content.bytes);
    ++entries;
}

void ZipWriter::close() {
    if (closed) return;
    if (offset > MAX_32 || directory.size() > MAX_32) throw std::length_error("The archive grows too large.");
    // Taken before put(directory), which moves the offset past the directory's start.
    const auto start = static_cast<std::uint32_t>(offset);
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    // Entries on this disk, then entries in all: the same number, as the archive is never split.
    put16(end, static_cast<std::uint16_t>(entries));
    put16(end, static_cast<std::uint16_t>(entries));
    put32(end, static_cast<std::uint32_t>(directory.size()));
    put32(end, start);
    put16(end, 0);
    put(directory);
    put(end);
    // The end record is small and would otherwise stay in pending.
    flush();
    closed = true;
}
