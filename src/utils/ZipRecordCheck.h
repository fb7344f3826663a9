#pragma once
// A check of a ZIP archive before the ZIP library reads its directory.
//
// The library reads an archive's records front to back and takes a ZIP64
// end record's declared size as it stands: it allocates and copies that many
// bytes, whatever the archive holds. A damaged or hostile file declaring
// exabytes there would take the program's memory with it. The check walks
// the records as the library does and refuses an archive in which such a
// record declares more than the archive has after it. Where the walk cannot
// follow the library for certain (entries whose sizes follow their data,
// ZIP64 sizes, bytes that are no record), every such record from there on
// is looked at instead.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vn::zip {

// Up to `size` bytes of the archive from `offset` on into `into`; fewer at
// its end.
using ReadAt = std::function<std::size_t(std::uint64_t offset, char* into, std::size_t size)>;

// Throws std::runtime_error when a ZIP64 end record the library would read
// declares more bytes than the archive of `archiveSize` bytes has.
void checkEndRecords(const ReadAt& readAt, std::uint64_t archiveSize);
void checkEndRecords(std::string_view archive);

}  // namespace vn::zip
