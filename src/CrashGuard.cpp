#include "CrashGuard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The process id a lock file's name stands for: the leading decimal number of
// the name without its last extension (leading white space and a sign
// allowed), truncated to 32 bits; 0 when the name does not begin with one.
int64_t processIdOf(const fs::path& entry) {
    const std::string stem = entry.stem().string();
    size_t i = 0;
    while (i < stem.size() && std::isspace(static_cast<unsigned char>(stem[i]))) ++i;
    bool negative = false;
    if (i < stem.size() && (stem[i] == '+' || stem[i] == '-')) negative = stem[i++] == '-';
    uint32_t value = 0;
    for (; i < stem.size() && std::isdigit(static_cast<unsigned char>(stem[i])); ++i)
        value = value * 10u + static_cast<uint32_t>(stem[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

bool isLockFile(const fs::directory_entry& entry) { return entry.path().extension().string() == ".lock"; }

// The entry's last modification time in whole seconds; 0 when unreadable.
int64_t modificationSeconds(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return static_cast<int64_t>(info.st_mtime);
}

bool contains(const std::vector<int64_t>& pids, int64_t pid) {
    return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// A list of running instances always holds this process. Without it the list
// could not be read, and every live instance's lock file would look orphaned:
// then no lock file counts as an orphan.
bool isTrustworthy(const std::vector<int64_t>& runningPids) {
    return contains(runningPids, CrashGuard::getInstance()->getProcessId());
}

}  // namespace

CrashGuard::CrashGuard() : processId(static_cast<int64_t>(::getpid())) {}

CrashGuard* CrashGuard::getInstance() {
    static CrashGuard instance;
    return &instance;
}

std::shared_ptr<CrashGuard> CrashGuard::getShPtr() {
    static std::shared_ptr<CrashGuard> pointer(getInstance(), NullDeleter());
    return pointer;
}

void CrashGuard::setPath(std::string path) { lockDirectory = std::move(path); }

std::string CrashGuard::getLockFile() const {
    char name[32];
    std::snprintf(name, sizeof name, "%ld.lock", static_cast<long>(processId));
    return (fs::path(lockDirectory) / name).string();
}

void CrashGuard::write(const std::string& key, const std::string& value) {
    auto entries = readMap();
    entries[key] = value;
    writeMap(entries);
}

void CrashGuard::writeMap(const std::map<std::string, std::string>& entries) {
    // Written beside the lock file and renamed over it, so that the last
    // complete lock file survives a failed write.
    const std::string target = getLockFile();
    const std::string temporary = target + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return;
        for (const auto& [key, value] : entries) out << key << '=' << value << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code error;
    if (written) fs::rename(temporary, target, error);
    if (!written || error) fs::remove(temporary, error);
}

std::map<std::string, std::string> CrashGuard::readMap() const { return readMap(getLockFile()); }

std::map<std::string, std::string> CrashGuard::readMap(const fs::path& file) {
    std::map<std::string, std::string> entries;
    if (file.empty()) return entries;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find('=');
        if (first == std::string::npos || line.find('=', first + 1) != std::string::npos) continue;
        entries[line.substr(0, first)] = line.substr(first + 1);
    }
    return entries;
}

std::string CrashGuard::read(const std::string& key, const fs::path& file) {
    const auto entries = readMap(file);
    const auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

std::string CrashGuard::getNewestOrphanedLockFile(const std::string& directory, std::vector<int64_t> runningPids) {
    std::string result;
    if (directory.empty() || !isTrustworthy(runningPids)) return result;
    int64_t newest = 0;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) return result;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const fs::path& entry = it->path();
        const int64_t pid = processIdOf(entry);
        if (!isLockFile(*it)) continue;
        const int64_t modified = modificationSeconds(entry);
        if (modified <= newest) continue;
        if (contains(runningPids, pid)) continue;
        result = entry.string();
        newest = modified;
    }
    return result;
}

bool CrashGuard::foundOrphanedLocks(std::vector<int64_t> runningPids) const {
    return !getNewestOrphanedLockFile(lockDirectory, std::move(runningPids)).empty();
}

LockfileData CrashGuard::getOrphanLockData(std::vector<int64_t> runningPids) const {
    const fs::path file = getNewestOrphanedLockFile(lockDirectory, std::move(runningPids));
    return LockfileData(read("LAST_SAVE", file), read("LAST_PROJECT", file), read("DIRTY_STATE", file) == "DIRTY");
}

void CrashGuard::removeOrphanedLockFiles(std::vector<int64_t> runningPids) {
    const std::string& directory = getInstance()->lockDirectory;
    if (directory.empty() || !isTrustworthy(runningPids)) return;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) return;
    std::vector<fs::path> orphans;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        if (isLockFile(*it) && !contains(runningPids, processIdOf(it->path()))) orphans.push_back(it->path());
    }
    // Deleted after the listing, which removing entries could disturb; an
    // orphan that cannot be deleted stays for the next start.
    for (const auto& orphan : orphans) fs::remove(orphan, error);
}

namespace {

// Whether two paths name the same file: the same file on disk when both
// exist, otherwise the same absolute path.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    if (fs::exists(a, error) && fs::exists(b, error)) return false;
    const fs::path absoluteA = fs::absolute(a, error).lexically_normal();
    const fs::path absoluteB = fs::absolute(b, error).lexically_normal();
    return absoluteA == absoluteB;
}

}  // namespace

std::vector<int64_t> CrashGuard::instancesWithProject(const fs::path& file,
                                                      const std::vector<int64_t>& runningPids) const {
    std::vector<int64_t> holders;
    if (lockDirectory.empty() || file.empty()) return holders;
    std::error_code error;
    fs::directory_iterator it(lockDirectory, error);
    if (error) return holders;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        if (!isLockFile(*it)) continue;
        const int64_t pid = processIdOf(it->path());
        if (pid == processId || !contains(runningPids, pid)) continue;
        // The lock file holds the path as the file system spells it.
        const std::string project = read("LAST_PROJECT", it->path());
        if (!project.empty() && sameFile(fs::path(project), file)) holders.push_back(pid);
    }
    std::sort(holders.begin(), holders.end());
    return holders;
}
