/*
 * Presses action buttons in a preference panel and checks what follows: preference values,
 * hotkeys, the status text, dialogs shown and URLs requested. The fixture builds a root with one
 * category, gives it to the panel and only then makes that category active by its id. Each test
 * prepares shared state, presses a button by id and reads that state back.
 */
#include "controllers/PreferenceButtonController.h"

#include <boost/make_shared.hpp>

#include "HotkeyConstants.h"
#include "controllers/StatusController.h"
#include "gui/VnButton.h"
#include "preferences/PreferenceFixture.h"
#include "preferences/PreferencePanel.h"

namespace {

class ButtonControllerTest : public vntest::PreferenceFixture {
protected:
    void SetUp() override {
        PreferenceFixture::SetUp();
        auto root = boost::make_shared<PrefData>(PrefType::ROOT);
        auto info = boost::make_shared<PrefData>(PrefType::CATEGORY, "PREF_CAT_INFO");
        // The four rows share one label and differ only in their id; 999 is the one for which no
        // reaction is expected.
        for (int id : {151, 219, 220, 999})
            info->add(boost::make_shared<PrefData>(PrefType::ACTION_BUTTON, "HELP_PER_MAIL", "", id));
        root->add(info);
        panel = new PreferencePanel(frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        panel->setPrefData(root);
        panel->setActive(info->getId());
        frame->Layout();
        vntest::pumpEvents(20);
    }
    void press(int id) {
        auto* button = dynamic_cast<VnButton*>(panel->findRow(id)->GetChildren().front()->FindWindow(id));
        // ASSERT_NE leaves only press() when it fails, so the calling test goes on with its own
        // checks.
        ASSERT_NE(button, nullptr);
        button->onPress();
        vntest::pumpEvents(20);
    }
    PreferencePanel* panel = nullptr;
};

}  // namespace

TEST_F(ButtonControllerTest, ResetHintsShowsEverySuppressedHintAgain) {
    mainPrefs->Add("SOME_HINT", "0");
    mainPrefs->ChangePref("SOME_HINT", "1");
    mainPrefs->AddToRemoveList("SOME_HINT");
    press(219);
    EXPECT_NE(mainPrefs->GetPref("SOME_HINT"), "1");
    EXPECT_EQ(StatusController::getInstance().getLastText(), "Hints reset");
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
}

TEST_F(ButtonControllerTest, ResetPreferencesRestoresDefaultsAndNamesTheExceptions) {
    mainPrefs->Add("RESETTABLE", "a", true);
    mainPrefs->ChangePref("RESETTABLE", "b");
    // The hotkey is moved off its default first, otherwise the check after the reset would pass
    // without any reset.
    HotkeyManager::getInstance()->setHotkey(BOLD_KEY, "CTRL+74");
    press(220);
    EXPECT_EQ(mainPrefs->GetPref("RESETTABLE"), "a");
    EXPECT_EQ(HotkeyManager::getInstance()->getHotkey(BOLD_KEY), BOLD_KEY_DEFAULT);
    EXPECT_EQ(StatusController::getInstance().getLastText(), "Preferences reset");
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    const wxString notice = vntest::ModalAnswers::shownTitles().back();
    // The names are looked up in the language preferences, so the check does not depend on the
    // wording of one language.
    for (const char* key : {"RESET_SETTINGS", "PREF_TEXT_AS_MONO", "PREF_COMMENT_AS_MONO", "PREF_TEXT_IN_FIXED_WIDTH",
                            "AUTOSAVE_DIR"})
        EXPECT_NE(notice.find(languagePrefs->GetPref(key)), wxString::npos) << key;
}

TEST_F(ButtonControllerTest, SupportMailOpensAMailtoLinkAndOtherIdsDoNothing) {
    press(999);
    EXPECT_TRUE(urls.empty());
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    press(151);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(urls[0].StartsWith("mailto:support@example.invalid?subject=varnolith%20-%20support%20request&body="))
        << urls[0];
    // Decoded, this is the salutation with its comma and two line feeds, which leaves a blank line
    // before the text.
    EXPECT_NE(urls[0].find("Dear%20Sir%20or%20Madam%2C%0A%0A"), wxString::npos) << urls[0];
}
