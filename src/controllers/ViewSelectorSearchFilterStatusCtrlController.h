#pragma once
// Shows the outcome of the last search on the main status line while the
// search view is selected, and empties the line when another view is
// selected. Writes to the status line directly.
#include <wx/string.h>

#include "utils/signals/SearchFilterActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class SearchFilter;
class StatusCtrl;
class ViewSelector;

class ViewSelectorSearchFilterStatusCtrlController : public ActionListener {
public:
    virtual ~ViewSelectorSearchFilterStatusCtrlController() = default;

    void setStatusCtrl(StatusCtrl* ctrl) { statusCtrl = ctrl; }
    // Stores the selector and listens to its VIEW_SELECTED.
    void setViewSelector(ViewSelector* selector);
    // Stores the search view's filter (not owned) and listens to the end,
    // reset and abort of its searches.
    void setSearchFilter(SearchFilter* filter);

    // The outcome of the last search: nothing before a search or after a
    // reset, else the finished or canceled text with the hit count.
    void showStatus();

    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    SlotResult onSearch(SearchFilterActionSlotData data);

private:
    void emptyLine();

    StatusCtrl* statusCtrl = nullptr;
    SearchFilter* searchFilter = nullptr;
    ViewSelector* viewSelector = nullptr;
};
