/*
 * Passes one shared search string between the bars that signal it: a value change stores the
 * sender's term, a showing writes the stored term into the sender.
 */
#include "pins/SearchBarSyncController.h"

#include "editor/SearchBar.h"

SearchBarSyncController& SearchBarSyncController::getInstance() {
    // Never deleted, so it stays valid while static objects are destroyed.
    static SearchBarSyncController* instance = new SearchBarSyncController();
    return *instance;
}

SlotResult SearchBarSyncController::onSearchBarValueChange(SearchActionSlotData data) {
    if (auto* bar = dynamic_cast<SearchBar*>(data.sender)) searchTerm = bar->getData().searchString;
    return NEXT_SLOT;
}

SlotResult SearchBarSyncController::onSearchBarShown(SearchActionSlotData data) {
    if (auto* bar = dynamic_cast<SearchBar*>(data.sender)) {
        SearchBarData record = bar->getData();
        record.searchString = searchTerm;
        bar->setData(record);
    }
    return NEXT_SLOT;
}
