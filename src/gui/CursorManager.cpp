#include "gui/CursorManager.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <map>

void CursorManager::Toolkit::setApplicationCursor(const wxCursor& cursor) { wxSetCursor(cursor); }
void CursorManager::Toolkit::beginBusyCursor(const wxCursor* cursor) { wxBeginBusyCursor(cursor); }
void CursorManager::Toolkit::endBusyCursor() { wxEndBusyCursor(); }

CursorManager* CursorManager::getInstance() {
    // Lives for the whole run and is never destroyed.
    static CursorManager* instance = new CursorManager;
    return instance;
}

CursorManager::CursorManager() : toolkit(std::make_unique<Toolkit>()) {
    GlobalEventManager::registerCatcher(this, wxEVT_SET_CURSOR, true);
}

CursorManager::~CursorManager() { GlobalEventManager::deregisterCatcher(this, wxEVT_SET_CURSOR); }

const wxCursor& CursorManager::stockCursor(wxStockCursor id) {
    // Kept until the process ends: the objects must not be released after
    // the toolkit has shut down.
    static auto* cache = new std::map<wxStockCursor, wxCursor>;
    auto it = cache->find(id);
    if (it == cache->end()) it = cache->emplace(id, wxCursor(id)).first;
    return it->second;
}

std::unique_ptr<CursorManager::Toolkit> CursorManager::setToolkit(std::unique_ptr<Toolkit> replacement) {
    std::swap(toolkit, replacement);
    return replacement;
}

void CursorManager::applyApplicationCursor(const wxCursor& cursor) {
    toolkit->setApplicationCursor(cursor);
    applicationCursorSet = cursor.IsOk();
}

void CursorManager::setCursor(const wxCursor& cursor, wxWindow* window, const void* owner) {
    if (lockOwner && owner != lockOwner) return;
    cursorWindow = window;
    currentCursor = cursor;
    if (window) {
        // On GTK an application-wide cursor hides every window's own cursor
        // until it is cleared, where elsewhere the next window cursor simply
        // replaces it: clear it so that the window's cursor shows.
        if (applicationCursorSet && !busyCursorActive) applyApplicationCursor(wxNullCursor);
        window->SetCursor(cursor);
    } else {
        applyApplicationCursor(cursor);
    }
    if (owner) lockOwner = owner;
}

void CursorManager::left(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_POINT_LEFT), window, owner); }
void CursorManager::right(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_POINT_RIGHT), window, owner); }
void CursorManager::leftRight(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_SIZEWE), window, owner); }
void CursorManager::topDown(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_SIZENS), window, owner); }
void CursorManager::hand(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_HAND), window, owner); }
void CursorManager::text(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_IBEAM), window, owner); }
void CursorManager::arrow(wxWindow* window, const void* owner) { setCursor(stockCursor(wxCURSOR_ARROW), window, owner); }

void CursorManager::busy(wxWindow*, const void* owner) {
    if (lockOwner && owner != lockOwner) return;
    lockOwner = owner;
    // The toolkit counts nested starts but reset() ends the busy cursor once:
    // start it only once, so that it never stays on after the reset.
    if (!busyCursorActive) {
        toolkit->beginBusyCursor(wxHOURGLASS_CURSOR);
        busyCursorActive = true;
    }
}

void CursorManager::reset() {
    lockOwner = nullptr;
    if (busyCursorActive) {
        toolkit->endBusyCursor();
        busyCursorActive = false;
    } else if (wxWindow* window = cursorWindow.get()) {
        window->SetCursor(wxNullCursor);
    } else {
        applyApplicationCursor(wxNullCursor);
    }
    currentCursor = wxNullCursor;
}

bool CursorManager::handleEvent(wxEvent& event) {
    if (!isLocked()) return true;
    // On GTK the cursor of a consumed set-cursor event is shown over the
    // window the pointer is on (an empty one shows the parent's cursor).
    // Give it the locked window cursor, so that the locked cursor stays as
    // the pointer moves on, as when the window system's request is simply
    // swallowed. An application-wide or busy cursor shows through anyway.
    if (auto* setCursorEvent = dynamic_cast<wxSetCursorEvent*>(&event))
        if (cursorWindow && !busyCursorActive) setCursorEvent->SetCursor(currentCursor);
    return false;
}
