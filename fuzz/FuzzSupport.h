#pragma once
// Shared by the fuzz targets whose readers take a file: a private folder made
// once per process, and the input written to a file in it.
#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vnfuzz {

// The folder of this process, removed at its normal end.
inline const boost::filesystem::path& workDir() {
    static const boost::filesystem::path dir = [] {
        std::string pattern = (boost::filesystem::temp_directory_path() / "vn-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] { boost::system::error_code ignored; boost::filesystem::remove_all(workDir(), ignored); });
        return boost::filesystem::path(pattern);
    }();
    return dir;
}

// Writes the input to the named file of the folder, replacing it.
inline boost::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const boost::filesystem::path path = workDir() / name;
    std::ofstream out(path.string(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) std::abort();
    return path;
}

// Ends the run as a finding when the condition fails, naming it.
inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace vnfuzz
