// The program's configuration and data directories.
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Inits.h"

namespace {

// An environment variable's value as UTF-8 text, whatever the locale says;
// empty when unset or no UTF-8.
wxString environmentValue(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? wxString::FromUTF8(value) : wxString();
}

// The home directory: HOME when it names an absolute path, otherwise the
// toolkit's answer (the user's entry in the password database).
wxString homeDir() {
    const wxString home = environmentValue("HOME");
    return !home.empty() && wxFileName(home).IsAbsolute() ? home : wxGetHomeDir();
}

// The base directory an XDG variable names; only an absolute path counts,
// otherwise the given place below the home directory.
wxString xdgBase(const char* variable, const wxString& belowHome) {
    const wxString value = environmentValue(variable);
    if (!value.empty() && wxFileName(value).IsAbsolute()) return value;
    return homeDir() + wxFileName::GetPathSeparator() + belowHome;
}

wxString withSeparator(const wxString& dir) {
    const wxString sep = wxFileName::GetPathSeparator();
    return dir.EndsWith(sep) ? dir : dir + sep;
}

wxString executableDir() {
    return withSeparator(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
}

// Runs before the log target exists, so it reports nothing itself.
wxString made(const wxString& dir) {
    std::error_code error;
    const std::filesystem::path path(dir.utf8_string());
    if (std::filesystem::is_directory(path, error) || std::filesystem::create_directories(path, error)) return dir;
    return executableDir();
}

}  // namespace

Inits::Directories Inits::getDirectories(bool create) {
    const wxString sep = wxFileName::GetPathSeparator();
    Directories dirs;
    dirs.config = withSeparator(xdgBase("XDG_CONFIG_HOME", ".config")) + "varnolith" + sep;
    dirs.data = withSeparator(xdgBase("XDG_DATA_HOME", ".local" + sep + "share")) + "varnolith" + sep;
    if (create) {
        dirs.config = made(dirs.config);
        dirs.data = made(dirs.data);
    }
    return dirs;
}
