// libFuzzer target: any bytes as the hotkey file ("hotkeys.pref"), loaded as
// at start-up. Afterwards no two hotkeys share a key, every fixed hotkey has
// its default key, and every hotkey has a readable label.
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <boost/filesystem/operations.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "FuzzSupport.h"
#include "HotkeyManager.h"

namespace {

// Name and key of every hotkey, as the manager saves them.
std::map<wxString, wxString> savedKeys(HotkeyManager& hotkeys, const boost::filesystem::path& dir) {
    // The file is read back from dir, so dir must be the folder the manager was initialised with.
    hotkeys.save();
    wxTextFile file;
    vnfuzz::require(file.Open((dir / "hotkeys.pref").string(), wxConvUTF8), "the saved hotkeys cannot be read");
    std::map<wxString, wxString> keys;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        const wxString& line = file.GetLine(i);
        const size_t eq = line.find('=');
        vnfuzz::require(eq != wxString::npos, "a saved hotkey line without \"=\"");
        // Split at the first "=", so a key may contain one itself: "A=Ctrl+=" gives the name "A"
        // and the key "Ctrl+=". A repeated name keeps its last key and counts once.
        keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Filled once at start-up, then the reference each input's result is compared with.
std::map<wxString, wxString> defaults;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wxInitialize();
    wxLog::EnableLogging(false);
    // A folder of its own, apart from the one the inputs are written to, so no input can shape the
    // defaults.
    const auto dir = vnfuzz::workDir() / "defaults";
    boost::filesystem::create_directory(dir);
    HotkeyManager hotkeys;
    hotkeys.init(dir.string() + "/");
    defaults = savedKeys(hotkeys, dir);
    // With nothing registered both maps would be empty and the loop over the keys would check
    // nothing.
    vnfuzz::require(defaults.size() > 50, "the hotkeys are not all registered");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnfuzz::writeInput("hotkeys.pref", data, size);
    HotkeyManager hotkeys;
    hotkeys.init(vnfuzz::workDir().string() + "/");
    const std::map<wxString, wxString> keys = savedKeys(hotkeys, vnfuzz::workDir());
    // Equal counts, with each name found in the defaults below, mean that exactly the default
    // names were saved.
    vnfuzz::require(keys.size() == defaults.size(), "a hotkey was lost or one was made up");

    std::set<wxString> taken;
    for (const auto& [name, key] : keys) {
        vnfuzz::require(defaults.count(name) == 1, "an unknown hotkey was saved");
        vnfuzz::require(hotkeys.getHotkey(name) == key, "the saved key differs from the current one");
        // Several hotkeys may have an empty key; only the others must differ.
        if (!key.empty()) vnfuzz::require(taken.insert(key).second, "two hotkeys share a key");
        if (hotkeys.isStaticHotkey(name)) vnfuzz::require(key == defaults[name], "a fixed hotkey lost its key");
        (void)hotkeys.getTooltip(name);
        if (!key.empty()) vnfuzz::require(hotkeys.getKeyId(key) == name, "the key leads to another hotkey");
    }
    return 0;
}
