/*
 * Checks that a changed stored version brings up one update notice, both through a direct call and
 * while a new main window is built. The tests write `LAST_VERSION`, trigger the notice and read
 * the outcome from the counters of `ModalAnswers`, which are shared and so are cleared before each
 * trigger.
 */
#include <gtest/gtest.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/generic/hyperlink.h>

#include "dialogs/MessageDlg.h"
#include "mainframe/MainFrameFixture.h"

namespace {

class UpdateSuccessTest : public vntest::MainFrameFixture {
protected:
    void SetUp() override {
        MainFrameFixture::SetUp();
        // Log lines of earlier tests come out as message boxes first.
        wxLog::FlushActive();
        vntest::ModalAnswers::clear();
    }
    wxLogNull quiet;
};

}  // namespace

TEST_F(UpdateSuccessTest, ShownOnceAfterTheVersionChanged) {
    // One value lies below 3.4.5 and one above, so a mere difference must bring up the notice, not
    // just an upgrade.
    for (const char* stored : {"3.0.0", "9.9.9"}) {
        mainPrefs->ChangePref(LAST_VERSION, wxString(stored));
        vntest::ModalAnswers::clear();
        wxString storedWhenShown;
        wxString linkLabel, linkTarget;
        // Runs while the dialog is open; reading the preference after the call could not tell
        // whether it was stored before or after showing.
        vntest::ModalAnswers::pushAction([&](VnDialog& dlg) {
            storedWhenShown = mainPrefs->GetPref(LAST_VERSION);
            for (wxWindow* child : static_cast<MessageDlg&>(dlg).getContentPanel()->GetChildren())
                if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(child)) {
                    linkLabel = link->GetLabel();
                    linkTarget = link->GetURL();
                }
            return MessageDlg::ID_OK;
        });
        frame->showUpdateSuccessDlg();
        ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1) << stored;
        EXPECT_NE(vntest::ModalAnswers::shownTitles().front().find("Update to version 3.4.5 was successful"),
                  wxString::npos);
        EXPECT_EQ(storedWhenShown, APPLICATION_VERSION) << "stored before it is shown";
        EXPECT_EQ(linkLabel, "Releasenotes");
        EXPECT_EQ(linkTarget, languagePrefs->GetPref("NEWS_HINT_FULL_RELEASE_NOTES_URI"));

        // The count stays at 1 because the first call already stored the current version.
        frame->showUpdateSuccessDlg();
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1) << "the next start shows nothing";
    }
}

TEST_F(UpdateSuccessTest, TheWindowAnnouncesTheUpdateWhenBuilt) {
    mainPrefs->ChangePref(LAST_VERSION, wxString("3.0.0"));
    // A top-level window's `Destroy()` is deferred, so the weak reference tells when the old frame
    // is really gone.
    wxWeakRef<wxWindow> gone(frame);
    frame->Destroy();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !gone; }));
    vntest::ModalAnswers::clear();
    frame = new MainFrame();
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(mainPrefs->GetPref(LAST_VERSION), APPLICATION_VERSION);
}
