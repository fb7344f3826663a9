/*
 * Drives the real main window and measures its live widgets: which columns are open, how wide they
 * are, how high the rows get and what the toolkit prints while drawing. A typical test changes a
 * size or a preference, pumps events so that the layout settles, and then compares the new
 * geometry with the old one or with fixed numbers. The column tests go through resize(), which
 * calls the frame's size handler directly and so need no pumping.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <wx/panel.h>

#include "controllers/VnButtonVisibilityController.h"
#include "gui/VnButton.h"
#include "mainframe/ToolBar.h"
#include "mainframe/MainFrameFixture.h"
#include "support/TestUtils.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "filters/gui/FilterItem.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/DropDownCtrl.h"
#include "gui/VnScrollPanel.h"
#include "data/GroupRegistry.h"
#include "data/Text.h"
#include "panels/CodeManager.h"
#include "panels/GroupLabel.h"
#include "panels/TextLabel.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "views/SelectiveViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

class MainFrameTest : public vntest::MainFrameFixture {
protected:
    // Sets the size and then hands the frame a size event itself, so the column logic has run when
    // the method returns, whenever the window system delivers its own event. The height stays at
    // the 760 of SetUp.
    void resize(int width) {
        frame->SetSize(width, 760);
        wxSizeEvent event(wxSize(width, 760));
        frame->onSize(event);
    }
    // An active hider means an open column.
    bool leftOpen() const { return frame->getTextManagerHider()->isActive(); }
    bool rightOpen() const { return frame->getCodeManagerHider()->isActive(); }
};

TEST_F(MainFrameTest, BuildsThePanelsAndSetsTheStaticGetters) {
    EXPECT_EQ(frame->GetId(), MainFrame::WINDOW_ID);
    EXPECT_EQ(MainFrame::getTextManager()->GetId(), 105);
    EXPECT_EQ(MainFrame::getGroupManager()->GetId(), 108);
    EXPECT_EQ(MainFrame::getCodeManager()->GetId(), 147);
    EXPECT_NE(MainFrame::getMediaPlayer(), nullptr);
    EXPECT_EQ(frame->getToolBar()->GetId(), 268);
    EXPECT_FALSE(frame->getVerticalToolBar()->IsShown());
    EXPECT_EQ(frame->GetTitle(), "New project - varnolith 3.4.5");
    EXPECT_EQ(frame->GetMinSize().GetHeight(), 650);
    EXPECT_EQ(frame->GetMinSize().GetWidth(), 960);
}

TEST_F(MainFrameTest, WindowsBuiltAndDestroyedRepeatedlyLeaveNothingBehind) {
    for (int round = 0; round < 3; ++round) {
        // The weak reference turns null when the window is really deleted. Only then are the
        // static getters expected to be null, so the wait is an ASSERT.
        wxWeakRef<wxWindow> gone(frame);
        frame->Destroy();
        ASSERT_TRUE(vntest::pumpUntil([&] { return !gone; }));
        EXPECT_EQ(MainFrame::getTextManager(), nullptr);
        EXPECT_EQ(MainFrame::getCodeManager(), nullptr);
        EXPECT_EQ(MainFrame::getGroupManager(), nullptr);
        // The new window goes into the fixture's pointer, so the next round, and TearDown after
        // the last one, destroys this window and not the deleted one.
        frame = new MainFrame();
        frame->Show();
        vntest::pumpEvents(10);
    }
    // The new window still answers its hotkeys and size events.
    resize(1000);
    EXPECT_FALSE(leftOpen());
}

TEST_F(MainFrameTest, NarrowWindowCollapsesTheLeftColumnAndWideningRestoresIt) {
    ASSERT_TRUE(leftOpen() && rightOpen());
    // SetUp opens the window 1300 wide. The collapse threshold lies between the two widths used
    // here: 1100 closes the left column and 1200 opens it again.
    resize(1100);
    EXPECT_FALSE(leftOpen());
    EXPECT_TRUE(frame->getVerticalToolBar()->IsShown());
    EXPECT_TRUE(rightOpen()) << "narrowing alone never collapses the right column";
    resize(1200);
    EXPECT_TRUE(leftOpen());
    EXPECT_FALSE(frame->getVerticalToolBar()->IsShown());
}

// Widening reopens only a column that narrowing had closed. Here the button closes it first, so
// going down to 1100 and up to 1400 crosses the threshold both ways and must leave it closed.
TEST_F(MainFrameTest, ColumnCollapsedByHandStaysCollapsedWhenWidened) {
    frame->getCollapseLeftBtn()->onPress();
    EXPECT_FALSE(leftOpen());
    EXPECT_FALSE(frame->isTextManagerShown());
    resize(1100);
    resize(1400);
    EXPECT_FALSE(leftOpen());
}

TEST_F(MainFrameTest, BelowTheThresholdOnlyTheColumnOpenedLastStaysOpen) {
    resize(1100);
    ASSERT_FALSE(leftOpen());
    // The narrowing has left only the right column open. Below the threshold each expand button
    // closes the opposite column, so the open one changes sides twice.
    frame->getExpandLeftBtn()->onPress();
    EXPECT_TRUE(leftOpen());
    EXPECT_FALSE(rightOpen());
    frame->getExpandRightBtn()->onPress();
    EXPECT_TRUE(rightOpen());
    EXPECT_FALSE(leftOpen());
    // Above the threshold both may be open.
    resize(1400);
    frame->getExpandLeftBtn()->onPress();
    EXPECT_TRUE(leftOpen() && rightOpen());
}

TEST_F(MainFrameTest, SideColumnsFollowTheHorizontalRatioBase) {
    struct Case {
        double ratioBase;
        int width;
    };
    // The expected widths are about 22 percent of the ratio base, in whole pixels: 284 of 1280,
    // 853 of 3840.
    for (const Case& c : {Case{1280, 284}, Case{1920, 426}, Case{2560, 569}, Case{3840, 853}}) {
        frame->onBreakpointChange(BreakpointEvent(true, 1, c.ratioBase, false, 0, 0, false));
        EXPECT_EQ(frame->getLeftPanel()->GetMinSize().GetWidth(), c.width) << c.ratioBase;
        EXPECT_EQ(frame->getRightPanel()->GetMinSize().GetWidth(), c.width) << c.ratioBase;
    }
    // This event has false as its first argument. It carries the base 2560, which gave 569 in the
    // loop, yet the panel must keep the 853 of the loop's last case.
    frame->onBreakpointChange(BreakpointEvent(false, 1, 2560, true, 2, 1400, false));
    EXPECT_EQ(frame->getLeftPanel()->GetMinSize().GetWidth(), 853);
}

TEST_F(MainFrameTest, AutosaveTimeChangeRestartsTheClock) {
    EXPECT_TRUE(frame->getAutosaveTimer().IsRunning());
    // The preference counts minutes and the timer milliseconds: 5 becomes 300000, and 1 becomes
    // 60000. No events are pumped after the change, so the timer has to be restarted within
    // ChangePref itself.
    EXPECT_EQ(frame->getAutosaveTimer().GetInterval(), 5 * 60000);
    mainPrefs->ChangePref(AUTOSAVE_TIME, 1);
    EXPECT_EQ(frame->getAutosaveTimer().GetInterval(), 60000);
    EXPECT_TRUE(frame->getAutosaveTimer().IsRunning());
}

}  // namespace

// The space-saving mode switched on in a wide window: the group rows become
// as low as the text rows, and both groups of two show whole.
TEST_F(MainFrameTest, SpaceSavingModeShrinksTheGroupRowsWithTheTextRows) {
    auto project = Project::getActiveProject();
    for (const wchar_t* title : {L"Interview 1", L"Interview 2"}) {
        auto text = DocumentRegistry::createText(title, {L"words"}, project);
        DocumentRegistry::insert(text, -1, project, false);
    }
    for (const wchar_t* name : {L"Women", L"Men"}) GroupRegistry::create(name, project, -1, true);
    // The labels are read from the managers, so both lists are built again after the texts and
    // groups have been inserted.
    frame->getTextManager()->init();
    frame->getGroupManager()->init();
    resize(1590);
    vntest::pumpEvents(100);
    // Gives the heights of the first text row and the first group row, or -1 for an empty list.
    // Missing rows cannot pass unnoticed: with no text rows both measurements are -1, and the
    // "less than" check below fails.
    auto heights = [&] {
        const auto texts = frame->getTextManager()->getTextLabels();
        const auto groups = frame->getGroupManager()->getGroupLabels();
        return std::make_pair(texts.empty() ? -1 : texts.front()->GetSize().y,
                              groups.empty() ? -1 : groups.front()->GetSize().y);
    };
    const auto normal = heights();
    mainPrefs->ChangePref(SPACE_SAVING_MODE, "1");
    vntest::pumpEvents(200);
    const auto saving = heights();
    mainPrefs->ChangePref(SPACE_SAVING_MODE, "0");
    vntest::pumpEvents(100);
    EXPECT_LT(saving.first, normal.first);
    EXPECT_EQ(saving.second, saving.first) << "normal text " << normal.first << ", group " << normal.second;
}

// A long text list in the space-saving mode and back: the rows out of view
// (without a window) take the new row height with the rows in view, so the
// scroll range is that of every row.
TEST_F(MainFrameTest, SpaceSavingModeGivesTheTextRowsOutOfViewTheirHeight) {
    auto project = Project::getActiveProject();
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        auto text = DocumentRegistry::createText(L"Interview " + std::to_wstring(i), {L"words"}, project);
        DocumentRegistry::insert(text, -1, project, false);
    }
    frame->getTextManager()->init();
    resize(1590);
    vntest::pumpEvents(100);
    wxWindow* content = frame->getTextManager()->getRowsPanel();
    // Pairs the height the whole list should have with the height it can scroll over. One item is
    // the row plus its border above and below, so a row of 30 with a border of 2 would take 34,
    // and 200 of them 6800. The first row stands for all, as the rows are equally high.
    auto listHeight = [&] {
        TextLabel* first = frame->getTextManager()->getTextLabels().front();
        const int item = first->GetSize().y + 2 * first->GetContainingSizer()->GetItem(first)->GetBorder();
        return std::make_pair(item * count, content->GetVirtualSize().y);
    };
    const auto normal = listHeight();
    EXPECT_EQ(normal.second, normal.first);
    mainPrefs->ChangePref(SPACE_SAVING_MODE, "1");
    vntest::pumpEvents(200);
    const auto saving = listHeight();
    EXPECT_LT(saving.first, normal.first);
    EXPECT_EQ(saving.second, saving.first);
    mainPrefs->ChangePref(SPACE_SAVING_MODE, "0");
    vntest::pumpEvents(100);
    // Switching back must restore both numbers exactly, so no row may keep the lower height.
    EXPECT_EQ(listHeight(), normal);
    // Far fewer labels than the 200 texts may exist. This shows that most rows had no window,
    // without which the height checks would say nothing about rows out of view.
    EXPECT_LT(frame->getTextManager()->getTextLabels().size(), 60u);
}

// Two codes chosen in the selection view's filter: both chips and the
// operator between them show whole, in the space-saving mode too.
TEST_F(MainFrameTest, TheSelectionFilterShowsTwoChosenCodesWhole) {
    auto project = Project::getActiveProject();
    CodeRegistry::create(project->getRootCode(), L"Feelings", -1, false);
    // getRecent() is read right after each create, because the next create makes another code the
    // recent one.
    auto first = CodeRegistry::getRecent();
    CodeRegistry::create(project->getRootCode(), L"Coping strategies during night shifts", -1, false);
    auto second = CodeRegistry::getRecent();
    auto* view = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getView(ViewId::SELECTION));
    ASSERT_NE(view, nullptr);
    // The mode is set before the view is selected and filled, so each pass lays the filter out
    // afresh in that mode.
    for (const char* saving : {"0", "1"}) {
        mainPrefs->ChangePref(SPACE_SAVING_MODE, saving);
        frame->getViewSelector()->setSelectedView(ViewId::SELECTION);
        vntest::pumpEvents(100);
        SelectiveFilter* filter = view->getFilterA();
        CodeFilterData chosen = filter->getCodeFilterData();
        chosen.codes = {first, second};
        filter->setCodeFilterData(chosen);
        vntest::pumpEvents(150);
        VnScrollPanel* column = filter->getCodesColumn();
        const wxRect shown = column->GetScreenRect();
        int chips = 0;
        for (wxWindow* child : column->getContentPanel()->GetChildren()) {
            // Only the chips and the operator's drop-down are checked; other children of the
            // column are passed over.
            if (!dynamic_cast<FilterItem*>(child) && !dynamic_cast<DropDownCtrl*>(child)) continue;
            chips += dynamic_cast<FilterItem*>(child) ? 1 : 0;
            // Both rectangles are in screen coordinates, so they compare directly although the
            // child sits inside a scrolled panel. A chip cut off by a single pixel fails.
            EXPECT_TRUE(shown.Contains(child->GetScreenRect()))
                << saving << ": " << child->GetScreenRect().y << "+" << child->GetScreenRect().height << " in "
                << shown.y << "+" << shown.height;
        }
        // Without this count the test would pass if the column held no chips at all.
        EXPECT_EQ(chips, 2) << saving;
        // Empties the filter and leaves the view, so that the second pass starts from the same
        // state as the first.
        chosen.codes.clear();
        filter->setCodeFilterData(chosen);
        frame->getViewSelector()->setSelectedView(ViewId::TEXT);
    }
    mainPrefs->ChangePref(SPACE_SAVING_MODE, "0");
}

// What the process writes to its standard error while the object lives
// (the toolkit's warnings go there).
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        // Flushing first sends text still buffered to the old destination and keeps it out of the
        // capture.
        std::fflush(stderr);
        // The duplicate keeps the original standard error reachable while descriptor 2 points to
        // the file. Redirecting the descriptor also catches output that libraries write without
        // going through this stream.
        saved = dup(STDERR_FILENO);
        const int file = ::open(path.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file >= 0) {
            dup2(file, STDERR_FILENO);
            ::close(file);
        }
    }
    // Puts standard error back if text() was never called or the test left early. The body runs
    // before the members are destroyed, so the temporary directory goes only after the descriptor
    // has left its file.
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    // Ends the capture; what was written.
    std::string text() {
        // Restoring flushes the stream into the file, so it has to come before the reading.
        restore();
        return vntest::readFileBytes(path.file("stderr.txt"));
    }

private:
    void restore() {
        // A saved value of -1 means there is nothing to put back, which lets text() and the
        // destructor both call this.
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
    }
    vntest::TempDir path;
    int saved = -1;
};

// A window manager may make the window smaller than its minimum (shaded,
// or dragged small): every panel then draws without breaking the toolkit's
// drawing (no "invalid matrix" warnings of degenerate drawing contexts).
TEST_F(MainFrameTest, AVerySmallWindowDrawsWithoutBrokenDrawingContexts) {
    StandardErrorCapture capture;
    // Lifts the frame's minimum of 960 by 650, which would otherwise keep the small sizes below
    // from being applied.
    frame->SetMinSize(wxDefaultSize);
    for (const wxSize size : {wxSize(4, 26), wxSize(200, 100), wxSize(1, 1), wxSize(60, 30), wxSize(1300, 760)}) {
        // Runs the column logic for the new width first, at height 760; the next line then sets
        // the real height. The last size is the normal one, so growing back is drawn too.
        resize(size.x);
        frame->SetSize(size);
        vntest::pumpEvents(150);
        frame->Refresh();
        // Update() paints at once what Refresh() has marked, so each size is really drawn before
        // the next one is set.
        frame->Update();
        vntest::pumpEvents(150);
    }
    const std::string written = capture.text();
    EXPECT_EQ(written.find("invalid matrix"), std::string::npos) << written.substr(0, 600);
}
