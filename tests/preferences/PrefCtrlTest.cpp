/*
 * Drives the check box, drop-down and folder rows against a live preference store. Each test
 * places a control in the frame, then acts either as the user (a press, a choice, a button event)
 * or as the store (ChangePref, Disable, Enable), and compares the control, the stored string and
 * the logged observer events. Starting values are stored before the log is registered, so its
 * counts cover just the changes under test. Answers for message and file dialogs must be pushed
 * before the press that opens them.
 */
#include <wx/filename.h>

#include "Constants.h"
#include "PreferenceFixture.h"
#include "dialogs/MessageDlg.h"
#include "preferences/CheckBoxPrefCtrl.h"
#include "preferences/DropDownPrefCtrl.h"
#include "preferences/PathPrefCtrl.h"

namespace {

class PrefRows : public vntest::PreferenceFixture {
protected:
    void SetUp() override {
        PreferenceFixture::SetUp();
        log = std::make_unique<vntest::EventLog>();
    }
    void TearDown() override {
        // The store was handed a raw pointer to the log, so the log is withdrawn while both still
        // exist. An empty logKey means watch() was not called and there is nothing to withdraw.
        if (logKey.size()) mainPrefs->deregisterObserver(log.get(), logKey);
        PreferenceFixture::TearDown();
    }
    // Call this at most once per test, after the starting value is stored: tear-down withdraws
    // only the key remembered last.
    void watch(const wxString& key) {
        logKey = key;
        mainPrefs->registerObserver(log.get(), key, false);
    }
    // An empty request makes a row that stores a click at once; with a text, switching on first
    // asks that question.
    CheckBoxPrefCtrl* checkBox(const wxString& key, const wxString& request = wxString()) {
        return place(new CheckBoxPrefCtrl(frame, 9500, "caption", mainPrefs, key, request));
    }
    // A user's click on the box.
    void click(CheckBoxPrefCtrl* row) {
        row->getCheckBox()->getBox()->onPress();
        vntest::pumpEvents(20);
    }
    // Each pair is the title shown, then the value stored. The options are made with new and
    // handed over as raw pointers; the fixture neither keeps nor deletes them.
    DropDownPrefCtrl* dropDown(const wxString& key, const std::vector<std::pair<wxString, wxString>>& options) {
        std::vector<DropDownOption*> list;
        for (const auto& [title, value] : options) list.push_back(new DropDownPrefCtrl::Option(title, "", value));
        return place(new DropDownPrefCtrl(frame, 9501, "caption", mainPrefs, key, list));
    }
    // A user's choice of the option with that title.
    void choose(DropDownPrefCtrl* row, const wxString& title) {
        // The title must match exactly. With no match nothing is selected and nothing fails here,
        // so a misspelt title shows up only in the caller's later checks.
        for (DropDownOption* option : row->getDropDown()->getOptions())
            if (option->getTitle() == title) row->getDropDown()->setSelection(option, true);
        vntest::pumpEvents(20);
    }

    std::unique_ptr<vntest::EventLog> log;
    wxString logKey;
};

}  // namespace

TEST_F(PrefRows, FixedWidthAsksBeforeSwitchingOnOnly) {
    // Stored before the row is built, because the row takes its first state from the store.
    mainPrefs->ChangePref(FIXED_WIDTH_MODE, "0");
    CheckBoxPrefCtrl* row = checkBox(FIXED_WIDTH_MODE, languagePrefs->GetPref("FIXED_WIDTH_REQUEST"));
    ASSERT_FALSE(row->getCheckBox()->isChecked());

    // The question is asked during the click, so its answer has to be waiting beforehand.
    vntest::ModalAnswers::push(MessageDlg::ID_NO);
    click(row);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(), languagePrefs->GetPref("FIXED_WIDTH_REQUEST"));
    EXPECT_FALSE(row->getCheckBox()->isChecked());
    EXPECT_EQ(mainPrefs->GetPref(FIXED_WIDTH_MODE), "0");

    // After the No the box is unchecked again, so this click is once more a switch-on and asks a
    // second time.
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    click(row);
    EXPECT_TRUE(row->getCheckBox()->isChecked());
    EXPECT_EQ(mainPrefs->GetPref(FIXED_WIDTH_MODE), "1");

    click(row);  // unchecking never asks
    // The count runs over the whole test: one question answered No, one answered Yes, none for the
    // third click.
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 2);
    EXPECT_FALSE(row->getCheckBox()->isChecked());
    EXPECT_EQ(mainPrefs->GetPref(FIXED_WIDTH_MODE), "0");
}

TEST_F(PrefRows, CheckBoxFollowsOutsideChangesWithoutStoring) {
    mainPrefs->ChangePref(TEXT_AS_MONO, "2");
    CheckBoxPrefCtrl* row = checkBox(TEXT_AS_MONO);
    EXPECT_TRUE(row->getCheckBox()->isChecked());  // any number but 0 at build time

    // Registered after the first ChangePref, so the log sees the three changes below (1, 2, 1) and
    // not the starting value.
    watch(TEXT_AS_MONO);
    mainPrefs->ChangePref(TEXT_AS_MONO, "1");
    EXPECT_TRUE(row->getCheckBox()->isChecked());
    mainPrefs->ChangePref(TEXT_AS_MONO, "2");  // later only 1 counts
    EXPECT_FALSE(row->getCheckBox()->isChecked());
    mainPrefs->ChangePref(TEXT_AS_MONO, "1");
    EXPECT_TRUE(row->getCheckBox()->isChecked());
    // One event per outside change: the row stored nothing back.
    EXPECT_EQ(log->count(PreferenceObserver::CHANGED), 3);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);

    click(row);  // no request message: stored at once
    EXPECT_EQ(mainPrefs->GetPref(TEXT_AS_MONO), "0");
}

TEST_F(PrefRows, DisablingTheKeyGreysTheCaptionAndTheBox) {
    CheckBoxPrefCtrl* row = checkBox(COMMENT_AS_MONO);
    // The key is disabled in the store, not on the control, so this covers the way from the store
    // to both parts of the row.
    mainPrefs->Disable(COMMENT_AS_MONO);
    EXPECT_FALSE(row->getCheckBox()->IsEnabled());
    EXPECT_EQ(row->getCaptionLabel()->GetForegroundColour(), wxColour(165, 176, 185));
    mainPrefs->Enable(COMMENT_AS_MONO);
    EXPECT_TRUE(row->getCheckBox()->IsEnabled());
    EXPECT_EQ(row->getCaptionLabel()->GetForegroundColour(), wxColour(36, 36, 36));
}

TEST_F(PrefRows, DropDownStoresTheValueNotTheTitle) {
    mainPrefs->ChangePref(LANGUAGE, "de");
    // The French title is split after its second hex escape because such an escape takes in every
    // hex digit that follows, and the "a" of "ais" is one.
    DropDownPrefCtrl* language =
        dropDown(LANGUAGE, {{"Deutsch", "de"}, {"English", "en"}, {wxString::FromUTF8("Fran\xC3\xA7" "ais"), "fr"}});
    EXPECT_EQ(language->getValue(), "de");
    EXPECT_EQ(language->getDropDown()->getSelectedOption()->getTitle(), "Deutsch");
    choose(language, "English");
    EXPECT_EQ(mainPrefs->GetPref(LANGUAGE), "en");

    DropDownPrefCtrl* insert = dropDown(CODEMANAGER_INSERT_BOTTOM, {{"Top", "0"}, {"Bottom", "1"}});
    // Bottom comes first so that Top is a real change; otherwise the "0" checked below could
    // simply be the value from the start.
    choose(insert, "Bottom");
    choose(insert, "Top");
    EXPECT_EQ(mainPrefs->GetPref(CODEMANAGER_INSERT_BOTTOM), "0");
}

TEST_F(PrefRows, DropDownWithAnUnknownStoredValueSelectsNothing) {
    // 4 lies between the offered 3 and 5. The row must not pick a neighbour: it has no selected
    // option, and its value is the empty string.
    mainPrefs->ChangePref(LINES_CODES, "4");
    DropDownPrefCtrl* row = dropDown(LINES_CODES, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"5", "5"}, {"10", "10"}});
    EXPECT_EQ(row->getDropDown()->getSelectedOption(), nullptr);
    EXPECT_EQ(row->getValue(), "");
    // A choice still works from the state without a selection and replaces the unknown value.
    choose(row, "5");
    EXPECT_EQ(mainPrefs->GetPref(LINES_CODES), "5");
}

TEST_F(PrefRows, DropDownFollowsOutsideChangesAndTheEnabledState) {
    mainPrefs->ChangePref(LINES_TEXTS, "1");
    DropDownPrefCtrl* row = dropDown(LINES_TEXTS, {{"1", "1"}, {"2", "2"}, {"3", "3"}});
    watch(LINES_TEXTS);
    mainPrefs->ChangePref(LINES_TEXTS, "3");
    vntest::pumpEvents(20);
    EXPECT_EQ(row->getValue(), "3");
    mainPrefs->ChangePref(LINES_TEXTS, "7");  // no such option: the selection stays
    vntest::pumpEvents(20);
    EXPECT_EQ(row->getValue(), "3");
    // The two events are the changes to 3 and 7. Had the row answered the unknown 7 by storing its
    // own 3 again, there would be a third event and the store would no longer hold 7.
    EXPECT_EQ(log->count(PreferenceObserver::CHANGED), 2);
    EXPECT_EQ(mainPrefs->GetPref(LINES_TEXTS), "7");

    // Unlike the check box row, this row keeps its caption colour while the key is disabled; only
    // the drop-down itself is switched off.
    const wxColour caption = row->getCaptionLabel()->GetForegroundColour();
    mainPrefs->Disable(LINES_TEXTS);
    EXPECT_FALSE(row->getDropDown()->IsEnabled());
    EXPECT_EQ(row->getCaptionLabel()->GetForegroundColour(), caption);
    mainPrefs->Enable(LINES_TEXTS);
    EXPECT_TRUE(row->getDropDown()->IsEnabled());
}

TEST_F(PrefRows, DirectoryRowStoresTheChosenFolder) {
    // The map is built by a lambda that is called on the spot. This happens before watch(), so
    // filling the store adds no event to the log.
    mainPrefs->SetPreferences([] {
        preferenceMap values;
        values[AUTOSAVE_DIR] = "/data/autosave";
        return values;
    }());
    watch(AUTOSAVE_DIR);
    PathPrefCtrl* row = place(new PathPrefCtrl(frame, 9502, "Backup path", mainPrefs, AUTOSAVE_DIR));
    EXPECT_EQ(row->getPathLabel()->GetLabel(), "/data/autosave");
    // Sends the button's event straight to the row. ProcessEvent returns after the handlers have
    // run, so the results can be checked without pumping events.
    auto press = [&] {
        wxCommandEvent event(wxEVT_BUTTON, PathPrefCtrl::CHANGE_BUTTON_ID);
        event.SetEventObject(row->getChangeButton());
        row->GetEventHandler()->ProcessEvent(event);
    };

    // No path has been pushed, so the folder request ends without a choice. The request itself is
    // still recorded, which shows that the dialog opens at the stored folder.
    press();  // cancelled
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    EXPECT_TRUE(vntest::FileAnswers::requests()[0].directory);
    EXPECT_EQ(vntest::FileAnswers::requests()[0].defaultDir, "/data/autosave");
    EXPECT_EQ(vntest::FileAnswers::requests()[0].message, "Choose a folder");
    EXPECT_EQ(row->getPathLabel()->GetLabel(), "/data/autosave");
    EXPECT_EQ(log->events.size(), 0u);

    vntest::FileAnswers::pushPaths({"/data/autosave"});  // the same folder: no change reported
    press();
    EXPECT_EQ(log->events.size(), 0u);

    vntest::FileAnswers::pushPaths({"/home/u/backups"});
    press();
    EXPECT_EQ(row->getPathLabel()->GetLabel(), "/home/u/backups");
    EXPECT_EQ(mainPrefs->GetPref(AUTOSAVE_DIR), "/home/u/backups");
    // Three presses, one event: the cancelled one and the one with the same folder add nothing.
    EXPECT_EQ(log->count(PreferenceObserver::CHANGED), 1);
}

TEST_F(PrefRows, RowsWithoutStoreOrKeyLayOutAndStayInert) {
    PathPrefCtrl* noStore = place(new PathPrefCtrl(frame, 9503, "Backup path", nullptr, AUTOSAVE_DIR));
    PathPrefCtrl* noKey = place(new PathPrefCtrl(frame, 9504, "Backup path", mainPrefs, ""));
    // With a null store or an empty key there is no path to show, so the path label falls back to
    // the caption text, and the button event must pass without effect.
    for (PathPrefCtrl* row : {noStore, noKey}) {
        EXPECT_EQ(row->getPathLabel()->GetLabel(), "Backup path");
        EXPECT_EQ(row->getCaptionLabel()->GetLabel(), "Backup path");
        wxCommandEvent event(wxEVT_BUTTON, PathPrefCtrl::CHANGE_BUTTON_ID);
        row->GetEventHandler()->ProcessEvent(event);
        EXPECT_GT(row->GetSize().GetHeight(), 0);
        // Two equal cells with the scaled gap between them.
        EXPECT_EQ(row->getColumnGap(), row->basedOn(BaseSize<int>(20)));
    }
    // Checked after the loop, so it covers both rows: neither press asked for a folder.
    EXPECT_TRUE(vntest::FileAnswers::requests().empty());
}
