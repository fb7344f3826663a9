#include "utils/AllocatorSettings.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace vn::memory {

void useDirectFrees() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // The largest size kept in the fast lists: none.
    ::mallopt(M_MXFAST, 0);
#endif
}

}  // namespace vn::memory
