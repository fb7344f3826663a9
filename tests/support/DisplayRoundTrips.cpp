#include "support/DisplayRoundTrips.h"

#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<long> roundTrips{0};
}  // namespace

// The X library's own declaration (Xlibint.h) spells the types as Status,
// Display*, xReply* and Bool; the calling convention is the same.
extern "C" int _XReply(void* display, void* reply, int extra, int discard) {
    using Reply = int (*)(void*, void*, int, int);
    static const auto next = reinterpret_cast<Reply>(dlsym(RTLD_NEXT, "_XReply"));
    ++roundTrips;
    return next(display, reply, extra, discard);
}

long vntest::displayRoundTrips() { return roundTrips.load(); }
