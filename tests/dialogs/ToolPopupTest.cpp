/*
 * Checks a tool bar that attaches itself to a label row: its two rows of buttons, the exact pixel
 * at which it lets go of a label, and its background on a selected one. SetUp builds a frame with
 * two labels and a hidden bar. A test attaches the bar with assignToEntityLabel; movePointer then
 * moves the real pointer and hands the bar a motion event, on which it stays or goes back to the
 * panel.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "dialogs/ToolPopup.h"
#include "gui/EntityLabel.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"

namespace {

class Row : public EntityLabel {
public:
    Row(wxWindow* parent, int y) : EntityLabel(parent, wxID_ANY, 1) {
        activateSilentDC();
        SetSize(0, y, 300, 44);
        // The grey that the bar and its buttons must take over once the row is selected. It
        // differs from the panel's 71, so the change can be seen.
        setBackgroundSelectedClr(wxColour(36, 36, 36));
    }
    wxString getName() override { return "row"; }
    DragObjectType getType() override { return DRAG_TEXT; }
};

struct ToolPopupTest : ::testing::Test {
    // Declared before texts, so it is taken first and given up last, after TearDown has run.
    vntest::PointerLock lock;
    vntest::UiTextsAndPrefs texts;
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "tools", wxPoint(50, 50), wxSize(400, 300));
        owner = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        owner->SetBackgroundColour(wxColour(71, 71, 71));
        first = new Row(owner, 10);
        second = new Row(owner, 60);
        popup = new ToolPopup(owner, 164, wxDefaultPosition, wxDefaultSize);
        popup->SetBackgroundColour(owner->GetBackgroundColour());
        popup->addShowPinBoardButton();
        popup->addEditButton();
        popup->addDeleteButton();
        popup->addLabelButton("Fusion", 178, "", true);
        popup->addLabelButton("Also", 165, "", true);
        popup->Hide();
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        // Destroy puts off the deletion of a frame, so events are pumped to let it happen before
        // the next test. The bar goes with it, whether the panel or a row is its parent then.
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    // The motion event is given no position, so the bar has to go by the real pointer: it is
    // warped and the events are pumped before handleEvent runs. x and y count from the top left
    // corner of w.
    void movePointer(wxWindow* w, int x, int y) {
        w->WarpPointer(x, y);
        vntest::pumpEvents(20);
        wxMouseEvent motion(wxEVT_MOTION);
        popup->handleEvent(motion);
    }
    wxFrame* frame = nullptr;
    wxPanel* owner = nullptr;
    Row* first = nullptr;
    Row* second = nullptr;
    ToolPopup* popup = nullptr;
};

}  // namespace

TEST_F(ToolPopupTest, ButtonsSpacersAndToolTips) {
    // Three buttons with a spacer between each two; one drag-row button.
    EXPECT_EQ(popup->getItemSizer()->GetItemCount(), 5u);
    // The two label buttons from SetUp and the item between them: 2 + 1 = 3.
    EXPECT_EQ(popup->getDragItemSizer()->GetItemCount(), 3u);
    EXPECT_FALSE(popup->getItemSizer()->GetItem(size_t(0))->IsSpacer());
    EXPECT_TRUE(popup->getItemSizer()->GetItem(size_t(1))->IsSpacer());
    EXPECT_EQ(popup->FindWindow(167)->GetToolTipText(), "Pinboard");
    EXPECT_EQ(popup->FindWindow(178)->GetToolTip(), nullptr);
    // An id in both rows: only the normal row's button changes.
    popup->enableMenuItem(165, false);
    EXPECT_FALSE(ToolPopup::getItemFromSizer(165, popup->getItemSizer())->IsEnabled());
    EXPECT_TRUE(ToolPopup::getItemFromSizer(165, popup->getDragItemSizer())->IsEnabled());
    // showMenuItem acts on the current row only.
    popup->showMenuItem(167, false);
    EXPECT_TRUE(popup->FindWindow(167)->IsShown());
    popup->enableDragMode(true);
    popup->showMenuItem(178, false);
    EXPECT_FALSE(popup->FindWindow(178)->IsShown());
    popup->enableDragMode(false);
    EXPECT_TRUE(popup->FindWindow(167)->IsShown());
}

TEST_F(ToolPopupTest, AttachesInsideTheLabelAndDetachesOnePixelOutside) {
    movePointer(first, 100, 20);
    popup->assignToEntityLabel(first);
    vntest::pumpEvents(20);
    ASSERT_EQ(popup->GetParent(), first);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_NE(first->GetSizer(), nullptr);
    // At the label's right edge, centred vertically.
    EXPECT_EQ(popup->GetPosition().x + popup->GetSize().x, 300);
    EXPECT_EQ(popup->GetPosition().y, (44 - popup->GetSize().y) / 2);

    movePointer(popup, 2, 2);  // onto the tool bar itself: stays
    EXPECT_EQ(popup->GetParent(), first);
    movePointer(first, 299, 43);  // last pixel of the label: stays
    EXPECT_EQ(popup->GetParent(), first);
    movePointer(first, 300, 20);  // one pixel right of it: detached
    EXPECT_EQ(popup->GetParent(), owner);
    EXPECT_FALSE(popup->IsShown());
    // Attaching gave the row a sizer; letting go must take it away again.
    EXPECT_EQ(first->GetSizer(), nullptr);

    popup->assignToEntityLabel(second);
    movePointer(second, 100, 44);  // one pixel below
    EXPECT_EQ(popup->GetParent(), owner);
}

TEST_F(ToolPopupTest, BackgroundFollowsTheLabelsSelection) {
    popup->assignToEntityLabel(first);
    first->setSelected(true, true);
    popup->updateBackground();
    EXPECT_EQ(popup->GetBackgroundColour(), wxColour(36, 36, 36));
    for (wxWindow* child : popup->GetChildren()) EXPECT_EQ(child->GetBackgroundColour(), wxColour(36, 36, 36));
}
