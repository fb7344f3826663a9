#pragma once
// Helpers shared by all test programs.
#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include <wx/string.h>

#include "TestPaths.h"

namespace vntest {

// A fresh directory below the system's temporary directory, removed again
// when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const boost::filesystem::path& path() const { return dir; }
    boost::filesystem::path file(const std::string& name) const { return dir / name; }

private:
    boost::filesystem::path dir;
};

std::string readFileBytes(const boost::filesystem::path& p);
void writeFileBytes(const boost::filesystem::path& p, const std::string& bytes);
boost::filesystem::path testData(const std::string& relative);

// Brings the process into the state the program keeps: classic number
// formatting whatever the environment says.
void setUpProcessLocale();

// Records every address the program asks to open (UrlLauncher) instead of
// starting a browser. Installed in every test program; no test reaches a
// browser or the network.
class LaunchedUrls {
public:
    static void install();
    static const std::vector<wxString>& all();
    static void clear();
};

}  // namespace vntest
