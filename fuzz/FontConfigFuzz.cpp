// libFuzzer target: any bytes as the font configuration file
// ("fontconfig.json"). Every font role ends with a usable font whatever the
// file holds. Needs a display (scripts/fuzz runs it on a virtual one).
#include <wx/app.h>
#include <wx/font.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Fonts.h"
#include "FuzzSupport.h"
#include "PreferenceManager.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    wxApp::SetInstance(new wxApp);
    // The toolkit gets the program name only: the fuzzer's options are not its.
    int count = *argc > 0 ? 1 : 0;
    if (!wxEntryStart(count, *argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "The toolkit could not start (no display?)\n");
        std::exit(2);
    }
    wxLog::EnableLogging(false);
    static PreferenceManager settings("");
    mainPrefs = &settings;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wxString path = vnfuzz::writeInput("fontconfig.json", data, size).string();
    const Fonts fonts(path);
    for (int role = MAIN_FONT; role <= WIDGET_FONT_DETAILS; ++role) {
        const wxFont* font = fonts.lookup(static_cast<FontName>(role));
        vnfuzz::require(font != nullptr && font->IsOk(), "a font role has no usable font");
        vnfuzz::require(font->GetPointSize() > 0, "a font role has no size");
    }
    return 0;
}
