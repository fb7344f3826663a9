/*
 * Opens the preference dialog on the fixture's frame and walks through its tabs in a fixed order,
 * pausing after each step so that the picture shows the finished state. The checks cover the
 * hotkey row alone: that it is found and that pressing its button starts a capture.
 */
#include "PreferenceFixture.h"
#include "preferences/KeyPrefCtrl.h"
#include "preferences/PreferenceDlg.h"
#include "preferences/PreferencePanel.h"

namespace {

using PreferencesScreenshot = vntest::PreferenceFixture;

// The index counts tab buttons among the children and passes over other windows; one past the last
// gives nullptr.
PreferenceTabButton* tab(PreferenceDlg* dlg, size_t index) {
    std::vector<PreferenceTabButton*> tabs;
    for (wxWindow* child : dlg->getTabPanel()->GetChildren())
        if (auto* t = dynamic_cast<PreferenceTabButton*>(child)) tabs.push_back(t);
    return index < tabs.size() ? tabs[index] : nullptr;
}

}  // namespace

// With VN_SCREENSHOT_DIR set (scripts/screenshot-preferences) the three tabs
// are saved for a look by eye; otherwise the same steps run as a smoke test.
TEST_F(PreferencesScreenshot, ViewHotkeysWithACaptureAndInfo) {
    mainPrefs->ChangePref("AUTOSAVE_DIR", "/home/user/.config/varnolith/autosave");
    frame->SetSize(wxRect(20, 20, 1000, 640));
    auto* dlg = new PreferenceDlg(frame);
    dlg->Show();
    vntest::pumpEvents(200);
    vntest::screenshotIfRequested("preferences-view");

    tab(dlg, 1)->onPress();
    vntest::pumpEvents(100);
    auto* hotkeyRow = dynamic_cast<KeyPrefCtrl*>(dlg->getPanel()->FindWindow(KeyPrefCtrl::ROW_ID));
    ASSERT_NE(hotkeyRow, nullptr);
    hotkeyRow->getKeyButton()->onPress();
    vntest::pumpEvents(200);
    EXPECT_TRUE(hotkeyRow->isCapturing());
    vntest::screenshotIfRequested("preferences-hotkeys-capture");
    // Ends the capture before the tab changes, so that the row no longer waits for a key while
    // hidden.
    hotkeyRow->deactivate();

    tab(dlg, 4)->onPress();
    vntest::pumpEvents(200);
    vntest::screenshotIfRequested("preferences-info");
    dlg->Destroy();
}
