#include "CrashGuard.h"

#include "loader/AtomicFileWriter.h"

#include <unistd.h>

#include <fstream>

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
    return (std::filesystem::path(lockDirectory) / (std::to_string(processId) + ".lock")).string();
}

void CrashGuard::write(const std::string& key, const std::string& value) {
    auto entries = readMap();
    entries[key] = value;
    writeMap(entries);
}

void CrashGuard::writeMap(const std::map<std::string, std::string>& entries) {
    // Replaced whole, so that a crash while writing never leaves a torn file.
    std::string content;
    for (const auto& [key, value] : entries) content += key + '=' + value + '\n';
    AtomicFileWriter::write(content, boost::filesystem::path(getLockFile()));
}

std::map<std::string, std::string> CrashGuard::readMap() const { return readMap(getLockFile()); }

std::map<std::string, std::string> CrashGuard::readMap(const std::filesystem::path& file) {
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

std::string CrashGuard::read(const std::string& key, const std::filesystem::path& file) {
    const auto entries = readMap(file);
    const auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

std::string CrashGuard::getNewestOrphanedLockFile(const std::string&, std::vector<int64_t>) { return {}; }

bool CrashGuard::foundOrphanedLocks(std::vector<int64_t> runningPids) const {
    return !getNewestOrphanedLockFile(lockDirectory, std::move(runningPids)).empty();
}

LockfileData CrashGuard::getOrphanLockData(std::vector<int64_t>) const { return LockfileData({}, {}, false); }

void CrashGuard::removeOrphanedLockFiles(std::vector<int64_t>) {}
