#pragma once
// Shows the outcome of the last search on the main status line while the
// search view is selected, and empties the line when another view is
// selected. Writes to the status line directly.
#include <wx/string.h>

#include <functional>
#include <type_traits>

#include "utils/signals/SearchFilterActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class StatusCtrl;
class ViewSelector;

class ViewSelectorSearchFilterStatusCtrlController : public ActionListener {
public:
    virtual ~ViewSelectorSearchFilterStatusCtrlController() = default;

    void setStatusCtrl(StatusCtrl* ctrl) { statusCtrl = ctrl; }
    // Stores the selector and listens to its VIEW_SELECTED.
    void setViewSelector(ViewSelector* selector);
    // Stores the search view's filter and listens to the end, reset and abort
    // of its searches. The filter announces SearchFilterAction values and
    // tells its hit count (getResultCount, -1 before a search and after a
    // reset) and whether the last search was aborted (isAborted).
    template <typename Filter>
    void setSearchFilter(Filter* filter) {
        static_assert(std::is_base_of_v<SearchFilterActionObserveable, Filter>,
                      "the search filter announces search-filter actions");
        if (!filter) return;
        resultCount = [filter] { return filter->getResultCount(); };
        aborted = [filter] { return filter->isAborted(); };
        for (auto action : {SearchFilterAction::SEARCH_FINISHED, SearchFilterAction::RESET_SEARCH,
                            SearchFilterAction::ABORT_SEARCH})
            filter->connectSearchFilterAction(action, &ViewSelectorSearchFilterStatusCtrlController::onSearch, this);
    }

    // The outcome of the last search: nothing before a search or after a
    // reset, else the finished or canceled text with the hit count.
    void showStatus();

    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    SlotResult onSearch(SearchFilterActionSlotData data);

private:
    void emptyLine();

    StatusCtrl* statusCtrl = nullptr;
    std::function<int()> resultCount;
    std::function<bool()> aborted;
    ViewSelector* viewSelector = nullptr;
};
