#pragma once
// Every running instance keeps one lock file of its own in the autosave
// directory: where the project of this run was last written, which project
// file it belongs to and whether it had unsaved changes. A lock file whose
// process no longer runs is the trace of a run that ended without shutting
// down; the next start offers its project for recovery.
//
// File format: "<pid>.lock", one "KEY=value\n" line per key, keys in byte
// order (DIRTY_STATE, LAST_PROJECT, LAST_SAVE). A write goes to a temporary
// sibling that is renamed over the lock file, so a failed write leaves the
// last complete file in place.
//
// Whether a process still runs is decided only by the list of running
// instances the caller passes in. That list always holds this process; a list
// without it could not be read, and then no lock file counts as orphaned
// (nothing is offered, nothing is deleted).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What an orphaned lock file says.
class LockfileData {
public:
    LockfileData(const std::string& savePath, const std::string& originalPath, bool dirty)
        : savePath(savePath), originalPath(originalPath), dirty(dirty) {}
    const std::filesystem::path& getSavePath() const { return savePath; }
    const std::filesystem::path& getOriginalPath() const { return originalPath; }
    bool isDirty() const { return dirty; }

private:
    std::filesystem::path savePath;
    std::filesystem::path originalPath;
    bool dirty = false;
};

class CrashGuard {
public:
    struct NullDeleter {
        void operator()(CrashGuard*) const {}
    };

    static CrashGuard* getInstance();
    static std::shared_ptr<CrashGuard> getShPtr();

    // The lock directory; set before any operation on lock files.
    void setPath(std::string path);
    // This process's lock file.
    std::string getLockFile() const;

    // Sets one key of this process's lock file; the other keys stay.
    void write(const std::string& key, const std::string& value);
    // Replaces the whole content of this process's lock file.
    void writeMap(const std::map<std::string, std::string>& entries);
    // Reads this process's own lock file.
    std::map<std::string, std::string> readMap() const;
    // Reads the given lock file; a missing or unreadable file gives nothing.
    static std::map<std::string, std::string> readMap(const std::filesystem::path& file);
    // The key's value in the given lock file, empty when absent.
    static std::string read(const std::string& key, const std::filesystem::path& file);

    // The newest lock file in `directory` whose process id is not among
    // `runningPids`, or empty. Of files modified within the same second the
    // one the directory lists first wins; a name without a leading number
    // stands for process id 0.
    static std::string getNewestOrphanedLockFile(const std::string& directory, std::vector<int64_t> runningPids);
    bool foundOrphanedLocks(std::vector<int64_t> runningPids) const;
    LockfileData getOrphanLockData(std::vector<int64_t> runningPids) const;
    bool isValidLockfileData(const LockfileData& data) const { return !data.getSavePath().empty(); }
    // Deletes every orphaned lock file in the lock directory.
    static void removeOrphanedLockFiles(std::vector<int64_t> runningPids);
    // The running instances other than this one whose lock file names the
    // project file `file` as LAST_PROJECT (the same file, however spelt).
    std::vector<int64_t> instancesWithProject(const std::filesystem::path& file,
                                              const std::vector<int64_t>& runningPids) const;

    int64_t getProcessId() const { return processId; }

private:
    CrashGuard();

    std::string lockDirectory;
    int64_t processId = 0;
};
