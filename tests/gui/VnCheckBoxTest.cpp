/*
 * Tests a check box made of a small button, which draws the square and tick, and a caption.
 * Presses go to the inner button; the panel then gets a queued wxEVT_CHECKBOX event, while setting
 * the state by code sends nothing. Drawing is judged by painting the inner button into an 18 by 18
 * bitmap and counting or comparing pixels, so the checks describe contrast and not exact shapes.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "gui/VnButton.h"
#include "gui/VnCheckBox.h"
#include "utils/gui/GuiUtils.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"

namespace {

// Holds one labelled check box on a white panel and records the events the panel receives.
struct Fixture {
    // Constructed first, released last: the fixture moves the shared pointer.
    vntest::PointerLock pointerLock;
    Fixture() {
        frame = new wxFrame(nullptr, wxID_ANY, "check", wxPoint(0, 0), wxSize(300, 200));
        panel = new wxPanel(frame);
        panel->SetBackgroundColour(*wxWHITE);
        frame->Show();
        frame->WarpPointer(290, 190);
        panel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
            ++events;
            lastId = e.GetId();
            // Read inside the handler to show that the box has already changed when its event
            // arrives. The event itself carries neither a source object nor a value, so a receiver
            // has to ask the box.
            stateAtEvent = box->isChecked();
            EXPECT_EQ(e.GetEventObject(), nullptr);
            EXPECT_EQ(e.GetInt(), 0);
        });
        box = new VnCheckBox(panel, 77, "Remember");
    }
    // Queued events reach the handlers above while this fixture still lives.
    ~Fixture() {
        vntest::pumpEvents(20);
        frame->Destroy();
    }
    wxFrame* frame;
    wxPanel* panel;
    VnCheckBox* box;
    int events = 0;
    int lastId = 0;
    bool stateAtEvent = false;
};

// The number of pixels of the box's paint clearly darker and clearly lighter
// than the background.
std::pair<int, int> strokes(VnCheckBox* box, const wxColour& background) {
    // The background is set before drawing, and the same colour is the reference for the counts
    // below.
    box->SetBackgroundColour(background);
    VnButton* button = box->getBox();
    button->SetSize(18, 18);
    wxBitmap bitmap(18, 18, 24);
    wxMemoryDC dc(bitmap);
    button->draw(&dc, nullptr);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0, light = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            const int v = image.GetRed(x, y) - background.Red();
            // The margin of 60 leaves out faint edge pixels. A stroke of 36 on white differs by
            // -219 and counts as dark. On white no pixel can count as light, and on black none as
            // dark, so each background uses one of the two numbers.
            if (v < -60) ++dark;
            if (v > 60) ++light;
        }
    return {dark, light};
}

}  // namespace

TEST(VnCheckBox, StartsUncheckedAndSetCheckedSendsNothing) {
    Fixture f;
    EXPECT_FALSE(f.box->isChecked());
    EXPECT_EQ(f.box->getFocusObject(), f.box->getBox());
    f.box->setChecked(true);
    EXPECT_TRUE(f.box->isChecked());
    vntest::pumpEvents(20);
    EXPECT_EQ(f.events, 0);
}

TEST(VnCheckBox, OneUserPressGivesExactlyOneQueuedEvent) {
    Fixture f;
    f.box->getBox()->onPress();
    // The press has changed the box, but the event waits in the queue until the pump.
    EXPECT_EQ(f.events, 0);
    vntest::pumpEvents(30);
    EXPECT_EQ(f.events, 1);
    EXPECT_EQ(f.lastId, 77);
    EXPECT_TRUE(f.stateAtEvent);
    f.box->getBox()->onPress();
    vntest::pumpEvents(30);
    EXPECT_EQ(f.events, 2);
    EXPECT_FALSE(f.stateAtEvent);
}

TEST(VnCheckBox, EmptyTextShowsOnlyTheBox) {
    Fixture f;
    auto* bare = new VnCheckBox(f.panel, wxID_ANY, "");
    // The caption object exists even without text; it is merely hidden, so getCaption() can still
    // be used.
    EXPECT_FALSE(bare->getCaption()->IsShown());
    EXPECT_TRUE(f.box->getCaption()->IsShown());
}

TEST(VnCheckBox, TickedAndUntickedDifferOnlyInTheTickAndFollowTheBackground) {
    Fixture f;
    const auto unchecked = strokes(f.box, *wxWHITE);
    f.box->setChecked(true);
    const auto checked = strokes(f.box, *wxWHITE);
    EXPECT_GT(unchecked.first, 20);          // the square outline
    // The outline is the same in both states, so any extra dark pixels belong to the tick.
    EXPECT_GT(checked.first, unchecked.first);  // plus the tick, drawn as strongly
    EXPECT_EQ(unchecked.second, 0);

    // On a dark background the strokes turn light, so the same comparison uses the second count
    // from here on.
    f.box->adaptToDarkBackground();
    EXPECT_EQ(f.box->getCaption()->getTextColor(), wxColour(255, 255, 255));
    const auto darkChecked = strokes(f.box, *wxBLACK);
    EXPECT_EQ(darkChecked.first, 0);
    EXPECT_GT(darkChecked.second, 20);
    f.box->setChecked(false);
    const auto darkUnchecked = strokes(f.box, *wxBLACK);
    EXPECT_LT(darkUnchecked.second, darkChecked.second);
}

// Keyboard focus must be visible on light panels and on the dark dialog: the
// box's own square stays as it is, and an outline appears that stands out
// from both the square and the background.
TEST(VnCheckBox, FocusOutlineStandsOutFromTheSquareAndTheBackground) {
    Fixture f;
    VnButton* button = f.box->getBox();
    // Focus is given or taken by sending the event straight to the button, which avoids depending
    // on the window system's real focus. The isFocused() check makes sure the state was taken over
    // before painting.
    auto paint = [&](bool focused) {
        wxFocusEvent focus(focused ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, button->GetId());
        focus.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(focus);
        EXPECT_EQ(button->isFocused(), focused);
        button->SetSize(18, 18);
        wxBitmap bitmap(18, 18, 24);
        wxMemoryDC dc(bitmap);
        button->draw(&dc, nullptr);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    struct Case {
        const char* name;
        wxColour background;
        bool dark;
        // The expected colour of the square's lines, which the focus outline has to stand out
        // from.
        wxColour stroke;
    };
    // The dark row comes last because all rows share one box and nothing in the loop switches it
    // back to its light look.
    const Case cases[] = {
        {"white panel", *wxWHITE, false, wxColour(36, 36, 36)},
        {"light grey panel", wxColour(240, 240, 240), false, wxColour(36, 36, 36)},
        {"dark dialog", wxColour(94, 94, 94), true, *wxWHITE},
    };
    for (const Case& c : cases) {
        if (c.dark) f.box->adaptToDarkBackground();
        f.box->SetBackgroundColour(c.background);
        for (bool checked : {false, true}) {
            f.box->setChecked(checked);
            // Both images have the same background and tick state, so focus is the only difference
            // between them.
            const wxImage before = paint(false);
            const wxImage after = paint(true);
            int outline = 0;
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 18; ++x) {
                    const wxColour was(before.GetRed(x, y), before.GetGreen(x, y), before.GetBlue(x, y));
                    const wxColour now(after.GetRed(x, y), after.GetGreen(x, y), after.GetBlue(x, y));
                    // What the unfocused box draws stays (only a step stronger).
                    if (GuiUtils::contrastRatio(was, c.background) > 1.5) {
                        EXPECT_LT(GuiUtils::contrastRatio(now, was), 1.5) << c.name << " at " << x << "," << y;
                        continue;
                    }
                    // Unchanged background is skipped. What remains is new ink, and it needs a
                    // contrast of 3 both against the background and against the square's stroke,
                    // or the outline would merge with one of them.
                    if (now == was) continue;
                    EXPECT_GE(GuiUtils::contrastRatio(now, c.background), 3.0) << c.name;
                    EXPECT_GE(GuiUtils::contrastRatio(now, c.stroke), 3.0) << c.name;
                    ++outline;
                }
            // A closed outline inside the square.
            EXPECT_GE(outline, 40) << c.name << (checked ? " checked" : " unchecked");
        }
    }
}
