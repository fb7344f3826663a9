#include "controllers/ViewSelectorViewAreaController.h"

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {
// The view hotkeys in the order they are tested; id 0 steps instead.
struct ViewHotkey {
    const wxString& name;
    int viewId;
    bool forward;
};

const ViewHotkey* viewHotkeys(std::size_t& count) {
    static const ViewHotkey keys[] = {
        {KEY_VIEW_TEXT, ViewId::TEXT, false},         {KEY_VIEW_SELECTION, ViewId::SELECTION, false},
        {KEY_VIEW_GROUP, ViewId::GROUP, false},       {KEY_VIEW_SUMMARY, ViewId::SUMMARY, false},
        {KEY_VIEW_DISTRIBUTION, ViewId::TABLE, false}, {KEY_VIEW_SEARCH, ViewId::SEARCH, false},
        {KEY_VIEW_FORWARD, 0, true},                  {KEY_VIEW_BACKWARD, 0, false},
    };
    count = sizeof(keys) / sizeof(keys[0]);
    return keys;
}

bool isInside(wxWindow* window, wxWindow* ancestor) {
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w == ancestor) return true;
    return false;
}
}  // namespace

ViewSelectorViewAreaController::ViewSelectorViewAreaController() {
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

ViewSelectorViewAreaController::~ViewSelectorViewAreaController() { lastFocus.clear(); }

void ViewSelectorViewAreaController::setViewSelector(ViewSelector* selector) {
    viewSelector = selector;
    if (selector)
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED,
                                            &ViewSelectorViewAreaController::onViewSelected, this);
}

SlotResult ViewSelectorViewAreaController::onViewSelected(ViewSelectorActionSlotData data) {
    auto* selector = dynamic_cast<ViewSelector*>(data.sender);
    if (!selector) return NEXT_SLOT;
    if (currentView) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && isInside(focus, currentView)) lastFocus[currentView] = focus;
        currentView->setActive(false);
    }
    ViewAreaBase* selected = selector->getSelectedView();
    if (selected) selected->setActive(true);
    currentView = selected;
    if (viewPanelArea) viewPanelArea->setShownView(currentView);
    if (currentView) focusView(currentView);
    return NEXT_SLOT;
}

void ViewSelectorViewAreaController::focusView(ViewAreaBase* view) {
    if (wxWindow* fixed = view->getFixedFocusWindow()) {
        fixed->SetFocus();
        return;
    }
    auto remembered = lastFocus.find(view);
    if (remembered != lastFocus.end() && remembered->second) {
        remembered->second->SetFocus();
        return;
    }
    if (wxWindow* window = view->getFocusWindow()) {
        window->SetFocus();
        return;
    }
    view->SetFocus();
}

bool ViewSelectorViewAreaController::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KEY_DOWN || !viewSelector) return true;
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    if (!key || !hotkeys) return true;
    std::size_t count = 0;
    const ViewHotkey* keys = viewHotkeys(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!hotkeys->isHotkeyEvent(*key, keys[i].name)) continue;
        if (keys[i].viewId != 0)
            viewSelector->setSelectedView(keys[i].viewId);
        else
            viewSelector->setNextSelectedView(keys[i].forward);
        return false;
    }
    return true;
}
