#pragma once
// Room at the top of the allocator's heap for a burst of allocations, such
// as the objects of a large project being loaded, backed by large pages
// where the system grants them on request.
//
// Each small page of new memory costs a fault on its first touch; a load of
// a large project touches tens of thousands of them, which costs as much as
// parsing its file. With the room taken in one stretch and marked for large
// pages, a fault brings in 2 MiB at a time. Unless asked for (below),
// nothing is faulted in advance: the room takes memory only as it is used.
//
// The first part of the room, as much as the burst is sure to use, can be
// faulted in ahead of it by a thread of its own: the system then clears
// those pages on another processor while the burst goes on, instead of on
// the burst's first touch of each. That thread only asks the system for the
// pages; it never writes to them. Told how far the burst has come, it goes
// on beyond that first part, a little ahead of the burst, up to the room's
// end: what the burst may not use is never faulted in far ahead of it.
//
// Only for the main heap of the GNU allocator, and only when the heap has
// little free memory of its own; otherwise it does nothing. The allocator's
// settings are left alone. While the object lives the room cannot be given
// back to the system; afterwards what stays unused goes back, faulted in
// ahead or not.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

class HeapHeadroom {
public:
    // Below this nothing is reserved: small loads gain nothing from it.
    static constexpr size_t MIN_BYTES = size_t{16} << 20;

    // `largestBuffer`: the largest block the burst takes and gives back, or
    // as much as the burst may free and take again without the heap
    // shrinking in between. `faultAhead`: how much of the room, from its
    // bottom, to fault in ahead of the burst (at most the room).
    HeapHeadroom(size_t bytes, size_t largestBuffer, size_t faultAhead = 0);
    ~HeapHeadroom();
    HeapHeadroom(const HeapHeadroom&) = delete;
    HeapHeadroom& operator=(const HeapHeadroom&) = delete;

    // Whether the room is there: memory freed during the burst then stays
    // in the heap for its next allocations.
    bool holdsTop() const { return fence != nullptr; }
    // How much of the room is marked for large pages (0 when none).
    size_t markedBytes() const { return marked; }

    // How much of the room is being faulted in ahead (0 when none).
    size_t faultingAhead() const { return ahead; }

    // The burst has allocated memory up to about this address (the latest
    // of its new objects will do): the pages a little beyond it (a 32nd of
    // the room, 2 MiB at least and `FOLLOW` at most) are faulted in ahead
    // as well, as far as the room goes. For the burst's thread only.
    void reached(const void* address) {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        if (at > furthest.load(std::memory_order_relaxed)) furthest.store(at, std::memory_order_relaxed);
    }
    static constexpr size_t FOLLOW = size_t{8} << 20;

private:
    void* fence = nullptr;
    size_t marked = 0;
    size_t ahead = 0;
    std::atomic<std::uintptr_t> furthest{0};
    std::atomic<bool> stop{false};
    std::thread faulter;
};
