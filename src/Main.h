#pragma once
#include <wx/app.h>
#include <wx/weakref.h>
#include <wx/window.h>

// The application object. Start-up prepares the process (classic number
// formatting, UTF-8 file names) and shows the first window; its event filter
// sees every event of the process before any handler does.
class Varnolith : public wxApp {
public:
    bool OnInit() override;

    // The application-wide event filter: -1 lets the event be processed
    // normally, 1 marks it as handled so that it is delivered no further.
    //  1. While the main window is locked, mouse-button, double-click,
    //     character, key and close events for windows of the main window
    //     outside the newest lock's exception window are swallowed; the others
    //     go to the event catchers with the exception window and nothing
    //     further runs for them.
    //  2. Every other event is offered to the event catchers first.
    //  3. The drag clipboard follows the left mouse button.
    int FilterEvent(wxEvent& event) override;

    // The main window; none until start-up has created it (and again once it
    // is destroyed).
    wxWindow* getMainFrame() const { return mainFrame.get(); }
    void setMainFrame(wxWindow* frame) { mainFrame = frame; }

    // The event types that a lock on the main window holds back.
    static bool isLockableInput(wxEventType type);

protected:
    wxWeakRef<wxWindow> mainFrame;
};

wxDECLARE_APP(Varnolith);
