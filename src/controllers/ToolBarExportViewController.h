#pragma once
// Decides whether the shown view can be exported ("current view" entry of
// the tool bars' export menu) and pushes that to every tool bar whenever the
// view, the table view's tab, a view's filter, the groups panel's selection
// or the state of the search changes.
#include <wx/weakref.h>

#include <vector>

#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupManagerActionObserveable.h"
#include "utils/signals/SearchFilterActionObserveable.h"
#include "utils/signals/SelectorActionObserveable.h"
#include "utils/signals/ViewSelectorActionObserveable.h"

class GroupManager;
class SearchFilter;
class SelectiveFilter;
class SingleFilter;
class SummaryFilter;
class TableFilter;
class ToolBar;
class ViewSelector;

class ToolBarExportViewController : public ActionListener {
public:
    static ToolBarExportViewController& getInstance();

    // Appends the tool bar (no duplicate check); nothing is pushed now.
    void addToolBar(ToolBar* toolBar);
    void setViewSelector(ViewSelector* selector);
    ViewSelector* getViewSelector() const;
    // The table view's tab row; it is not stored.
    void setSelector(SelectorActionObserveable* tabRow);
    void setGroupManager(GroupManager* manager);
    GroupManager* getGroupManager() const { return groupManager; }
    void setTextViewFilter(SingleFilter* filter);
    void setTCTableViewFilter(TableFilter* filter);
    void setCCTableViewFilter(TableFilter* filter);
    void setSummaryViewFilter(SummaryFilter* filter);
    void addSelectiveViewFilter(SelectiveFilter* filter);
    void setSearchViewFilter(SearchFilter* filter);

    // Whether the selected view can be exported now (false without a view
    // selector or a selected view).
    bool evaluateViewExport() const;
    // Pushes the current value to every tool bar.
    void evaluate();

    SlotResult onViewSelected(ViewSelectorActionSlotData data);
    SlotResult onTableSelector(SelectorActionSlotData data);
    SlotResult onFilterChanged(FilterActionSlotData data);
    SlotResult onGroupSelected(GroupManagerActionSlotData data);
    SlotResult onSearchFinished(SearchFilterActionSlotData data);
    SlotResult onSearchReset(SearchFilterActionSlotData data);

    bool isSearchFinished() const { return searchFinished; }

private:
    ToolBarExportViewController() = default;

    wxWeakRef<ViewSelector> viewSelector;
    // Tool bars that were destroyed are skipped.
    std::vector<wxWeakRef<ToolBar>> toolBars;
    bool searchFinished = false;
    std::vector<wxWeakRef<SelectiveFilter>> selectiveFilters;
    SearchFilter* searchFilter = nullptr;
    SingleFilter* textViewFilter = nullptr;
    TableFilter* tcTableViewFilter = nullptr;
    TableFilter* ccTableViewFilter = nullptr;
    SummaryFilter* summaryViewFilter = nullptr;
    GroupManager* groupManager = nullptr;
};
