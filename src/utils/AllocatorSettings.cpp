#include "utils/AllocatorSettings.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

#include <cstdlib>
#endif

namespace vn::memory {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {
constexpr std::size_t SORTING_REQUEST = std::size_t{4} << 10;
}  // namespace
#endif

void useDirectFrees() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // The largest size kept in the fast lists: none.
    ::mallopt(M_MXFAST, 0);
#endif
}

void sortFreedBlocks() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // A request too large for the per-thread cache and for the lists of
    // small blocks goes through the freed blocks first.
    void* volatile block = std::malloc(SORTING_REQUEST);
    std::free(block);
#endif
}

}  // namespace vn::memory
