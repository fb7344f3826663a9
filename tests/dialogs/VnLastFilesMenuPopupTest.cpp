/*
 * Checks the menu of recently used files: the order of its list, the preference keys that store
 * it, the layout of its entries, the event a choice sends, the shortening of long paths and the
 * menu's height. The list holds up to four paths, newest first, and is written to the keys as it
 * changes. build() makes a menu with three fixed entries and loads the list from the keys, so a
 * test that needs stored paths sets them before it. The panel that owns the menu records the
 * button events it receives, and TearDown destroys the frame with all of it.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <list>
#include <string>
#include <vector>

#include "PreferenceManager.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "gui/VnButton.h"
#include "support/GuiTestUtils.h"

namespace {

// The place in the list, 1 to 4, is added to this, so the newest path is stored under
// LAST_PROJECT_01.
const wxString PREFIX = "LAST_PROJECT_0";
constexpr int MENU_ID = 263;

struct RecentMenu : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(500, 400));
        owner = new wxPanel(frame, wxID_ANY);
        owner->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            received.emplace_back(e.GetId(), e.GetString());
            menuShownWhenReceived = menu && menu->IsShown();
        });
        frame->Show();
        vntest::pumpEvents(20);
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    // A menu as the main tool bar builds it: fixed entries, then the list.
    VnLastFilesMenuPopup* build(bool filesAtFirst = true) {
        menu = new VnLastFilesMenuPopup(owner, MENU_ID, PREFIX, true);
        menu->setFilesAtFirst(filesAtFirst);
        menu->addMenuItem("Open project", 197, "");
        menu->addSeparator(189);
        menu->addMenuItem("Merge project", 195, "");
        // Reads the keys at this moment; a key changed later does not reach the list of this menu.
        menu->addPathsFromPreferences();
        return menu;
    }
    static std::vector<wxString> keys() {
        std::vector<wxString> out;
        // Reads all four places, however long the list is; a key that is not there comes out as an
        // empty string.
        for (int n = 1; n <= 4; ++n) out.push_back(mainPrefs->GetPref(PREFIX + wxString::Format("%i", n)));
        return out;
    }
    // Each entry as id, or the label for file entries.
    std::vector<wxString> layout() const {
        std::vector<wxString> out;
        for (wxWindow* w : menu->getMenuItems()) {
            // File entries share one id, so only their label tells them apart.
            if (w->GetId() == VnLastFilesMenuPopup::FILE_ID)
                out.push_back(static_cast<VnButton*>(w)->getLabel());
            else
                out.push_back(wxString::Format("%d", w->GetId()));
        }
        return out;
    }
    std::vector<wxString> paths() const { return {menu->getPaths().begin(), menu->getPaths().end()}; }

    vntest::UiTextsAndPrefs texts;
    wxFrame* frame = nullptr;
    wxPanel* owner = nullptr;
    VnLastFilesMenuPopup* menu = nullptr;
    std::vector<std::pair<int, wxString>> received;
    // Starts as true, so the check for a hidden menu cannot pass unless an event has come in.
    bool menuShownWhenReceived = true;
};

}  // namespace

TEST_F(RecentMenu, AddingKeepsTheFourNewestWithoutCopies) {
    build();
    for (const char* p : {"/a.vnp", "/b.vnp", "/c.vnp", "/d.vnp"}) menu->addPath(p);
    menu->addPath("/b.vnp");  // again: moves up
    EXPECT_EQ(paths(), (std::vector<wxString>{"/b.vnp", "/d.vnp", "/c.vnp", "/a.vnp"}));
    menu->addPath("/e.vnp");  // a fifth: the oldest goes
    EXPECT_EQ(paths(), (std::vector<wxString>{"/e.vnp", "/b.vnp", "/d.vnp", "/c.vnp"}));
    EXPECT_EQ(keys(), (std::vector<wxString>{"/e.vnp", "/b.vnp", "/d.vnp", "/c.vnp"}));

    // replaceFirst swaps the path the last add put first; what that add
    // pushed out comes back, and a path further down is not repeated.
    menu->replaceFirst("/c.vnp");
    // The list before "/e.vnp" was added was b, d, c, a. The new path goes in front of that list,
    // its own copy is dropped and the result is cut to four: c, then b, d, a.
    EXPECT_EQ(paths(), (std::vector<wxString>{"/c.vnp", "/b.vnp", "/d.vnp", "/a.vnp"}));
    EXPECT_EQ(keys(), (std::vector<wxString>{"/c.vnp", "/b.vnp", "/d.vnp", "/a.vnp"}));
    menu->replaceFirst("/f.vnp");
    // Again worked out from b, d, c, a and not from the list just shown: f in front gives f, b, d,
    // c, and a falls off the end. Swapping the first path in place would have left a at the end
    // and lost c.
    EXPECT_EQ(paths(), (std::vector<wxString>{"/f.vnp", "/b.vnp", "/d.vnp", "/c.vnp"}));
    menu->clear();
    menu->replaceFirst("/g.vnp");  // an empty list stays empty
    EXPECT_TRUE(paths().empty());
}

TEST_F(RecentMenu, LoadingStopsAtAGapAndTakesRepeatsAsTheyAre) {
    mainPrefs->ChangePref("LAST_PROJECT_01", "/one.vnp");
    mainPrefs->ChangePref("LAST_PROJECT_03", "/three.vnp");
    build();
    // Key 02 is missing, so reading ends there and "/three.vnp" under key 03 is not taken.
    EXPECT_EQ(paths(), std::vector<wxString>{"/one.vnp"});
    menu->addPath("/new.vnp");
    // The keys hold the list and nothing after it.
    EXPECT_EQ(keys(), (std::vector<wxString>{"/new.vnp", "/one.vnp", "", ""}));
    menu->Destroy();
    build();  // as after a restart
    EXPECT_EQ(paths(), (std::vector<wxString>{"/new.vnp", "/one.vnp"}));
    menu->Destroy();

    mainPrefs->ChangePref("LAST_PROJECT_02", "/new.vnp");
    mainPrefs->ChangePref("LAST_PROJECT_03", "/three.vnp");
    build();
    EXPECT_EQ(paths(), (std::vector<wxString>{"/new.vnp", "/new.vnp", "/three.vnp"}));
    menu->addPath("/new.vnp");
    // Adding a path removes every copy of it, not just the first: both copies of "/new.vnp" go and
    // one comes back in front.
    EXPECT_EQ(paths(), (std::vector<wxString>{"/new.vnp", "/three.vnp"}));
}

// Mended: a replacement in a short list left the last key holding a path
// that the list held already.
TEST_F(RecentMenu, ReplacingTheAddedPathKeepsAShortListAsItWas) {
    build();
    menu->addPath("/b.vnp");
    menu->addPath("/a.vnp");
    menu->addPath("/copy.vnp");
    menu->replaceFirst("/a.vnp");
    // Before "/copy.vnp" the list was a, b. Putting a in front of it and dropping its copy gives
    // a, b again, so the third key, used for a moment, has to be emptied.
    EXPECT_EQ(paths(), (std::vector<wxString>{"/a.vnp", "/b.vnp"}));
    EXPECT_EQ(keys(), (std::vector<wxString>{"/a.vnp", "/b.vnp", "", ""}));
}

TEST_F(RecentMenu, ClearRemovesTheKeysAndTheBlockButNotTheFixedEntries) {
    build();
    mainPrefs->ChangePref("LAST_PROJECT_04", "/kept.vnp");
    menu->clear();  // nothing listed: the keys stay
    EXPECT_EQ(mainPrefs->GetPref("LAST_PROJECT_04"), "/kept.vnp");
    menu->addPath("/x.vnp");
    menu->addPath("/y.vnp");
    menu->clear();
    EXPECT_EQ(keys(), (std::vector<wxString>{"", "", "", ""}));
    // keys() shows an empty string for an empty key and for a missing one alike; this tells that
    // the key is really gone.
    EXPECT_FALSE(mainPrefs->keyExists("LAST_PROJECT_04"));
    EXPECT_EQ(layout(), (std::vector<wxString>{"197", "189", "195"}));
}

TEST_F(RecentMenu, BlockOrderWithAndWithoutFilesFirst) {
    mainPrefs->ChangePref("LAST_PROJECT_01", "/new.vnp");
    mainPrefs->ChangePref("LAST_PROJECT_02", "/old.vnp");
    build(true);
    EXPECT_EQ(layout(), (std::vector<wxString>{"/new.vnp", "/old.vnp", "187", "186", "185", "197", "189", "195"}));
    menu->setLastOpenedLabel(true);
    // The path is first already, so the list stays as it is, but adding it builds the block anew,
    // now with entry 188 at its head.
    menu->addPath("/new.vnp");
    EXPECT_EQ(layout(),
              (std::vector<wxString>{"188", "/new.vnp", "/old.vnp", "187", "186", "185", "197", "189", "195"}));
    menu->Destroy();

    build(false);
    // With the files last, the entries 187, 186 and 185 stand before them instead of after; the
    // files themselves still run from new to old.
    EXPECT_EQ(layout(), (std::vector<wxString>{"197", "189", "195", "187", "186", "185", "/new.vnp", "/old.vnp"}));
}

TEST_F(RecentMenu, ChoosingAFilePostsItsPathAfterTheMenuHid) {
    mainPrefs->ChangePref("LAST_PROJECT_01", "/projects/newest.vnp");
    mainPrefs->ChangePref("LAST_PROJECT_02", "/projects/second.vnp");
    build();
    menu->SetPosition(wxPoint(150, 150));
    menu->open();
    vntest::pumpEvents(40);
    std::vector<VnButton*> files;
    for (wxWindow* w : menu->getMenuItems())
        if (w->GetId() == VnLastFilesMenuPopup::FILE_ID) files.push_back(static_cast<VnButton*>(w));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1]->GetToolTipText(), "/projects/second.vnp");
    files[1]->onPress();
    EXPECT_TRUE(received.empty());  // asynchronous
    ASSERT_TRUE(vntest::pumpUntil([&] { return !received.empty(); }, 1000));
    // Leaves time for a second event, so that the count of one below means something.
    vntest::pumpEvents(20);
    ASSERT_EQ(received.size(), 1u);
    // The owner gets the id of the menu, not that of the pressed entry, and the path as the
    // event's string.
    EXPECT_EQ(received[0].first, MENU_ID);
    EXPECT_EQ(received[0].second, "/projects/second.vnp");
    EXPECT_FALSE(menuShownWhenReceived);

    // The clear entry empties the list and reaches the owner with its id.
    received.clear();
    menu->open();
    vntest::pumpEvents(40);
    for (wxWindow* w : menu->getMenuItems())
        if (w->GetId() == VnLastFilesMenuPopup::CLEAR_ID) static_cast<VnButton*>(w)->onPress();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !received.empty(); }, 1000));
    EXPECT_EQ(received[0].first, VnLastFilesMenuPopup::CLEAR_ID);
    EXPECT_TRUE(paths().empty());
    EXPECT_FALSE(menu->IsShown());
}

TEST(RecentMenuTrim, ShortensLongPathsToEightyCharacters) {
    // One character in length(), though three bytes in UTF-8, so it counts as 1 towards the 80.
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    const wxString folder60(60, 'f');
    const wxString file40 = wxString(36, 'n') + ".vnp";
    const wxString exact80 = "/" + wxString(70, 'd') + "/" + wxString(4, 'n') + ".vnp";
    ASSERT_EQ(exact80.length(), 80u);
    const wxString long81 = "/" + wxString(71, 'd') + "/" + wxString(4, 'n') + ".vnp";
    // A path over 80 characters is cut in two parts, each counted with its ellipsis: the folder to
    // 50 and the name with its slash to 30. The fourth case has 102 characters and becomes 49 + 1
    // and 29 + 1, just 80. In the third the name is short and stays whole, so 50 + 9 = 59 are
    // left. The last has no folder, so 30 remain.
    struct Case {
        wxString path;
        wxString shown;
    } cases[] = {
        {"/short/path.vnp", "/short/path.vnp"},
        {exact80, exact80},
        {long81, "/" + wxString(48, 'd') + ellipsis + "/nnnn.vnp"},
        {"/" + folder60 + "/" + file40, "/" + wxString(48, 'f') + ellipsis + "/" + file40.Left(28) + ellipsis},
        {"/" + wxString(90, 'r') + ".vnp", "/" + wxString(28, 'r') + ellipsis},
    };
    for (const Case& c : cases) {
        const wxString shown = VnLastFilesMenuPopup::trimPath(c.path);
        EXPECT_EQ(shown, c.shown) << c.path;
        EXPECT_LE(shown.length(), 80u);
    }
    EXPECT_EQ(VnLastFilesMenuPopup::trimPath("/" + folder60 + "/" + file40).length(), 80u);
}

// Run by scripts/screenshot-edit-dialogs.
TEST_F(RecentMenu, Screenshot) {
    mainPrefs->ChangePref("LAST_PROJECT_01", "/home/researcher/studies/care-work.vnp");
    // 121 characters long, so the picture also shows a shortened entry.
    mainPrefs->ChangePref("LAST_PROJECT_02",
                          "/home/researcher/archive/2023/longitudinal-study-of-hospital-nursing-staff/"
                          "second-wave-interviews-coded-by-two-coders.vnp");
    frame->SetSize(wxSize(900, 600));
    auto* opener = new VnButton(owner, 400, wxString("Load"), 0);
    opener->SetSize(20, 20, 120, 30);
    build();
    menu->assign(opener, false);
    menu->open();
    vntest::pumpEvents(300);
    vntest::screenshotIfRequested("recent-projects-menu");
}

// After "Clear list" the next opening is as high as a menu that never had
// files, and as low again after files come back and go.
TEST_F(RecentMenu, ShrinksToWhatItHoldsAfterClearList) {
    auto* opener = new VnButton(owner, 400, wxString("Load"), 0);
    opener->SetSize(20, 20, 120, 30);
    build();
    menu->assign(opener, false);
    menu->open();
    vntest::pumpEvents(20);
    const int empty = menu->GetSize().y;
    menu->Hide();
    for (const char* p : {"/a.vnp", "/b.vnp", "/c.vnp"}) menu->addPath(p);
    menu->open();
    vntest::pumpEvents(20);
    const int full = menu->GetSize().y;
    EXPECT_GT(full, empty);
    menu->Hide();
    // The first round clears three files, the second the one added at the end of the first.
    for (int round = 0; round < 2; ++round) {
        // The entry of the menu itself, as a click on it sends it.
        wxCommandEvent clear(wxEVT_BUTTON, VnLastFilesMenuPopup::CLEAR_ID);
        menu->GetEventHandler()->ProcessEvent(clear);
        vntest::pumpEvents(20);
        menu->open();
        vntest::pumpEvents(20);
        EXPECT_EQ(menu->GetSize().y, empty) << round;
        menu->Hide();
        menu->addPath("/d.vnp");
    }
}
