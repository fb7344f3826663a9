// Entry of the test programs that need a display. A plain application object
// is started the way the toolkit's own entry would, then the tests run on the
// GUI thread with helpers to pump the event loop.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GuiTestUtils.h"
#include "Main.h"
#include "TestUtils.h"

// After every toolkit header: Xlib's macros would break them.
#include <X11/Xlib.h>

namespace vntest {
void installModalHook();
}

namespace {
// The program's application object without its start-up: its event filter
// runs for every event, as in the program (unless a test switched it off).
class TestApp : public Varnolith {
public:
    bool OnInit() override { return true; }
    int FilterEvent(wxEvent& event) override {
        return vntest::AppFilterOff::isOff() ? -1 : Varnolith::FilterEvent(event);
    }
};

// Every test starts with no scripted answers and no windows left over.
class GuiEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        vntest::ModalAnswers::clear();
        vntest::FileAnswers::clear();
        vntest::LaunchedUrls::clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (wxWindow* w : wxTopLevelWindows) w->Destroy();
        vntest::pumpEvents(10);
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests (done by CTest to discover them) needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return RUN_ALL_TESTS();

    // The toolkit's own dialogs (the file chooser) keep their settings in
    // memory: a test has no session bus to reach the user's settings store.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The toolkit could not start (no display?)\n");
        return 2;
    }
    // While the tests run the display's keys never repeat: a simulated press
    // and its release are two requests, and on a loaded machine the release
    // may reach the server later than its repeat delay, which would repeat
    // the key as if it were held. The display's setting comes back at the end.
    auto* display = static_cast<Display*>(wxGetDisplay());
    XKeyboardState keyboard{};
    if (display) {
        XGetKeyboardControl(display, &keyboard);
        XAutoRepeatOff(display);
        XFlush(display);
    }
    vntest::setUpProcessLocale();
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "The test application did not initialise\n");
        return 2;
    }
    vntest::installModalHook();
    ::testing::UnitTest::GetInstance()->listeners().Append(new GuiEnvironment);
    const int rc = RUN_ALL_TESTS();
    if (display && keyboard.global_auto_repeat == AutoRepeatModeOn) {
        XAutoRepeatOn(display);
        XFlush(display);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
