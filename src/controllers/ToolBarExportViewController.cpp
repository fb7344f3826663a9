/*
 * Combines several sources into one export flag for the tool bars. The setters connect each
 * source's signal to a small handler, and the handlers end in evaluate, which asks
 * evaluateViewExport for the current answer and pushes it. That answer is read afresh from the
 * selected view's source each time; only the search state is remembered, in searchFinished,
 * because it comes from signals. Tool bars, selective filters and the view selector are held
 * weakly, the other sources as plain pointers.
 */
#include "controllers/ToolBarExportViewController.h"

#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SingleFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "filters/gui/TableFilter.h"
#include "mainframe/ToolBar.h"
#include "panels/GroupManager.h"
#include "statistics/TableData.h"
#include "statistics/gui/Table.h"
#include "views/TableViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

ToolBarExportViewController& ToolBarExportViewController::getInstance() {
    // Created on first use and not deleted here, so the sources' connections do not meet a
    // destroyed controller at exit.
    static ToolBarExportViewController* instance = new ToolBarExportViewController();
    return *instance;
}

void ToolBarExportViewController::addToolBar(ToolBar* toolBar) { toolBars.emplace_back(toolBar); }

ViewSelector* ToolBarExportViewController::getViewSelector() const { return viewSelector.get(); }

void ToolBarExportViewController::setViewSelector(ViewSelector* selector) {
    // Held weakly: once the selector is destroyed the reference reads as null and
    // evaluateViewExport returns false.
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &ToolBarExportViewController::onViewSelected, this);
}

// The tab row serves only as a trigger; which table is active is asked from the selected
// TableViewArea during evaluation.
void ToolBarExportViewController::setSelector(SelectorActionObserveable* tabRow) {
    if (tabRow)
        tabRow->connectSelectorAction(SelectorAction::SELECTED, &ToolBarExportViewController::onTableSelector, this);
}

void ToolBarExportViewController::setGroupManager(GroupManager* manager) {
    // A plain pointer that evaluateViewExport dereferences while the group view is selected, so
    // the manager must still exist then or have been replaced by null.
    groupManager = manager;
    if (manager)
        manager->connectGroupManagerAction(GroupManagerAction::SELECT_GROUP,
                                           &ToolBarExportViewController::onGroupSelected, this);
}

namespace {
// Shared by the filter setters, so that a change in any of these filters leads to onFilterChanged.
// A null filter is accepted and connects nothing.
void connectFilterChanged(FilterActionObserveable* filter, ToolBarExportViewController* controller) {
    if (filter)
        filter->connectFilterAction(FilterAction::FILTER_CHANGED, &ToolBarExportViewController::onFilterChanged,
                                    controller);
}
}  // namespace

void ToolBarExportViewController::setTextViewFilter(SingleFilter* filter) {
    // Read again in the TEXT case of evaluateViewExport, so the filter must exist for as long as
    // it is stored here.
    textViewFilter = filter;
    connectFilterChanged(filter, this);
}

void ToolBarExportViewController::setTCTableViewFilter(TableFilter* filter) {
    tcTableViewFilter = filter;
    connectFilterChanged(filter, this);
}

void ToolBarExportViewController::setCCTableViewFilter(TableFilter* filter) {
    ccTableViewFilter = filter;
    connectFilterChanged(filter, this);
}

void ToolBarExportViewController::setSummaryViewFilter(SummaryFilter* filter) {
    summaryViewFilter = filter;
    connectFilterChanged(filter, this);
}

// Filters accumulate instead of replacing each other, and one of them with codes is enough for the
// selection view.
void ToolBarExportViewController::addSelectiveViewFilter(SelectiveFilter* filter) {
    selectiveFilters.emplace_back(filter);
    connectFilterChanged(filter, this);
}

// The search filter is followed by its own two signals instead of FILTER_CHANGED, since the export
// depends on a finished search and not on the filter's settings.
void ToolBarExportViewController::setSearchViewFilter(SearchFilter* filter) {
    searchFilter = filter;
    if (!filter) return;
    filter->connectSearchFilterAction(SearchFilterAction::SEARCH_FINISHED,
                                      &ToolBarExportViewController::onSearchFinished, this);
    filter->connectSearchFilterAction(SearchFilterAction::RESET_SEARCH, &ToolBarExportViewController::onSearchReset,
                                      this);
}

bool ToolBarExportViewController::evaluateViewExport() const {
    if (!viewSelector) return false;
    switch (viewSelector->getSelectedViewId()) {
        case ViewId::TABLE: {
            // The chain may break at each step: the view may be of another type, have no active
            // table, or the table no data. Each gap yields null and so false, as does a table of
            // size 0.
            auto* view = dynamic_cast<TableViewArea*>(viewSelector->getSelectedView());
            Table* table = view ? view->getActiveTable() : nullptr;
            TableData* tableData = table ? table->getTableData() : nullptr;
            return tableData && tableData->size() > 0;
        }
        case ViewId::SEARCH:
            return searchFinished;
        case ViewId::SELECTION:
            // The first living filter with codes decides: with one empty filter and one holding
            // two codes the result is true.
            for (const wxWeakRef<SelectiveFilter>& filter : selectiveFilters)
                if (filter && !filter->getFilterData().codesEmpty()) return true;
            return false;
        case ViewId::TEXT:
            return textViewFilter && !textViewFilter->getFilterData().textsEmpty();
        case ViewId::GROUP:
            return groupManager && !groupManager->getSelections().empty();
        // Views without a case of their own, SUMMARY among them, cannot be exported.
        default:
            return false;
    }
}

// The selected view is evaluated once per living tool bar, so with no tool bars nothing is
// computed.
void ToolBarExportViewController::evaluate() {
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->setExportView(evaluateViewExport());
}

SlotResult ToolBarExportViewController::onViewSelected(ViewSelectorActionSlotData) {
    evaluate();
    return NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onTableSelector(SelectorActionSlotData) {
    evaluate();
    return NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onFilterChanged(FilterActionSlotData) {
    evaluate();
    return NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onGroupSelected(GroupManagerActionSlotData) {
    evaluate();
    return NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onSearchFinished(SearchFilterActionSlotData) {
    // Set before evaluate, which reads it for the SEARCH view. While another view is shown the
    // flag is kept and takes effect once SEARCH is selected.
    searchFinished = true;
    evaluate();
    return NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onSearchReset(SearchFilterActionSlotData) {
    searchFinished = false;
    evaluate();
    return NEXT_SLOT;
}
