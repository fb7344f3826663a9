#include "loader/HeapHeadroom.h"

#if defined(__GLIBC__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// The allocator's own default of M_TOP_PAD.
constexpr int DEFAULT_TOP_PAD = 128 * 1024;
constexpr std::uintptr_t LARGE_PAGE = std::uintptr_t{2} << 20;
// Small enough to come from the heap whatever the allocator's mmap threshold.
constexpr size_t PROBE_BLOCK = size_t{64} << 10;
constexpr size_t MAX_BYTES = size_t{1} << 30;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

HeapHeadroom::HeapHeadroom(size_t bytes) {
    if (bytes < MIN_BYTES) return;
    if (bytes > MAX_BYTES) bytes = MAX_BYTES;
    void* const before = ::sbrk(0);
    if (before == reinterpret_cast<void*>(-1)) return;
    // The next growth of the heap takes the whole room at once, and every
    // trimming leaves it in place.
    if (::mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 0) return;
    padded = true;

    // Blocks are taken until the heap grows: the free top and whatever the
    // bins hold are used up first, then the heap grows by the room. A heap
    // that does not grow within that many blocks is not this allocator's
    // main heap.
    const size_t maxBlocks = ::mallinfo2().keepcost / PROBE_BLOCK + 64;
    std::vector<void*> blocks;
    blocks.reserve(maxBlocks);
    void* after = before;
    while (blocks.size() < maxBlocks && after == before) {
        void* block = std::malloc(PROBE_BLOCK);
        if (block == nullptr) break;
        blocks.push_back(block);
        after = ::sbrk(0);
    }
    if (after != before && after != reinterpret_cast<void*>(-1) && !blocks.empty()) {
        // The block that made the heap grow reaches into the new memory, and
        // so does the header of the free room after it: large pages start
        // above both.
        const std::uintptr_t from = (address(blocks.back()) + PROBE_BLOCK + 64 + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
        const std::uintptr_t to = address(after) & ~(LARGE_PAGE - 1);
        if (to > from && ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0) {
            marked = to - from;
        }
    }
    for (void* block : blocks) std::free(block);
}

HeapHeadroom::~HeapHeadroom() {
    if (padded) ::mallopt(M_TOP_PAD, DEFAULT_TOP_PAD);
}

#else

HeapHeadroom::HeapHeadroom(size_t) {}
HeapHeadroom::~HeapHeadroom() = default;

#endif
