// The program's configuration and data directories.
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <filesystem>
#include <system_error>

#include "Inits.h"

namespace {

// The base directory an XDG variable names; only an absolute path counts,
// otherwise the given place below the home directory.
wxString xdgBase(const char* variable, const wxString& belowHome) {
    wxString value;
    if (wxGetEnv(variable, &value) && wxFileName(value).IsAbsolute()) return value;
    return wxGetHomeDir() + wxFileName::GetPathSeparator() + belowHome;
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
