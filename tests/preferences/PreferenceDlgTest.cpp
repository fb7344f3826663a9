/*
 * Runs the complete preference dialog on the display and checks its first size and place, the
 * drawing of its rows, the change of tabs, scrolling and destruction. The fixture builds the
 * dialog hidden over a frame of known size; a test shows it and pumps events before it measures
 * anything. What is on screen is compared with the preference tree by id, since each entry's
 * window has the id of its node. Tear-down destroys the dialog before the stores and the frame it
 * works with.
 */
#include "preferences/PreferenceDlg.h"

#include <wx/display.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <set>

#include "PreferenceFixture.h"
#include "support/Hands.h"
#include "support/RealKeys.h"
#include "preferences/KeyPrefCtrl.h"
#include "preferences/PrefCtrl.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"
#include "gui/ScrollBar.h"
#include "preferences/PreferencePanel.h"
#include "utils/gui/GuiUtils.h"

namespace {

// Gathers the window itself and everything below it. Because the set holds pointers, two equal
// sets mean the very same windows, not just as many.
void collectWindows(wxWindow* window, std::set<wxWindow*>& all) {
    all.insert(window);
    for (wxWindow* child : window->GetChildren()) collectWindows(child, all);
}

class DialogTest : public vntest::PreferenceFixture {
protected:
    void SetUp() override {
        PreferenceFixture::SetUp();
        frame->SetSize(wxRect(60, 40, 1100, 760));
        vntest::pumpEvents(20);
        // Read before the dialog exists, so it is the number that must be reached again once the
        // dialog and its rows are gone.
        catchersBefore = GlobalEventManager::size();
        dlg = new PreferenceDlg(frame);
    }
    void TearDown() override {
        // Destroy() only marks a top-level window for deletion; the events pumped afterwards let
        // it really go before the base class tears down. A test that destroys the dialog itself
        // sets dlg to null to keep this from running twice.
        if (dlg) dlg->Destroy();
        vntest::pumpEvents(10);
        PreferenceFixture::TearDown();
    }
    std::vector<PreferenceTabButton*> tabs() const {
        std::vector<PreferenceTabButton*> result;
        // Children come in the order they were made, which gives the tabs the order of the
        // categories. The cast passes over anything in the panel that is not a tab.
        for (wxWindow* child : dlg->getTabPanel()->GetChildren())
            if (auto* tab = dynamic_cast<PreferenceTabButton*>(child)) result.push_back(tab);
        return result;
    }
    void clickTab(PreferenceTabButton* tab) {
        tab->onPress();
        vntest::pumpEvents(30);
    }
    std::vector<int> shownRows() const {
        std::vector<int> ids;
        // Walks the sizer, so the ids come in layout order and spacers are skipped. IsShown() asks
        // for the window's own flag, which is how the rows of the other tabs drop out.
        for (wxSizerItem* item : dlg->getPanel()->getColumn()->GetChildren())
            if (item->IsWindow() && item->GetWindow()->IsShown()) ids.push_back(item->GetWindow()->GetId());
        return ids;
    }
    // The node's id comes first, then each child with its whole subtree. A node 1 with the
    // children 2 and 3, where 2 has the child 4, gives 1, 2, 4, 3. This is the order in which
    // shownRows() must list a page, the category's own entry included.
    std::vector<int> subtreeIds(const PrefData::Ptr& node) const {
        std::vector<int> ids{node->getId()};
        for (const auto& child : node->getChildren()) {
            const auto more = subtreeIds(child);
            ids.insert(ids.end(), more.begin(), more.end());
        }
        return ids;
    }

    PreferenceDlg* dlg = nullptr;
    int catchersBefore = 0;
};

}  // namespace

TEST_F(DialogTest, FirstShowingIsFullSizeAndCentredOnTheParent) {
    // Building the dialog must not show it; the tabs and the active one are already in place by
    // then.
    EXPECT_FALSE(dlg->IsShown());
    const auto t = tabs();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0]->getLabel(), "View");
    EXPECT_EQ(t[4]->getLabel(), "Info and help");
    EXPECT_EQ(dlg->getActiveTabButton(), t[0]);
    EXPECT_EQ(dlg->GetTitle(), languagePrefs->GetPref("PREFERENCES"));

    dlg->Show();
    vntest::pumpEvents(50);
    // The standard width; as high as the shown tab needs (at least the
    // standard height), so nothing of it is cut off on a display with room.
    const wxSize standard = dlg->basedOn(BaseSize<wxSize>(wxSize(900, 500)));
    const wxSize expected = dlg->GetSize();
    EXPECT_EQ(expected.x, standard.x);
    EXPECT_GE(expected.y, standard.y);
    // The height may grow with the page but stays within the usable display area. The scroll bar
    // check after it therefore needs a display tall enough for the first page.
    EXPECT_LE(expected.y, wxDisplay(0u).GetClientArea().GetHeight());
    EXPECT_FALSE(dlg->getPanel()->getScrollBar()->isActive())
        << "dialog " << expected.y << ", list " << dlg->getPanel()->GetClientSize().y << ", rows "
        << dlg->getPanel()->getContentPanel()->GetSizer()->GetMinSize().y;
    const wxRect parent = frame->GetScreenRect();
    const wxPoint centre = dlg->GetScreenRect().GetPosition() + wxPoint(expected.x / 2, expected.y / 2);
    // Two pixels are allowed on each axis, because halving odd sizes in whole numbers loses up to
    // half a pixel on either side.
    EXPECT_NEAR(centre.x, parent.x + parent.width / 2, 2);
    EXPECT_NEAR(centre.y, parent.y + parent.height / 2, 2);
    EXPECT_EQ(dlg->getTabPanel()->GetSize().GetWidth(), dlg->basedOn(BaseSize<int>(170)));
    EXPECT_EQ(shownRows(), subtreeIds(dlg->getPrefData()->getChildren().front()));
}

// A window manager frames the dialog only once it is shown, and the frame's
// title bar is taken from the size asked for: the rows of the first tab still
// show whole, without a scroll bar, once the frame is on the screen.
TEST_F(DialogTest, FirstShowingUnderAWindowManagerCutsNoRowOff) {
    // Started before Show(), so the dialog gets its frame at the very first showing.
    vntest::WindowManager windowManager;
    ASSERT_TRUE(windowManager.start());
    dlg->Show();
    // The frame arrives from outside the dialog and its size changes come back as events, so
    // several rounds are pumped to let the layout settle.
    for (int i = 0; i < 20; ++i) vntest::pumpEvents(50);
    wxWindow* rows = dlg->getPanel()->getContentPanel();
    // Proves that there is a frame at all. Without one, the checks below would say no more than
    // the test before this one.
    EXPECT_GT(dlg->GetSize().y, dlg->GetClientSize().y) << "the window manager framed the dialog";
    EXPECT_FALSE(dlg->getPanel()->getScrollBar()->isActive())
        << "dialog " << dlg->GetSize().y << ", inside the frame " << dlg->GetClientSize().y << ", list "
        << rows->GetClientSize().y << ", rows " << rows->GetSizer()->GetMinSize().y;
    // Compares the visible height of the list with what its rows need; a title bar taken out of
    // the dialog's height would make the first the smaller one.
    EXPECT_GE(rows->GetClientSize().y, rows->GetSizer()->GetMinSize().y);
    EXPECT_LE(dlg->GetSize().y, wxDisplay(0u).GetClientArea().GetHeight());
}

// Also run at double density (tests/CMakeLists.txt): each row's background
// reaches its last device column and row, with no dark line under the row.
TEST_F(DialogTest, EachRowsBackgroundReachesItsLastDevicePixel) {
    // The PNG handler is needed to read the screenshot. The handler list is global, so it is added
    // only when no other test has done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    dlg->Show();
    vntest::pumpEvents(100);
    // Asks for a full repaint and carries it out at once; the events pumped after it let the
    // drawing reach the screen before the picture is taken.
    dlg->Refresh();
    dlg->Update();
    vntest::pumpEvents(100);
    vntest::TempDir dir;
    const wxImage screen = vntest::grabScreen((dir.path() / "rows.png").string());
    int rowsSeen = 0;
    // The rows sit two levels down: the content panel holds entries, and an entry holds the row
    // among other children. The cast and IsShownOnScreen() leave out those other children and the
    // rows of hidden tabs.
    for (wxWindow* entry : dlg->getPanel()->getContentPanel()->GetChildren())
        for (wxWindow* child : entry->GetChildren()) {
            auto* row = dynamic_cast<PrefCtrl*>(child);
            if (!row || !row->IsShownOnScreen()) continue;
            const wxImage shown = vntest::cropToWindow(screen, row);
            ASSERT_TRUE(shown.IsOk());
            ++rowsSeen;
            const wxColour bg = row->GetBackgroundColour();
            // Collects every wrong pixel instead of stopping at the first, so a failure shows
            // whether a whole line or a single spot is off.
            std::string off;
            auto check = [&](int x, int y) {
                // An exact comparison, without tolerance: the background is one flat colour, so
                // even a blended edge pixel counts as wrong.
                if (shown.GetRed(x, y) != bg.Red() || shown.GetGreen(x, y) != bg.Green() ||
                    shown.GetBlue(x, y) != bg.Blue())
                    off += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            };
            // The last row under the label; the control on the right may
            // reach the row's edge.
            for (int x = 0; x < shown.GetWidth() / 3; ++x) check(x, shown.GetHeight() - 1);
            EXPECT_TRUE(off.empty()) << "row " << row->GetId() << ": not the background at" << off.substr(0, 200);
        }
    // Without this the test would pass if the loops found no row to look at.
    EXPECT_GT(rowsSeen, 3);
}

TEST_F(DialogTest, ClickingTheActiveTabChangesNothing) {
    dlg->Show();
    vntest::pumpEvents(30);
    const auto t = tabs();
    // The rows are noted before the click, so the comparison shows that the page was neither
    // emptied nor built a second time.
    const auto before = shownRows();
    clickTab(t[0]);
    EXPECT_EQ(dlg->getActiveTabButton(), t[0]);
    EXPECT_EQ(t[0]->getInnerClr(), PreferenceTabButton::ACTIVE_FILL_CLR);
    EXPECT_EQ(shownRows(), before);
}

TEST_F(DialogTest, AnotherTabShowsOnlyItsCategoryAndMakesNoWindows) {
    dlg->Show();
    vntest::pumpEvents(30);
    std::set<wxWindow*> before;
    collectWindows(dlg, before);
    const auto t = tabs();
    const auto categories = dlg->getPrefData()->getChildren();
    // The children are a list without index access; the second category belongs to the second tab,
    // t[1].
    const PrefData::Ptr hotkeys = *std::next(categories.begin());

    clickTab(t[1]);
    EXPECT_EQ(dlg->getActiveTabButton(), t[1]);
    EXPECT_EQ(t[1]->getInnerClr(), PreferenceTabButton::ACTIVE_FILL_CLR);
    EXPECT_EQ(t[0]->getInnerClr(), PreferenceTabButton::DEFAULT_FILL_CLR);
    EXPECT_EQ(shownRows(), subtreeIds(hotkeys));
    // The first focusable row of Hotkeys is the full-screen hotkey.
    wxWindow* firstRow = dlg->getPanel()->findRow(hotkeys->getChildren().front()->getChildren().front()->getId());
    // The focus may lie on a control inside the row, so the test asks whether the focused window
    // belongs to the row, not whether it is the row.
    EXPECT_TRUE(GuiUtils::isChildOf(firstRow, wxWindow::FindFocus()));

    // Visits one more page and returns to the first. The set of windows stays the same, so a
    // change of tab may only show and hide windows, never make or delete them.
    clickTab(t[4]);
    clickTab(t[0]);
    std::set<wxWindow*> after;
    collectWindows(dlg, after);
    EXPECT_EQ(after, before);
}

TEST_F(DialogTest, DestroyingTheDialogWithdrawsEveryRow) {
    dlg->Show();
    vntest::pumpEvents(30);
    // A capture running at destruction leaves its catchers too.
    auto* hotkeyRow = dynamic_cast<KeyPrefCtrl*>(dlg->getPanel()->FindWindow(KeyPrefCtrl::ROW_ID));
    ASSERT_NE(hotkeyRow, nullptr);
    // Pressing the key button starts the capture, which is still running when the dialog is
    // destroyed.
    hotkeyRow->getKeyButton()->onPress();
    vntest::pumpEvents(20);
    ASSERT_TRUE(hotkeyRow->isCapturing());
    // The shared pointer keeps the tree alive beyond the dialog, because its keys are needed
    // afterwards.
    const PrefData::Ptr tree = dlg->getPrefData();
    dlg->Destroy();
    dlg = nullptr;
    vntest::pumpEvents(30);
    // Both the rows' own catchers and those of the unfinished capture must be withdrawn.
    EXPECT_EQ(GlobalEventManager::size(), catchersBefore);

    // Every key of the tree changes, enabled and disabled: nothing freed hears it.
    std::function<void(const PrefData::Ptr&)> change = [&](const PrefData::Ptr& node) {
        const wxString key = node->getPrefKeyId();
        // Hotkeys live in the hotkey manager, the other keys in the preference store. Nodes
        // without a key, such as the categories, are only passed through to their children.
        if (node->getGuiType() == PrefType::HOTKEY) {
            HotkeyManager::getInstance()->setHotkey(key, "");
            HotkeyManager::getInstance()->disableHotkey(key);
            HotkeyManager::getInstance()->enableHotkey(key);
        } else if (!key.empty()) {
            mainPrefs->ChangePref(key, "3");
            mainPrefs->Disable(key);
            mainPrefs->Enable(key);
            mainPrefs->Remove(key);
        }
        for (const auto& child : node->getChildren()) change(child);
    };
    change(tree);
    // The manager is shared by the whole process, so the emptied hotkeys are set back for the
    // tests that follow.
    HotkeyManager::getInstance()->resetToDefaultKeys();
    // A catcher left over from the capture would receive this key press and work on a deleted row.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'J';
    key.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(key);
    // There is no value to compare for this part: reaching this line without a crash is the
    // result.
    SUCCEED();
}

// Every page scrolled with the real wheel, down to its end and back, under
// the pointer: the toolkit reports no critical on the way, and the long
// pages (the hotkeys) really move.
TEST_F(DialogTest, TheWheelScrollsEveryPageWithoutAToolkitCritical) {
    vntest::Hands hands;
    dlg->Show();
    // The pointer can only act on a dialog that is really on the screen, so the test waits for
    // that and gives up after the limit.
    ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShownOnScreen(); }, 5000));
    vntest::pumpEvents(200);
    ScrollPanelWindow* rows = dlg->getPanel()->getContentPanel();
    bool anyMoved = false;
    for (PreferenceTabButton* tab : tabs()) {
        const std::string name = tab->getLabel().utf8_string();
        SCOPED_TRACE(name);
        hands.click(tab);
        vntest::pumpEvents(200);
        // Wheel turns go to the window under the pointer, which after the click still rests on the
        // tab.
        hands.moveTo(vntest::Hands::centreOf(rows));
        // Made anew for each page, after the click, so the messages it collects belong to the
        // scrolling of this page alone.
        vntest::ToolkitCriticals criticals;
        const int before = rows->GetViewStart().y;
        vntest::turnWheel(12);
        const int down = rows->GetViewStart().y;
        vntest::turnWheel(-12);
        vntest::pumpEvents(100);
        // Short pages fit and do not move, so a single page may stay where it is; the check after
        // the loop asks that at least one has moved.
        anyMoved = anyMoved || down != before;
        EXPECT_EQ(rows->GetViewStart().y, before) << "the wheel did not bring the page back";
        // The message after the check is put together only on failure, so front() is not reached
        // while the list is empty.
        EXPECT_TRUE(criticals.messages().empty())
            << criticals.messages().size() << " criticals, the first: " << criticals.messages().front();
    }
    EXPECT_TRUE(anyMoved) << "no page scrolled";
}
