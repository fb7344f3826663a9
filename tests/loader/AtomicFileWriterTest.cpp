// Saving never destroys the last good file.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "loader/AtomicFileWriter.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;
using vntest::TempDir;

namespace {
int countEntries(const fs::path& dir) {
    int n = 0;
    for (fs::directory_iterator it(dir), end; it != end; ++it) ++n;
    return n;
}
}  // namespace

TEST(AtomicFileWriterTest, CreatesAndReplacesFiles) {
    TempDir dir;
    const auto file = dir.file("p.vnq3");
    ASSERT_TRUE(AtomicFileWriter::write("first", file));
    EXPECT_EQ(vntest::readFileBytes(file), "first");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(AtomicFileWriter::write(std::string("second\0x", 8), file));
    EXPECT_EQ(vntest::readFileBytes(file), std::string("second\0x", 8));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(AtomicFileWriter::write("", file));
    EXPECT_EQ(vntest::readFileBytes(file), "");
    EXPECT_EQ(countEntries(dir.path()), 1);  // no temporary file left behind
}

TEST(AtomicFileWriterTest, FollowsSymbolicLinks) {
    TempDir dir;
    const auto real = dir.file("real.vnq3");
    const auto link = dir.file("link.vnq3");
    vntest::writeFileBytes(real, "old");
    fs::create_symlink(real, link);
    ASSERT_TRUE(AtomicFileWriter::write("new", link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(vntest::readFileBytes(real), "new");
}

TEST(AtomicFileWriterTest, FailuresLeaveTheOldFileAndNoTrace) {
    TempDir dir;
    // No such directory.
    EXPECT_FALSE(AtomicFileWriter::write("x", dir.file("missing/p.vnq3")));
    // The target is a directory.
    fs::create_directory(dir.file("d"));
    vntest::writeFileBytes(dir.file("d/inside"), "keep");
    EXPECT_FALSE(AtomicFileWriter::write("x", dir.file("d")));
    EXPECT_EQ(vntest::readFileBytes(dir.file("d/inside")), "keep");
    EXPECT_EQ(countEntries(dir.path()), 1);

    // The disk fills up half-way (a file size limit in a child process).
    const auto file = dir.file("p.vnq3");
    vntest::writeFileBytes(file, "the last good project");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool ok = AtomicFileWriter::write(std::string(100000, 'x'), file);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(vntest::readFileBytes(file), "the last good project");
    EXPECT_EQ(countEntries(dir.path()), 2);
}

// Content handed over in pieces lands whole; a producer that fails half-way
// leaves the old file and no trace, and its exception passes on.
TEST(AtomicFileWriterTest, StreamedContent) {
    TempDir dir;
    const auto file = dir.file("p.vnq3");
    ASSERT_TRUE(AtomicFileWriter::writeStreamed(
        [](const AtomicFileWriter::Sink& sink) {
            EXPECT_TRUE(sink("one "));
            EXPECT_TRUE(sink(""));
            EXPECT_TRUE(sink(std::string(70000, 'x')));
        },
        file));
    EXPECT_EQ(vntest::readFileBytes(file), "one " + std::string(70000, 'x'));

    EXPECT_THROW(AtomicFileWriter::writeStreamed(
                     [](const AtomicFileWriter::Sink& sink) {
                         sink("half of it");
                         throw std::runtime_error("printing failed");
                     },
                     file),
                 std::runtime_error);
    EXPECT_EQ(vntest::readFileBytes(file), "one " + std::string(70000, 'x'));
    EXPECT_EQ(countEntries(dir.path()), 1);
}

// A save killed between creating its temporary sibling and renaming it
// leaves the sibling behind; the next save of the same target removes such
// leftovers of dead processes and nothing else.
TEST(AtomicFileWriterTest, NextSaveRemovesStaleTemporaries) {
    TempDir dir;
    const auto file = dir.file("p.vnq3");
    vntest::writeFileBytes(file, "old");
    // A process that has ended: its id is free until reused.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadPid = std::to_string(dead);
    const std::string livePid = std::to_string(::getpid());
    const std::vector<std::string> stale = {".p.vnq3." + deadPid + ".0123456789ab.tmp",
                                            ".p.vnq3." + deadPid + ".ffffffffffff.tmp"};
    const std::vector<std::string> kept = {
        ".p.vnq3." + livePid + ".0123456789ab.tmp",  // a save still running
        ".other.vnq3." + deadPid + ".0123456789ab.tmp",  // another target
        ".p.vnq3." + deadPid + ".0123456789ab.tmp.bak",  // not the pattern
        ".p.vnq3." + deadPid + ".0123456789AB.tmp",
        ".p.vnq3.x" + deadPid + ".0123456789ab.tmp",
        "p.vnq3." + deadPid + ".0123456789ab.tmp",
    };
    for (const auto& name : stale) vntest::writeFileBytes(dir.file(name), std::string(1000, 'x'));
    for (const auto& name : kept) vntest::writeFileBytes(dir.file(name), "keep");

    ASSERT_TRUE(AtomicFileWriter::write("new", file));
    EXPECT_EQ(vntest::readFileBytes(file), "new");
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const auto& name : kept) EXPECT_EQ(vntest::readFileBytes(dir.file(name)), "keep") << name;
    EXPECT_EQ(countEntries(dir.path()), 1 + static_cast<int>(kept.size()));
}
