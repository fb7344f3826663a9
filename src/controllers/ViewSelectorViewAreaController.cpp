#include "controllers/ViewSelectorViewAreaController.h"

#include <wx/panel.h>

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

// The window that the keyboard reaches when the focus is meant for `window`:
// the window itself when it is no panel and takes the focus, else the first
// such window among the panel's children, depth first; null when there is
// none that is shown and enabled. The toolkit gives no keys to a disabled
// window, nor to a panel whose children take the focus, yet reports either as
// focused; and a panel that believes the focus rests in one of its children
// does not move it on. Then no key reaches the program until a click.
wxWindow* keyTarget(wxWindow* window) {
    if (!window || window->IsTopLevel() || !window->IsShown() || !window->IsEnabled()) return nullptr;
    if (!dynamic_cast<wxPanel*>(window)) return window->AcceptsFocus() ? window : nullptr;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* target = keyTarget(child)) return target;
    return nullptr;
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

// The first of the view's fixed focus window, the window remembered for it,
// its focus window and the view itself that the keyboard can reach; when
// none can, the view panel takes the keys itself, so that the hotkeys still
// arrive.
void ViewSelectorViewAreaController::focusView(ViewAreaBase* view) {
    auto remembered = lastFocus.find(view);
    wxWindow* const candidates[] = {view->getFixedFocusWindow(),
                                    remembered != lastFocus.end() ? remembered->second.get() : nullptr,
                                    view->getFocusWindow(), view};
    for (wxWindow* window : candidates) {
        wxWindow* target = window && window->IsShownOnScreen() ? keyTarget(window) : nullptr;
        if (!target) continue;
        target->SetFocus();
        return;
    }
    view->SetCanFocus(true);
    view->wxWindow::SetFocus();
}

bool ViewSelectorViewAreaController::focusCurrentView() {
    if (!currentView) return false;
    focusView(currentView);
    return true;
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
