#include "loader/RefiExport.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <iostream>
#include <list>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "data/Code.h"
#include "data/DocumentTokenizer.h"
#include "data/Project.h"
#include "export/DocxTextExporter.h"
#include "loader/AtomicFileWriter.h"
#include "loader/QdcWriter.h"
#include "loader/QdeWriter.h"
#include "loader/RefiText.h"
#include "utils/DocumentUtils.h"
#include "utils/ZipWriter.h"

namespace fs = boost::filesystem;

namespace RefiExport {

Result writeQdcFile(const boost::shared_ptr<Project>& project, const fs::path& path) {
    try {
        if (!project->getRootCode()->hasChildren()) return Result::NO_CODES;
        QdcWriter writer(project);
        if (!AtomicFileWriter::write(writer.print(), path)) {
            std::cerr << "Code book could not be written to " << path.string() << std::endl;
            return Result::WRITE_FAILED;
        }
        return Result::OK;
    } catch (const std::exception& e) {
        std::cerr << "Code book could not be written: " << e.what() << std::endl;
        return Result::WRITE_FAILED;
    }
}

namespace {

// One text's or note's two files. The calling thread reads what they need
// from the project (the registries serve that thread only); the files are
// made from that on other threads.
struct SourceFiles {
    std::string plainText;
    std::list<DocumentToken> runs;
    bool endsWithEmptyParagraph = false;
    ZipWriter::Compressed text;
    ZipWriter::Compressed docx;

    void make() {
        text = ZipWriter::compress(plainText, ZipWriter::FASTEST);
        docx = ZipWriter::compress(DocxTextExporter::toBytes(runs, endsWithEmptyParagraph), ZipWriter::STORED);
        plainText = std::string();
        runs.clear();
    }
};

// Makes the files of the sources on a few threads of their own, each source
// once the calling thread has read it; the calling thread goes on with the
// project document meanwhile. Every source's files are made exactly as on a
// single thread, so the archive does not depend on the number of threads.
class SourceWorkers {
public:
    explicit SourceWorkers(std::vector<SourceFiles>& sources) : sources(sources) {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = cores > 1 ? std::min(cores - 1, MAX_THREADS) : 0;
        try {
            for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: finish() makes the rest on the calling thread.
        }
    }
    ~SourceWorkers() {
        {
            const std::lock_guard lock(mutex);
            abandoned = true;
        }
        ready.notify_all();
        join();
    }
    SourceWorkers(const SourceWorkers&) = delete;
    SourceWorkers& operator=(const SourceWorkers&) = delete;

    // The next source has been read.
    void publish() {
        {
            const std::lock_guard lock(mutex);
            ++published;
        }
        ready.notify_one();
    }

    // Makes what is left on this thread too, waits for the others and raises
    // the first failure.
    void finish() {
        {
            const std::lock_guard lock(mutex);
            allPublished = true;
        }
        ready.notify_all();
        run();
        join();
        if (failure) std::rethrow_exception(failure);
    }

private:
    static constexpr unsigned MAX_THREADS = 2;

    void run() {
        for (;;) {
            size_t index = 0;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return abandoned || next < published || allPublished; });
                if (abandoned || next >= published) return;
                index = next++;
            }
            try {
                sources[index].make();
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure) failure = std::current_exception();
                abandoned = true;
            }
        }
    }

    void join() {
        for (std::thread& thread : threads) {
            if (thread.joinable()) thread.join();
        }
    }

    std::vector<SourceFiles>& sources;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable ready;
    size_t published = 0;
    size_t next = 0;
    bool allPublished = false;
    bool abandoned = false;
    std::exception_ptr failure;
};

// Pieces handed from the thread that prints the project document to the
// thread that compresses it; only a few are held at a time.
class PieceQueue {
public:
    // False once the compressing side has given up.
    bool push(std::string_view piece) {
        std::unique_lock lock(mutex);
        hasRoom.wait(lock, [this] { return pieces.size() < MAX_PIECES || abandoned; });
        if (abandoned) return false;
        pieces.emplace_back(piece);
        hasPiece.notify_one();
        return true;
    }
    // The next piece; false once the queue is closed and empty.
    bool pop(std::string& piece) {
        std::unique_lock lock(mutex);
        hasPiece.wait(lock, [this] { return !pieces.empty() || closed; });
        if (pieces.empty()) return false;
        piece = std::move(pieces.front());
        pieces.pop_front();
        hasRoom.notify_one();
        return true;
    }
    // No more pieces come.
    void close() {
        const std::lock_guard lock(mutex);
        closed = true;
        hasPiece.notify_all();
    }
    // No more pieces are taken.
    void abandon() {
        const std::lock_guard lock(mutex);
        abandoned = true;
        hasRoom.notify_all();
    }

private:
    static constexpr size_t MAX_PIECES = 16;
    std::mutex mutex;
    std::condition_variable hasRoom;
    std::condition_variable hasPiece;
    std::deque<std::string> pieces;
    bool closed = false;
    bool abandoned = false;
};

// The project document, compressed on a thread of its own while this thread
// prints it (printing reads the project).
ZipWriter::Compressed printCompressed(QdeWriter& writer, const std::string& projectName) {
    PieceQueue queue;
    std::future<ZipWriter::Compressed> compressed;
    try {
        compressed = std::async(std::launch::async, [&queue] {
            try {
                return ZipWriter::compress(
                    [&queue](const ZipWriter::Sink& sink) {
                        std::string piece;
                        while (queue.pop(piece)) sink(piece);
                    },
                    ZipWriter::FASTEST);
            } catch (...) {
                queue.abandon();
                throw;
            }
        });
    } catch (const std::system_error&) {
        return ZipWriter::compress([&](const ZipWriter::Sink& piece) { writer.print(projectName, piece); },
                                   ZipWriter::FASTEST);
    }
    {
        // Closed on every way out, so that the compressing thread ends.
        const struct Closer {
            PieceQueue& queue;
            ~Closer() { queue.close(); }
        } closer{queue};
        writer.print(projectName, [&queue](std::string_view piece) { return queue.push(piece); });
    }
    return compressed.get();
}

// The archive, front to back, into the sink. The sources are compressed
// quickly: the archive is a means of exchange, and its DOCX files are
// compressed archives already, so they are stored as they are.
void writeQdpx(const boost::shared_ptr<Project>& project, const std::string& projectName,
               const ZipWriter::Sink& sink) {
    QdeWriter writer(project);
    const auto& documents = writer.getDocumentUuidMap();
    std::vector<SourceFiles> sources(documents.size());
    SourceWorkers workers(sources);
    for (size_t i = 0; i < documents.size(); ++i) {
        sources[i].plainText = refi::plainText(documents[i].first);
        sources[i].runs = DocxTextExporter::readRuns(documents[i].first);
        sources[i].endsWithEmptyParagraph = refi::endsWithEmptyParagraph(documents[i].first);
        workers.publish();
    }
    const ZipWriter::Compressed document = printCompressed(writer, projectName);
    ZipWriter zip(sink);
    zip.addFile("project.qde", document);
    zip.addDirectory("sources/");
    workers.finish();
    for (size_t i = 0; i < documents.size(); ++i) {
        const std::string& guid = documents[i].second;
        zip.addFile("sources/" + guid + ".txt", sources[i].text);
        zip.addFile("sources/" + guid + ".docx", sources[i].docx);
        sources[i] = SourceFiles();
    }
    zip.close();
}

}  // namespace

std::string buildQdpx(const boost::shared_ptr<Project>& project, const std::string& projectName) {
    std::string archive;
    writeQdpx(project, projectName, [&archive](std::string_view piece) {
        archive.append(piece);
        return true;
    });
    return archive;
}

Result writeQdpxFile(const boost::shared_ptr<Project>& project, const fs::path& path) {
    try {
        const bool written = AtomicFileWriter::writeStreamed(
            [&](const AtomicFileWriter::Sink& sink) { writeQdpx(project, path.stem().string(), sink); }, path);
        if (!written) {
            std::cerr << "Project could not be written to " << path.string() << std::endl;
            return Result::WRITE_FAILED;
        }
        return Result::OK;
    } catch (const std::exception& e) {
        std::cerr << "Project could not be exported: " << e.what() << std::endl;
        return Result::WRITE_FAILED;
    }
}

}  // namespace RefiExport
