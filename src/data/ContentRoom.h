#pragma once
// The room reserved for a document's content built at once (loaded or
// imported): what it takes and a little more, so that the first keys typed
// into a long text do not each copy all of it into a larger string (a
// string built to its exact size grows, and is copied, at the first insert
// that does not fit; from then on it grows by doubling).
#include <algorithm>
#include <cstddef>

namespace vn {

inline std::size_t contentRoomFor(std::size_t length) { return length + std::min<std::size_t>(length / 64, 1 << 16); }

}  // namespace vn
