#pragma once
// What the main-window benchmarks share: the generated project (1,000 texts,
// 500 codes, 100,000 codings, 2,000 comments) written once as a project file.
#include <boost/filesystem/path.hpp>

namespace vnbench {

// The project file; written (and loaded into the benchmark's main window) at
// the first call.
const boost::filesystem::path& mainFrameBenchProject();
// The generated project scaled to `percent` (100: the project above),
// written once as a project file of its own.
const boost::filesystem::path& mainFrameBenchProject(int percent);
// The shown main window of the main-window benchmarks.
class MainFrame* mainFrameBenchWindow();
// The generated project with one more text of 1,000,000 characters ("Long
// interview", the last text) and 10,000 codings of its own, written once.
const boost::filesystem::path& mainFrameLongTextProject();

}  // namespace vnbench
