#pragma once
// Writes a ZIP archive front to back into a sink, entry after entry, with
// one deflate stream for all entries of the thread: packages of many small
// parts (a DOCX file, an exchange archive of thousands of sources) cost what
// their bytes cost, not a stream set-up per part. Parts that are the same in
// every archive can be compressed once (compress()) and added as they are.
//
// Plain ZIP without ZIP64: an entry or archive past 4 GiB, or more than
// 65,535 entries, raise std::length_error. The sink gets the archive in
// pieces of about a megabyte, the rest at close(); a piece it refuses raises
// std::runtime_error.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ZipWriter {
public:
    // Takes the next piece of the archive; false when it could not be
    // written.
    using Sink = std::function<bool(std::string_view)>;

    // Deflate levels of the zlib scale; STORED writes the bytes as they are.
    static constexpr int STORED = 0;
    static constexpr int FASTEST = 1;
    static constexpr int NORMAL = 6;
    static constexpr int BEST = 9;

    // An entry's content, compressed, ready to be added to any archive.
    struct Compressed {
        int level = STORED;
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        std::string bytes;
    };
    static Compressed compress(std::string_view bytes, int level);
    // The same for bytes that `produce` hands to the sink it is given piece
    // by piece; only their compressed form is held.
    static Compressed compress(const std::function<void(const Sink&)>& produce, int level);

    // An entry's content compressed as it comes, over any length of time:
    // only the compressed form is held. A copy goes on from where the
    // original stands, independently of it.
    class Stream {
    public:
        explicit Stream(int level = NORMAL);
        ~Stream();
        Stream(const Stream& other);
        Stream& operator=(const Stream& other);

        void add(std::string_view bytes);
        // What was added so far, followed by `tail`, as a finished entry;
        // the stream itself can be added to afterwards.
        Compressed finish(std::string_view tail) const;
        // The bytes added so far, respectively their compressed form.
        std::uint64_t size() const { return content.size; }
        std::uint64_t compressedSize() const { return content.bytes.size(); }

    private:
        struct State;
        std::unique_ptr<State> state;
        Compressed content;
    };

    // Entries get the current local time as their modification time.
    explicit ZipWriter(Sink sink);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // `name` ends in "/".
    void addDirectory(std::string_view name);
    void addFile(std::string_view name, std::string_view bytes, int level);
    void addFile(std::string_view name, const Compressed& content);
    // An entry whose bytes `produce` hands to the sink it is given piece by
    // piece; only their compressed form is held until the entry is written.
    void addFile(std::string_view name, const std::function<void(const Sink&)>& produce, int level);
    // Writes the central directory. Nothing may be added afterwards.
    void close();

private:
    void writeEntry(std::string_view name, const Compressed& content, bool directory);
    void put(std::string_view bytes);
    void flush();

    // Small pieces are gathered here and handed on in large ones.
    static constexpr size_t FLUSH_SIZE = size_t{1} << 20;
    Sink sink;
    std::string pending;
    std::string directory;
    std::uint64_t offset = 0;
    std::uint32_t entries = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    bool closed = false;
};
