#pragma once
// Room at the top of the allocator's heap for a burst of allocations, such
// as the objects of a large project being loaded, backed by large pages
// where the system grants them on request.
//
// Each small page of new memory costs a fault on its first touch; a load of
// a large project touches tens of thousands of them, which costs as much as
// parsing its file. With the room reserved in one piece and marked for large
// pages, a fault brings in 2 MiB at a time. Nothing is touched in advance:
// the room takes memory only as it is used.
//
// Only for the main heap of the GNU allocator; elsewhere (another
// allocator, a thread's own arena) it does nothing. The room is kept from
// being given back while the object lives; afterwards the allocator keeps
// its default padding again and returns what stays unused as usual.
#include <cstddef>

class HeapHeadroom {
public:
    // Below this nothing is reserved: small loads gain nothing from it.
    static constexpr size_t MIN_BYTES = size_t{16} << 20;

    explicit HeapHeadroom(size_t bytes);
    ~HeapHeadroom();
    HeapHeadroom(const HeapHeadroom&) = delete;
    HeapHeadroom& operator=(const HeapHeadroom&) = delete;

    // How much of the room is marked for large pages (0 when none).
    size_t markedBytes() const { return marked; }

private:
    bool padded = false;
    size_t marked = 0;
};
