#include "loader/RefiProjectLoader.h"

#include <Poco/Zip/ZipArchive.h>
#include <xercesc/util/XMLException.hpp>
#include <zlib.h>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iostream>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "PreferenceManager.h"
#include "commands/DocumentCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "import/DocxReader.h"
#include "import/TextImporter.h"
#include "import/VnDocument.h"
#include "loader/LoaderServices.h"
#include "loader/TouchingComments.h"
#include "loader/XmlLoader.h"
#include "loader/XmlStrings.h"
#include "style/SharedStyle.h"
#include "utils/Converter.h"
#include "utils/DocumentUtils.h"
#include "utils/RefusedFile.h"
#include "utils/ZipRecordCheck.h"

using namespace xercesc;
namespace fs = boost::filesystem;
using vn::xml::toUtf8;

const char* const RefiProjectLoader::externalSchemaLocation =
    "urn:QDA-XML:project:1.0 http://schema.qdasoftware.org/versions/Project/v1.0/Project.xsd "
    "urn:QDA-XML:codebook:1.0 http://schema.qdasoftware.org/versions/Codebook/v1.0/Codebook.xsd "
    "urn:QDA-XML:codebook:0:4 http://schema.qdasoftware.org/versions/Codebook/v0.4/Codebook.xsd";

const char* const RefiProjectLoader::NESTED_TOO_DEEP = "Elements nested deeper than 10000 levels.";

namespace {

// A problem of the file that makes the load fail.
class RefiFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

RefusedFile documentTooLarge() {
    return RefusedFile("REFI_PROJECT_DOCUMENT_TOO_LARGE", "The project document in the archive is too large to be read.");
}

// The project document's bytes are not those its entry declares.
RefusedFile documentDamaged() {
    return RefusedFile("REFI_PROJECT_DOCUMENT_DAMAGED", "The project document in the archive is damaged.");
}

RefusedFile nestedTooDeep() { return RefusedFile("FILE_NESTED_TOO_DEEP", RefiProjectLoader::NESTED_TOO_DEEP); }

const char* const PREFIX_INTERNAL = "internal://";
const char* const PREFIX_RELATIVE = "relative://";
const char* const PREFIX_ABSOLUTE = "absolute://";

// Threads that read DOCX entries ahead of the load: while one thread
// validates the project document, two keep up with the files it names.
constexpr unsigned READ_AHEAD_THREADS = 2;

std::string utf8(const std::wstring& text) {
    try {
        return Converter::wstr2str(text);
    } catch (const std::exception&) {
        return std::string(text.begin(), text.end());
    }
}

// The interface text of the key (UTF-8), or the English one.
std::string uiText(const char* key, const char* english) {
    if (languagePrefs != nullptr) {
        const wxString text = languagePrefs->GetPref(key);
        if (!text.empty() && text != key) return text.utf8_string();
    }
    return english;
}

std::string importWarning() { return uiText("REFI_TEXT_IMPORT_WARNING", "Could not import text: "); }

// "#" and six hexadecimal digits, of either case.
bool parseColour(const std::wstring& text, wxColour& colour) {
    if (text.size() != 7 || text[0] != L'#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        const wchar_t c = text[i];
        unsigned digit = 0;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else return false;
        value = value * 16 + digit;
    }
    colour.Set((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

// An archive entry name that stays inside the archive's own folders:
// relative, without "..", without backslashes or drive letters.
bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The project document, unpacked while it is parsed

// Unpacks one entry on a thread of its own and hands its bytes to the
// reader as they come, a few pieces ahead of it at most.
class RefiProjectLoader::EntryStream : public XmlTreeByteSource {
public:
    // Null when no thread could be started.
    static std::unique_ptr<EntryStream> start(const RefiProjectLoader& owner, const std::string& name) {
        auto stream = std::unique_ptr<EntryStream>(new EntryStream());
        try {
            stream->worker = std::thread([raw = stream.get(), &owner, name] { raw->unpack(owner, name); });
        } catch (const std::system_error&) {
            return nullptr;
        }
        return stream;
    }

    ~EntryStream() override {
        {
            const std::lock_guard lock(mutex);
            abandoned = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }

    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;

    size_t read(char* into, size_t size) override {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !pieces.empty() || ended; });
        if (pieces.empty()) return 0;
        const std::string& front = pieces.front();
        const size_t n = std::min(size, front.size() - taken);
        std::memcpy(into, front.data() + taken, n);
        taken += n;
        if (taken == front.size()) {
            pieces.pop_front();
            taken = 0;
            changed.notify_all();
        }
        return n;
    }

    // Whether the entry failed before giving a single byte.
    bool failedAtOnce() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !pieces.empty() || ended; });
        return pieces.empty() && ended && !check.read;
    }

    // How reading the entry ended; the bytes not read yet are unpacked,
    // checked and dropped.
    EntryCheck finish() {
        {
            const std::lock_guard lock(mutex);
            draining = true;
            pieces.clear();
        }
        changed.notify_all();
        worker.join();
        if (failure) std::rethrow_exception(failure);
        return check;
    }

private:
    // The reader went away: unpacking ends.
    struct Abandoned {};
    static constexpr size_t MAX_PIECES_AHEAD = 8;

    EntryStream() = default;

    void unpack(const RefiProjectLoader& owner, const std::string& name) {
        EntryCheck result;
        std::exception_ptr raised;
        try {
            result = owner.streamEntry(name, [this](std::string_view piece, std::uint64_t) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return pieces.size() < MAX_PIECES_AHEAD || draining || abandoned; });
                if (abandoned) throw Abandoned();
                if (draining) return;
                pieces.emplace_back(piece);
                changed.notify_all();
            });
        } catch (const Abandoned&) {
        } catch (...) {
            raised = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        check = std::move(result);
        failure = raised;
        ended = true;
        changed.notify_all();
    }

    std::mutex mutex;
    // Pieces came or went, or the unpacking or the reader ended.
    std::condition_variable changed;
    std::deque<std::string> pieces;
    size_t taken = 0;
    bool ended = false;
    bool draining = false;
    bool abandoned = false;
    EntryCheck check;
    std::exception_ptr failure;
    std::thread worker;
};

RefiProjectLoader::RefiProjectLoader()
    : ProjectLoader(ProjectRegistry::create()), loader(resolver, externalSchemaLocation) {
    ownsProject = true;
}

RefiProjectLoader::~RefiProjectLoader() = default;

bool RefiProjectLoader::loadProject(const fs::path& path) {
    // User input is swallowed for the whole load.
    const std::unique_ptr<LoaderServices::Lock> lock = LoaderServices::get().lockMainWindow();
    bool ok = false;
    error.clear();
    userMessage.clear();
    try {
        ok = load(path);
    } catch (const RefusedFile& e) {
        error = e.what();
        userMessage = uiText(e.reasonKey(), e.what());
    } catch (const std::exception& e) {
        error = e.what();
    } catch (const XMLException& e) {
        error = toUtf8(e.getMessage());
    } catch (...) {
        error = "Unknown error while reading the file.";
    }
    closeArchive();
    if (!ok) {
        if (error.empty()) error = "The file could not be read.";
        std::cout << error << std::endl;
        // Nothing half-read stays behind.
        ProjectRegistry::clearRegistries(project);
        projectName.clear();
        warnings.clear();
    }
    releaseCommandStack();
    return ok;
}

bool RefiProjectLoader::load(const fs::path& path) {
    isProject = boost::algorithm::to_lower_copy(path.extension().string()) == ".qdpx";
    sourceDir = path.parent_path();
    loader.setMaxDepth(MAX_ELEMENT_DEPTH);
    if (isProject) {
        openQdpx(path);
        // The DOCX files that the document names are read while the
        // document itself is still being read.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        prefetch = std::make_unique<DocxPrefetch>(*this, std::clamp(cores - 1, 1u, READ_AHEAD_THREADS));
        loader.setStartObserver([this](const Element& element) { prefetchNamedFiles(element); });
        const char* const noDocument = "The archive holds no project document.";
        bool parsed = false;
        // The document is unpacked while it is parsed; the parse counts only
        // when the whole entry was read and sound.
        if (const auto stream = EntryStream::start(*this, "project.qde")) {
            if (!stream->failedAtOnce()) parsed = loader.importStream(*stream);
            const EntryCheck check = stream->finish();
            if (!check.read) {
                if (!check.problem.empty()) std::cerr << check.problem << std::endl;
                if (check.tooLarge) throw documentTooLarge();
                if (check.damaged) throw documentDamaged();
                throw RefiFileError(noDocument);
            }
        } else {
            EntryRead read = fetchEntry("project.qde");
            if (!read.problem.empty()) std::cerr << read.problem << std::endl;
            if (read.tooLarge) throw documentTooLarge();
            if (read.damaged) throw documentDamaged();
            std::optional<std::string> document = std::move(read.bytes);
            if (!document) throw RefiFileError(noDocument);
            parsed = loader.importBytes(std::move(*document));
        }
        loader.setStartObserver(nullptr);
        if (!parsed && loader.failedForDepth()) throw nestedTooDeep();
        if (!parsed) throw RefiFileError(XmlLoader::VALIDATION_FAILED);
    } else if (!loader.importFile(path)) {
        if (loader.failedForDepth()) throw nestedTooDeep();
        throw RefiFileError(XmlLoader::VALIDATION_FAILED);
    }

    const Element* root = loader.getRootElement();
    const std::string& ns = loader.getRootNamespace();
    const bool rootFits = isProject ? isTagType("Project", root) && ns == VnSchemaResolver::REFI_QDA_PROJECT_NAMESPACE
                                    : isTagType("CodeBook", root) &&
                                          (ns == VnSchemaResolver::REFI_QDA_CODEBOOK_NAMESPACE ||
                                           ns == VnSchemaResolver::REFI_QDA_CODEBOOK_04_NAMESPACE);
    if (!rootFits) {
        throw RefiFileError(isProject ? "The archive holds no REFI-QDA project." : "The file is no REFI-QDA code book.");
    }

    loadCodes();
    if (isProject) {
        loadTexts();
        loadNotes();
        loadGroups();
    }
    registerDescriptionMemos();
    if (isProject) replaceTimestamps();
    for (const auto& text : DocumentRegistry::getAllTexts(project)) vn::joinMemosOfTouchingComments(text);
    PassageRegistry::fixPassages(project);
    projectName = path.stem().string();
    return true;
}

// ---------------------------------------------------------------------------
// Archive

namespace {

// Up to `size` bytes of the file from `offset` on; fewer at its end.
size_t readAt(int fd, std::uint64_t offset, char* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

void RefiProjectLoader::openQdpx(const fs::path& path) {
    // Entries are read from the archive into memory as they are needed;
    // nothing is unpacked to disk. The directory is read through the same
    // descriptor that the entries are read from.
    archiveFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (archiveFd < 0) throw RefiFileError("Could not read the archive.");
    struct stat info {};
    if (::fstat(archiveFd, &info) != 0 || !S_ISREG(info.st_mode)) throw RefiFileError("Could not read the archive.");
    archiveSize = static_cast<std::uint64_t>(info.st_size);
    try {
        vn::zip::checkEndRecords(
            [this](std::uint64_t offset, char* into, size_t size) { return readAt(archiveFd, offset, into, size); },
            archiveSize);
    } catch (const std::runtime_error&) {
        throw RefiFileError("Could not read the archive.");
    }
    boost::iostreams::stream<boost::iostreams::file_descriptor_source> in(archiveFd,
                                                                        boost::iostreams::never_close_handle);
    archive = std::make_unique<Poco::Zip::ZipArchive>(in);
}

RefiProjectLoader::EntryCheck RefiProjectLoader::streamEntry(const std::string& name, const EntrySink& sink) const {
    if (!archive) return {};
    if (!isSafeEntryName(name)) return {false, "Archive entry outside the project folder skipped: " + name};
    const auto found = archive->findHeader(name);
    if (found == archive->headerEnd()) return {};
    const Poco::Zip::ZipLocalFileHeader& header = found->second;
    if (header.isDirectory() || header.isEncrypted() || !header.hasSupportedCompressionMethod()) return {};
    const Poco::UInt64 expected = header.getUncompressedSize();
    if (expected > MAX_ENTRY_SIZE) return {false, "Archive entry too large, skipped: " + name, true};
    // The entry is there, but its bytes are not what it declares.
    const EntryCheck damaged{false, std::string(), false, true};
    const EntryCheck larger{false, "Archive entry larger than it declares, skipped: " + name, false, true};

    // The stored bytes end where the entry says they do, or at the end of
    // the file.
    const auto dataStart = static_cast<std::uint64_t>(header.getDataStartPos());
    if (dataStart > archiveSize) return damaged;
    const std::uint64_t stored = std::min<std::uint64_t>(header.getCompressedSize(), archiveSize - dataStart);

    // Never more than the entry declares: an entry that unpacks past its
    // size is dropped at once.
    std::uint64_t produced = 0;
    std::uint32_t crc = crc32_z(0L, Z_NULL, 0);
    const auto pass = [&](const char* data, size_t size) {
        if (size > expected - produced) return false;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data), size);
        produced += size;
        sink(std::string_view(data, size), expected);
        return true;
    };
    constexpr std::uint64_t piece = std::uint64_t{1} << 18;
    const auto input = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(std::clamp<std::uint64_t>(stored, 1, piece)));
    std::uint64_t offset = dataStart;
    std::uint64_t left = stored;
    // The next stored bytes into the input; how many.
    const auto readMore = [&] {
        const auto want = static_cast<size_t>(std::min(left, piece));
        const size_t got = readAt(archiveFd, offset, input.get(), want);
        left = got < want ? 0 : left - got;
        offset += got;
        return got;
    };
    if (header.getCompressionMethod() == Poco::Zip::ZipCommon::CM_STORE) {
        while (left > 0) {
            const size_t got = readMore();
            if (got > 0 && !pass(input.get(), got)) return larger;
        }
    } else {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
        struct End {
            z_stream& stream;
            ~End() { inflateEnd(&stream); }
        } end{stream};
        // One byte of room beyond the declared size shows an entry that
        // unpacks to more.
        const auto outputSize = static_cast<size_t>(std::clamp<std::uint64_t>(expected + 1, 1, piece));
        const auto output = std::make_unique_for_overwrite<char[]>(outputSize);
        for (;;) {
            if (stream.avail_in == 0 && left > 0) {
                stream.avail_in = static_cast<uInt>(readMore());
                stream.next_in = reinterpret_cast<Bytef*>(input.get());
            }
            stream.next_out = reinterpret_cast<Bytef*>(output.get());
            stream.avail_out = static_cast<uInt>(outputSize);
            const int status = inflate(&stream, Z_NO_FLUSH);
            const size_t made = outputSize - stream.avail_out;
            if (made > 0 && !pass(output.get(), made)) return larger;
            if (status == Z_STREAM_END) break;
            // No progress without more input: the data ends here.
            if (status == Z_BUF_ERROR && (stream.avail_in > 0 || left == 0)) break;
            // Damaged data.
            if (status != Z_OK && status != Z_BUF_ERROR) return damaged;
        }
    }
    // An entry that could not be read completely is dropped, and so is one
    // whose bytes do not match their checksum.
    if (produced != expected || crc != header.getCRC()) return damaged;
    return {true, std::string()};
}

RefiProjectLoader::EntryRead RefiProjectLoader::fetchEntry(const std::string& name) const {
    std::string bytes;
    EntryCheck check = streamEntry(name, [&bytes](std::string_view piece, std::uint64_t size) {
        if (bytes.empty()) bytes.reserve(static_cast<size_t>(size));
        bytes.append(piece);
    });
    if (!check.read) return {std::nullopt, std::move(check.problem), check.tooLarge, check.damaged};
    return {std::move(bytes), std::string(), false, false};
}

std::optional<std::string> RefiProjectLoader::readEntry(const std::string& name) {
    EntryRead read = fetchEntry(name);
    if (!read.problem.empty()) std::cerr << read.problem << std::endl;
    return std::move(read.bytes);
}

void RefiProjectLoader::closeArchive() {
    loader.setStartObserver(nullptr);
    prefetch.reset();
    archive.reset();
    if (archiveFd >= 0) ::close(archiveFd);
    archiveFd = -1;
    archiveSize = 0;
}

// ---------------------------------------------------------------------------
// Reading ahead

// What reading one DOCX entry ahead gave: whether the entry was there, why
// it was skipped, and its document or what parsing it raised.
struct RefiProjectLoader::Prefetched {
    bool found = false;
    std::string problem;
    std::optional<vn::rtf::VnDocument> document;
    std::exception_ptr parseFailure;
    std::exception_ptr readFailure;

    // The document; raises what parsing it raised.
    vn::rtf::VnDocument takeDocument() {
        if (parseFailure) std::rethrow_exception(parseFailure);
        return std::move(*document);
    }
};

// Reads and parses entries on worker threads in the order they were asked
// for. Only reading and parsing run there: the loader takes each result when
// it gets to the entry and fills the project on its own thread as before. An
// entry that no worker has started yet when it is taken is read by the
// loader itself.
class RefiProjectLoader::DocxPrefetch {
public:
    DocxPrefetch(const RefiProjectLoader& owner, unsigned threads) : owner(owner) {
        try {
            for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // With fewer workers, or none, the loader reads more itself.
        }
    }

    ~DocxPrefetch() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        wake.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

    DocxPrefetch(const DocxPrefetch&) = delete;
    DocxPrefetch& operator=(const DocxPrefetch&) = delete;

    // Each entry is read once, however often it is asked for.
    void request(const std::string& entry) {
        {
            const std::lock_guard lock(mutex);
            const auto [job, added] = jobs.try_emplace(entry);
            if (!added) return;
            queue.push_back(&*job);
        }
        wake.notify_one();
    }

    // The result for the entry, waited for; null when the entry was not
    // asked for, was taken already or could not be read ahead.
    std::shared_ptr<Prefetched> take(const std::string& entry) {
        std::unique_lock lock(mutex);
        const auto found = jobs.find(entry);
        if (found == jobs.end()) return nullptr;
        Job& job = found->second;
        switch (job.state) {
        case State::TAKEN:
            return nullptr;
        case State::WAITING:
            job.state = State::TAKEN;
            lock.unlock();
            return read(entry);
        case State::RUNNING:
        case State::DONE:
            finished.wait(lock, [&job] { return job.state == State::DONE; });
            job.state = State::TAKEN;
            return std::move(job.result);
        }
        return nullptr;
    }

private:
    enum class State { WAITING, RUNNING, DONE, TAKEN };
    struct Job {
        State state = State::WAITING;
        std::shared_ptr<Prefetched> result;
    };

    // Raises nothing: what reading raised is part of the result.
    std::shared_ptr<Prefetched> read(const std::string& entry) const {
        try {
            auto result = std::make_shared<Prefetched>();
            try {
                EntryRead bytes = owner.fetchEntry(entry);
                result->problem = std::move(bytes.problem);
                if (bytes.bytes) {
                    result->found = true;
                    try {
                        result->document = DocxReader::parseDocxBytes(*bytes.bytes, fs::path(entry).filename().string());
                    } catch (...) {
                        result->parseFailure = std::current_exception();
                    }
                }
            } catch (...) {
                result->readFailure = std::current_exception();
            }
            return result;
        } catch (...) {
            // Not even room for the result: the loader reads the entry
            // again itself.
            return nullptr;
        }
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            auto* const job = queue.front();
            queue.pop_front();
            if (job->second.state != State::WAITING) continue;
            job->second.state = State::RUNNING;
            lock.unlock();
            std::shared_ptr<Prefetched> result = read(job->first);
            lock.lock();
            job->second.result = std::move(result);
            job->second.state = State::DONE;
            finished.notify_all();
        }
    }

    const RefiProjectLoader& owner;
    std::mutex mutex;
    // Workers wait for a job or the end; the loader for a job to be done.
    std::condition_variable wake;
    std::condition_variable finished;
    bool stopping = false;
    std::map<std::string, Job> jobs;
    std::deque<std::pair<const std::string, Job>*> queue;
    std::vector<std::thread> workers;
};

namespace {

bool isDocxEntry(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == ".docx";
}

}  // namespace

std::string RefiProjectLoader::internalEntry(const std::string& path) {
    if (path.rfind(PREFIX_INTERNAL, 0) != 0) return std::string();
    return "sources/" + path.substr(std::char_traits<char>::length(PREFIX_INTERNAL));
}

void RefiProjectLoader::prefetchNamedFiles(const Element& element) {
    // The entries that getSourceFile and importMemo read as DOCX files.
    if (isTagType("TextSource", &element)) {
        for (const char* attribute : {"richTextPath", "plainTextPath"}) {
            const std::string entry = internalEntry(utf8(getUtfAttribute(&element, attribute)));
            if (isDocxEntry(entry)) prefetch->request(entry);
        }
    } else if (isTagType("Note", &element)) {
        prefetch->request("sources/" + utf8(getUtfAttribute(&element, "guid")) + ".docx");
    }
}

std::shared_ptr<RefiProjectLoader::Prefetched> RefiProjectLoader::takePrefetched(const std::string& name) {
    if (!prefetch) return nullptr;
    std::shared_ptr<Prefetched> ahead = prefetch->take(name);
    if (!ahead) return nullptr;
    if (ahead->readFailure) std::rethrow_exception(ahead->readFailure);
    if (!ahead->problem.empty()) std::cerr << ahead->problem << std::endl;
    return ahead;
}

// ---------------------------------------------------------------------------
// Element access

const RefiProjectLoader::Element* RefiProjectLoader::elementAt(const std::vector<const char*>& steps) const {
    const Element* element = loader.getRootElement();
    if (element == nullptr) return nullptr;
    std::vector<const char*> path;
    if (isProject) path.push_back("Project");
    path.insert(path.end(), steps.begin(), steps.end());
    if (path.empty() || !isTagType(path.front(), element)) return nullptr;
    for (size_t i = 1; i < path.size() && element != nullptr; ++i) {
        const Element* found = nullptr;
        for (const Element* child = element->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            if (isTagType(path[i], child)) {
                found = child;
                break;
            }
        }
        element = found;
    }
    return element;
}

std::wstring RefiProjectLoader::getUtfAttribute(const Element* element, const char* name) {
    return Converter::str2wstr(element->attribute(name));
}

std::wstring RefiProjectLoader::getUtfContent(const Element* element) {
    // The elements read this way have simple content: their text is all of
    // it.
    std::wstring content;
    vn::xml::appendWide(content, element->getText());
    return content;
}

bool RefiProjectLoader::isTagType(const char* name, const Element* element) {
    // The local name, so that a document that gives the REFI-QDA namespace a
    // prefix reads like one that makes it the default.
    return element->getLocalName() == name;
}

std::string RefiProjectLoader::guidKey(const Element* element, const char* name) {
    // The grammar allows hexadecimal digits, hyphens and braces only.
    std::string key = element->attribute(name);
    if (key.size() >= 2 && key.front() == '{' && key.back() == '}') key = key.substr(1, key.size() - 2);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::optional<Range> RefiProjectLoader::selectionRange(const Element* selection,
                                                       const boost::shared_ptr<Document>& document,
                                                       const std::wstring& owner) {
    int start = 0;
    int end = 0;
    bool numbers = true;
    try {
        start = selection->intAttribute("startPosition");
        end = selection->intAttribute("endPosition");
    } catch (const XMLException&) {
        numbers = false;
    }
    const int length = document->getContentLength();
    if (!numbers || start < 0 || end < start || start >= length || end > length) {
        // The positions as the document gives them, with an en dash.
        warnings.push_back(uiText("REFI_SELECTION_WARNING", "Selection outside its text skipped: ") + utf8(owner) +
                           " (" + selection->attribute("startPosition") + "\xE2\x80\x93" +
                           selection->attribute("endPosition") + ")");
        return std::nullopt;
    }
    return Range(start, end - start);
}

std::wstring RefiProjectLoader::noteName(const Element* note) {
    std::wstring name = getUtfAttribute(note, "name");
    return name.empty() ? getUtfAttribute(note, "guid") : name;
}

void RefiProjectLoader::warnNote(const Element* note) {
    warnings.push_back(uiText("REFI_NOTE_WARNING", "Could not import note: ") + utf8(noteName(note)));
}

// ---------------------------------------------------------------------------
// Codes

void RefiProjectLoader::loadCodes() {
    if (const Element* codes = elementAt({"CodeBook", "Codes"})) importCodes(codes, project->getRootCode());
}

void RefiProjectLoader::importCodes(const Element* element, const boost::shared_ptr<Code>& code) {
    // Depth first in document order, without recursion: a code book may nest
    // as deeply as it has codes.
    struct Level {
        const Element* next;
        boost::shared_ptr<Code> code;
    };
    std::vector<Level> stack{{element->getFirstChild(), code}};
    while (!stack.empty()) {
        const Element* child = stack.back().next;
        if (child == nullptr) {
            stack.pop_back();
            continue;
        }
        stack.back().next = child->getNextSibling();
        const boost::shared_ptr<Code> owner = stack.back().code;
        if (isTagType("Description", child)) {
            importDescription(child, owner);
        } else if (isTagType("NoteRef", child)) {
            codeNoteRefs.emplace(guidKey(child, "targetGUID"), owner);
        } else if (isTagType("Code", child)) {
            CodeRegistry::create(owner, getUtfAttribute(child, "name"), -1, false);
            const auto created = CodeRegistry::getRecent();
            wxColour colour;
            created->setColour(parseColour(getUtfAttribute(child, "color"), colour) ? colour : CLR_CODE_DEFAULT);
            codesByGuid.emplace(guidKey(child, "guid"), created);
            if (child->getFirstChild() != nullptr) stack.push_back({child->getFirstChild(), created});
        }
    }
}

void RefiProjectLoader::importDescription(const Element* description, const boost::shared_ptr<Memoable>& owner) {
    std::wstring content = getUtfContent(description);
    std::vector<int> starts = DocumentUtils::convertNewlineToParaStart(content);
    starts.insert(starts.begin(), 0);
    const auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner), content, starts);
    owner->setMemo(memo);
    descriptionMemos.emplace_back(owner, memo);
}

void RefiProjectLoader::registerDescriptionMemos() {
    for (const auto& [owner, memo] : descriptionMemos) {
        // A memo that a note replaced is dropped.
        if (owner->getMemo() == memo) DocumentRegistry::insert(memo, -1, project, false);
    }
    descriptionMemos.clear();
}

// ---------------------------------------------------------------------------
// Texts

std::optional<RefiProjectLoader::SourceFile> RefiProjectLoader::getSourceFile(const Element* textSource) {
    for (const char* attribute : {"richTextPath", "plainTextPath"}) {
        const std::string value = utf8(getUtfAttribute(textSource, attribute));
        if (value.empty()) continue;
        if (value.rfind(PREFIX_INTERNAL, 0) == 0) {
            const std::string name = internalEntry(value);
            if (auto ahead = takePrefetched(name)) {
                if (ahead->found) return SourceFile{fs::path(name).filename().string(), std::string(), std::move(ahead)};
            } else if (auto bytes = readEntry(name)) {
                return SourceFile{fs::path(name).filename().string(), std::move(*bytes), nullptr};
            }
        } else if (value.rfind(PREFIX_RELATIVE, 0) == 0 || value.rfind(PREFIX_ABSOLUTE, 0) == 0) {
            // Only files of the archive itself are read.
            const fs::path candidate = value.rfind(PREFIX_RELATIVE, 0) == 0 ? sourceDir / value.substr(11)
                                                                            : fs::path(value.substr(11));
            boost::system::error_code failed;
            if (fs::exists(candidate, failed)) {
                std::cerr << "Source outside the project archive rejected: " << candidate.string() << std::endl;
            }
        }
    }
    return std::nullopt;
}

void RefiProjectLoader::loadTexts() {
    const Element* sources = elementAt({"Sources"});
    if (sources == nullptr) return;
    TextImporter importer(project, nullptr);
    importer.doSkipTsReplacement();
    // Positions of selections count every character of a plain text.
    importer.doKeepFinalLineEnd();
    // A source that cannot be read is one of the warnings.
    importer.doSkipFileErrorDlg();
    for (const Element* source = sources->getFirstChild(); source != nullptr;
         source = source->getNextSibling()) {
        if (!isTagType("TextSource", source)) continue;
        const std::wstring name = getUtfAttribute(source, "name");
        bool imported = false;
        if (auto file = getSourceFile(source)) {
            imported = file->prefetched ? importer.importBytes(file->name, std::move(file->bytes),
                                                               [&file] { return file->prefetched->takeDocument(); })
                                        : importer.importBytes(file->name, std::move(file->bytes));
        } else {
            for (const Element* child = source->getFirstChild(); child != nullptr;
                 child = child->getNextSibling()) {
                if (!isTagType("PlainTextContent", child)) continue;
                std::wstring content = getUtfContent(child);
                DocumentUtils::convertNewlineToParaStart(content);
                if (content.empty()) continue;
                // Only the UTF-8 form goes on into the import.
                std::string bytes = utf8(content);
                std::wstring().swap(content);
                imported = importer.importPlainText(utf8(name), std::move(bytes));
                break;
            }
        }
        if (!imported) {
            warnings.push_back(importWarning() + utf8(name));
            continue;
        }
        const auto text = DocumentRegistry::getRecentText(project);
        // The empty memo the import gives every text is not kept: a text's
        // memo comes from its description or note, as it does for codes.
        if (text->hasMemo() && text->getMemo()->isEmpty()) {
            DocumentRegistry::remove(text->getMemo());
            text->setMemo(DocumentRegistry::getNullMemo());
        }
        // The title that the source names, unless another text has it already.
        text->setTitle(L"");
        text->setTitle(DocumentRegistry::testTitle(name, project));
        textsByGuid.emplace(guidKey(source, "guid"), text);
        const auto document = boost::static_pointer_cast<Document>(text);

        for (const Element* child = source->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            if (isTagType("Description", child)) {
                importDescription(child, text);
            } else if (isTagType("NoteRef", child)) {
                textNoteRefs.emplace(guidKey(child, "targetGUID"), text);
            } else if (isTagType("PlainTextSelection", child)) {
                const auto range = selectionRange(child, document, name);
                if (!range) continue;
                for (const Element* inner = child->getFirstChild(); inner != nullptr;
                     inner = inner->getNextSibling()) {
                    if (isTagType("NoteRef", inner)) {
                        const std::string note = guidKey(inner, "targetGUID");
                        if (textNoteRefs.emplace(note, text).second) noteRanges.emplace(note, *range);
                    } else if (isTagType("Coding", inner)) {
                        importCoding(inner, *range, document);
                    }
                }
            }
        }
    }
}

void RefiProjectLoader::importCoding(const Element* coding, const Range& range,
                                     const boost::shared_ptr<Document>& document) {
    for (const Element* child = coding->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        if (!isTagType("CodeRef", child)) continue;
        const auto found = codesByGuid.find(guidKey(child, "targetGUID"));
        if (found == codesByGuid.end()) return;
        const auto created = PassageRegistry::create(document, range, found->second);
        created->trim();
        created->extendEmptyPassage();
        PassageRegistry::insert(created, false);
        return;
    }
}

// ---------------------------------------------------------------------------
// Notes

void RefiProjectLoader::loadNotes() {
    const Element* notes = elementAt({"Notes"});
    if (notes == nullptr) return;
    for (const Element* note = notes->getFirstChild(); note != nullptr; note = note->getNextSibling()) {
        if (!isTagType("Note", note)) continue;
        const std::string guid = guidKey(note, "guid");
        boost::shared_ptr<Document> codingsTarget;
        bool referred = true;
        if (const auto code = codeNoteRefs.find(guid); code != codeNoteRefs.end()) {
            // The note's codings are read as well: they are what the export
            // wrote of the code memo's codings.
            if (importMemo(note, code->second)) codingsTarget = code->second->getMemo();
        } else if (const auto text = textNoteRefs.find(guid); text != textNoteRefs.end()) {
            const auto range = noteRanges.find(guid);
            if (range == noteRanges.end()) {
                if (importMemo(note, text->second)) codingsTarget = text->second->getMemo();
            } else {
                const auto comment = PassageRegistry::create(boost::static_pointer_cast<Document>(text->second),
                                                             range->second, DocumentRegistry::getNullMemo());
                if (importMemo(note, comment)) {
                    comment->trim();
                    comment->extendEmptyPassage();
                    PassageRegistry::insert(comment, false);
                    codingsTarget = comment->getMemo();
                }
            }
        } else {
            referred = false;
        }
        // A note that something refers to and whose file is missing or
        // unreadable is named; one that nothing refers to is not read.
        if (referred && !codingsTarget) warnNote(note);
        if (!codingsTarget) continue;
        for (const Element* selection = note->getFirstChild(); selection != nullptr;
             selection = selection->getNextSibling()) {
            if (!isTagType("PlainTextSelection", selection)) continue;
            const auto range = selectionRange(selection, codingsTarget, noteName(note));
            if (!range) continue;
            for (const Element* coding = selection->getFirstChild(); coding != nullptr;
                 coding = coding->getNextSibling()) {
                if (isTagType("Coding", coding)) importCoding(coding, *range, codingsTarget);
            }
        }
    }
}

bool RefiProjectLoader::importMemo(const Element* note, const boost::shared_ptr<Memoable>& owner) {
    // The GUID is checked by the grammar: it names a file inside "sources".
    const std::string guid = utf8(getUtfAttribute(note, "guid"));
    vn::rtf::VnDocument content;
    bool read = false;
    const std::string docxEntry = "sources/" + guid + ".docx";
    const std::shared_ptr<Prefetched> ahead = takePrefetched(docxEntry);
    const std::optional<std::string> docx = ahead ? std::nullopt : readEntry(docxEntry);
    if (ahead ? ahead->found : docx.has_value()) {
        try {
            content = ahead ? ahead->takeDocument() : DocxReader::parseDocxBytes(*docx, guid + ".docx");
            read = true;
        } catch (const std::exception& e) {
            std::cerr << "Note " << guid << " could not be read: " << e.what() << std::endl;
        } catch (const XMLException& e) {
            std::cerr << "Note " << guid << " could not be read: " << toUtf8(e.getMessage()) << std::endl;
        } catch (const SAXException& e) {
            std::cerr << "Note " << guid << " could not be read: " << toUtf8(e.getMessage()) << std::endl;
        }
    }
    if (!read) {
        if (const auto txt = readEntry("sources/" + guid + ".txt")) {
            try {
                content = vn::rtf::VnDocument(TextImporter::decodeText(*txt, true));
                read = true;
            } catch (const std::exception& e) {
                std::cerr << "Note " << guid << " could not be read: " << e.what() << std::endl;
            }
        }
    }
    if (!read) return false;
    const auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner));
    VnDocumentUtils::vndocToDoc(content, memo);
    DocumentRegistry::insert(memo, -1, project, false);
    owner->setMemo(memo);
    return true;
}

// ---------------------------------------------------------------------------
// Groups and timestamps

void RefiProjectLoader::loadGroups() {
    const Element* sets = elementAt({"Sets"});
    if (sets == nullptr) return;
    for (const Element* set = sets->getFirstChild(); set != nullptr; set = set->getNextSibling()) {
        if (!isTagType("Set", set)) continue;
        const auto group = GroupRegistry::create(getUtfAttribute(set, "name"), project, -1, false);
        for (const Element* child = set->getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            if (isTagType("Description", child)) {
                importDescription(child, group);
            } else if (isTagType("MemberSource", child)) {
                const auto text = textsByGuid.find(guidKey(child, "targetGUID"));
                if (text != textsByGuid.end()) {
                    group->add(boost::weak_ptr<Groupable>(boost::static_pointer_cast<Groupable>(text->second)));
                }
            }
        }
    }
}

void RefiProjectLoader::replaceTimestamps() {
    const auto answers = boost::make_shared<DocumentCommand::TimestampContext>();
    // The map is ordered by GUID text, as the user is asked.
    for (const auto& [guid, text] : textsByGuid) {
        DocumentCommand* replace = DocumentCommand::createFindAndReplaceTimestampsCommand(text, Range::NULL_RANGE);
        replace->setTimestampContext(answers);
        replace->execute();
    }
}
