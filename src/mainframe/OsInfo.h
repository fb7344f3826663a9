#pragma once
// The Linux distribution and its release, asked of lsb_release once per
// process; the support mail names them.
#include <wx/filename.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class OsInfo {
public:
    enum Distribution : int { DEBIAN = 0, UBUNTU = 1, SUSE = 2, ARCH = 3, LINUX = 4, WINDOWS = 5, MAC_OS = 6 };

    // Runs a program directly (no shell), each argument one item, and returns
    // the lines of its standard output, each with its line feed; none when
    // it cannot be started.
    using Runner = std::function<std::vector<std::string>(const std::vector<std::string>& argv)>;

    // Detected from the output lines of "lsb_release -ir".
    explicit OsInfo(const std::vector<std::string>& lsbReleaseLines);

    // The process's instance, detected on the first call.
    static OsInfo& getInstance();
    // Replaces the program runner used by the first getInstance; an empty
    // one brings back the real one.
    static void setRunner(Runner runner);
    // The real runner.
    static std::vector<std::string> runProgram(const std::vector<std::string>& argv);

    int getDistribution() const { return distribution; }
    wxString getDistributionReadable() const;
    int getVersion() const { return version; }
    int getMinorVersion() const { return minorVersion; }

private:
    void readLine(const std::string& line);

    int distribution = LINUX;
    int version = -1;
    int minorVersion = -1;
};

// Where the program and the user's preferences live.
class EnvironmentInfo {
public:
    static EnvironmentInfo& getInstance();
    // The executable's directory with a trailing separator.
    wxString getExecDirectory() const;
    // A file name without name part naming the directory that holds the
    // settings ("prefs.pref", "hotkeys.pref"): "varnolith" in the user
    // configuration directory ($XDG_CONFIG_HOME, by default ~/.config).
    wxFileName getPreferenceDirectory() const;

private:
    EnvironmentInfo() = default;
};
