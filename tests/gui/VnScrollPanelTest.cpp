#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <vector>

#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/VnScrollPanel.h"
#include "support/GuiTestUtils.h"

namespace {

struct Listener : ActionListener {
    SlotResult onScrolled(ScrollPanelWindowActionSlotData) {
        ++scrolled;
        return NEXT_SLOT;
    }
    int scrolled = 0;
};

// A frame with a scrolled panel 300 x 200 whose content is a column of rows.
struct ScrollPanelTest : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(100, 100), wxSize(400, 300));
        panel = new VnScrollPanel(frame, wxID_ANY, 55, wxPoint(0, 0), wxSize(300, 200));
        content = panel->getContentPanel();
        sizer = new wxBoxSizer(wxVERTICAL);
        for (int i = 0; i < 10; ++i) {
            auto* row = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
            rows.push_back(row);
            sizer->Add(row, 0, wxEXPAND);
        }
        content->SetSizer(sizer);
        content->connectScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED, &Listener::onScrolled, &listener);
        frame->Show();
        panel->SetSize(300, 200);
        panel->refresh();
        vntest::pumpEvents(80);
    }
    void TearDown() override { content->disconnectScrollPanelWindowAction(ScrollPanelWindowAction::SCROLLED, &Listener::onScrolled, &listener); }

    wxFrame* frame = nullptr;
    VnScrollPanel* panel = nullptr;
    ScrollPanelWindow* content = nullptr;
    wxBoxSizer* sizer = nullptr;
    std::vector<wxPanel*> rows;
    Listener listener;
};

}  // namespace

TEST_F(ScrollPanelTest, ScrollingGoesInWholeStepsAndIsAnnounced) {
    ASSERT_EQ(content->getScrollSize().y, 1000);
    listener.scrolled = 0;
    content->scroll(12);
    EXPECT_EQ(content->GetViewStart().y, 2);
    EXPECT_EQ(panel->getScrollBar()->getScrollPosition(), 10);
    EXPECT_EQ(listener.scrolled, 1);
    // A scroll to the rows already shown still rewrites the bar and announces.
    panel->getScrollBar()->setCurScrollPos(3);
    content->Scroll(0, 2);
    EXPECT_EQ(panel->getScrollBar()->getScrollPosition(), 10);
    EXPECT_EQ(listener.scrolled, 2);
}

TEST_F(ScrollPanelTest, TheBarDrivesTheView) {
    panel->scrollTo(300, ScrollBar::SCROLL_PLAIN);
    vntest::pumpEvents(30);  // the bar's event is queued
    EXPECT_EQ(content->GetViewStart().y, 60);
    EXPECT_EQ(rows[3]->GetPosition().y, 0);
    // The toolkit scrolling by itself (here: by rows) is mirrored in the bar.
    content->Scroll(0, 7);
    EXPECT_EQ(panel->getScrollBar()->getScrollPosition(), 35);
}

TEST_F(ScrollPanelTest, GuardedLayoutRunsOnlyOnRelevantChanges) {
    // A fresh content window: the first layout records the shown children,
    // the second sees the client width for the first time and forces the third.
    auto* probe = new ScrollPanelWindow(frame, panel->getScrollBar(), wxID_ANY, wxPoint(0, 0), wxSize(280, 200));
    auto* probeSizer = new wxBoxSizer(wxVERTICAL);
    auto* child = new wxPanel(probe, wxID_ANY, wxDefaultPosition, wxSize(100, 500));
    probeSizer->Add(child);
    probeSizer->Add(new wxPanel(probe, wxID_ANY, wxDefaultPosition, wxSize(100, 20)));
    probe->SetSizer(probeSizer);
    EXPECT_TRUE(probe->Layout());
    EXPECT_TRUE(probe->Layout());
    EXPECT_TRUE(probe->Layout());
    EXPECT_FALSE(probe->Layout());
    EXPECT_FALSE(probe->Layout());

    // A new virtual height lays out once.
    probe->FitInside();
    EXPECT_FALSE(probe->Layout());
    ASSERT_EQ(probe->GetVirtualSize().y, 520);
    // Only the client height changed: nothing to lay out.
    probe->SetSize(280, 180);
    EXPECT_FALSE(probe->Layout());
    // Hiding a child lays out once, showing it again once more.
    child->Hide();
    EXPECT_TRUE(probe->Layout());
    EXPECT_FALSE(probe->Layout());
    child->Show();
    EXPECT_TRUE(probe->Layout());
    EXPECT_FALSE(probe->Layout());
    // A motion with a button held over the window lets two layouts through.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_leftDown = true;
    motion.SetEventObject(probe);
    motion.SetPosition(wxPoint(10, 10));
    EXPECT_TRUE(probe->handleEvent(motion));
    EXPECT_TRUE(probe->Layout());
    EXPECT_TRUE(probe->Layout());
    EXPECT_FALSE(probe->Layout());
    // Not over the window: nothing.
    motion.SetPosition(wxPoint(-50, 10));
    probe->handleEvent(motion);
    EXPECT_FALSE(probe->Layout());
    // Without the guard every layout runs.
    probe->setAlternativeLayout(false);
    EXPECT_TRUE(probe->Layout());
    EXPECT_TRUE(probe->Layout());
    probe->Destroy();
}

TEST_F(ScrollPanelTest, FocusedFieldBelowTheViewScrollsJustIntoIt) {
    auto* field = new wxTextCtrl(rows[2], wxID_ANY, "field", wxPoint(0, 70), wxSize(150, 27));
    vntest::pumpEvents(20);
    // Rows 0 and 1 fill the view; the field lies at 270 ... 296.
    field->SetFocus();
    vntest::pumpEvents(30);
    EXPECT_FALSE(content->ShouldScrollToChildOnFocus(field));
    // The field's row (100 px high) fits into the view, so the row is shown:
    // bottom 299 - 200 + 5 = 104 px, which is 20 whole steps.
    EXPECT_EQ(content->GetViewStart().y, 20);
    EXPECT_EQ(panel->getScrollBar()->getScrollPosition(), 100);
    const wxRect shown(content->ScreenToClient(rows[2]->GetScreenPosition()), rows[2]->GetSize());
    EXPECT_TRUE(wxRect(wxPoint(0, 0), content->GetClientSize()).Contains(shown));
    // Already visible: nothing moves.
    EXPECT_FALSE(content->ShouldScrollToChildOnFocus(field));
    EXPECT_EQ(content->GetViewStart().y, 20);
}

TEST_F(ScrollPanelTest, FieldsOfADropDownListNeverScrollThePanel) {
    DropDownOption only("only");
    auto* control = new DropDownCtrl(rows[8], wxID_ANY, {&only}, &only, BaseSize<int>(30));
    control->createComponents();
    control->connectComponents();
    control->initComponents();
    DropDownPopup* popup = control->getPopup();
    auto* list = new wxPanel(popup);
    auto* option = new wxTextCtrl(list, wxID_ANY, "option");
    for (wxWindow* w : {static_cast<wxWindow*>(popup), static_cast<wxWindow*>(list), static_cast<wxWindow*>(option)}) {
        EXPECT_FALSE(content->ShouldScrollToChildOnFocus(w));
        EXPECT_EQ(content->GetViewStart().y, 0);
    }
    control->Destroy();
}

TEST_F(ScrollPanelTest, BarWithoutKeptMarginHidesWhileContentFits) {
    panel->setKeepRightMargin(false);
    for (size_t i = 2; i < rows.size(); ++i) rows[i]->Hide();
    panel->refresh();
    vntest::pumpEvents(50);
    EXPECT_FALSE(panel->getScrollBar()->IsShown());
    EXPECT_EQ(content->GetSize().x, 300);
    for (size_t i = 2; i < rows.size(); ++i) rows[i]->Show();
    panel->refresh();
    vntest::pumpEvents(50);
    EXPECT_TRUE(panel->getScrollBar()->IsShown());
    EXPECT_EQ(content->GetSize().x, 300 - panel->getScrollBar()->GetSize().x);
}

TEST_F(ScrollPanelTest, LongContentThinsOutBarDragMotions) {
    rows[0]->SetMinSize(wxSize(200, 3100));
    panel->refresh();
    ASSERT_EQ(content->getScrollSize().y, 4000);
    EXPECT_EQ(panel->getScrollBar()->getMillisToWait(), 5);
}

TEST_F(ScrollPanelTest, BackgroundColourReachesBothChildren) {
    EXPECT_TRUE(panel->SetBackgroundColour(wxColour(10, 20, 30)));
    EXPECT_EQ(panel->getScrollBar()->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(content->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_FALSE(content->IsScrollbarShown(wxHORIZONTAL));
    EXPECT_TRUE(content->IsScrollbarShown(wxVERTICAL));
}

TEST(ScrollPanelLifetime, DestroyedPanelLeavesNoRegistryEntry) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "life");
    auto* panel = new VnScrollPanel(frame);
    ScrollBar* bar = panel->getScrollBar();
    ScrollPanelWindow* content = panel->getContentPanel();
    const auto& list = ScrollBar::getScrollElements(true);
    EXPECT_EQ(std::count(list.begin(), list.end(), bar), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), content), 1);
    panel->Destroy();
    EXPECT_EQ(std::count(list.begin(), list.end(), bar), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), content), 0);
    frame->Destroy();
}
