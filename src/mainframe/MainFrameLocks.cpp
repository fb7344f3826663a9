/*
 * Tells whether a lock keeps events from a window; without a window, a lock or a lock exception
 * nothing is blocked.
 */
#include "mainframe/MainFrameBase.h"

#include <wx/window.h>

#include "utils/gui/GuiUtils.h"

bool MainFrameBase::blockEventsFor(wxWindow* mainWindow, wxWindow* window) {
    if (!window || !isLocked()) return false;
    wxWindow* exception = getLockException();
    if (!exception) return false;
    if (GuiUtils::isChildOf(exception, window)) return false;
    return GuiUtils::isChildOf(mainWindow, window);
}
