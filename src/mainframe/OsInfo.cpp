/*
 * Finds the distribution and release by running lsb_release and reading its "name: value" lines,
 * and locates the program's own directories. getInstance takes the lines from the installed
 * runner, or from runProgram when none is set, and the constructor feeds them to readLine one by
 * one. What no line supplies keeps its default, LINUX or -1, so the object can be used even when
 * lsb_release cannot be started.
 */
#include "mainframe/OsInfo.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <wx/stdpaths.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Inits.h"

extern char** environ;

namespace {

OsInfo::Runner& runner() {
    static OsInfo::Runner installed;
    return installed;
}

// Neighbouring separators count as one, but a separator at the start still yields an empty first
// piece; the indexes in readLine rely on that.
std::vector<std::string> splitCompressed(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    boost::split(pieces, text, boost::is_any_of(separators), boost::token_compress_on);
    return pieces;
}

// Leading white space and a sign allowed, anything after the digits ignored;
// nothing when no number starts the text or it does not fit 32 bits.
std::optional<int> leadingInt(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Parsed as 64 bits so that the range of int can be checked before the cast; "04\n" gives 4,
    // "rolling" gives nothing.
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

OsInfo::OsInfo(const std::vector<std::string>& lsbReleaseLines) {
    for (const std::string& line : lsbReleaseLines) readLine(line);
}

// "Distributor ID:\tUbuntu\n" splits into "Distributor ID" and "\tUbuntu\n"; the tab and line feed
// stay, hence the search for a name within the value.
void OsInfo::readLine(const std::string& line) {
    const std::vector<std::string> pieces = splitCompressed(line, ":");
    if (pieces.size() < 2) return;
    const std::string& value = pieces[1];
    if (pieces[0].rfind("Distri", 0) == 0) {
        if (value.find("Ubuntu") != std::string::npos)
            distribution = UBUNTU;
        else if (value.find("Debian") != std::string::npos)
            distribution = DEBIAN;
        else if (value.find("SUSE") != std::string::npos)
            distribution = SUSE;
        else
            distribution = LINUX;
    } else if (pieces[0].rfind("Release", 0) == 0) {
        // lsb_release puts a tab after the colon: "\t18.04" gives "", "18", "04".
        const std::vector<std::string> numbers = splitCompressed(value, "\t.");
        // A release without a dot, "\t12\n", gives two pieces: version becomes 12 and minorVersion
        // stays -1.
        if (numbers.size() >= 2)
            if (const auto major = leadingInt(numbers[1])) version = *major;
        if (numbers.size() >= 3)
            if (const auto minor = leadingInt(numbers[2])) minorVersion = *minor;
    }
}

OsInfo& OsInfo::getInstance() {
    // Runs once, so a runner must be set before the first call to have an effect.
    static OsInfo instance(runner() ? runner()({"lsb_release", "-ir"}) : runProgram({"lsb_release", "-ir"}));
    return instance;
}

void OsInfo::setRunner(Runner newRunner) { runner() = std::move(newRunner); }

std::vector<std::string> OsInfo::runProgram(const std::vector<std::string>& argv) {
    std::vector<std::string> lines;
    if (argv.empty()) return lines;
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes as its
    // standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return lines;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> args;
    // The pointers borrow the strings of argv, and the list must end with a null pointer.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or read() would never see the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return lines;
    }
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        // A read can end in the middle of a line; the rest waits in pending until its line feed
        // arrives.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            lines.push_back(pending.substr(0, end + 1));
            pending.erase(0, end + 1);
        }
    }
    // A last line without a line feed is kept too.
    if (!pending.empty()) lines.push_back(pending);
    close(pipeEnds[0]);
    // Collects the child so that no zombie remains; its exit status is not looked at.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return lines;
}

wxString OsInfo::getDistributionReadable() const {
    switch (distribution) {
        case DEBIAN: return "Debian";
        case UBUNTU: return "Ubuntu";
        case SUSE: return "Suse";
        case ARCH: return "Arch";
        case LINUX: return "Linux";
        case WINDOWS: return "Windows";
        case MAC_OS: return "Mac OS";
        default: return "Unknown";
    }
}

EnvironmentInfo& EnvironmentInfo::getInstance() {
    static EnvironmentInfo instance;
    return instance;
}

wxString EnvironmentInfo::getExecDirectory() const {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

// The directory the settings are read from and written to.
wxFileName EnvironmentInfo::getPreferenceDirectory() const {
    return wxFileName::DirName(Inits::getDirectories(false).config);
}
