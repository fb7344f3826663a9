#include "loader/HeapHeadroom.h"

#if defined(__GLIBC__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

constexpr std::uintptr_t LARGE_PAGE = std::uintptr_t{2} << 20;
// What the thread that faults in ahead asks for at a time.
constexpr std::uintptr_t STEP = LARGE_PAGE;
constexpr size_t MAX_BYTES = size_t{1} << 30;
// The allocator maps blocks of 32 MiB or more on their own whatever it has
// seen before, and learns nothing from one that comes and goes: the room is
// taken in smaller pieces, whose lesson below (a piece and 64 KiB, with the
// block's header rounded up to a page) stays below that size too.
constexpr size_t MAX_PIECE = (size_t{32} << 20) - (size_t{128} << 10);
constexpr size_t MIN_PIECE = size_t{1} << 20;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

HeapHeadroom::HeapHeadroom(size_t bytes, size_t largestBuffer, size_t faultAhead) {
    if (bytes < MIN_BYTES) return;
    bytes = std::min(bytes, MAX_BYTES);

    // The allocator maps a block as large as the burst's largest buffer on
    // its own until it has seen one come and go, after which it takes blocks
    // of that size from the heap and keeps up to twice that much free at the
    // heap's top instead of giving it back to the system. Taught first, it
    // neither maps the buffer nor gives back and takes again the memory that
    // the burst frees and allocates along the way.
    const size_t piece = std::clamp(largestBuffer, MIN_PIECE, MAX_PIECE);
    void* volatile lesson = std::malloc(piece + (size_t{64} << 10));  // not to be optimised away
    std::free(lesson);

    // A heap that holds that much free memory already (say, of a project
    // loaded and closed before) serves the burst from pages in use.
    if (::mallinfo2().fordblks >= bytes / 2) return;

    // The room is taken from the top of the heap in pieces of the burst's
    // largest buffer.
    std::vector<char*> pieces;
    const size_t count = (bytes + piece - 1) / piece + 1;
    pieces.reserve(count);
    bool contiguous = true;
    while (pieces.size() < count && contiguous) {
        auto* p = static_cast<char*>(std::malloc(piece));
        if (p == nullptr) break;
        // Each piece right above the one before: new heap, untouched but for
        // the pieces' headers.
        contiguous = pieces.empty() || (p > pieces.back() && p - pieces.back() < static_cast<std::ptrdiff_t>(piece + 64));
        pieces.push_back(p);
    }
    if (!contiguous || pieces.size() < count) {
        for (char* p : pieces) std::free(p);
        return;
    }
    const std::uintptr_t from = (address(pieces.front()) + 64 + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const std::uintptr_t to = address(pieces.back()) & ~(LARGE_PAGE - 1);
    if (to > from && ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0) marked = to - from;
    // The last piece stays taken while the room is needed: below it, the
    // others join into one free block that the allocator cannot give back
    // to the system, and that serves the burst's allocations.
    fence = pieces.back();
    pieces.pop_back();
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t bottom = (address(pieces.front()) + 64 + page - 1) & ~(page - 1);
    for (char* p : pieces) std::free(p);

    // The pages are asked for in steps, bottom up as the allocator hands
    // them out, so that the burst finds them ready and the thread can stop
    // between two steps. A page that the burst has touched already is left
    // as it is. Beyond the first part, the thread follows the burst as far
    // as it has been told, and looks again every little while when it is
    // far enough ahead.
    const std::uintptr_t end = address(fence) & ~(page - 1);
    const std::uintptr_t top = std::min(end, bottom + (faultAhead & ~(page - 1)));
    if (faultAhead == 0 || top <= bottom) return;
    try {
        const std::uintptr_t follow = std::clamp<std::uintptr_t>(bytes / 32, STEP, FOLLOW);
        faulter = std::thread([this, bottom, top, end, page, follow] {
            std::uintptr_t at = bottom;
            while (at < end && !stop.load(std::memory_order_relaxed)) {
                const std::uintptr_t followed = furthest.load(std::memory_order_relaxed);
                const std::uintptr_t wanted =
                    std::min(end, std::max(top, followed != 0 ? (followed & ~(page - 1)) + follow : 0));
                if (at >= wanted) {
                    std::this_thread::sleep_for(std::chrono::microseconds(250));
                    continue;
                }
                const size_t size = std::min<std::uintptr_t>(STEP, wanted - at);
                // A system without the request leaves the pages to the burst.
                if (::madvise(reinterpret_cast<void*>(at), size, MADV_POPULATE_WRITE) != 0 && errno != EINTR) break;
                at += size;
            }
        });
        ahead = top - bottom;
    } catch (const std::system_error&) {
        // No thread to spare: the burst faults its pages in itself.
    }
}

HeapHeadroom::~HeapHeadroom() {
    stop = true;
    if (faulter.joinable()) faulter.join();
    // What the burst left unused of the room, faulted in ahead or not, is at
    // the top of the heap with the last piece: more than the allocator keeps
    // there, so it goes back to the system.
    std::free(fence);
}

#else

HeapHeadroom::HeapHeadroom(size_t, size_t, size_t) {}
HeapHeadroom::~HeapHeadroom() = default;

#endif
