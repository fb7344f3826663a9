/*
 * Checks the chips that show a text, group or code in a filter: their size, fill, events and the
 * item they follow. Chips are children of a plain panel whose button handler collects each event
 * as a pair of id and action, and the tests compare that list. Simulated mouse events are handled
 * at once, while a remove request arrives later, so tests pump events before they compare. Drag
 * state is shared through static functions and has to be cleared within the test.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

#include "Fonts.h"
#include "commands/CodeCommand.h"
#include "data/CodeRegistry.h"
#include "filters/gui/FilterItem.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "panels/GroupMemberItem.h"
#include "style/SharedStyle.h"
#include "support/GuiProjectFixture.h"
#include "support/PointerLock.h"

namespace {

class FilterItemTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "chips", wxPoint(60, 60), wxSize(500, 300));
        parent = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 300));
        // The chip is not bound itself: button events are command events and travel up to the
        // parent, as they would to a filter panel.
        parent->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { received.emplace_back(e.GetId(), e.GetInt()); });
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    static boost::weak_ptr<Memoable> asItem(const boost::shared_ptr<Memoable>& item) { return item; }
    // Measures with the font the label is expected to use, so the sizes below do not depend on the
    // fonts installed. The memory DC needs a bitmap selected into it, and one pixel is enough for
    // measuring.
    int textWidth(const wxString& text) {
        wxBitmap one(1, 1);
        wxMemoryDC dc(one);
        dc.SetFont(*Fonts::getFont(ENTITY_FONT));
        return dc.GetTextExtent(text).x;
    }
    // Position and button state are set by hand, since an event built in code carries neither.
    // Processing is immediate, so the chip's state can be checked right after the call.
    void send(wxWindow* w, wxEventType type, wxPoint at, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    std::vector<std::pair<int, int>> received;
};

}  // namespace

TEST_F(FilterItemTest, BestSizeReservesRoomBesideTheLabel) {
    auto text = addText(L"Interview");
    auto group = addGroup(L"Women");
    auto code = addCode(L"Family");
    struct Case {
        boost::shared_ptr<Memoable> item;
        int action;
        ElementStyle style;
        int extra, height;
    };
    // The extra is what the chip adds to the label's width. A text needs 66 with a remove button
    // and 44 without, so the button takes 22; a code needs 8 more than a text.
    const Case cases[] = {
        {text, FilterItem::REMOVE_ITEM, ElementStyle::normal, 66, 44},
        {group, FilterItem::REMOVE_ITEM, ElementStyle::normal, 66, 44},
        {code, FilterItem::REMOVE_ITEM, ElementStyle::normal, 74, 44},
        {text, 0, ElementStyle::normal, 44, 44},
        {text, FilterItem::REMOVE_ITEM, ElementStyle::xsmall, 48, 32},
    };
    for (const Case& c : cases) {
        auto* chip = new FilterItem(parent, c.action, c.item);
        if (c.style != ElementStyle::normal) {
            chip->notifyElementStyleChange(ElementStyleEvent(c.style, ElementStyleSource::PREFERENCE));
            // wxWidgets caches the best size, so without this the chip could still report the size
            // of the old style.
            chip->InvalidateBestSize();
        }
        const wxString label = boost::dynamic_pointer_cast<Code>(c.item) ? wxString(code->getPath())
                                                                          : wxString(c.item->getTitle());
        EXPECT_EQ(chip->GetBestSize(), wxSize(textWidth(label) + c.extra, c.height)) << label;
        EXPECT_EQ(chip->GetToolTipText(), label);
        chip->Destroy();
    }
}

TEST_F(FilterItemTest, FillsAndAnnouncements) {
    auto group = addGroup(L"Women");
    auto text = addText(L"Interview");
    auto* groupChip = new FilterItem(parent, FilterItem::REMOVE_ITEM, group);
    auto* textChip = new FilterItem(parent, FilterItem::REMOVE_ITEM | FilterItem::CLICK_ITEM, text);
    EXPECT_EQ(groupChip->getUsedInnerClr(), wxColour(91, 91, 91));
    EXPECT_EQ(textChip->getUsedInnerClr(), wxColour(71, 71, 71));
    EXPECT_EQ(groupChip->getRemoveButton()->getInnerClr(), wxColour(91, 91, 91));
    groupChip->setInnerClr(wxColour(1, 2, 3));  // the group fill stays
    EXPECT_EQ(groupChip->getUsedInnerClr(), wxColour(91, 91, 91));

    groupChip->getRemoveButton()->onPress();
    send(groupChip, wxEVT_LEFT_UP, wxPoint(10, 10), false);  // no CLICK_ITEM: nothing
    send(textChip, wxEVT_LEFT_UP, wxPoint(10, 10), false);
    // The remove button is pressed first, yet its request (1) is expected after the click (2),
    // because the request is delivered with a delay.
    ASSERT_TRUE(vntest::pumpUntil([&] { return received.size() >= 2; }, 1000));
    // Pumping on after both events have arrived gives an unwanted third one the chance to show up.
    vntest::pumpEvents(20);
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{142, 2}, {142, 1}}));
    EXPECT_TRUE(groupChip->IsShown());  // the parent decides
}

TEST_F(FilterItemTest, FollowsOneRegistryAtATime) {
    auto text = addText(L"Interview");
    auto code = addCode(L"Family");
    auto* chip = new FilterItem(parent, FilterItem::REMOVE_ITEM, text);
    chip->setData(asItem(code));
    EXPECT_EQ(chip->GetToolTipText(), "Family");
    // The text is no longer observed; the code is.
    text->setTitle(L"Renamed text");
    // The title was set directly, so the registry is told by hand. A chip still listening for the
    // text would now change its tooltip.
    DocumentRegistry::updateNotification(DocumentEvent(text.get(), Range(0, 0), EditMode::CHANGE,
                                                       DocumentProperty::TITLE));
    EXPECT_EQ(chip->GetToolTipText(), "Family");
    CodeCommand::createRenameCodeCommand(code, L"Kin")->execute();
    EXPECT_EQ(chip->GetToolTipText(), "Kin");
    // The same item again changes nothing.
    chip->SetToolTip("marker");
    // A refresh would overwrite the marker, so its survival shows that setting the same item does
    // no work.
    chip->setData(asItem(code));
    EXPECT_EQ(chip->GetToolTipText(), "marker");
    // After its item is gone the chip asks for no size.
    auto loose = boost::make_shared<Code>(L"Loose");
    chip->setData(asItem(loose));
    EXPECT_NE(chip->GetBestSize(), wxSize(-1, -1));
    // The test holds the only lasting owner of this code. The chip does not keep its item alive,
    // so the item is gone here.
    loose.reset();
    // Needed because the size asked for above is cached and would hide the missing item.
    chip->InvalidateBestSize();
    EXPECT_EQ(chip->GetBestSize(), wxSize(-1, -1));
}

TEST_F(FilterItemTest, MemberChipDragsWithTheDarkFill) {
    vntest::PointerLock lock;
    auto text = addText(L"Interview");
    auto* member = new GroupMemberItem(parent, text);
    member->SetSize(0, 0, 300, 44);
    const wxColour normal = member->getUsedInnerClr();
    send(member, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    // Moving 30 pixels to the right with the button held turns the press into a drag.
    send(member, wxEVT_MOTION, wxPoint(70, 20), true);
    ASSERT_EQ(DragClipboard::getDragObject(), member);
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_GROUP_MEMBER));
    EXPECT_EQ(member->getUsedInnerClr(), wxColour(36, 36, 36));
    send(member, wxEVT_LEFT_UP, wxPoint(70, 20), false);
    DragClipboard::clear();
    EXPECT_EQ(member->getUsedInnerClr(), normal);
    // Clicks post nothing; the remove button posts 1 after a drag too.
    send(member, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    send(member, wxEVT_LEFT_UP, wxPoint(40, 20), false);
    member->getRemoveButton()->onPress();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !received.empty(); }, 1000));
    // The long wait would let a delayed click event arrive; the remove request must remain the
    // only one.
    vntest::pumpEvents(400);
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{142, 1}}));
    // Destroyed while dragged: the clipboard lets go of it.
    ExtendedMouseEvents::cancelDrag();
    send(member, wxEVT_LEFT_DOWN, wxPoint(40, 20), true);
    send(member, wxEVT_MOTION, wxPoint(70, 20), true);
    ASSERT_EQ(DragClipboard::getDragObject(), member);
    // A child window is deleted at once, unlike a frame, so the clipboard can be checked without
    // pumping events.
    member->Destroy();
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    // The drag state outlives the window, so it is reset here to keep it from reaching the next
    // test.
    ExtendedMouseEvents::cancelDrag();
}
