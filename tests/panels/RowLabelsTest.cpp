// Text and group rows: names, counts, tool tips, queued events and drags.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "dialogs/TextToolPopup.h"
#include "gui/DragClipboard.h"
#include "panels/GroupLabel.h"
#include "panels/TextLabel.h"
#include "support/GuiProjectFixture.h"
#include "support/PointerLock.h"

namespace {

// Builds single text and group rows on a bare panel and drives them with made-up mouse events
// instead of the real pointer. send() runs an event through a row's handlers at once, and drag()
// uses it for a press and a move. What the rows post to their parent lands in `received` as pairs
// of id and int, but only once the event queue has been pumped. The drag itself is kept in
// DragClipboard and ExtendedMouseEvents, which outlive a test, so TearDown ends it before the
// frame and its rows go.
void send(wxWindow* w, wxEventType type, wxPoint at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(event);
}

class RowLabelsTest : public vntest::GuiProjectFixture {
protected:
    vntest::PointerLock lock;
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "rows", wxPoint(60, 60), wxSize(420, 300));
        parent = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(420, 300));
        parent->SetBackgroundColour(wxColour(71, 71, 71));
        // The int tells the clicks apart: 1 for a single click, 2 for a double click.
        parent->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { received.emplace_back(e.GetId(), e.GetInt()); });
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        ExtendedMouseEvents::cancelDrag();
        DragClipboard::forget(DragClipboard::getDragObject());
        // A frame is deleted only when pending events run, so the pump comes before the base class
        // takes the project down.
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // Moves 30 pixels with the button held and sends no release, so the drag stays open for the
    // test to inspect and end.
    void drag(wxWindow* w) {
        send(w, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
        send(w, wxEVT_MOTION, wxPoint(70, 20), true);
    }

    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    std::vector<std::pair<int, int>> received;
};

}  // namespace

TEST_F(RowLabelsTest, TextRowShowsTheTitleAndKeepsItsSelectionThroughADrag) {
    const std::wstring title = L"A transcript whose title is far too long for a single row of the text list panel";
    auto text = addText(title);
    auto* row = new TextLabel(text, parent, 1, 3);
    row->activateSilentDC();
    row->SetSize(0, 10, 200, 44);
    EXPECT_EQ(row->GetId(), 114);
    EXPECT_EQ(row->getName(), wxString(title));
    EXPECT_EQ(row->GetToolTipText(), wxString(title));
    EXPECT_EQ(row->createCountLabel(), "0");  // never shown: no count bit
    // The name is read from the text each time, while the tool tip is a stored copy that stays old
    // until updateToolTip().
    text->setTitle(L"Renamed");
    EXPECT_EQ(row->getName(), "Renamed");
    EXPECT_EQ(row->GetToolTipText(), wxString(title));
    row->updateToolTip();
    EXPECT_EQ(row->GetToolTipText(), "Renamed");

    row->onSingleClick();
    row->onDoubleClick();
    // The rows queue their clicks: nothing arrives while the click method is still running.
    EXPECT_TRUE(received.empty());
    vntest::pumpEvents(30);
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{114, 1}, {114, 2}}));

    row->setSelected(true, true);
    drag(row);
    ASSERT_EQ(DragClipboard::getDragObject(), row);
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_TEXT));
    EXPECT_TRUE(row->isInDragMode());
    // Clearing the clipboard takes the row out of drag mode but must leave its selection alone.
    DragClipboard::clear();
    EXPECT_FALSE(row->isInDragMode());
    EXPECT_TRUE(row->isSelected());
}

TEST_F(RowLabelsTest, GroupRowCountsMembersOnRecount) {
    auto group = addGroup(L"Women");
    auto* row = new GroupLabel(group, parent, 1, wxDefaultPosition, wxDefaultSize, 3);
    EXPECT_EQ(row->GetId(), 113);
    EXPECT_EQ(row->createCountLabel(), "");  // no count bit
    // Unlike the 3 passed above, 31 contains the count bit, so the label turns from empty to "0".
    row->setStyle(31);
    EXPECT_EQ(row->createCountLabel(), "0");
    group->add(boost::shared_ptr<Groupable>(addText(L"One")));
    group->add(boost::shared_ptr<Groupable>(addText(L"Two")));
    EXPECT_EQ(row->createCountLabel(), "0");  // until the holder recounts
    row->refreshItemCount();
    EXPECT_EQ(row->createCountLabel(), "2");
    EXPECT_EQ(row->GetToolTipText(), "Women");

    // setGroup keeps the old count until the next recount.
    auto empty = addGroup(L"Men");
    row->setGroup(empty);
    EXPECT_EQ(row->getName(), "Men");
    EXPECT_EQ(row->getCurItemCount(), 2);

    GroupRegistry::remove(empty);
    // The row does not keep its group alive: after the registry and this pointer let go, its name
    // is empty.
    empty.reset();
    row->onSingleClick();
    vntest::pumpEvents(30);
    EXPECT_TRUE(received.empty());  // gone: single clicks post nothing
    EXPECT_EQ(row->getName(), "");
    row->onDoubleClick();
    vntest::pumpEvents(30);
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{113, 2}}));
}

TEST_F(RowLabelsTest, DestroyingADraggedRowEndsTheDragAndFreesTheToolBar) {
    auto text = addText(L"One");
    auto* row = new TextLabel(text, parent, 1, 3);
    row->SetSize(0, 10, 300, 44);
    auto* popup = new TextToolPopup(parent, 164, wxDefaultPosition, wxDefaultSize);
    popup->addShowPinBoardButton();
    popup->setAssignedText(text);
    // The tool bar moves into the row here. As a child window it would be deleted with the row
    // unless it went back to the panel first.
    popup->assignToEntityLabel(row);
    drag(row);
    ASSERT_EQ(DragClipboard::getDragObject(), row);
    row->Destroy();
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_FALSE(DragClipboard::isDraging());
    EXPECT_EQ(popup->GetParent(), parent);

    auto group = addGroup(L"G");
    auto* groupRow = new GroupLabel(group, parent, 1, wxDefaultPosition, wxSize(300, 44), 31);
    // The first row's drag never saw a release, so what is left of it is dropped before the next
    // press.
    ExtendedMouseEvents::cancelDrag();
    drag(groupRow);
    ASSERT_EQ(DragClipboard::getDragObject(), groupRow);
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_GROUP));
    groupRow->Destroy();
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
}
