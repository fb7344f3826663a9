/*
 * Checks how buttons look, measure themselves and react, by calling their methods and sending them
 * hand-made events. Looks are judged either from the colour and opacity getters or by painting a
 * button into a bitmap and reading single pixels. A press has two results that the tests count
 * apart: an action signal, which the listener gets at once, and a wxEVT_BUTTON event at the parent
 * panel, which arrives when queued events are pumped. Most tests therefore act, pump, then compare
 * counters. Button states build up within a test, so the order of steps matters.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>

#include "Fonts.h"
#include "controllers/ToolBarButtonController.h"
#include "GlobalEventManager.h"
#include "gui/VnButton.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "utils/signals/ActionSignal.h"

namespace {

// A filled black square: its pixels show the icon's opacity on a white backdrop.
const std::string BLACK_SQUARE =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
    "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#000000\"/></svg>";
// Same size as the square but with empty corners, so one corner pixel tells which of the two icons
// was drawn.
const std::string BLACK_CIRCLE =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
    "<circle cx=\"10\" cy=\"10\" r=\"10\" fill=\"#000000\"/></svg>";

// Owns a shown frame with a white panel that acts as parent of the buttons and records the button
// events that reach it. Tests create buttons with plain new and don't delete them, because
// wxWidgets destroys child windows together with their parent.
struct Fixture {
    // Constructed first, released last: the fixture moves the shared pointer.
    vntest::PointerLock pointerLock;
    Fixture() {
        frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(0, 0), wxSize(400, 300));
        panel = new wxPanel(frame);
        // Icon tests compare against white, so the panel colour has to match the white that
        // paint() fills the bitmap with.
        panel->SetBackgroundColour(*wxWHITE);
        frame->Show();
        // Keep the real pointer off the buttons: the tests set "pointer over" themselves.
        frame->WarpPointer(1500, 900);
        vntest::pumpEvents(20);
        // Command events travel up from a button to its parent, so this one binding sees the
        // presses of every button on the panel. The id and object are kept to show which button
        // sent the latest one.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            ++events;
            lastId = e.GetId();
            lastObject = e.GetEventObject();
        });
    }
    // Queued events reach the handlers above while this fixture still lives.
    ~Fixture() {
        // The handler captures this fixture and writes to its counters, so waiting events are
        // delivered before those members go away.
        vntest::pumpEvents(20);
        frame->Destroy();
    }
    wxFrame* frame;
    wxPanel* panel;
    int events = 0;
    int lastId = 0;
    wxObject* lastObject = nullptr;
};

// Counts action signals, separately from the panel's event counter. Comparing both shows whether a
// press produced one signal and one event, and which of them came first.
struct PressListener : ActionListener {
    SlotResult onPressed(VnButtonActionSlotData) {
        ++presses;
        return NEXT_SLOT;
    }
    int presses = 0;
};

// Paints the button into a memory context of its size.
wxImage paint(VnButton* button) {
    // The bitmap takes the button's current size, so a test sets the size before it paints; a zero
    // width or height would give no usable bitmap.
    const wxSize size = button->GetSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    // A new bitmap has undefined content. Filling it with white makes pixels the button leaves
    // alone read as white, and gives half-transparent icons a known backdrop.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    button->draw(&dc, nullptr);
    // wxWidgets wants a bitmap released from its memory context before it is used elsewhere, so
    // this has to come before the conversion.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The grey that a black icon pixel at this opacity gives on white.
int greyAt(int opacity) { return 255 - (255 * opacity + 50) / 100; }

// Black on white gives equal channels, so red alone is enough. Opacity 70 gives 255 - (17850 + 50)
// / 100 = 76 and opacity 80 gives 51. The tolerance of 3 absorbs blending differences and still
// keeps the tested opacities apart.
void expectGrey(const wxColour& c, int opacity) {
    EXPECT_NEAR(c.Red(), greyAt(opacity), 3) << "opacity " << opacity;
}

}  // namespace

TEST(VnButton, TextButtonFillsAndBordersFollowTheState) {
    Fixture f;
    auto* button = new VnButton(f.panel, 7, "Label", wxALIGN_CENTER);
    button->SetSize(button->GetBestSize());
    // A row holds the step that leads to its state and the colours expected afterwards. The name
    // appears in failure messages, since all rows share the same assertions.
    struct Case {
        const char* name;
        std::function<void()> set;
        wxColour fill, border;
    };
    // The rows run on one button and each starts from what the previous row left behind. That is
    // why "focused" first takes the pointer off, "disabled" first removes the focus and "dark"
    // first enables the button again. A row that is moved or inserted must undo its predecessor in
    // the same way.
    const Case cases[] = {
        {"rest", [] {}, wxColour(236, 236, 236), wxColour(207, 205, 210)},
        {"hovered", [&] { button->setMouseOver(true); }, wxColour(36, 36, 36), wxColour(207, 205, 210)},
        {"focused", [&] { button->setMouseOver(false); wxFocusEvent e(wxEVT_SET_FOCUS); button->GetEventHandler()->ProcessEvent(e); },
         wxColour(236, 236, 236), wxColour(98, 98, 98)},
        {"disabled", [&] { wxFocusEvent e(wxEVT_KILL_FOCUS); button->GetEventHandler()->ProcessEvent(e); button->Enable(false); },
         wxColour(230, 230, 230), wxColour(230, 230, 230)},
        {"dark", [&] { button->Enable(true); button->adaptToDarkBackground(); }, wxColour(94, 94, 94),
         wxColour(170, 170, 170)},
    };
    for (const Case& c : cases) {
        c.set();
        const wxImage image = paint(button);
        // The first sample lies just inside the border; the other three lie on the left, right and
        // bottom edges, 5 pixels along and so away from the corners.
        EXPECT_EQ(pixel(image, 2, 2), c.fill) << c.name;
        EXPECT_EQ(pixel(image, 0, 5), c.border) << c.name;
        EXPECT_EQ(pixel(image, image.GetWidth() - 1, 5), c.border) << c.name;
        EXPECT_EQ(pixel(image, 5, image.GetHeight() - 1), c.border) << c.name;
    }
}

TEST(VnButton, TextButtonBestSizeAndLabelColours) {
    Fixture f;
    auto* button = new VnButton(f.panel, 7, "Some label", wxALIGN_CENTER);
    wxClientDC dc(button);
    // The expected size comes from measuring the text here, so the context needs the same font as
    // the button's label.
    dc.SetFont(*Fonts::getFont(BUTTON_FONT));
    const wxSize text = dc.GetTextExtent("Some label");
    // The width adds 18 to the text and the height adds 8 but stays at 32 or more. A text of 60 by
    // 15 gives 78 by 32; the height starts to grow once the text is taller than 24.
    EXPECT_EQ(button->GetBestSize(), wxSize(text.x + 18, std::max(text.y + 8, 32)));
    EXPECT_EQ(button->determineLabelClr(), wxColour(36, 36, 36));
    button->setMouseOver(true);
    EXPECT_EQ(button->determineLabelClr(), wxColour(255, 255, 255));
    button->setMouseOver(false);
    // Inside a disabled parent: disabled label, but the rectangle keeps its colours.
    f.panel->Enable(false);
    // Disabling the parent differs from disabling the button itself: there the fill turns to 230,
    // as the state table above expects, while here it stays at the resting 236 and the label alone
    // changes.
    EXPECT_EQ(button->determineLabelClr(), wxColour(165, 176, 185));
    EXPECT_EQ(button->determineBackgroundFill(), wxColour(236, 236, 236));
    EXPECT_EQ(button->determineBorderClr(), wxColour(207, 205, 210));
}

TEST(VnButton, IconOpacitiesByState) {
    Fixture f;
    auto* button = new VnButton(f.panel, 8, wxSize(20, 20), BLACK_SQUARE, wxALIGN_CENTER);
    // With button and icon both 20 by 20, pixel (10, 10) is in the middle of the icon.
    button->SetSize(20, 20);
    // No border and no state fill: the corners are the parent's white.
    wxImage image = paint(button);
    // Grey 76 is expected here. The check on determineOpacity() that follows ties the painted
    // pixel to the value the button reports.
    expectGrey(pixel(image, 10, 10), 70);
    EXPECT_EQ(button->determineOpacity(), 70);
    button->setMouseOver(true);
    expectGrey(pixel(paint(button), 10, 10), 100);
    // The pointer state is taken back before focus is given, so the 80 below is due to focus
    // alone.
    button->setMouseOver(false);
    wxFocusEvent focus(wxEVT_SET_FOCUS);
    button->GetEventHandler()->ProcessEvent(focus);
    expectGrey(pixel(paint(button), 10, 10), 80);
    wxFocusEvent kill(wxEVT_KILL_FOCUS);
    button->GetEventHandler()->ProcessEvent(kill);
    f.panel->Enable(false);
    expectGrey(pixel(paint(button), 10, 10), 40);
    // The parent has to be enabled again, or the toggle checks would still see the disabled
    // opacity of 40.
    f.panel->Enable(true);

    // Switched on: 90 with the same toggle icon, the standard 70 with another.
    button->enableToggleButton(true);
    // No toggle icon has been set yet, so the switched-on state has to show itself through the
    // stronger opacity of 90, which is grey 25.
    button->setSelected(true);
    EXPECT_TRUE(button->isSwitched());
    expectGrey(pixel(paint(button), 10, 10), 90);
    button->setToggleSvg(BLACK_CIRCLE);
    expectGrey(pixel(paint(button), 10, 10), 70);
    // The circle is drawn, not the square: its corner stays white.
    EXPECT_EQ(pixel(paint(button), 1, 1), wxColour(255, 255, 255));
}

// A press is completed by a mouse release that the button learns of through the global event
// manager. Two things decide the outcome: whether the button went down before, and whether the
// pointer counts as over it at the release.
TEST(VnButton, PressThroughTheApplicationsNextRelease) {
    Fixture f;
    auto* button = new VnButton(f.panel, 9, "Go", wxALIGN_CENTER);
    PressListener listener;
    button->connectVnButtonAction(VnButtonAction::PRESSED, &PressListener::onPressed, &listener);
    // The manager is shared by the whole process, so the test compares with this starting count
    // instead of assuming zero.
    const int before = GlobalEventManager::size();

    auto down = [&] {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    // The release names the panel as its source and goes to the manager, not to the button's own
    // handler. A button can react to it only through the manager.
    auto release = [&] {
        wxMouseEvent event(wxEVT_LEFT_UP);
        event.SetEventObject(f.panel);
        GlobalEventManager::handleEvent(event);
    };

    // Down on the button, release elsewhere: no press, registration ends.
    down();
    // Going down adds one registration and the next release removes it, whether or not a press
    // came of it.
    EXPECT_EQ(GlobalEventManager::size(), before + 1);
    release();
    EXPECT_EQ(GlobalEventManager::size(), before);
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 0);

    // Down and release over it: one event at the parent, one signal, now.
    down();
    // The flag stays set from here to the end, so the later releases also count as being over the
    // button.
    button->setMouseOver(true);
    release();
    EXPECT_EQ(listener.presses, 1);
    EXPECT_EQ(f.events, 0);  // queued
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 1);
    EXPECT_EQ(f.lastId, 9);
    EXPECT_EQ(f.lastObject, button);

    // A release over the button without a press on it: nothing.
    release();
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 1);
    // Unless it accepts releases from outside.
    button->setAcceptFromOutside(true);
    release();
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 2);
    // Disabled: no press.
    button->Enable(false);
    release();
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 2);
}

// Sends key events straight to the button's handler, so no real keyboard focus is needed. Return,
// keypad Enter and space press when no modifier is held; a modifier or another key gives no press.
TEST(VnButton, KeysPressTheFocusedButtonWithoutModifiers) {
    Fixture f;
    auto* button = new VnButton(f.panel, 10, "Key", wxALIGN_CENTER);
    struct Case {
        int code;
        int modifiers;
        int presses;
    };
    const Case cases[] = {{WXK_RETURN, 0, 1},       {WXK_NUMPAD_ENTER, 0, 1}, {WXK_SPACE, 0, 1},
                          {WXK_RETURN, wxMOD_CONTROL, 0}, {WXK_SPACE, wxMOD_SHIFT, 0},
                          {WXK_RETURN, wxMOD_ALT, 0}, {WXK_SPACE, wxMOD_META, 0}, {'A', 0, 0}};
    for (const Case& c : cases) {
        // The counter starts afresh for each row, so a row's expected number stands on its own.
        f.events = 0;
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = c.code;
        // The modifiers are bit flags; masking one out gives zero or non-zero, which converts to
        // the event's true or false.
        key.m_controlDown = c.modifiers & wxMOD_CONTROL;
        key.m_shiftDown = c.modifiers & wxMOD_SHIFT;
        key.m_altDown = c.modifiers & wxMOD_ALT;
        key.m_metaDown = c.modifiers & wxMOD_META;
        key.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(key);
        // The key goes on to the normal key handling in every case.
        EXPECT_TRUE(key.GetSkipped()) << c.code;
        vntest::pumpEvents(10);
        EXPECT_EQ(f.events, c.presses) << c.code << " " << c.modifiers;
    }
}

TEST(VnButton, ToggleKeepsTheLookOfTheChosenStateWhileThePointerStays) {
    Fixture f;
    auto* button = new VnButton(f.panel, 11, "Toggle", wxALIGN_CENTER);
    button->enableToggleButton(true);
    // The first text belongs to the off state and tells what a press will do, so "switch on" shows
    // while the button is off. The accessibility texts are also passed off first, but they name
    // the current state.
    button->setToggleToolTips("switch on", "switch off");
    button->setToggleAccessibilityTexts("off text", "on text");
    EXPECT_EQ(button->GetToolTipText(), "switch on");
    PressListener listener;
    button->connectVnButtonAction(VnButtonAction::PRESSED, &PressListener::onPressed, &listener);
    // The pointer counts as over the button during both presses, which is what makes the look
    // after switching off worth checking.
    button->setMouseOver(true);

    button->onPress();
    EXPECT_TRUE(button->isSwitched());
    // Fill 36 with a white label is the same pair that a hovered text button shows.
    EXPECT_EQ(button->determineBackgroundFill(), wxColour(36, 36, 36));
    EXPECT_EQ(button->determineLabelClr(), wxColour(255, 255, 255));
    EXPECT_EQ(button->GetToolTipText(), "switch off");
    EXPECT_EQ(button->GetLabel(), "on text");

    button->onPress();
    EXPECT_FALSE(button->isSwitched());
    // The resting look, not the pointer-over one, until the pointer leaves.
    EXPECT_EQ(button->determineBackgroundFill(), wxColour(236, 236, 236));
    EXPECT_EQ(button->determineLabelClr(), wxColour(36, 36, 36));
    // The leave event ends the suppressed hover look; setting the pointer state afterwards brings
    // back the dark fill.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    button->GetEventHandler()->ProcessEvent(leave);
    button->setMouseOver(true);
    EXPECT_EQ(button->determineBackgroundFill(), wxColour(36, 36, 36));
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 2);
    EXPECT_EQ(listener.presses, 2);

    // setSelected switches without event or signal; a plain button never counts as switched.
    button->setSelected(true);
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 2);
    auto* plain = new VnButton(f.panel, 12, "Plain", wxALIGN_CENTER);
    // Selecting has no effect on isSwitched() here, because toggling was not enabled for this
    // button.
    plain->setSelected(true);
    EXPECT_FALSE(plain->isSwitched());
    // Without toggle tool tips the tool tip stays.
    auto* quiet = new VnButton(f.panel, 13, "Quiet", wxALIGN_CENTER);
    quiet->SetToolTip("kept");
    quiet->enableToggleButton(true);
    quiet->onPress();
    EXPECT_EQ(quiet->GetToolTipText(), "kept");
}

TEST(VnGroupedButton, OnePressSwitchesOneMemberOnWithExactlyOneEvent) {
    Fixture f;
    std::list<VnGroupedButton*> group;
    for (int id = 20; id < 23; ++id) group.push_back(new VnGroupedButton(f.panel, id));
    PressListener listener;
    for (VnGroupedButton* b : group) {
        // A second loop is used so that the list is complete when members receive it; each gets
        // the full group, itself included.
        b->setButtonGroup(group);
        b->connectVnButtonAction(VnButtonAction::PRESSED, &PressListener::onPressed, &listener);
    }
    auto it = group.begin();
    VnGroupedButton* first = *it++;
    VnGroupedButton* second = *it++;
    VnGroupedButton* third = *it;
    // Gives the group a starting choice without sending an event or signal, so both counters are
    // still zero.
    first->setSelected(true);

    first->onPress();  // already on: nothing
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 0);
    EXPECT_EQ(listener.presses, 0);

    // Two buttons change state here, yet the listener connected to all three members hears one
    // signal and the panel one event, with id 22. Switching the first button off is silent.
    third->onPress();
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 1);
    EXPECT_EQ(f.lastId, 22);
    EXPECT_EQ(listener.presses, 1);
    EXPECT_FALSE(first->isSwitched());
    EXPECT_FALSE(second->isSwitched());
    EXPECT_TRUE(third->isSwitched());
}

TEST(VnButton, IconAndLabelButtonIsLaidOutSideBySide) {
    Fixture f;
    VnButton* button = VnButton::createBitmapLabelButton(f.panel, 30, wxSize(20, 20), BLACK_SQUARE, "Open",
                                                         wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    EXPECT_TRUE(button->isImageLabelButton());
    const wxSize label = button->getLabelSize();
    // The content is the label, the 20 wide icon and a gap of 9 next to each other, as high as the
    // taller of the two.
    EXPECT_EQ(button->getContentSize(), wxSize(label.x + 20 + 9, std::max(label.y, 20)));
    const wxSize best = button->GetBestSize();
    // The content width gets a padding of 9 on both sides. A label of 30 by 15 gives content of 59
    // by 20 and a best size of 77 by 38. As the icon alone needs 20 + 18 = 38, the minimum of 32
    // does not come into play here.
    EXPECT_EQ(best.x, 9 + 9 + label.x + 29);
    EXPECT_EQ(best.y, std::max(std::max(label.y, 20) + 18, 32));
    button->SetSize(best);
    // The icon sits at the left padding, vertically centred; the label follows.
    const wxImage image = paint(button);
    const int middle = best.y / 2;
    // This is the icon's centre. At the resting opacity of 70 it should be about grey 76, well
    // below the limit; a white pixel would mean the icon is somewhere else.
    EXPECT_LT(pixel(image, 9 + 10, middle).Red(), 120);
    // An icon button paints only its background colour behind the content.
    EXPECT_EQ(pixel(image, 9 + 20 + 2, 2), wxColour(255, 255, 255));
}

// Buttons that asked for width sync take over the width set at the controller; others keep their
// own. The registry must list a button once, however often it asked, and must drop a destroyed
// one.
TEST(VnButton, IconWidthSyncFollowsTheToolBarsAnnouncedWidth) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tool bar", wxPoint(0, 0), wxSize(200, 100));
    auto* synced = new VnButton(frame, wxID_ANY, wxSize(20, 20), BLACK_SQUARE, wxALIGN_CENTER);
    auto* other = new VnButton(frame, wxID_ANY, wxSize(20, 20), BLACK_SQUARE, wxALIGN_CENTER);
    auto* gone = new VnButton(frame, wxID_ANY, wxSize(20, 20), BLACK_SQUARE, wxALIGN_CENTER);
    synced->enableIconWidthSync();
    synced->enableIconWidthSync();  // a second registration changes nothing
    gone->enableIconWidthSync();
    gone->Destroy();
    vntest::pumpEvents(10);

    ToolBarButtonController* controller = ToolBarButtonController::getInstance();
    controller->setIconWidth(28);
    // The expected width goes through the button's own scaling, so the test does not depend on the
    // display's scale factor.
    const int scaled = synced->basedOn(BaseSize<int>(28));
    EXPECT_EQ(synced->getImageSize(), wxSize(scaled, scaled));
    EXPECT_EQ(other->getImageSize(), wxSize(synced->basedOn(BaseSize<int>(20)), synced->basedOn(BaseSize<int>(20))));
    const std::vector<VnButton*> registered = controller->getButtons();
    EXPECT_EQ(std::count(registered.begin(), registered.end(), synced), 1);
    // The destroyed button's pointer is compared here but not followed.
    EXPECT_EQ(std::count(registered.begin(), registered.end(), gone), 0);
    frame->Destroy();
}
