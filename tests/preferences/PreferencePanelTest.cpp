/*
 * Builds a small preference tree, two categories with five entries below a hidden root, shows it
 * in a PreferencePanel and drives it as a user would. SetUp relies on the base fixture for the
 * frame, the preferences and the list of opened addresses, then hands the tree to the panel and
 * lets events run so that the rows exist before a test looks them up. The tests find rows by the
 * ids of the nodes, and between them check order, visibility, focus, link targets, announced
 * clicks and the restart message.
 */
#include "preferences/PreferencePanel.h"

#include <boost/make_shared.hpp>

#include "Constants.h"
#include "PreferenceFixture.h"
#include "gui/VnButton.h"
#include "preferences/DropDownPrefCtrl.h"
#include "utils/gui/GuiUtils.h"

namespace {

using Ptr = PrefData::Ptr;

// With the default id of -1 the tests read the id back from the node instead of assuming one.
Ptr node(PrefType type, const wxString& labelKey = "", const wxString& key = "", int id = -1) {
    return boost::make_shared<PrefData>(type, labelKey, key, id);
}

// Counts the announcements so that a click reported twice is told apart from one reported once.
struct Clicks : ActionListener {
    SlotResult onClick(PreferencePanelActionSlotData) {
        ++count;
        return NEXT_SLOT;
    }
    int count = 0;
};

class PanelTest : public vntest::PreferenceFixture {
protected:
    // The base SetUp has to run first: the frame and the preferences used below come from it.
    void SetUp() override {
        PreferenceFixture::SetUp();
        root = node(PrefType::ROOT);
        links = node(PrefType::CATEGORY, "PREF_CAT_INFO");
        info = node(PrefType::INFO, "LANGUAGE");
        info->setInfo("a line beside it");
        web = node(PrefType::LINK_BUTTON, "PREF_MANUAL");
        web->setUri("https://example.invalid/manual?lang=en");
        // No uri is set here, just the key: the target comes from the preference, so a test can
        // change the directory after the panel was built.
        folder = node(PrefType::LINK_BUTTON, "TO_AUTOSAVE_DIR", AUTOSAVE_DIR);
        links->add(info);
        links->add(web);
        links->add(folder);
        settings = node(PrefType::CATEGORY, "PREF_CAT_VIEW");
        language = node(PrefType::COMBO, "LANGUAGE", LANGUAGE);
        language->setOptions({{"Deutsch", "de"}, {"English", "en"}})->setRestartHint(true);
        // The fixed id lets a test press this button and compare getLastButtonId() with a known
        // number.
        reset = node(PrefType::ACTION_BUTTON, "PREFERENCES_TO_DEFAULT", "", 220);
        settings->add(language);
        settings->add(reset);
        root->add(links);
        root->add(settings);
        // Starts from German so that picking English later is a real change.
        mainPrefs->ChangePref(LANGUAGE, "de");
        // The frame is the parent and destroys the panel with itself in TearDown, so nothing is
        // deleted here.
        panel = new PreferencePanel(frame);
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        panel->setPrefData(root);
        frame->Layout();
        vntest::pumpEvents(20);
    }
    // A click on the button row of that node.
    void press(int id) {
        // Row and button carry the same id. FindWindow looks at the window it is called on first,
        // so the search starts at the row's first child; started at the row it would return the
        // row. A failed ASSERT leaves just this helper, not the calling test.
        wxWindow* row = panel->findRow(id);
        ASSERT_NE(row, nullptr);
        auto* button = dynamic_cast<VnButton*>(row->GetChildren().front()->FindWindow(id));
        ASSERT_NE(button, nullptr);
        button->onPress();
        vntest::pumpEvents(20);
    }
    std::vector<int> shownRows() const {
        std::vector<int> ids;
        // Spacers are not windows and drop out; the ids come in the order of the column.
        for (wxSizerItem* item : panel->getColumn()->GetChildren())
            if (item->IsWindow() && item->GetWindow()->IsShown()) ids.push_back(item->GetWindow()->GetId());
        return ids;
    }

    PreferencePanel* panel = nullptr;
    Ptr root, links, info, web, folder, settings, language, reset;
};

}  // namespace

TEST_F(PanelTest, RowsStandInTreeOrderBetweenTheSpacersAndOneCategoryShows) {
    wxSizer* column = panel->getColumn();
    const auto items = column->GetChildren();
    ASSERT_EQ(items.size(), 2u + 7u);  // two spacers, seven rows (the root has none)
    EXPECT_TRUE(items.front()->IsSpacer());
    EXPECT_EQ(items.front()->GetMinSize().GetHeight(), panel->basedOn(BaseSize<int>(32)));
    EXPECT_TRUE(items.back()->IsSpacer());
    EXPECT_EQ(items.back()->GetMinSize().GetHeight(), panel->basedOn(BaseSize<int>(24)));
    // Seven rows behind the leading spacer put the closing spacer at index 8, the last of the nine
    // items.
    EXPECT_EQ(panel->getElementIndex(), 8);

    panel->setActive(links->getId());
    EXPECT_EQ(shownRows(), (std::vector<int>{links->getId(), info->getId(), web->getId(), folder->getId()}));
    panel->setActive(settings->getId());
    EXPECT_EQ(shownRows(), (std::vector<int>{settings->getId(), language->getId(), reset->getId()}));
    panel->setActive(4711);  // no such node: nothing shown, nothing fails
    EXPECT_TRUE(shownRows().empty());
}

TEST_F(PanelTest, FocusGoesToTheFirstFocusableRow) {
    panel->setActive(links->getId());
    vntest::pumpEvents(20);
    // The information line is passed over; the link button takes the focus itself.
    wxWindow* button = panel->findRow(web->getId())->GetChildren().front()->FindWindow(web->getId());
    EXPECT_EQ(wxWindow::FindFocus(), button);

    panel->setActive(settings->getId());
    // The drop-down's text field takes the focus after a short delay.
    EXPECT_TRUE(vntest::pumpUntil(
        [&] { return GuiUtils::isChildOf(panel->findRow(language->getId()), wxWindow::FindFocus()); }));
}

TEST_F(PanelTest, LinkButtonsOpenAddressesUnchangedAndFoldersAsFileUris) {
    // Changed after the rows were built and without a closing slash; the slash is expected in the
    // opened address.
    mainPrefs->ChangePref(AUTOSAVE_DIR, "/data/autosave");
    press(web->getId());
    press(folder->getId());
    EXPECT_EQ(urls, (std::vector<wxString>{"https://example.invalid/manual?lang=en", "file:///data/autosave/"}));

    // Only real web addresses pass unchanged; anything else is an encoded folder.
    struct Case {
        wxString text;
        wxString opened;
    };
    // A space stays as it is in a web address but becomes %20 in a folder. "http-backup" inside a
    // path does not make it a web address. The umlaut is encoded byte by byte (C3 BC gives
    // %C3%BC), and # becomes %23, as it would otherwise begin a fragment. A closing slash is added
    // once: "my backups/" does not get a second.
    const Case cases[] = {
        {"http://example.invalid/a b", "http://example.invalid/a b"},
        {"/home/u/http-backup", "file:///home/u/http-backup/"},
        {"/home/u/my backups/", "file:///home/u/my%20backups/"},
        {wxString::FromUTF8("/home/j\xC3\xBCrgen#1"), "file:///home/j%C3%BCrgen%231/"},
        {"", "file:///"},
    };
    for (const Case& c : cases) EXPECT_EQ(PreferencePanel::linkTarget(c.text), c.opened) << c.text;
}

TEST_F(PanelTest, ActionButtonSetsTheLastIdAndAnnouncesOnce) {
    Clicks clicks;
    panel->connectPreferencePanelAction(PreferencePanelAction::BUTTON_CLICKED, &Clicks::onClick, &clicks);
    EXPECT_EQ(panel->getLastButtonId(), -1);
    press(220);
    EXPECT_EQ(panel->getLastButtonId(), 220);
    EXPECT_EQ(clicks.count, 1);
    wxCommandEvent unknown(wxEVT_BUTTON, 4711);
    panel->onButton(unknown);  // no node: ignored
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(PanelTest, ANewLanguageAnnouncesTheRestartOnce) {
    auto* row = dynamic_cast<DropDownPrefCtrl*>(panel->findRow(language->getId())->GetChildren().front());
    ASSERT_NE(row, nullptr);
    auto choose = [&](const wxString& title) {
        // Goes through the options as a user's choice would; a title that is not in the list
        // selects nothing, and the checks after it fail.
        for (DropDownOption* option : row->getDropDown()->getOptions())
            if (option->getTitle() == title) row->getDropDown()->setSelection(option, true);
        vntest::pumpEvents(20);
    };
    choose("English");
    EXPECT_EQ(mainPrefs->GetPref(LANGUAGE), "en");
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(), languagePrefs->GetPref("RESTART_AFTER_CHANGE"));
    // The same value again is no change, so the count of shown messages must stay at 1.
    choose("English");
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
}

TEST_F(PanelTest, InformationLinesAreAtLeastAsTallAsButtons) {
    // The category has to be active and the events handled first, so that the label is shown and
    // laid out when its height is read.
    panel->setActive(links->getId());
    vntest::pumpEvents(30);
    ASSERT_EQ(panel->getInfoLabels().size(), 1u);
    EXPECT_GE(panel->getInfoLabels().front()->GetSize().GetHeight(), panel->basedOn(BaseSize<int>(32)));
}
