// The group list of the real main window, in German, under a window manager:
// after the space-saving mode was switched on and off again in the
// preferences (real clicks and keys) every row has the height and the look
// of a fresh start, also after more layouts of the window; and a long group
// name is cut before its member count instead of running into it.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/keysym.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Constants.h"
#include "Fonts.h"
#include "PreferenceManager.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "data/CodeRegistry.h"
#include "gui/BreakpointAwareness.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/VnCheckBox.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ToolBar.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "preferences/CheckBoxPrefCtrl.h"
#include "preferences/PreferenceDlg.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/RealMainWindow.h"
#include "support/TestUtils.h"
#include "views/ViewPanelArea.h"

namespace {

constexpr int WAIT = 15000;
// Long enough to be cut at every width of the window.
const std::wstring LONG_NAME = L"Pflegekr\u00E4fte der Nachtschicht aus zehn Stationen im Vergleich mit dem Tagdienst";

// The window manager's frame may add a few pixels to a size asked for.
bool near(const wxSize& a, const wxSize& b) { return std::abs(a.x - b.x) <= 4 && std::abs(a.y - b.y) <= 8; }

// The preferences' row of the space-saving mode.
CheckBoxPrefCtrl* findSpaceSavingBox(wxWindow* window) {
    if (auto* box = dynamic_cast<CheckBoxPrefCtrl*>(window); box && box->getPrefKey() == SPACE_SAVING_MODE) return box;
    for (wxWindow* child : window->GetChildren())
        if (CheckBoxPrefCtrl* box = findSpaceSavingBox(child)) return box;
    return nullptr;
}

// One row as the screen shows it.
std::vector<GroupLabel*> groupRows(MainFrame* frame) {
    const auto all = frame->getGroupManager()->getGroupLabels();
    return std::vector<GroupLabel*>(all.begin(), all.end());
}

// The frame's size and every group row's place and size have stood still
// for a while.
bool rowsSettled(MainFrame* frame) {
    std::string last;
    int still = 0;
    return vntest::pumpUntil(
        [&] {
            std::ostringstream now;
            now << frame->GetSize().x << "x" << frame->GetSize().y;
            for (GroupLabel* row : groupRows(frame)) now << " " << row->GetRect().y << ":" << row->GetSize().y;
            still = now.str() == last ? still + 1 : 0;
            last = now.str();
            return still >= 6;
        },
        WAIT);
}

struct RowLook {
    wxSize size;
    wxImage pixels;
};

class GroupRows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.start()) << "openbox did not start";
        program.writePreferences("LANGUAGE=de\nWINDOW_MAXIMIZED=1\n");
        const boost::filesystem::path file = work.file("Gruppen.vnq3");
        {
            auto project = ProjectRegistry::create();
            std::vector<boost::shared_ptr<Text>> texts;
            for (const wchar_t* title : {L"Interview 1", L"Interview 2", L"Interview 3"}) {
                auto text = DocumentRegistry::createText(std::wstring(title), {std::wstring(L"Ein paar Worte.")}, project);
                DocumentRegistry::insert(text, -1, project, false);
                texts.push_back(text);
            }
            CodeRegistry::create(project->getRootCode(), L"Mutter", -1, false);
            CodeRegistry::create(project->getRootCode(), L"Vater", -1, false);
            // The short and the long name have the same count.
            // More rows than the list shows at once: it scrolls.
            std::vector<std::pair<std::wstring, int>> groups = {
                {L"Kurz", 2}, {LONG_NAME, 2}, {L"Gruppe drei", 3}, {L"Leer", 0}};
            for (const wchar_t* name : {L"f\u00FCnf", L"sechs", L"sieben", L"acht", L"neun", L"zehn", L"elf", L"zw\u00F6lf"})
                groups.emplace_back(name, 1);
            for (const auto& [name, members] : groups) {
                auto group = GroupRegistry::create(name, project, -1, false);
                for (int i = 0; i < members; ++i) group->add(texts[static_cast<size_t>(i)]);
            }
            ASSERT_TRUE(ProjectFileWriter::save(project, file));
            ProjectRegistry::clearRegistries(project);
            ProjectRegistry::remove(project);
        }
        ASSERT_TRUE(program.start({file.string()}));
        frame = program.frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsMaximized(); }, WAIT));
        ASSERT_TRUE(settled());
    }
    void TearDown() override {
        vntest::ModalAnswers::clear();
        program.stop();
    }

    std::vector<GroupLabel*> rows() const { return groupRows(frame); }
    GroupLabel* rowNamed(const std::wstring& name) const {
        for (GroupLabel* row : rows())
            if (auto group = row->getGroup().lock(); group && group->getName() == name) return row;
        return nullptr;
    }
    // The window is laid out: the frame's size and every row's have stood
    // still for a while.
    bool settled() { return rowsSettled(frame); }
    // Every row as the screen shows it, by group name; the pointer is kept
    // off the list, so that no row has the hover tool bar.
    std::map<std::wstring, RowLook> looks() {
        moveTo(frame->GetScreenRect().GetTopLeft() + wxPoint(frame->GetSize().x / 2, frame->GetSize().y / 2));
        vntest::pumpEvents(300);
        std::map<std::wstring, RowLook> result;
        const wxImage screen = vntest::grabScreen(shot.file("screen.png").string());
        EXPECT_TRUE(screen.IsOk());
        if (!screen.IsOk()) return result;
        // The part of each row that the list shows.
        const wxRect list = vntest::deviceRectOnScreen(frame->getGroupManager()->getRowsPanel()->GetParent());
        for (GroupLabel* row : rows())
            if (auto group = row->getGroup().lock()) {
                const wxRect shown = vntest::deviceRectOnScreen(row).Intersect(list).Intersect(wxRect(screen.GetSize()));
                result[group->getName()] = {row->GetSize(), shown.IsEmpty() ? wxImage() : screen.GetSubImage(shown)};
            }
        return result;
    }

    // Out of the maximised state, then to the size.
    void resize(const wxSize& size) {
        frame->Maximize(false);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !frame->IsMaximized(); }, WAIT));
        vntest::pumpEvents(300);
        frame->SetSize(size);
        // Not below the window's minimum.
        const wxSize wanted(std::max(size.x, frame->GetMinSize().x), std::max(size.y, frame->GetMinSize().y));
        ASSERT_TRUE(vntest::pumpUntil([&] { return near(frame->GetSize(), wanted); }, WAIT))
            << frame->GetSize().x << "x" << frame->GetSize().y;
        ASSERT_TRUE(settled());
    }
    void moveTo(const wxPoint& screen) {
        sim.MouseMove(screen);
        vntest::pumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        vntest::pumpEvents(30);
    }
    void click(wxWindow* window) {
        // Apart from the last click by more than the double-click time.
        vntest::pumpEvents(700);
        const wxRect r = window->GetScreenRect();
        moveTo(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        sim.MouseClick();
        vntest::pumpEvents(100);
    }
    // Preferences, a click on the space-saving box, Escape.
    void toggleSpaceSavingInThePreferences() {
        ToolBar* bar = frame->getToolBar();
        VnMenuPopup* menu = bar->getMainMenu();
        click(bar->getButton(ToolBar::MAIN_BUTTON_ID));
        ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShownOnScreen(); }, WAIT)) << "the menu did not open";
        wxWindow* entry = nullptr;
        for (wxWindow* item : menu->getMenuItems())
            if (item->GetId() == MainFrame::ID_PREFERENCES) entry = item;
        ASSERT_NE(entry, nullptr);
        click(entry);
        PreferenceDlg* dlg = nullptr;
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return (dlg = frame->getPreferenceDlg()) != nullptr && dlg->IsShownOnScreen(); }, WAIT))
            << "the preferences did not open";
        CheckBoxPrefCtrl* box = nullptr;
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                box = findSpaceSavingBox(dlg);
                return box && box->getCheckBox()->IsShownOnScreen();
            },
            WAIT))
            << "no space-saving box";
        // The window manager places and focuses a new frame in steps of its own.
        vntest::pumpEvents(600);
        const bool before = mainPrefs->GetPrefBool(SPACE_SAVING_MODE);
        click(box->getCheckBox());
        ASSERT_TRUE(vntest::pumpUntil([&] { return mainPrefs->GetPrefBool(SPACE_SAVING_MODE) != before; }, WAIT))
            << "the click did not switch the space-saving mode";
        keys.pressSymbol(XK_Escape);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !dlg->IsShown(); }, WAIT)) << "Escape did not close the preferences";
    }

    vntest::PointerLock lock;
    vntest::WindowManager manager;
    vntest::TempDir home;
    vntest::TempDir work;
    vntest::TempDir shot;
    vntest::ProgramStart program{home.path()};
    MainFrame* frame = nullptr;
    wxUIActionSimulator sim;
    vntest::RealKeys keys;
};

// The first row that differs from the fresh start's, with what differs;
// empty when none does.
std::string firstDifference(const std::map<std::wstring, RowLook>& fresh, const std::map<std::wstring, RowLook>& now) {
    for (const auto& [name, look] : fresh) {
        const std::string named = wxString(name).ToStdString(wxConvUTF8);
        auto it = now.find(name);
        if (it == now.end()) return named + ": gone";
        if (it->second.size != look.size)
            return named + ": " + std::to_string(it->second.size.x) + "x" + std::to_string(it->second.size.y) +
                   " instead of " + std::to_string(look.size.x) + "x" + std::to_string(look.size.y);
        const wxImage& a = look.pixels;
        const wxImage& b = it->second.pixels;
        if (a.IsOk() != b.IsOk()) return named + ": shown otherwise";
        if (!a.IsOk()) continue;
        if (a.GetSize() != b.GetSize()) return named + ": another part shown";
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                    a.GetBlue(x, y) != b.GetBlue(x, y))
                    return named + ": painted otherwise, first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return {};
}

TEST_F(GroupRows, AfterTheSpaceSavingModeWentOnAndOffAgainAreLaidOutAsOnAFreshStart) {
    ASSERT_TRUE(keys.setLayout("de"));
    const auto fresh = looks();
    ASSERT_EQ(fresh.size(), 12u);
    vntest::screenshotIfRequested("group-rows-fresh");

    ASSERT_NO_FATAL_FAILURE(toggleSpaceSavingInThePreferences());
    ASSERT_TRUE(mainPrefs->GetPrefBool(SPACE_SAVING_MODE));
    ASSERT_TRUE(settled());
    ASSERT_NO_FATAL_FAILURE(toggleSpaceSavingInThePreferences());
    ASSERT_FALSE(mainPrefs->GetPrefBool(SPACE_SAVING_MODE));
    ASSERT_TRUE(settled());
    vntest::screenshotIfRequested("group-rows-after-round-trip");
    EXPECT_EQ(firstDifference(fresh, looks()), "") << "after the space-saving mode went on and off";

    // More layouts of the window change nothing either.
    ASSERT_NO_FATAL_FAILURE(resize(wxSize(958, 625)));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(settled());
    frame->Maximize(true);
    ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsMaximized(); }, WAIT));
    ASSERT_TRUE(settled());
    EXPECT_EQ(firstDifference(fresh, looks()), "") << "after the window was shrunk and maximised again";
}

// A new element style reaches the rows while nothing else lays the window
// out (no frame of another size, no posted size event), as when the width
// the window manager gave was laid out before the style that width gives
// was told: the group list lays its rows out at their new height itself,
// while it hears of the change, each row as high as a fresh row of that
// style, name and count on one line. Before, the rows kept the old height
// until some other layout of the list came by chance.
TEST_F(GroupRows, AreLaidOutAtTheirNewHeightWhenTheElementStyleChanges) {
    ElementStyleAwarenessController* styles = ElementStyleAwarenessController::getInstance();
    const int width = frame->GetSize().x;
    for (int to : {1000, width}) {
        SCOPED_TRACE("a width of " + std::to_string(to));
        styles->onBreakpointChange(BreakpointEvent(true, to, to, false, 0, 0, false));
        for (GroupLabel* row : rows()) {
            EXPECT_EQ(row->GetMinSize().y, row->getRowHeight());
            EXPECT_EQ(row->GetSize().y, row->getRowHeight()) << "the row was not laid out again";
        }
        ASSERT_TRUE(settled());
        for (GroupLabel* row : rows()) EXPECT_EQ(row->GetSize().y, row->getRowHeight()) << "once settled";
    }
}

// At a width of 1,250 pixels the long name does not fit its row: it is cut
// before the count, whose pixels are those of a short name's row with the
// same count.
TEST_F(GroupRows, ALongNameIsCutBeforeItsCount) {
    ASSERT_NO_FATAL_FAILURE(resize(wxSize(1250, 900)));
    ASSERT_TRUE(settled());
    vntest::screenshotIfRequested("group-rows-1250");
    const auto shown = looks();
    ASSERT_TRUE(shown.count(LONG_NAME) && shown.count(L"Kurz"));
    const RowLook& longRow = shown.at(LONG_NAME);
    const RowLook& shortRow = shown.at(L"Kurz");
    ASSERT_EQ(longRow.size, shortRow.size);
    // The count's place: three digits wide, one name indent from the right
    // edge (16 pixels at this density).
    wxClientDC dc(rowNamed(L"Kurz"));
    dc.SetFont(*Fonts::getFont(ENTITY_FONT));
    const int place = dc.GetTextExtent("000").x;
    const int from = longRow.size.x - 16 - place;
    ASSERT_GT(from, longRow.size.x / 2);
    const wxRect strip(from, 0, longRow.size.x - from, longRow.size.y);
    const wxImage a = longRow.pixels.GetSubImage(strip);
    const wxImage b = shortRow.pixels.GetSubImage(strip);
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << "the long name runs into the count's place (from x = " << from << " of "
                            << longRow.size.x << ")";
}

}  // namespace

namespace {

// The lowest line of the text's pixels (its baseline, for letters and digits
// without descenders) in the columns [from, to) of a row as the screen
// shows it; -1 where the columns hold no text.
int baselineOf(const wxImage& row, int from, int to) {
    // The background: the row's most common colour.
    std::map<unsigned long, int> counted;
    for (int y = 0; y < row.GetHeight(); ++y)
        for (int x = 0; x < row.GetWidth(); ++x)
            ++counted[(static_cast<unsigned long>(row.GetRed(x, y)) << 16) | (row.GetGreen(x, y) << 8) | row.GetBlue(x, y)];
    const unsigned long background =
        std::max_element(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const int red = static_cast<int>(background >> 16), green = static_cast<int>((background >> 8) & 0xff),
              blue = static_cast<int>(background & 0xff);
    int bottom = -1;
    for (int y = 0; y < row.GetHeight(); ++y)
        for (int x = std::max(0, from); x < std::min(to, row.GetWidth()); ++x)
            if (std::abs(row.GetRed(x, y) - red) + std::abs(row.GetGreen(x, y) - green) +
                    std::abs(row.GetBlue(x, y) - blue) >
                90)
                bottom = y;
    return bottom;
}

// The group list as a user meets it: the real main window, German and
// maximised under a window manager, the space-saving mode ticked in the
// preferences opened from the main menu, Escape, then unticked the same way.
class GroupRowsAfterThePreferences : public vntest::WithWindowManager<vntest::RealMainWindow> {
protected:
    std::string startPreferences() const override { return "LANGUAGE=de\nWINDOW_MAXIMIZED=1\n"; }
    // More groups than the list shows at once; their names and counts have
    // no descenders.
    void addToProject(const boost::shared_ptr<Project>& project) const override {
        const auto first = DocumentRegistry::getAllTexts(project);
        std::vector<boost::shared_ptr<Text>> texts(first.begin(), first.end());
        for (const wchar_t* title : {L"Interview 2", L"Interview 3"}) {
            auto text = DocumentRegistry::createText(std::wstring(title), {std::wstring(L"Ein paar Worte.")}, project);
            DocumentRegistry::insert(text, -1, project, false);
            texts.push_back(text);
        }
        const std::pair<const wchar_t*, int> groups[] = {
            {L"Kurz", 2},  {L"Eltern", 3}, {L"Lehrer", 1}, {L"Alte", 0},  {L"Mitte", 1}, {L"Neu", 2},
            {L"Kinder", 3}, {L"\u00C4rzte", 1}, {L"Heime", 2}, {L"Land", 1}, {L"Stadt", 3}, {L"Nord", 0}};
        for (const auto& [name, members] : groups) {
            auto group = GroupRegistry::create(name, project, -1, false);
            for (int i = 0; i < members; ++i) group->add(texts[static_cast<size_t>(i)]);
        }
    }

    std::vector<GroupLabel*> rows() const { return groupRows(frame); }
    bool settled() { return rowsSettled(frame); }
    // What differs between each row as the screen shows it and a row laid
    // out at its style's height: the row's height, and the count standing
    // off its name's baseline (by more than a pixel); empty when nothing.
    std::string rowFaults() {
        // The pointer off the list, so that no row shows its tool bar.
        moveTo(centreOf(frame->getViewPanelArea()));
        EXPECT_TRUE(settled());
        const wxImage screen = vntest::grabScreen(shot.file("screen.png").string());
        if (!screen.IsOk()) return "no screenshot";
        const wxRect list = vntest::deviceRectOnScreen(frame->getGroupManager()->getRowsPanel()->GetParent());
        std::ostringstream faults;
        int looked = 0;
        for (GroupLabel* row : rows()) {
            auto group = row->getGroup().lock();
            if (!group) continue;
            const std::string name = wxString(group->getName()).utf8_string();
            if (row->GetSize().y != row->getRowHeight())
                faults << name << ": " << row->GetSize().y << " pixels high, not " << row->getRowHeight() << "\n";
            const wxRect shown = vntest::deviceRectOnScreen(row);
            // Only a row the list shows whole.
            if (!list.Contains(shown) || !wxRect(screen.GetSize()).Contains(shown)) continue;
            ++looked;
            const wxImage pixels = screen.GetSubImage(shown);
            const int middle = pixels.GetWidth() / 2;
            const int nameLine = baselineOf(pixels, 0, middle);
            const int countLine = baselineOf(pixels, middle, pixels.GetWidth());
            if (nameLine < 0 || countLine < 0)
                faults << name << ": no name or no count to see\n";
            else if (std::abs(nameLine - countLine) > 1)
                faults << name << ": the count stands on line " << countLine << ", the name on line " << nameLine
                       << "\n";
        }
        if (looked < 2) faults << "only " << looked << " rows shown whole\n";
        return faults.str();
    }
    // The main menu, its preferences entry, a click on the space-saving
    // box, Escape.
    void toggleSpaceSavingInThePreferences() {
        ToolBar* bar = frame->getToolBar();
        VnMenuPopup* menu = bar->getMainMenu();
        wxWindow* button = bar->getButton(ToolBar::MAIN_BUTTON_ID);
        vntest::pumpUntilSeen(button);
        clickAt(centreOf(button));
        ASSERT_TRUE(vntest::pumpUntilSeen(menu)) << "the menu did not open";
        wxWindow* entry = nullptr;
        for (wxWindow* item : menu->getMenuItems())
            if (item->GetId() == MainFrame::ID_PREFERENCES) entry = item;
        ASSERT_NE(entry, nullptr);
        vntest::pumpUntilSeen(entry);
        clickAt(centreOf(entry));
        PreferenceDlg* dlg = nullptr;
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return (dlg = frame->getPreferenceDlg()) != nullptr && dlg->IsShownOnScreen(); }, WAIT))
            << "the preferences did not open";
        CheckBoxPrefCtrl* box = nullptr;
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                box = findSpaceSavingBox(dlg);
                return box && box->getCheckBox()->IsShownOnScreen();
            },
            WAIT))
            << "no space-saving box";
        ASSERT_TRUE(vntest::pumpUntilSeen(box->getCheckBox()));
        const bool before = mainPrefs->GetPrefBool(SPACE_SAVING_MODE);
        clickAt(centreOf(box->getCheckBox()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return mainPrefs->GetPrefBool(SPACE_SAVING_MODE) != before; }, WAIT))
            << "the click did not switch the space-saving mode";
        ASSERT_TRUE(vntest::pumpUntil([&] { return vntest::keysGoTo(dlg); }, WAIT))
            << "the preferences do not have the keyboard";
        keys.pressSymbol(XK_Escape);
        ASSERT_TRUE(vntest::pumpUntil([&] { return !dlg->IsShown(); }, WAIT)) << "Escape did not close the preferences";
    }

    vntest::TempDir shot;
};

// After the space-saving mode went on and off again, every group row is as
// high as its style's rows, and each count stands on its name's baseline.
TEST_F(GroupRowsAfterThePreferences, StandAtTheirHeightWithEachCountBesideItsName) {
    ASSERT_TRUE(keys.setLayout("de"));
    ASSERT_TRUE(vntest::pumpUntil([&] { return vntest::isMaximisedOnScreen(frame); }, WAIT)) << "not maximised";
    ASSERT_EQ(rows().size(), 12u);
    const int freshHeight = rows().front()->getRowHeight();
    EXPECT_EQ(rowFaults(), "") << "on a fresh start";

    ASSERT_NO_FATAL_FAILURE(toggleSpaceSavingInThePreferences());
    ASSERT_TRUE(mainPrefs->GetPrefBool(SPACE_SAVING_MODE));
    EXPECT_LT(rows().front()->getRowHeight(), freshHeight) << "the space-saving mode left the rows' style";
    EXPECT_EQ(rowFaults(), "") << "in the space-saving mode";

    ASSERT_NO_FATAL_FAILURE(toggleSpaceSavingInThePreferences());
    ASSERT_FALSE(mainPrefs->GetPrefBool(SPACE_SAVING_MODE));
    EXPECT_EQ(rows().front()->getRowHeight(), freshHeight);
    vntest::screenshotIfRequested("group-rows-after-the-preferences");
    EXPECT_EQ(rowFaults(), "") << "after the space-saving mode went on and off";
}

}  // namespace
