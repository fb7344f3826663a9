/*
 * Maps tab ids to windows and sizer items and flips their visibility when the connected row
 * reports a selection. The slot passes the selected element's id to showOnly, which goes through
 * show for the hiding as well as the showing. Registration hides an item at once, so it stays out
 * of sight until its id is shown.
 */
#include "controllers/SelectorVisibilityController.h"

#include <set>

SelectorVisibilityController::SelectorVisibilityController(wxWindow* window) : window(window) {}

void SelectorVisibilityController::setSelector(Selector<VnGroupedButton, SelectorElement>* row) {
    if (row) row->connectSelectorAction(SelectorAction::SELECTED, &SelectorVisibilityController::onSelector, this);
    selector = row;
}

void SelectorVisibilityController::addWindow(int id, wxWindow* w) {
    if (!w) return;
    w->Show(false);
    windowsById[id].push_back(w);
}

void SelectorVisibilityController::addSizerItem(int id, wxSizerItem* item) {
    if (!item) return;
    item->Show(false);
    sizerItemsById[id].push_back(item);
}

void SelectorVisibilityController::show(int id, bool shown) {
    if (auto it = windowsById.find(id); it != windowsById.end())
        for (wxWindow* w : it->second) w->Show(shown);
    if (auto it = sizerItemsById.find(id); it != sizerItemsById.end())
        for (wxSizerItem* item : it->second) item->Show(shown);
    if (window) {
        window->Layout();
        window->Refresh(true);
    }
}

void SelectorVisibilityController::showOnly(int id) {
    if (windowsById.find(id) == windowsById.end()) return;
    // -1 means no id has been shown yet, so the other ids of both maps are hidden, including those
    // that have sizer items but no windows.
    if (shownId == -1) {
        std::set<int> ids;
        for (const auto& entry : windowsById) ids.insert(entry.first);
        for (const auto& entry : sizerItemsById) ids.insert(entry.first);
        for (int other : ids)
            if (other != id) show(other, false);
    } else {
        show(shownId, false);
    }
    // Showing has to follow hiding: a window registered under ids 1 and 2 is hidden with 1 and
    // then shown again with 2.
    show(id, true);
    shownId = id;
}

SlotResult SelectorVisibilityController::onSelector(SelectorActionSlotData) {
    if (selector && selector->getSelection()) showOnly(selector->getSelection()->getId());
    return NEXT_SLOT;
}
