#include "controllers/SearchBarToolBarController.h"

#include <wx/event.h>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "editor/SearchBar.h"

SearchBarToolBarController& SearchBarToolBarController::getInstance() {
    static SearchBarToolBarController* instance = new SearchBarToolBarController();
    return *instance;
}

SearchBarToolBarController::SearchBarToolBarController() {
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

SearchBarToolBarController::~SearchBarToolBarController() = default;

void SearchBarToolBarController::addSearchSearchBar(SearchBar* bar) {
    if (!bar) return;
    bar->connectSearchAction(SearchAction::ACTIVATE, &SearchBarToolBarController::onSearchBarActivated, this);
    bar->connectSearchAction(SearchAction::SHOWN, &SearchBarToolBarController::onSearchBarShown, this);
    bar->connectSearchAction(SearchAction::HIDDEN, &SearchBarToolBarController::onSearchBarHidden, this);
}

void SearchBarToolBarController::removeSearchBar(SearchBar* bar) {
    if (bar && bar == activeSearchBar) activeSearchBar = nullptr;
}

SlotResult SearchBarToolBarController::onSearchBarActivated(SearchActionSlotData data) {
    auto* bar = dynamic_cast<SearchBar*>(data.sender);
    if (!bar || bar == activeSearchBar) return NEXT_SLOT;
    if (activeSearchBar) activeSearchBar->setActive(false);
    activeSearchBar = bar;
    return NEXT_SLOT;
}

// The tool bars' search buttons follow SHOWN and HIDDEN once the tool bars
// register here; until then there is nothing to keep in step.
SlotResult SearchBarToolBarController::onSearchBarShown(SearchActionSlotData) { return NEXT_SLOT; }
SlotResult SearchBarToolBarController::onSearchBarHidden(SearchActionSlotData) { return NEXT_SLOT; }

bool SearchBarToolBarController::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KEY_DOWN) return true;
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    if (!key || !HotkeyManager::getInstance()->isHotkeyEvent(*key, OPEN_SEARCH_KEY)) return true;
    // Without an active bar there is nothing to open; the key goes on.
    if (!activeSearchBar) return true;
    activeSearchBar->Show(true);
    return false;
}
