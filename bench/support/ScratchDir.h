#pragma once
// A scratch folder for a benchmark program's files, made on first use and
// removed with the program.
#include <boost/filesystem.hpp>

namespace vnbench {

inline const boost::filesystem::path& scratchDir() {
    namespace fs = boost::filesystem;
    static const struct Scratch {
        fs::path dir = fs::temp_directory_path() / fs::unique_path("vn-bench-%%%%-%%%%");
        Scratch() { fs::create_directories(dir); }
        ~Scratch() {
            boost::system::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } scratch;
    return scratch.dir;
}

}  // namespace vnbench
