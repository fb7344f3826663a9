/*
 * Routes three sources to one active search bar: the bars' own signals, the tool bars' search
 * buttons and the global key-down event. A bar becomes active by sending ACTIVATE; SHOWN and
 * HIDDEN from any connected bar set the buttons of all living tool bars. The active bar is a plain
 * pointer, so removeSearchBar has to run before that bar is destroyed, while destroyed tool bars
 * are noticed through weak references.
 */
#include "controllers/SearchBarToolBarController.h"

#include <wx/event.h>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "editor/SearchBar.h"
#include "mainframe/ToolBar.h"

SearchBarToolBarController& SearchBarToolBarController::getInstance() {
    static SearchBarToolBarController* instance = new SearchBarToolBarController();
    return *instance;
}

SearchBarToolBarController::SearchBarToolBarController() {
    // The catcher is registered by the first getInstance call; before it, the hotkey isn't caught
    // here.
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
    // A repeated ACTIVATE of the active bar stops here, or the bar would be deactivated by its own
    // signal.
    if (!bar || bar == activeSearchBar) return NEXT_SLOT;
    if (activeSearchBar) activeSearchBar->setActive(false);
    // The buttons follow the newly active bar, which may be hidden while the previous one was
    // open.
    selectSearchButtons(bar->IsShown());
    activeSearchBar = bar;
    return NEXT_SLOT;
}

void SearchBarToolBarController::addToolBar(ToolBar* toolBar) {
    if (!toolBar) return;
    toolBars.emplace_back(toolBar);
    toolBar->connectToolBarAction(ToolBarAction::ON_SEARCH_BUT, &SearchBarToolBarController::onToolBarSearchButton,
                                  this);
}

void SearchBarToolBarController::selectSearchButtons(bool selected) {
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->setSearchButSelected(selected);
}

SlotResult SearchBarToolBarController::onSearchBarShown(SearchActionSlotData) {
    selectSearchButtons(true);
    return NEXT_SLOT;
}

SlotResult SearchBarToolBarController::onSearchBarHidden(SearchActionSlotData) {
    selectSearchButtons(false);
    return NEXT_SLOT;
}

SlotResult SearchBarToolBarController::onToolBarSearchButton(ToolBarActionSlotData data) {
    auto* sender = dynamic_cast<ToolBar*>(data.sender);
    // Without an active bar the button has nothing to open or close.
    if (!activeSearchBar) return NEXT_SLOT;
    activeSearchBar->Show(!activeSearchBar->IsShown());
    if (activeSearchBar->IsShown()) activeSearchBar->SetFocus();
    // The pressed button's state is taken as the model and copied to the tool bars that differ
    // from it.
    if (sender)
        for (const wxWeakRef<ToolBar>& toolBar : toolBars)
            if (toolBar && toolBar->isSearchButSelected() != sender->isSearchButSelected())
                toolBar->setSearchButSelected(sender->isSearchButSelected());
    return NEXT_SLOT;
}

// True lets the key go on to other handlers, false consumes it; only the open-search hotkey with
// an active bar returns false.
bool SearchBarToolBarController::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KEY_DOWN) return true;
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    if (!key || !HotkeyManager::getInstance()->isHotkeyEvent(*key, OPEN_SEARCH_KEY)) return true;
    // Without an active bar there is nothing to open; the key goes on.
    if (!activeSearchBar) return true;
    activeSearchBar->Show(true);
    return false;
}
