#pragma once
// Room at the top of the allocator's heap for a burst of allocations, such
// as the objects of a large project being loaded, backed by large pages
// where the system grants them on request.
//
// Each small page of new memory costs a fault on its first touch; a load of
// a large project touches tens of thousands of them, which costs as much as
// parsing its file. With the room taken in one stretch and marked for large
// pages, a fault brings in 2 MiB at a time. Nothing is touched in advance:
// the room takes memory only as it is used.
//
// Only for the main heap of the GNU allocator, and only when the heap has
// little free memory of its own; otherwise it does nothing. The allocator's
// settings are left alone. While the object lives the room cannot be given
// back to the system; afterwards what stays unused goes back as usual.
#include <cstddef>

class HeapHeadroom {
public:
    // Below this nothing is reserved: small loads gain nothing from it.
    static constexpr size_t MIN_BYTES = size_t{16} << 20;

    // `largestBuffer`: the largest block the burst takes and gives back, or
    // as much as the burst may free and take again without the heap
    // shrinking in between.
    HeapHeadroom(size_t bytes, size_t largestBuffer);
    ~HeapHeadroom();
    HeapHeadroom(const HeapHeadroom&) = delete;
    HeapHeadroom& operator=(const HeapHeadroom&) = delete;

    // Whether the room is there: memory freed during the burst then stays
    // in the heap for its next allocations.
    bool holdsTop() const { return fence != nullptr; }
    // How much of the room is marked for large pages (0 when none).
    size_t markedBytes() const { return marked; }

private:
    void* fence = nullptr;
    size_t marked = 0;
};
