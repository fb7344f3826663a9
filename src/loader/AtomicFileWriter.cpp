#include "loader/AtomicFileWriter.h"

#include <boost/filesystem/operations.hpp>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Opens a new, not yet existing file beside the target; -1 when none can be
// made. The name starts with a dot so that it stays out of sight.
int createSibling(const fs::path& target, fs::path& made) {
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%d.%012llx.tmp", static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(random() & 0xffffffffffffULL));
        const fs::path candidate = dir / ("." + target.filename().string() + suffix);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Removes the temporaries that earlier saves of the target left behind when
// their process died before it could rename or remove them: files named by
// createSibling's pattern whose process no longer runs.
void removeStaleSiblings(const fs::path& target) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = "." + target.filename().string() + ".";
    boost::system::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<pid>.<12 hexadecimal digits>.tmp"
        const std::string rest = name.substr(prefix.size());
        const size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string::npos || dot > 10 || rest.size() != dot + 1 + 12 + 4 ||
            rest.compare(rest.size() - 4, 4, ".tmp") != 0) {
            continue;
        }
        if (rest.find_first_not_of("0123456789") != dot) continue;
        if (rest.substr(dot + 1, 12).find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        const long pid = std::stol(rest.substr(0, dot));
        if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
        // A save still running in another process keeps its file.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        if (fs::is_regular_file(fs::symlink_status(it->path(), ec))) ::unlink(it->path().c_str());
    }
}

// The file a save of the requested path replaces: the file a symbolic link
// points at, else the path itself; false when the link cannot be resolved.
bool resolveTarget(const fs::path& requested, fs::path& target) {
    boost::system::error_code ec;
    target = requested;
    if (!fs::is_symlink(fs::symlink_status(requested, ec))) return true;
    const fs::path resolved = fs::canonical(requested, ec);
    if (ec) return false;
    target = resolved;
    return true;
}

}  // namespace

void AtomicFileWriter::removeLeftovers(const fs::path& requested) {
    fs::path target;
    if (resolveTarget(requested, target)) removeStaleSiblings(target);
}

bool AtomicFileWriter::write(std::string_view bytes, const fs::path& requested) {
    return writeStreamed([bytes](const Sink& sink) { sink(bytes); }, requested);
}

bool AtomicFileWriter::writeStreamed(const std::function<void(const Sink&)>& produce, const fs::path& requested) {
    boost::system::error_code ec;
    fs::path target;
    if (!resolveTarget(requested, target)) return false;
    if (fs::is_directory(target, ec)) return false;

    removeStaleSiblings(target);
    fs::path temp;
    const int fd = createSibling(target, temp);
    if (fd < 0) return false;

    bool ok = true;
    off_t written = 0;
    try {
        produce([fd, &ok, &written](std::string_view piece) {
            if (ok) ok = writeAll(fd, piece);
            if (ok && !piece.empty()) {
                // The disk starts on the piece while the next one is made,
                // so that the final flush has little left to wait for. Only
                // a request: the flush below decides.
                ::sync_file_range(fd, written, static_cast<off_t>(piece.size()), SYNC_FILE_RANGE_WRITE);
                written += static_cast<off_t>(piece.size());
            }
            return ok;
        });
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    struct stat old {};
    if (ok && ::stat(target.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    // close() reports delayed write errors; its failure counts as well.
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the new directory entry durable too; a failure here does not
    // undo the completed replacement.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
