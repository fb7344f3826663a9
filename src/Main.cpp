#include "Main.h"

#include <wx/frame.h>

#include <clocale>
#include <locale>

#include "Constants.h"
#include "GlobalEventManager.h"
#include "gui/DragClipboard.h"
#include "mainframe/MainFrame.h"

bool Varnolith::OnInit() {
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
    SetAppName("varnolith");
    SetVendorName("kestrowan");

    // Until the main window exists, an empty top-level window shows that the
    // program has started.
    auto* frame = new wxFrame(nullptr, MainFrame::WINDOW_ID, APPLICATION_TITLE, wxDefaultPosition,
                              wxSize(1000, 700));
    frame->Centre();
    SetTopWindow(frame);
    setMainFrame(frame);
    frame->Show();
    return true;
}

bool Varnolith::isLockableInput(wxEventType type) {
    return type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP || type == wxEVT_RIGHT_UP ||
           type == wxEVT_LEFT_DCLICK || type == wxEVT_MIDDLE_DCLICK || type == wxEVT_RIGHT_DCLICK ||
           type == wxEVT_CHAR || type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP ||
           type == wxEVT_CLOSE_WINDOW;
}

int Varnolith::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (mainFrame && MainFrame::isLocked() && isLockableInput(type)) {
        wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (MainFrame::blockEventsFor(mainFrame.get(), window)) return 1;
        return GlobalEventManager::handleEvent(event, MainFrame::getLockException()) ? -1 : 1;
    }
    if (!GlobalEventManager::handleEvent(event)) return 1;

    if (type == wxEVT_LEFT_DOWN) {
        if (DragClipboard::getDragObject()) DragClipboard::clear();
    } else if (type == wxEVT_LEFT_UP) {
        DragClipboard::stopDrag();
    }
    return -1;
}
