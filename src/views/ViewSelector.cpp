/*
 * Turns two lists of views into one row of tabs and keeps track of the selected one. Clicks,
 * stepping and selection by id all end in setSelectedView for a view pointer, which updates state
 * and tabs before telling the listeners. Tabs carry their view's id, which links a button event
 * back to its view.
 */
#include "views/ViewSelector.h"

#include <algorithm>

#include "controllers/ToolBarExportViewController.h"
#include "utils/gui/GuiUtils.h"
#include "views/SelectorTab.h"

ViewSelector::ViewSelector(wxWindow* parent, int id, const wxPoint& position)
    : wxPanel(parent, id, position, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    SetBackgroundColour(wxColour(36, 36, 36));
    initialize();
}

void ViewSelector::layoutComponents() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    tabSizer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(tabSizer, 1, wxEXPAND, 0);
    SetSizer(outer);
    tabSizer->Layout();
}

void ViewSelector::connectComponents() { ToolBarExportViewController::getInstance().setViewSelector(this); }

// Keeps first occurrences only, so a view in both lists counts as a left one: left {A, B} and
// right {B, C} give A, B, C.
std::list<ViewAreaBase*> ViewSelector::allViews() const {
    std::list<ViewAreaBase*> views;
    for (auto* view : data.leftViews)
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    for (auto* view : data.rightViews)
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    return views;
}

void ViewSelector::setData(ViewSelectorData newData) {
    if (newData.leftViews == data.leftViews && newData.rightViews == data.rightViews) return;
    data = std::move(newData);
    addViews();
    // The tabs must exist by now, because setSelectedView does nothing without them.
    if (!data.leftViews.empty()) setSelectedView(data.leftViews.front());
    if (!tabs.empty()) GuiUtils::ReLayoutParent(tabs.front(), 2);
}

void ViewSelector::addViews() {
    ViewAreaBase* firstRight = data.rightViews.empty() ? nullptr : data.rightViews.front();
    for (ViewAreaBase* view : allViews()) {
        if (!view) continue;
        SelectorTab* tab = SelectorTab::create(this, view->GetId(), view->getData().label);
        tabs.push_back(tab);
        tab->setButtonGroup(std::list<VnGroupedButton*>(tabs.begin(), tabs.end()));
        // Button events travel up from the tab to this panel, so the handler is bound here, once
        // for each view id.
        Bind(wxEVT_BUTTON, &ViewSelector::onTabSelect, this, view->GetId());
        // The stretch spacer goes in just before the first right view's tab and pushes the tabs
        // from there on to the right end.
        if (view == firstRight) tabSizer->Add(0, 0, 1);
        tabSizer->Add(tab, 0, 0, 0);
    }
    if (!tabs.empty()) GuiUtils::ReLayoutParent(tabs.front(), 2);
}

void ViewSelector::setSelectedView(ViewAreaBase* area) {
    if (tabs.empty() || area == state.selectedView) return;
    state.selectedView = area;
    int i = 0;
    for (ViewAreaBase* view : allViews()) {
        if (i >= static_cast<int>(tabs.size())) break;
        tabs[i]->Update();
        tabs[i]->setSelected(view == area);
        if (view == area) selectedIndex = i;
        ++i;
    }
    tabSizer->Layout();
    // Announced last, so listeners that ask for the selected view or index get the new values.
    notifyViewSelectorAction(ViewSelectorAction::VIEW_SELECTED);
}

void ViewSelector::setSelectedView(int viewId) {
    for (ViewAreaBase* view : allViews()) {
        if (view && view->GetId() == viewId) {
            setSelectedView(view);
            return;
        }
    }
}

// With 6 tabs, forward from index 5 gives 0 and back from 0 gives 5. While nothing is selected the
// index is -1, so forward starts at the first tab and back at the last.
void ViewSelector::setNextSelectedView(bool forward) {
    const int n = static_cast<int>(tabs.size());
    if (n == 0) return;
    int i = selectedIndex;
    if (forward)
        i = (i + 1 >= n) ? 0 : i + 1;
    else
        i = (i <= 0) ? n - 1 : i - 1;
    setSelectedView(tabs[i]->GetId());
}

int ViewSelector::getSelectedViewId() const { return state.selectedView ? state.selectedView->GetId() : -1; }

void ViewSelector::onTabSelect(wxCommandEvent& event) {
    setSelectedView(event.GetId());
    Layout();
}
