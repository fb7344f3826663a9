#pragma once
// The user's hands in a GUI test: the real pointer and keyboard of the
// display, moved and pressed through the XTest extension, one test at a time
// per display (PointerLock).
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"

namespace vntest {

class Hands {
public:
    void moveTo(const wxPoint& screen) {
        sim.MouseMove(screen);
        pumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        pumpEvents(30);
    }
    void press() {
        sim.MouseDown();
        pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 2000);
        pumpEvents(30);
    }
    void release() {
        sim.MouseUp();
        pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
        pumpEvents(50);
    }
    void clickAt(const wxPoint& screen) {
        moveTo(screen);
        press();
        release();
    }
    // Once the window is where a user sees it.
    void click(wxWindow* window) {
        pumpUntilSeen(window);
        clickAt(centreOf(window));
    }
    void clickIn(wxWindow* window, const wxPoint& local) { clickAt(window->ClientToScreen(local)); }
    // Presses at `from`, moves in small steps to `to` and releases there.
    void drag(const wxPoint& from, const wxPoint& to, bool releaseAtEnd = true) {
        moveTo(from);
        press();
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * i / steps);
        moveTo(to + wxPoint(0, 1));
        moveTo(to);
        if (releaseAtEnd) release();
    }
    void key(int keyCode, int modifiers = wxMOD_NONE) {
        sim.Char(keyCode, modifiers);
        pumpEvents(40);
    }
    void type(const std::string& text) {
        sim.Text(text.c_str());
        pumpEvents(60);
    }
    static wxPoint centreOf(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    ~Hands() {
        if (wxGetMouseState().LeftIsDown()) release();
    }

private:
    PointerLock lock;
    wxUIActionSimulator sim;
};

}  // namespace vntest
