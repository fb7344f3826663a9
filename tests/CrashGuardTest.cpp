/*
 * Exercises the crash guard through real lock files in a temporary directory, with no second
 * process involved. The fixture points the process-wide singleton at that directory, so a test
 * either lets the guard write its own file or plants files named after other process ids. The
 * orphan queries then compare the ids in those names with a list of running ids that the test
 * passes in. Age, file name and stored keys decide what is offered for recovery and what is
 * deleted.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "CrashGuard.h"
#include "support/TestUtils.h"

namespace fs = std::filesystem;

namespace {

// A lock directory of its own for each test; the singleton points at it.
class CrashGuardTest : public ::testing::Test {
protected:
    // The singleton outlives every test, so its path has to be set anew here and cleared in
    // TearDown, which runs before the fixture's directory is destroyed.
    void SetUp() override { guard()->setPath(dirPath()); }
    void TearDown() override { guard()->setPath({}); }

    static CrashGuard* guard() { return CrashGuard::getInstance(); }
    static int64_t self() { return guard()->getProcessId(); }
    std::string dirPath() const { return dir.path().string(); }
    fs::path file(const std::string& name) const { return fs::path(dirPath()) / name; }

    // A lock file with the given content, modified `secondsAgo` seconds
    // before a fixed moment.
    fs::path lockFile(const std::string& name, const std::string& content, int secondsAgo) {
        const fs::path path = file(name);
        vntest::writeFileBytes(path.string(), content);
        // The time is set after the content, because writing the file would set it to the present
        // again. A larger secondsAgo means an older file.
        fs::last_write_time(path, base - std::chrono::seconds(secondsAgo));
        return path;
    }
    bool exists(const std::string& name) const { return fs::exists(file(name)); }
    // Adds this process to the given ids, since a list without it makes the guard refuse to offer
    // or delete: running({300}) yields 300 and the own id.
    std::vector<int64_t> running(std::vector<int64_t> others = {}) const {
        others.push_back(self());
        return others;
    }

    vntest::TempDir dir;
    // Taken once per test, so the gaps between files are exactly those asked for. One hour back
    // keeps even an age of 0 out of the future.
    const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(CrashGuardTest, TheLockFileIsNamedByTheProcessId) {
    EXPECT_EQ(self(), static_cast<int64_t>(::getpid()));
    EXPECT_EQ(guard()->getLockFile(), file(std::to_string(self()) + ".lock").string());
    EXPECT_EQ(CrashGuard::getShPtr().get(), guard());
    EXPECT_EQ(CrashGuard::getShPtr().get(), CrashGuard::getShPtr().get());
}

TEST_F(CrashGuardTest, WritesKeepTheOtherKeysInByteOrder) {
    guard()->write("LAST_SAVE", "/home/a/Study.vnq3");
    guard()->write("DIRTY_STATE", "DIRTY");
    EXPECT_EQ(vntest::readFileBytes(guard()->getLockFile()), "DIRTY_STATE=DIRTY\nLAST_SAVE=/home/a/Study.vnq3\n");
    guard()->write("LAST_PROJECT", "/home/a/Study.vnq3");
    guard()->write("DIRTY_STATE", "CLEAN");
    EXPECT_EQ(vntest::readFileBytes(guard()->getLockFile()),
              "DIRTY_STATE=CLEAN\nLAST_PROJECT=/home/a/Study.vnq3\nLAST_SAVE=/home/a/Study.vnq3\n");

    // Unlike write, which merges one key into the file, writeMap replaces the whole content: the
    // three keys shrink to the one given.
    guard()->writeMap({{"LAST_SAVE", ""}});
    EXPECT_EQ(vntest::readFileBytes(guard()->getLockFile()), "LAST_SAVE=\n");
    // Nothing but the lock file is left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dirPath()), fs::directory_iterator()), 1);
}

TEST_F(CrashGuardTest, AnOwnOldFileIsTakenOverKeyByKey) {
    const std::string own = std::to_string(self()) + ".lock";
    lockFile(own, "DIRTY_STATE=DIRTY\nLAST_PROJECT=/old/p.vnq3\nLAST_SAVE=/old/auto.vnq3\n", 100);
    // The old project path exists only in the planted file, so the guard must read the file before
    // it rewrites it. An empty value keeps its key and is stored as "LAST_SAVE=".
    guard()->write("LAST_SAVE", "");
    EXPECT_EQ(vntest::readFileBytes(file(own).string()), "DIRTY_STATE=DIRTY\nLAST_PROJECT=/old/p.vnq3\nLAST_SAVE=\n");
    // It is a running instance's file: neither offered nor deleted.
    EXPECT_FALSE(guard()->foundOrphanedLocks(running()));
    CrashGuard::removeOrphanedLockFiles(running());
    EXPECT_TRUE(exists(own));
}

TEST_F(CrashGuardTest, AFailedWriteLeavesTheLastCompleteFile) {
    guard()->write("LAST_SAVE", "/a.vnq3");
    // The temporary sibling cannot be created: a directory stands in its place.
    fs::create_directory(guard()->getLockFile() + ".tmp");
    guard()->write("LAST_SAVE", "/b.vnq3");
    EXPECT_EQ(vntest::readFileBytes(guard()->getLockFile()), "LAST_SAVE=/a.vnq3\n");

    // A missing directory: nothing is written, nothing fails.
    guard()->setPath(file("missing").string());
    guard()->write("LAST_SAVE", "/c.vnq3");
    EXPECT_FALSE(exists("missing"));
}

TEST_F(CrashGuardTest, ReadingTakesOnlyLinesWithExactlyOneEqualsSign) {
    const fs::path lock = lockFile("77.lock",
                                   "LAST_SAVE=/a/auto.vnq3\r\n"
                                   "LAST_PROJECT=/a/x=y.vnq3\n"
                                   "no separator\n"
                                   "=empty key\n"
                                   "DIRTY_STATE=CLEAN\n"
                                   "DIRTY_STATE=DIRTY",
                                   0);
    // The project line holds two equals signs and is dropped as a whole, not split at the first
    // one. The last line counts although no newline ends it.
    const auto entries = CrashGuard::readMap(lock);
    EXPECT_EQ(entries.at("LAST_SAVE"), "/a/auto.vnq3\r");  // nothing trimmed
    EXPECT_EQ(entries.count("LAST_PROJECT"), 0u);
    EXPECT_EQ(entries.at(""), "empty key");
    EXPECT_EQ(entries.at("DIRTY_STATE"), "DIRTY");  // a later line wins
    // A key that is absent reads as an empty string, not as an error.
    EXPECT_EQ(CrashGuard::read("LAST_PROJECT", lock), "");
    // An empty path, an absent file and a directory each give an empty map instead of an
    // exception.
    EXPECT_TRUE(CrashGuard::readMap(fs::path()).empty());
    EXPECT_TRUE(CrashGuard::readMap(file("none.lock")).empty());
    EXPECT_TRUE(CrashGuard::readMap(dir.path().string()).empty());
}

TEST_F(CrashGuardTest, NoLockFilesNothingFound) {
    EXPECT_FALSE(guard()->foundOrphanedLocks(running()));
    // Without an orphan there is still a data object, so validity has to be asked for separately.
    EXPECT_FALSE(guard()->isValidLockfileData(guard()->getOrphanLockData(running())));
    EXPECT_EQ(CrashGuard::getNewestOrphanedLockFile(file("missing").string(), running()), "");
}

TEST_F(CrashGuardTest, TheNewestOrphanIsOfferedAndAllOrphansAreRemoved) {
    lockFile("100.lock", "LAST_SAVE=/old.vnq3\n", 60);
    const fs::path newer = lockFile("200.lock", "DIRTY_STATE=DIRTY\nLAST_PROJECT=/p.vnq3\nLAST_SAVE=/auto.vnq3\n", 10);
    lockFile("300.lock", "LAST_SAVE=/running.vnq3\n", 0);  // a running instance, newest of all
    // These names do not count as lock files: the suffix is case-sensitive and must end the name.
    // Their age of 0 would make them beat 200.lock if they were considered.
    lockFile("400.LOCK", "LAST_SAVE=/x\n", 0);
    lockFile("500.lock.bak", "LAST_SAVE=/x\n", 0);
    lockFile("Study_2024-03-07_0905.vnq3", "", 0);

    const auto pids = running({300});
    // Of the ids not running, 200 is 10 seconds old and 100 is 60, so 200 is offered; 300 is newer
    // but is passed over.
    EXPECT_EQ(CrashGuard::getNewestOrphanedLockFile(dirPath(), pids), newer.string());
    ASSERT_TRUE(guard()->foundOrphanedLocks(pids));
    const LockfileData data = guard()->getOrphanLockData(pids);
    EXPECT_TRUE(guard()->isValidLockfileData(data));
    EXPECT_EQ(data.getSavePath(), "/auto.vnq3");
    EXPECT_EQ(data.getOriginalPath(), "/p.vnq3");
    EXPECT_TRUE(data.isDirty());

    CrashGuard::removeOrphanedLockFiles(pids);
    EXPECT_FALSE(exists("100.lock"));
    EXPECT_FALSE(exists("200.lock"));
    for (const char* kept : {"300.lock", "400.LOCK", "500.lock.bak", "Study_2024-03-07_0905.vnq3"})
        EXPECT_TRUE(exists(kept)) << kept;
}

TEST_F(CrashGuardTest, WithinOneSecondTheFirstListedWins) {
    lockFile("11.lock", "LAST_SAVE=/a\n", 5);
    lockFile("22.lock", "LAST_SAVE=/b\n", 5);
    lockFile("33.lock", "LAST_SAVE=/c\n", 5);
    std::string firstListed;
    // The order of a directory listing is unspecified, so the expected name is taken from the same
    // kind of listing instead of assuming 11.lock.
    for (const auto& entry : fs::directory_iterator(dirPath())) {
        firstListed = entry.path().string();
        break;
    }
    EXPECT_EQ(CrashGuard::getNewestOrphanedLockFile(dirPath(), running()), firstListed);
}

TEST_F(CrashGuardTest, ProcessIdsComeFromTheLeadingNumberOfTheName) {
    struct Case {
        const char* name;
        int64_t runningPid;  // the file is no orphan when this one runs
    };
    // A name without a leading number gives 0, while leading blanks and a minus sign are accepted.
    // The number is cut to 32 bits: 4294967297 is 4294967296 + 1 and so becomes 1.
    const Case cases[] = {
        {"x.lock", 0}, {"4711abc.lock", 4711}, {" 42.lock", 42}, {"-7.lock", -7}, {"4294967297.lock", 1},
    };
    for (const Case& c : cases) {
        vntest::TempDir own;
        guard()->setPath(own.path().string());
        vntest::writeFileBytes((own.path() / c.name).string(), "LAST_SAVE=/s\n");
        EXPECT_TRUE(guard()->foundOrphanedLocks(running())) << c.name;
        // Adding the expected id alone must turn the orphan into a running instance's file, which
        // proves the id read from the name. Removal is held to the same rule below.
        EXPECT_FALSE(guard()->foundOrphanedLocks(running({c.runningPid}))) << c.name;
        CrashGuard::removeOrphanedLockFiles(running({c.runningPid}));
        EXPECT_TRUE(fs::exists(fs::path(own.path().string()) / c.name)) << c.name;
        CrashGuard::removeOrphanedLockFiles(running());
        EXPECT_FALSE(fs::exists(fs::path(own.path().string()) / c.name)) << c.name;
    }
}

TEST_F(CrashGuardTest, OrphanDataFollowsTheStoredWords) {
    struct Case {
        const char* content;
        bool valid;
        bool dirty;
    };
    // The two results are independent: valid needs a non-empty LAST_SAVE, dirty needs exactly the
    // word DIRTY. The fifth row is therefore dirty and yet invalid.
    const Case cases[] = {
        {"DIRTY_STATE=CLEAN\nLAST_SAVE=/gone/auto.vnq3\n", true, false},  // the file need not exist
        {"DIRTY_STATE=dirty\nLAST_SAVE=/s\n", true, false},
        {"DIRTY_STATE=\nLAST_SAVE=/s\n", true, false},
        {"LAST_SAVE=/s\n", true, false},
        {"DIRTY_STATE=DIRTY\nLAST_SAVE=\n", false, true},
        {"DIRTY_STATE=DIRTY\nLAST_PROJECT=/p\n", false, true},
    };
    for (const Case& c : cases) {
        const fs::path lock = lockFile("9.lock", c.content, 0);
        const LockfileData data = guard()->getOrphanLockData(running());
        EXPECT_EQ(guard()->isValidLockfileData(data), c.valid) << c.content;
        EXPECT_EQ(data.isDirty(), c.dirty) << c.content;
        fs::remove(lock);
    }
}

// A list of running instances that lacks this process could not be read:
// every live instance would look crashed. Nothing is offered or deleted then.
TEST_F(CrashGuardTest, AListWithoutThisProcessOffersAndDeletesNothing) {
    lockFile("100.lock", "LAST_SAVE=/a.vnq3\n", 5);
    // With the empty list, 100.lock would pass for an orphan by its id; only the absence of the
    // own id holds it back. The second list shows that being non-empty is not enough.
    for (const std::vector<int64_t>& unreadable : {std::vector<int64_t>{}, std::vector<int64_t>{100, 200}}) {
        EXPECT_FALSE(guard()->foundOrphanedLocks(unreadable));
        EXPECT_FALSE(guard()->isValidLockfileData(guard()->getOrphanLockData(unreadable)));
        CrashGuard::removeOrphanedLockFiles(unreadable);
        EXPECT_TRUE(exists("100.lock"));
    }
}

}  // namespace
