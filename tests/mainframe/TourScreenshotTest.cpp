// A tour of the real main window for review by eye (scripts/tour): a
// generated project is written to a file and opened the way the start-up
// opens a file named on the command line, in a window sized like the
// start-up sizes it; then every view, the side panels, the pin board, the
// dialogs and the pop-ups are shown one after the other. With
// VN_SCREENSHOT_DIR set, each is saved there as tour-NN-<name>.png.
#include <gtest/gtest.h>

#include <wx/display.h>

#include <cstdio>
#include <string>

#include "Inits.h"
#include "Main.h"
#include "PreferenceManager.h"
#include "mainframe/MainFrameFixture.h"
#include "mainframe/MainWindowTour.h"

namespace {

class TourScreenshot : public vntest::MainFrameFixture {
protected:
    // The program's own default settings, as a first start has them, so the
    // screenshots show what a user sees (the word range of the search, the
    // lines of a row, ...).
    void SetUp() override {
        fixturePrefs = mainPrefs;
        const wxString folder = wxString::FromUTF8(config.path().string()) + "/";
        Inits::setMainPrefs(folder, folder);
        MainFrameFixture::SetUp();
    }
    void TearDown() override {
        MainFrameFixture::TearDown();
        delete mainPrefs;
        mainPrefs = fixturePrefs;
    }

    // Saves the screen as tour-NN-<name> (when screenshots are asked for).
    void shot(const std::string& name) {
        vntest::pumpEvents(250);
        char number[8];
        std::snprintf(number, sizeof number, "%02d", ++count);
        vntest::screenshotIfRequested("tour-" + std::string(number) + "-" + name);
    }

    int count = 0;
    vntest::TempDir config;
    PreferenceManager* fixturePrefs = nullptr;
};

TEST_F(TourScreenshot, EveryViewPanelDialogAndPopup) {
    const boost::filesystem::path file = dir.file("tour.vnq3");
    ASSERT_TRUE(vntest::writeTourProject(file));

    // Sized as the start-up sizes a first start's window, then the file opened.
    const wxRect display = wxDisplay(0u).GetGeometry();
    frame->SetSize(Varnolith::initialWindowSize(-1, -1, display.GetSize(), *frame->getScaledCollapseThreshold(),
                                                *frame->getScaledMinWidth()));
    frame->Centre();
    frame->refreshMainPanel();
    ASSERT_TRUE(frame->loadProject(file));
    vntest::pumpEvents(200);

    vntest::tourMainWindow(frame, file, [&](const std::string& name) { shot(name); });

    EXPECT_GE(count, 25);
}

}  // namespace
