/*
 * Creates the view areas, files them in a map by window id and stacks them in one vertical sizer.
 * Switching hides the old area, shows the new one and lays the panel out again, so the visible
 * area gets the whole space.
 */
#include "views/ViewPanelArea.h"

#include <wx/sizer.h>

#include "views/GroupViewArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/TableViewArea.h"
#include "views/TextViewArea.h"

ViewPanelArea::ViewPanelArea(wxWindow* parent)
    : wxPanel(parent, ViewId::PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {}

ViewPanelArea* ViewPanelArea::create(wxWindow* parent) {
    auto* panel = new ViewPanelArea(parent);
    // The areas are built first: their own set-up needs no controller here.
    panel->createComponents();
    panel->initControllers();
    panel->connectComponents();
    return panel;
}

void ViewPanelArea::createComponents() {
    ViewAreaBase* const created[] = {
        TextViewArea::create(this),    SelectiveViewArea::create(this), GroupViewArea::create(this),
        SummaryViewArea::create(this), SearchViewArea::create(this),    TableViewArea::create(this),
    };
    for (ViewAreaBase* view : created) addView(view);
    Layout();
}

void ViewPanelArea::addView(ViewAreaBase* view) {
    if (!GetSizer()) SetSizer(new wxBoxSizer(wxVERTICAL));
    // The id must be unique: a second area with the same id would take over the map entry while
    // the first stayed in the sizer.
    views[view->GetId()] = view;
    GetSizer()->Add(view, 1, wxEXPAND, 0);
    view->Show(false);
}

ViewAreaBase* ViewPanelArea::getView(int viewId) const {
    auto it = views.find(viewId);
    return it == views.end() ? nullptr : it->second;
}

void ViewPanelArea::setShownView(int viewId) {
    ViewAreaBase* area = getView(viewId);
    if (!area) return;
    // Hiding comes first, so choosing the area already shown still leaves it visible.
    if (state.shownView) state.shownView->Show(false);
    area->Show(true);
    state.shownView = area;
    Layout();
}

void ViewPanelArea::setShownView(ViewAreaBase* area) {
    if (!area) return;
    // Going through the id means that the area shown is the registered one.
    setShownView(area->GetId());
}

void ViewPanelArea::reset() {
    for (auto& [id, area] : views) {
        if (area) area->reset();
    }
}
