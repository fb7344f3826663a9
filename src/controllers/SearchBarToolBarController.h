#pragma once
// Knows the active search bar (the one the open-search hotkey and the tool
// bars' search button act on) and keeps at most one bar active: a bar that
// announces ACTIVATE deactivates the one active before. As an application-wide
// key-down catcher it opens the active bar on the open-search hotkey.
#include "GlobalEventManager.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/SearchActionObserveable.h"

class SearchBar;

class SearchBarToolBarController : public GlobalEventCatcher, public ActionListener {
public:
    static SearchBarToolBarController& getInstance();
    ~SearchBarToolBarController() override;

    // Connects the bar's ACTIVATE, SHOWN and HIDDEN; the bar is not stored.
    void addSearchSearchBar(SearchBar* bar);
    // A bar that goes away stops being the active one.
    void removeSearchBar(SearchBar* bar);
    SearchBar* getActiveSearchBar() const { return activeSearchBar; }

    SlotResult onSearchBarActivated(SearchActionSlotData data);
    SlotResult onSearchBarShown(SearchActionSlotData data);
    SlotResult onSearchBarHidden(SearchActionSlotData data);
    bool handleEvent(wxEvent& event) override;

private:
    SearchBarToolBarController();
    SearchBar* activeSearchBar = nullptr;
};
