#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>

#include "GlobalEventManager.h"
#include "gui/CursorManager.h"
#include "gui/VnDialog.h"
#include "gui/VnInvisibleSplitter.h"
#include "support/GuiTestUtils.h"

namespace {

// ---- the distribution table (one window per side, total 500)

struct DistributionCase {
    const char* name;
    int left, right;        // drag-start sizes
    int minA, minB;
    bool collA, collB;
    int pointerMove;        // pointer x minus drag start x
    int wantLeft, wantRight;
};

TEST(SplitDistributionTest, TableOfFinalSteps) {
    const DistributionCase cases[] = {
        {"right 100", 300, 200, 0, 10, false, false, 100, 400, 100},
        {"right to the right minimum", 300, 200, 0, 10, false, false, 295, 490, 10},
        {"left past zero", 300, 200, 0, 10, false, false, -350, 0, 500},
        {"left side collapses", 300, 200, 100, 10, true, false, -250, 0, 500},
        {"collapsed side opens to its minimum", 0, 500, 100, 10, true, false, 30, 100, 400},
        {"right side collapses below its minimum", 300, 200, 0, 150, false, true, 100, 400, 0},
        {"small move inside the limits", 300, 200, 50, 50, false, false, -2, 298, 202},
    };
    for (const auto& c : cases) {
        SplitDistribution::Input in;
        in.topLeftStart = {c.left};
        in.bottomRightStart = {c.right};
        in.total = c.left + c.right;
        in.minA = c.minA;
        in.minB = c.minB;
        in.collA = c.collA;
        in.collB = c.collB;
        in.shift = -c.pointerMove;
        in.final = true;
        const auto r = SplitDistribution::compute(in);
        ASSERT_EQ(r.topLeft.size(), 1u) << c.name;
        EXPECT_EQ(r.topLeft[0], c.wantLeft) << c.name;
        EXPECT_EQ(r.bottomRight[0], c.wantRight) << c.name;
    }
}

TEST(SplitDistributionTest, OnlyTheFinalStepCarriesALimitOverToLaterWindows) {
    // Two windows on the left; the first hits its minimum.
    SplitDistribution::Input in;
    in.topLeftStart = {300, 400};
    in.bottomRightStart = {200};
    in.total = 500;
    in.minA = 100;
    in.minB = 10;
    in.shift = 250;
    in.final = false;
    auto r = SplitDistribution::compute(in);
    EXPECT_EQ(r.topLeft, (std::vector<int>{100, 150}));
    in.final = true;
    r = SplitDistribution::compute(in);
    EXPECT_EQ(r.topLeft, (std::vector<int>{100, 200}));
    EXPECT_EQ(r.bottomRight, (std::vector<int>{400}));
}

// ---- the splitter on real windows

wxPoint fakePointer(0, 0);
bool fakeLeftDown = false;

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        VnInvisibleSplitter::setPointerSource({[] { return fakePointer; }, [] { return fakeLeftDown; }});
        fakeLeftDown = false;
        CursorManager::getInstance()->reset();
        frame = new wxFrame(nullptr, wxID_ANY, "split", wxPoint(50, 50), wxSize(600, 400));
        sizer = new wxBoxSizer(wxHORIZONTAL);
        left = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300));
        right = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 300));
        left->SetMinSize(wxSize(300, 300));
        right->SetMinSize(wxSize(200, 300));
        sizer->Add(left, 0, wxEXPAND);
        sizer->Add(right, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        vntest::pumpEvents(50);
    }
    void TearDown() override {
        splitter.reset();
        CursorManager::getInstance()->reset();
        VnInvisibleSplitter::resetPointerSource();
    }
    void make(bool live) {
        splitter = std::make_unique<VnInvisibleSplitter>(wxVERTICAL, live);
        splitter->addLeft(left, false);
        splitter->addRight(right, false);
        splitter->addSizer(sizer);
    }
    // The x of the common edge on screen (first column of the right window).
    int edge() const { return right->GetScreenPosition().x; }
    int rowY() const { return left->GetScreenPosition().y + 10; }
    bool send(wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(left);
        return GlobalEventManager::handleEvent(event);
    }
    bool moveTo(int x) {
        fakePointer = wxPoint(x, rowY());
        return send(wxEVT_MOTION);
    }

    wxFrame* frame = nullptr;
    wxBoxSizer* sizer = nullptr;
    wxPanel* left = nullptr;
    wxPanel* right = nullptr;
    std::unique_ptr<VnInvisibleSplitter> splitter;
};

TEST_F(SplitterTest, GrabZoneRunsTenPixelsIntoEachSide) {
    make(true);
    ASSERT_EQ(left->GetSize().x, 300);
    const int e = edge();
    for (auto [dx, inside] : {std::pair{-11, true}, std::pair{-12, false}, std::pair{10, true}, std::pair{11, false},
                              std::pair{0, true}}) {
        fakePointer = wxPoint(e + dx, rowY());
        EXPECT_EQ(splitter->isInside(), inside) << dx;
    }
    // Outside the windows' rows nothing is inside.
    fakePointer = wxPoint(e, left->GetScreenPosition().y + left->GetSize().y + 1);
    EXPECT_FALSE(splitter->isInside());

    VnInvisibleSplitter lonely(wxVERTICAL, true);
    lonely.addLeft(left, false);
    fakePointer = wxPoint(e, rowY());
    EXPECT_FALSE(lonely.isInside());
}

TEST_F(SplitterTest, HoverSetsTheResizeCursorAndLeavingResetsIt) {
    make(true);
    EXPECT_TRUE(moveTo(edge() - 2));
    EXPECT_TRUE(splitter->isHovering());
    EXPECT_TRUE(CursorManager::getInstance()->isLocked());
    EXPECT_TRUE(moveTo(edge() - 100));
    EXPECT_FALSE(CursorManager::getInstance()->isLocked());
}

TEST_F(SplitterTest, LiveDragResizesOnEvenPixelsOnly) {
    make(true);
    const int e = edge();
    moveTo(e);
    fakeLeftDown = true;
    EXPECT_FALSE(send(wxEVT_LEFT_DOWN));  // the press belongs to the drag
    EXPECT_TRUE(splitter->isDragging());
    EXPECT_FALSE(send(wxEVT_ENTER_WINDOW));

    EXPECT_FALSE(moveTo(e + 1));  // odd: consumed, nothing happens
    EXPECT_EQ(left->GetSize().x, 300);
    EXPECT_FALSE(moveTo(e + 40));
    EXPECT_EQ(left->GetSize().x, 340);
    EXPECT_EQ(right->GetSize().x, 160);
    EXPECT_EQ(left->GetMinSize().x, 340);
    EXPECT_TRUE(splitter->isUsed());

    fakeLeftDown = false;
    EXPECT_FALSE(send(wxEVT_LEFT_UP));
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_TRUE(send(wxEVT_LEFT_DCLICK));
    EXPECT_TRUE(send(wxEVT_ENTER_WINDOW));
}

TEST_F(SplitterTest, MotionWithTheButtonUpEndsALostDrag) {
    make(true);
    moveTo(edge());
    fakeLeftDown = true;
    send(wxEVT_LEFT_DOWN);
    fakeLeftDown = false;
    EXPECT_TRUE(moveTo(edge() + 20));
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_EQ(left->GetSize().x, 300);
}

TEST_F(SplitterTest, PressOutsideTheZonePasses) {
    make(true);
    moveTo(edge() - 100);
    fakeLeftDown = true;
    EXPECT_TRUE(send(wxEVT_LEFT_DOWN));
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_TRUE(send(wxEVT_LEFT_UP));
}

TEST_F(SplitterTest, AnOpenPopupOverTheGrabZoneKeepsThePointer) {
    make(true);
    auto* popup = new VnDialog(frame, wxID_ANY, wxDefaultPosition, wxSize(60, 60), false, 0);
    popup->SetSize(wxSize(60, 60));
    popup->SetPosition(wxPoint(edge() - 30, rowY() - 30));
    popup->ShowWithoutActivating();
    vntest::pumpUntil([&] { return VnDialog::getDlgOnPos(wxPoint(edge(), rowY())) == popup; });
    moveTo(edge());
    EXPECT_FALSE(splitter->isInside());
    EXPECT_FALSE(splitter->isHovering());
    fakeLeftDown = true;
    EXPECT_TRUE(send(wxEVT_LEFT_DOWN));
    EXPECT_FALSE(splitter->isDragging());
    fakeLeftDown = false;
    popup->Hide();
    popup->Destroy();
    moveTo(edge());
    EXPECT_TRUE(splitter->isInside());
}

TEST_F(SplitterTest, AllowedDirectionLeftIgnoresMovesToTheRight) {
    make(true);
    splitter->setAllowedDirection(wxLEFT);
    moveTo(edge());
    fakeLeftDown = true;
    send(wxEVT_LEFT_DOWN);
    EXPECT_FALSE(moveTo(edge() + 20));
    EXPECT_EQ(left->GetSize().x, 300);
    EXPECT_FALSE(moveTo(edge() - 20));
    EXPECT_EQ(left->GetSize().x, 280);
    fakeLeftDown = false;
    send(wxEVT_LEFT_UP);
}

TEST_F(SplitterTest, PreviewBarFollowsAndTheReleaseApplies) {
    make(false);
    const int e = edge();
    moveTo(e);
    fakeLeftDown = true;
    send(wxEVT_LEFT_DOWN);
    moveTo(e - 50);
    EXPECT_EQ(left->GetSize().x, 300);  // preview only
    ASSERT_NE(splitter->getBarWindow(), nullptr);
    EXPECT_TRUE(splitter->getBarWindow()->IsShown());
    // The bar keeps the pointer's offset from the edge: the edge is at
    // left x + 300, the pointer was at the edge, so the bar stands at e - 50.
    EXPECT_EQ(splitter->getBarRect().x, e - 50);
    EXPECT_EQ(splitter->getBarRect().width, 2);
    moveTo(e - 80);
    EXPECT_EQ(splitter->getBarRect().x, e - 80);
    vntest::pumpEvents(50);
    vntest::screenshotIfRequested("splitter-preview-bar");
    // Released at an odd distance: applied all the same.
    fakeLeftDown = false;
    fakePointer = wxPoint(e - 81, rowY());
    send(wxEVT_LEFT_UP);
    EXPECT_FALSE(splitter->getBarWindow()->IsShown());
    EXPECT_EQ(left->GetSize().x, 219);
    EXPECT_EQ(right->GetSize().x, 281);
}

TEST_F(SplitterTest, ResetAfterDraggingRestoresTheStartSizes) {
    make(true);
    splitter->setResetAfterDragging(true);
    moveTo(edge());
    fakeLeftDown = true;
    send(wxEVT_LEFT_DOWN);
    moveTo(edge() + 30);
    EXPECT_EQ(left->GetSize().x, 330);
    fakeLeftDown = false;
    send(wxEVT_LEFT_UP);
    EXPECT_EQ(left->GetSize().x, 300);
    EXPECT_EQ(left->GetMinSize().x, 300);
}

TEST_F(SplitterTest, DisablingEndsTheDragAndStopsListening) {
    make(true);
    moveTo(edge());
    fakeLeftDown = true;
    send(wxEVT_LEFT_DOWN);
    moveTo(edge() + 20);
    splitter->setEnabled(false);
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_EQ(left->GetSize().x, 320);
    moveTo(edge());
    EXPECT_TRUE(send(wxEVT_LEFT_DOWN));
    EXPECT_FALSE(splitter->isDragging());
    splitter->setEnabled(true);
    splitter->setEnabled(true);
    fakeLeftDown = false;
}

TEST_F(SplitterTest, DirectionQueries) {
    make(true);
    fakePointer = wxPoint(100, 100);
    splitter->setDragging(true);
    splitter->setTriggerDirection(wxLEFT);
    EXPECT_FALSE(splitter->checkTriggerAndNotify(wxPoint(95, 100)));
    EXPECT_TRUE(splitter->checkTriggerAndNotify(wxPoint(94, 100)));
    EXPECT_TRUE(splitter->willBeHandled(wxPoint(98, 0)));
    EXPECT_FALSE(splitter->willBeHandled(wxPoint(97, 0)));
    splitter->setDragging(false);

    VnInvisibleSplitter none(static_cast<wxOrientation>(0), true);
    none.addLeft(left, false);
    none.addRight(right, false);
    fakePointer = wxPoint(edge(), rowY());
    EXPECT_FALSE(none.isInside());
}

TEST_F(SplitterTest, PixelMinimumHoldsUntilTheNextRescale) {
    make(true);
    splitter->setTopMinSize(250, false);
    EXPECT_EQ(splitter->getTopLeftMinSize(), 250);
    splitter->updatePPI();
    EXPECT_EQ(splitter->getTopLeftMinSize(), 0);
    EXPECT_DOUBLE_EQ(splitter->determineScale(), 1.0);
}

TEST(SplitterDefaultsTest, DefaultsApplyUntilFirstUse) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "defaults", wxDefaultPosition, wxSize(400, 600));
    auto* top = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    auto* bottom = new wxPanel(frame, wxID_ANY, wxPoint(0, 300), wxSize(400, 300));
    VnInvisibleSplitter splitter(wxHORIZONTAL, true);
    splitter.addTop(top, false);
    splitter.addBottom(bottom, false);
    splitter.setBottomDefaultSize(BaseSize<int>(200));
    splitter.setBottomMinSize(BaseSize<int>(150), false);
    EXPECT_EQ(bottom->GetSize().y, 300);  // not before the next rescale
    splitter.updatePPI();
    EXPECT_EQ(bottom->GetSize().y, 200);
    EXPECT_EQ(bottom->GetMinSize().y, 200);
    EXPECT_EQ(top->GetSize().y, 300);

    VnInvisibleSplitter second(wxHORIZONTAL, true);
    second.addTop(top, false);
    second.addBottom(bottom, false);
    second.setTopDefaultSize(BaseSize<int>(120));
    second.setTopMinSize(BaseSize<int>(100), false);
    second.updatePPI();
    EXPECT_EQ(top->GetSize().y, 120);

    // Once sizes were applied, a rescale changes nothing.
    second.setSizesAndRefresh({{top, wxSize(-1, 250)}}, {});
    second.updatePPI();
    EXPECT_EQ(top->GetSize().y, 250);
    frame->Destroy();
}

TEST(SplitterDefaultsTest, ParentSizeEventGivesRoomBack) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "room", wxDefaultPosition, wxSize(400, 700));
    auto* holder = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxPanel(holder, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    auto* bottom = new wxPanel(holder, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    top->SetMinSize(wxSize(-1, 300));
    bottom->SetMinSize(wxSize(-1, 300));
    sizer->Add(top);
    sizer->Add(bottom);
    holder->SetSizer(sizer);
    VnInvisibleSplitter splitter(wxHORIZONTAL, true);
    splitter.addTop(top, false);
    splitter.addBottom(bottom, false);
    bool otherHandlerSaw = false;
    holder->Bind(wxEVT_SIZE, [&splitter](wxSizeEvent& e) { splitter.onParentSizeEvent(e); });
    holder->Bind(wxEVT_SIZE, [&otherHandlerSaw](wxSizeEvent& e) {
        otherHandlerSaw = true;
        e.Skip();
    });
    wxSizeEvent event(wxSize(400, 500));
    event.SetEventObject(holder);
    holder->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(otherHandlerSaw);
    EXPECT_EQ(bottom->GetMinSize().y, 200);
    EXPECT_EQ(top->GetMinSize().y, 300);
    frame->Destroy();
}

}  // namespace
