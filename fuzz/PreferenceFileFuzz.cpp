// libFuzzer target: any bytes as the preference file ("prefs.pref"). What
// loads is saved; the saved file loads to the same entries, so saving it again
// gives the same bytes.
#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "PreferenceManager.h"

namespace {

wxString contentOf(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    vnfuzz::require(file.IsOpened() && file.ReadAll(&text, wxConvISO8859_1), "the saved file cannot be read");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wxInitialize();
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wxString path = vnfuzz::writeInput("prefs.pref", data, size).string();
    const wxString first = (vnfuzz::workDir() / "first.pref").string();
    const wxString second = (vnfuzz::workDir() / "second.pref").string();

    PreferenceManager loaded(path);
    loaded.Load();
    loaded.SetFile(first);
    loaded.Save();

    PreferenceManager reloaded(first);
    reloaded.Load();
    reloaded.SetFile(second);
    reloaded.Save();
    vnfuzz::require(contentOf(first) == contentOf(second), "the saved preferences load to other entries");
    return 0;
}
