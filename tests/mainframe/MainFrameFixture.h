/*
 * Gives each test a shown MainFrame whose files live in a temporary directory, and takes it down
 * afterwards. SetUp stores the preferences and the lock file's path before it constructs the
 * window. TearDown destroys the window before it clears the project's registries and removes the
 * lock file.
 */
#pragma once
// The real main window on a temporary configuration: English texts, fresh
// preferences, the hotkeys, the lock file and the autosave folder in a
// temporary directory.
#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <boost/filesystem.hpp>

#include "Constants.h"
#include "CrashGuard.h"
#include "HotkeyManager.h"
#include "PreferenceManager.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/PPISupport.h"
#include "mainframe/MainFrame.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace vntest {

class MainFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The initializer of a static runs once per process, so the hotkeys and their directory
        // are shared by the tests and outlive each fixture.
        static bool keys = [] {
            static TempDir config;
            HotkeyManager::getInstance()->init(wxString(config.path().string()) + "/");
            return true;
        }();
        (void)keys;
        PPISupport::setLinuxContentScaleFactor(1.0);
        boost::filesystem::create_directories(autosaveDir());
        mainPrefs->Add(AUTOSAVE_DIR, wxString(autosaveDir().string()));
        mainPrefs->Add(AUTOSAVE_TIME, 5);
        mainPrefs->Add(LAST_PATH, wxString(dir.path().string()));
        CrashGuard::getInstance()->setPath(dir.path().string());
        frame = new MainFrame(wxPoint(0, 0), wxSize(1300, 760));
        frame->Show();
        pumpEvents(20);
    }
    void TearDown() override {
        if (frame) {
            // Destroy() may delete a top-level window only later, during idle processing, so
            // events are pumped until the weak reference turns null.
            wxWeakRef<wxWindow> gone(frame);
            frame->Destroy();
            pumpUntil([&] { return !gone; });
        }
        ProjectRegistry::clearRegistries(Project::getActiveProject());
        boost::system::error_code error;
        // With an error_code this overload reports a failure instead of throwing.
        boost::filesystem::remove(CrashGuard::getInstance()->getLockFile(), error);
    }

    boost::filesystem::path autosaveDir() const { return dir.file("autosave"); }
    std::string lockValue(const std::string& key) const { return CrashGuard::getInstance()->readMap()[key]; }

    UiTextsAndPrefs texts;
    TempDir dir;
    MainFrame* frame = nullptr;
};

}  // namespace vntest
