// The hover tool bars of the code, text and group rows: what they offer
// while rows are dragged over them.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "dialogs/TextToolPopup.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/DragClipboard.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/GroupLabel.h"
#include "panels/GroupToolPopup.h"
#include "panels/TextLabel.h"
#include "support/GuiProjectFixture.h"
#include "support/PointerLock.h"

namespace {

// Runs a hand-made mouse event through the window's handlers and returns once they are done, so a
// check can follow at once. The system pointer stays where it is. leftDown decides whether a
// motion counts as a drag: wxMouseEvent::Dragging() is false for a motion with no button held.
void send(wxWindow* w, wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(event);
}

// Puts one panel in a visible frame and stacks the rows of a test on it. The tool bars start as
// children of the panel and move onto a row when they are assigned to it, so destroying the frame
// takes rows and bars along.
class ToolPopupsTest : public vntest::GuiProjectFixture {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so it is held for the
    // whole life of the frame.
    vntest::PointerLock lock;
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(60, 60), wxSize(460, 560));
        panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(460, 560));
        panel->SetBackgroundColour(wxColour(71, 71, 71));
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        // A failed ASSERT can end a test in the middle of a drag. The drag is ended and its object
        // forgotten while the rows still exist, because that object is one of them.
        ExtendedMouseEvents::cancelDrag();
        DragClipboard::forget(DragClipboard::getDragObject());
        // wxWidgets puts off the deletion of a frame until idle time. The events pumped next let
        // it happen before the project is torn down.
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    template <typename Row>
    Row* place(Row* row) {
        row->activateSilentDC();
        // Rows are 44 high at a pitch of 48, so they never overlap: the first covers y 10 to 53,
        // the second starts at 58.
        row->SetSize(0, 10 + 48 * rows++, 440, 44);
        return row;
    }
    CodeLabel* codeRow(const boost::shared_ptr<Code>& code) { return place(new CodeLabel(code, panel, 1, 159)); }
    // A drag of the row as the drag clipboard knows it.
    static void startDrag(Dragable* row) { DragClipboard::setDragObject(row); }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    int rows = 0;
};

}  // namespace

TEST_F(ToolPopupsTest, CodePopupOffersFusionOnlyWhereTheMergeFits) {
    std::vector<boost::shared_ptr<Code>> chain{addCode(L"L1")};
    // Each code becomes the child of the one before it, so chain[i] lies at depth i + 1 and
    // chain[7] at depth 8.
    for (int depth = 2; depth <= 8; ++depth) chain.push_back(addCode(L"L" + std::to_wstring(depth), chain.back()));
    auto leaf = addCode(L"Leaf");
    auto branch = addCode(L"Branch");
    addCode(L"Twig", branch);
    CodeLabel* deepRow = codeRow(chain[7]);
    CodeLabel* thirdRow = codeRow(chain[2]);
    CodeLabel* firstRow = codeRow(chain[0]);
    CodeLabel* leafRow = codeRow(leaf);
    CodeLabel* branchRow = codeRow(branch);
    auto* popup = new CodeToolPopup(panel, 164, wxDefaultPosition, wxDefaultSize);
    // Same order as in the other tests: first the entity, then the row, because assigning the row
    // is the step after which the bar's state is checked.
    auto enter = [&](CodeLabel* row) {
        popup->setAssignedCode(row->getCode());
        popup->assignToEntityLabel(row);
    };
    auto fusionEnabled = [&] { return popup->FindWindow(CodeToolPopup::FUSION_ID)->IsEnabled(); };
    struct Case {
        const char* what;
        CodeLabel* dragged;
        CodeLabel* over;
        bool offered;
    };
    // The depth that counts is that of the lowest code after the merge. A leaf brings nothing
    // below the target, so depth 8 still takes it, while Branch would bring Twig to 8 + 1 = 9. L1
    // over L3 is refused because L3 lies inside the dragged subtree.
    const Case cases[] = {
        {"a leaf over depth 8", leafRow, deepRow, true},
        {"one child level over depth 8", branchRow, deepRow, false},
        {"a leaf over depth 3", leafRow, thirdRow, true},
        {"over its own subtree", firstRow, thirdRow, false},
        {"over its own row", leafRow, leafRow, false},
    };
    for (const Case& c : cases) {
        // The bar leaves the row of the previous case first, so that each case is a fresh entry
        // made while its drag is already under way.
        popup->removeAssignment();
        startDrag(c.dragged);
        enter(c.over);
        EXPECT_EQ(popup->canReceiveDrag(), c.offered) << c.what;
        EXPECT_EQ(popup->IsShown(), c.offered) << c.what;
        // A refused merge leaves the bar hidden, so its mode and button are looked at only where
        // the merge is offered.
        if (c.offered) {
            EXPECT_TRUE(popup->isInDragMode()) << c.what;
            EXPECT_TRUE(fusionEnabled()) << c.what;
        }
        DragClipboard::forget(c.dragged);
    }
    // The memo row (no drop-target bit) never takes a merge.
    auto* memoRow = place(new CodeLabel(project->getMemoCode(), panel, 1, 18));
    popup->removeAssignment();
    startDrag(leafRow);
    popup->assignToEntityLabel(memoRow);
    EXPECT_FALSE(popup->canReceiveDrag());
}

TEST_F(ToolPopupsTest, CodePopupEnablesItsMenuByCountAndDepth) {
    std::vector<boost::shared_ptr<Code>> chain{addCode(L"L1")};
    for (int depth = 2; depth <= 8; ++depth) chain.push_back(addCode(L"L" + std::to_wstring(depth), chain.back()));
    auto text = addText(L"T");
    // Both codings go to the top code and none to the code at depth 8. That difference is what the
    // two checks of the clear entry rest on.
    addCodings(chain[0], text, 2);
    CodeLabel* deepRow = codeRow(chain[7]);
    CodeLabel* codedRow = codeRow(chain[0]);
    auto* popup = new CodeToolPopup(panel, 164, wxDefaultPosition, wxDefaultSize);
    VnMenuPopup* menu = popup->getEditMenu();
    // Searches the menu's own items, because the tool bar has a button with the same id for a new
    // subcode, and the two differ at depth 8.
    auto entry = [&](int id) {
        for (wxWindow* w : menu->getMenuItems())
            if (w->GetId() == id) return w;
        // The cast gives both returns the type wxWindow*; a bare nullptr would break the deduction
        // of the lambda's return type.
        return static_cast<wxWindow*>(nullptr);
    };
    popup->setAssignedCode(chain[7]);
    popup->assignToEntityLabel(deepRow);
    EXPECT_FALSE(popup->isInDragMode());
    EXPECT_FALSE(entry(CodeToolPopup::CLEAR_ID)->IsEnabled());
    EXPECT_TRUE(entry(CodeToolPopup::DELETE_CODE_ID)->IsEnabled());
    EXPECT_FALSE(entry(CodeToolPopup::NEW_SUBCODE_ID)->IsEnabled());
    // The plus of the normal row stays active at depth 8.
    EXPECT_TRUE(ToolPopup::getItemFromSizer(CodeToolPopup::NEW_SUBCODE_ID, popup->getItemSizer())->IsEnabled());
    // No removeAssignment here: going straight from one row to the next must also detach the bar
    // from the first, which the sizer check at the end confirms.
    popup->setAssignedCode(chain[0]);
    popup->assignToEntityLabel(codedRow);
    EXPECT_TRUE(entry(CodeToolPopup::CLEAR_ID)->IsEnabled());
    EXPECT_TRUE(entry(CodeToolPopup::NEW_SUBCODE_ID)->IsEnabled());
    EXPECT_EQ(deepRow->GetSizer(), nullptr);  // left the first row
}

TEST_F(ToolPopupsTest, EditMenuOpensRightAlignedBelowAndHoldsThePopup) {
    auto code = addCode(L"Family");
    CodeLabel* row = codeRow(code);
    auto* popup = new CodeToolPopup(panel, 164, wxDefaultPosition, wxDefaultSize);
    // The bar looks at where the real pointer is, so the pointer has to be over the row before the
    // bar is assigned to it.
    row->WarpPointer(100, 20);
    vntest::pumpEvents(20);
    popup->setAssignedCode(code);
    popup->assignToEntityLabel(row);
    vntest::pumpEvents(20);
    auto* more = dynamic_cast<VnButton*>(ToolPopup::getItemFromSizer(CodeToolPopup::MORE_ID, popup->getItemSizer()));
    ASSERT_NE(more, nullptr);
    // The button toggles the menu: this press opens it and the same call further down closes it.
    more->onPress();
    VnMenuPopup* menu = popup->getEditMenu();
    ASSERT_TRUE(vntest::pumpUntil([&] { return menu->IsShown(); }, 1000));
    const wxPoint at = popup->GetScreenPosition();
    const wxSize size = popup->GetSize();
    // The menu ends one pixel inside the bar's right edge and overlaps its last pixel row. For a
    // bar at (100, 60) of size 160 x 30, the menu's x plus width is 259 and its y is 89.
    EXPECT_EQ(menu->GetPosition().x + menu->GetSize().x, at.x + size.x - 1);
    EXPECT_EQ(menu->GetPosition().y, at.y + size.y - 1);
    // The pointer leaves the row while the menu is open: the pop-up stays.
    panel->WarpPointer(300, 400);
    vntest::pumpEvents(20);
    wxMouseEvent motion(wxEVT_MOTION);
    popup->handleEvent(motion);
    EXPECT_EQ(popup->GetParent(), row);
    more->onPress();
    EXPECT_TRUE(vntest::pumpUntil([&] { return !menu->IsShown(); }, 1000));
    // The same event as before the menu closed, with the pointer still away from the row. Only the
    // menu's state has changed, and now the bar goes back to the panel.
    popup->handleEvent(motion);
    EXPECT_EQ(popup->GetParent(), panel);
}

TEST_F(ToolPopupsTest, GroupPopupChoosesItsDragButton) {
    auto mine = addGroup(L"Mine");
    auto other = addGroup(L"Other");
    auto text = addText(L"T");
    auto* mineRow = place(new GroupLabel(mine, panel, 1, wxDefaultPosition, wxDefaultSize, 31));
    auto* otherRow = place(new GroupLabel(other, panel, 1, wxDefaultPosition, wxDefaultSize, 31));
    auto* textRow = place(new TextLabel(text, panel, 1, 3));
    auto* codeRowOnly = codeRow(addCode(L"C"));
    auto* popup = new GroupToolPopup(panel, 164, wxDefaultPosition, wxDefaultSize);
    popup->addShowPinBoardButton();
    popup->addEditButton();
    popup->addDeleteButton();
    popup->addLabelButton("Fusion", GroupToolPopup::FUSION_ID, "", true);
    popup->addLabelButton("Add", GroupToolPopup::ADD_ID, "", true);
    // The order of the tests matters to the meaning: a button counts as shown only if the bar
    // itself is visible and in drag mode, whatever the button's own flag says.
    auto shown = [&](int id) { return popup->IsShown() && popup->isInDragMode() && popup->FindWindow(id)->IsShown(); };
    struct Case {
        const char* what;
        Dragable* dragged;
        bool running;
        bool visible, dragMode, fusion, add;
    };
    // Another group can be merged and a text can be added, each with its own button. A code fits
    // neither, so the bar keeps its normal buttons. The group's own row hides the bar, and a drag
    // that is over no longer affects it.
    const Case cases[] = {
        {"own group", mineRow, true, false, false, false, false},
        {"other group", otherRow, true, true, true, true, false},
        {"a text", textRow, true, true, true, false, true},
        {"a code", codeRowOnly, true, true, false, false, false},
        {"a group, drag over", otherRow, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        popup->removeAssignment();
        startDrag(c.dragged);
        // Ends the drag after its object was set, so the last case enters the row with no drag
        // running.
        if (!c.running) DragClipboard::stopDrag();
        popup->setAssignedGroup(mine);
        popup->assignToEntityLabel(mineRow);
        EXPECT_EQ(popup->IsShown(), c.visible) << c.what;
        EXPECT_EQ(popup->isInDragMode(), c.dragMode) << c.what;
        EXPECT_EQ(shown(GroupToolPopup::FUSION_ID), c.fusion) << c.what;
        EXPECT_EQ(shown(GroupToolPopup::ADD_ID), c.add) << c.what;
        DragClipboard::forget(c.dragged);
    }
}

TEST_F(ToolPopupsTest, TextPopupHidesWhileItsRowIsDragged) {
    auto one = addText(L"One");
    auto two = addText(L"Two");
    auto* first = place(new TextLabel(one, panel, 1, 3));
    auto* second = place(new TextLabel(two, panel, 1, 3));
    auto* popup = new TextToolPopup(panel, 164, wxDefaultPosition, wxDefaultSize);
    popup->addShowPinBoardButton();
    popup->addEditButton();
    popup->addDeleteButton();
    popup->setAssignedText(one);
    popup->assignToEntityLabel(first);
    popup->assignToEntityLabel(first);  // again: nothing changes
    ASSERT_TRUE(popup->IsShown());

    // Dragging the row under the pop-up hides it; the drag's end brings it back.
    send(first, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    // Moving 30 pixels with the button held makes the row the drag object. The bar isn't called
    // here; it learns of the drag from the row it sits on.
    send(first, wxEVT_MOTION, wxPoint(70, 20), true);
    ASSERT_EQ(DragClipboard::getDragObject(), first);
    EXPECT_FALSE(popup->IsShown());
    // Entering another text's row during the drag: drag mode there.
    popup->setAssignedText(two);
    popup->assignToEntityLabel(second);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->isInDragMode());
    // Back on the dragged text's own row: attached but hidden.
    popup->setAssignedText(one);
    popup->assignToEntityLabel(first);
    EXPECT_EQ(popup->GetParent(), first);
    EXPECT_FALSE(popup->IsShown());
    // The release goes to the row alone. The bar is attached to that row again, so it comes back,
    // and in its normal mode.
    send(first, wxEVT_LEFT_UP, wxPoint(70, 20), false);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(popup->isInDragMode());
    // The second row's signals no longer reach the pop-up (synthetic motions
    // kept from the tool bar's own pointer check).
    vntest::AppFilterOff filterOff;
    // Empties the clipboard so that the second row starts its own drag. The same press and motion
    // hid the bar on the first row, so a link left over from the second row would show here.
    DragClipboard::clear();
    send(second, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    send(second, wxEVT_MOTION, wxPoint(70, 20), true);
    EXPECT_TRUE(popup->IsShown());
}
