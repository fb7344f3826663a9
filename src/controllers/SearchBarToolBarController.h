#pragma once
// Knows the active search bar (the one the open-search hotkey and the tool
// bars' search button act on) and keeps at most one bar active: a bar that
// announces ACTIVATE deactivates the one active before. As an application-wide
// key-down catcher it opens the active bar on the open-search hotkey. The
// search button of every tool bar shows whether a bar is open, and pressing
// it opens or closes the active bar.
#include <wx/weakref.h>

#include <vector>

#include "GlobalEventManager.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/SearchActionObserveable.h"
#include "utils/signals/ToolBarActionObserveable.h"

class SearchBar;
class ToolBar;

class SearchBarToolBarController : public GlobalEventCatcher, public ActionListener {
public:
    static SearchBarToolBarController& getInstance();
    ~SearchBarToolBarController() override;

    // Connects the bar's ACTIVATE, SHOWN and HIDDEN; the bar is not stored.
    void addSearchSearchBar(SearchBar* bar);
    // A bar that goes away stops being the active one.
    void removeSearchBar(SearchBar* bar);
    SearchBar* getActiveSearchBar() const { return activeSearchBar; }
    // Appends the tool bar (no duplicate check) and listens to its search
    // button; the button is not set now.
    void addToolBar(ToolBar* toolBar);

    SlotResult onSearchBarActivated(SearchActionSlotData data);
    SlotResult onSearchBarShown(SearchActionSlotData data);
    SlotResult onSearchBarHidden(SearchActionSlotData data);
    SlotResult onToolBarSearchButton(ToolBarActionSlotData data);
    bool handleEvent(wxEvent& event) override;

private:
    SearchBarToolBarController();
    void selectSearchButtons(bool selected);

    SearchBar* activeSearchBar = nullptr;
    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
};
