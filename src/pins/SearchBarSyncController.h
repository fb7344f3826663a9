#pragma once
// Remembers the last term typed into any search bar and gives it to every
// search bar that is shown, so that the term follows the user from one view
// to the next. Each bar connects the two slots itself; the controller keeps
// no list of bars and outlives every one of them.
#include <string>

#include "utils/signals/ActionSignal.h"
#include "utils/signals/SearchActionObserveable.h"

class SearchBarSyncController : public ActionListener {
public:
    static SearchBarSyncController& getInstance();

    // VALUE_CHANGED: the sending bar's term becomes the remembered one.
    SlotResult onSearchBarValueChange(SearchActionSlotData data);
    // SHOWN: the sending bar gets the remembered term, keeping its mode.
    SlotResult onSearchBarShown(SearchActionSlotData data);
    const std::wstring& getSearchTerm() const { return searchTerm; }

private:
    SearchBarSyncController() = default;
    std::wstring searchTerm;
};
