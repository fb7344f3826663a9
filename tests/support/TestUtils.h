#pragma once
// Helpers shared by all test programs.
#include <boost/filesystem.hpp>
#include <optional>
#include <string>
#include <utility>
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

// Sets (a value) or unsets (none) environment variables, byte for byte, and
// gives them back their former state when the object goes.
class EnvironmentScope {
public:
    explicit EnvironmentScope(const std::vector<std::pair<std::string, std::optional<std::string>>>& entries);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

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

// Makes every assertion of the toolkit a failure of the running test while
// the object lives (the program would show it to the user as a dialog).
class NoToolkitAssertions {
public:
    NoToolkitAssertions();
    ~NoToolkitAssertions();
    NoToolkitAssertions(const NoToolkitAssertions&) = delete;
    NoToolkitAssertions& operator=(const NoToolkitAssertions&) = delete;

private:
    using Handler = void (*)(const wxString&, int, const wxString&, const wxString&, const wxString&);
    Handler previous;
};

}  // namespace vntest
