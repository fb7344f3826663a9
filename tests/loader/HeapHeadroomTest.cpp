// The room a large load reserves on the heap: nothing for small loads, and
// where it is reserved, ordinary allocations inside it keep their contents.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "loader/HeapHeadroom.h"

TEST(HeapHeadroomTest, SmallRequestsReserveNothing) {
    for (const size_t bytes : {size_t{0}, size_t{4096}, HeapHeadroom::MIN_BYTES - 1}) {
        const HeapHeadroom room(bytes, bytes / 6);
        EXPECT_EQ(room.markedBytes(), 0u) << bytes;
        EXPECT_FALSE(room.holdsTop()) << bytes;
    }
}

// With and without the pages faulted in ahead while the allocations go on.
class HeapHeadroomContents : public testing::TestWithParam<size_t> {};

TEST_P(HeapHeadroomContents, AllocationsInsideTheRoomKeepTheirContents) {
    const size_t bytes = size_t{48} << 20;
    std::vector<std::unique_ptr<std::string>> strings;
    {
        const HeapHeadroom room(bytes, bytes / 6, GetParam());
        // Marked in whole large pages, never more than asked for.
        EXPECT_LE(room.markedBytes(), bytes);
        EXPECT_EQ(room.markedBytes() % (size_t{2} << 20), 0u);
        for (int i = 0; i < 200000; ++i) strings.push_back(std::make_unique<std::string>(40 + i % 50, char('a' + i % 26)));
        // Some go again while the room is there, as the element tree's parts do.
        for (size_t i = 0; i < strings.size(); i += 3) strings[i].reset();
    }
    for (int i = 0; i < 200000; ++i) {
        if (i % 3 == 0) continue;
        ASSERT_EQ(*strings[static_cast<size_t>(i)], std::string(40 + i % 50, char('a' + i % 26))) << i;
    }
    strings.clear();
    // The heap works as before afterwards.
    auto after = std::make_unique<std::vector<int>>(1 << 20, 7);
    EXPECT_EQ((*after)[12345], 7);
}

INSTANTIATE_TEST_SUITE_P(FaultAhead, HeapHeadroomContents, testing::Values(size_t{0}, size_t{32} << 20));

namespace {
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Takes a room of which a part is faulted in ahead: that part becomes
// resident without anyone touching it, and goes back with the room.
void checkFaultAhead(size_t largestBuffer) {
    const size_t bytes = size_t{160} << 20;
    const size_t ahead = size_t{64} << 20;
    const size_t before = residentBytes();
    {
        const HeapHeadroom room(bytes, largestBuffer, ahead);
#if defined(__GLIBC__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
        ASSERT_TRUE(room.holdsTop());
        ASSERT_EQ(room.faultingAhead(), ahead);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (residentBytes() < before + ahead / 2 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(residentBytes(), before + ahead / 2);
#else
        EXPECT_EQ(room.faultingAhead(), 0u);
#endif
    }
    EXPECT_LT(residentBytes(), before + (size_t{8} << 20));
}

// Waits up to 20 s for the resident size to reach at least `bytes`.
bool becomesResident(size_t bytes) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (residentBytes() < bytes && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return residentBytes() >= bytes;
}

// Told how far the burst has come, the thread faults in beyond the first
// part, a little ahead of that, and never beyond the room's end; what the
// burst left unused goes back with the room.
void checkFollowing() {
#if defined(__GLIBC__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
    const size_t bytes = size_t{160} << 20;
    const size_t ahead = size_t{8} << 20;
    const size_t before = residentBytes();
    {
        HeapHeadroom room(bytes, size_t{16} << 20, ahead);
        ASSERT_TRUE(room.holdsTop());
        const auto first = std::make_unique<char[]>(64);  // at the bottom of the room
        const auto at = reinterpret_cast<std::uintptr_t>(first.get());
        room.reached(reinterpret_cast<const void*>(at + (size_t{64} << 20)));
        EXPECT_TRUE(becomesResident(before + (size_t{64} << 20)));
        EXPECT_LT(residentBytes(), before + (size_t{64} << 20) + HeapHeadroom::FOLLOW + (size_t{16} << 20));
        room.reached(reinterpret_cast<const void*>(at + (size_t{1} << 40)));
        EXPECT_TRUE(becomesResident(before + bytes - (size_t{16} << 20)));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_LT(residentBytes(), before + bytes + (size_t{16} << 20));
    }
    EXPECT_LT(residentBytes(), before + (size_t{8} << 20));
#endif
}
}  // namespace

// The part of the room faulted in ahead becomes resident without the burst
// touching it, as does the part ahead of where the burst is said to be, and
// all of it goes back to the system with the room when the burst did not use
// it. Checked in a process of its own: the heap of one that has run
// other tests may have no room to give at its top.
TEST(HeapHeadroomTest, PagesFaultedInAheadAndLeftUnusedGoBack) {
    const char* const FRESH = "VN_HEADROOM_TEST_FRESH=1";
    if (std::getenv("VN_HEADROOM_TEST_FRESH") == nullptr) {
        std::string program = "/proc/self/exe";
        std::string filter = "--gtest_filter=HeapHeadroomTest.PagesFaultedInAheadAndLeftUnusedGoBack";
        char* argv[] = {program.data(), filter.data(), nullptr};
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
        std::string fresh = FRESH;
        env.push_back(fresh.data());
        env.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's output above";
        return;
    }
    // A file's worth of buffer, and one larger than the allocator's largest
    // block taken from the heap (the project file of a large project).
    for (const size_t largestBuffer : {size_t{16} << 20, size_t{100} << 20}) {
        SCOPED_TRACE(largestBuffer);
        checkFaultAhead(largestBuffer);
    }
    checkFollowing();
}
