/*
 * Turns the search filter's state into a status text. Both the search signals and the selection of
 * the search view lead to showStatus, which reads the result count and the abort flag from the
 * filter at that moment, so no outcome is cached here. Selecting another view leads to emptyLine
 * instead.
 */
#include "controllers/ViewSelectorSearchFilterStatusCtrlController.h"

#include "PreferenceManager.h"
#include "filters/gui/SearchFilter.h"
#include "gui/StatusCtrl.h"
#include "views/ViewSelector.h"

namespace {
// Without loaded language preferences the key itself is shown, for example END_SEARCH.
wxString interfaceText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }
}  // namespace

void ViewSelectorSearchFilterStatusCtrlController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &ViewSelectorSearchFilterStatusCtrlController::onViewSelected, this);
}

void ViewSelectorSearchFilterStatusCtrlController::setSearchFilter(SearchFilter* filter) {
    searchFilter = filter;
    if (!filter) return;
    // One handler serves all three signals, because showStatus tells the cases apart by the
    // filter's state and not by the signal.
    for (auto action : {SearchFilterAction::SEARCH_FINISHED, SearchFilterAction::RESET_SEARCH,
                        SearchFilterAction::ABORT_SEARCH})
        filter->connectSearchFilterAction(action, &ViewSelectorSearchFilterStatusCtrlController::onSearch, this);
}

void ViewSelectorSearchFilterStatusCtrlController::emptyLine() {
    if (statusCtrl) statusCtrl->setStatusText(wxString(), 5, -1, wxNullColour);
}

void ViewSelectorSearchFilterStatusCtrlController::showStatus() {
    if (!statusCtrl || !searchFilter) return;
    const int count = searchFilter->getResultCount();
    // A negative count means there is no outcome to show. Zero is a real outcome and gets a text
    // with 0 in it.
    if (count < 0) {
        emptyLine();
        return;
    }
    const bool wasAborted = searchFilter->isAborted();
    // The catalogue text carries one %d for the count. It is filled in by
    // replacement, so that a translation is never used as a format string.
    wxString text = interfaceText(wasAborted ? "SEARCH_CANCELED" : "END_SEARCH");
    // The last argument limits the replacement to the first %d: with 12 hits, "%d found" becomes
    // "12 found".
    text.Replace("%d", wxString::Format("%d", count), false);
    statusCtrl->setStatusText(text, -1, -1, wxNullColour);
}

SlotResult ViewSelectorSearchFilterStatusCtrlController::onViewSelected(ViewSelectorActionSlotData) {
    if (viewSelector && viewSelector->getSelectedViewId() == ViewId::SEARCH)
        showStatus();
    else
        emptyLine();
    return NEXT_SLOT;
}

SlotResult ViewSelectorSearchFilterStatusCtrlController::onSearch(SearchFilterActionSlotData) {
    showStatus();
    return NEXT_SLOT;
}
