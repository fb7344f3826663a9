/*
 * Keeps the windows in the order they were added and walks that list in a circle from the focused
 * one.
 */
#include "utils/gui/TabOrder.h"

#include <algorithm>

void TabOrder::addWindow(wxWindow* window) {
    if (auto* owner = dynamic_cast<FocusEntryOwner*>(window)) window = owner->getFocusEntry();
    if (window) windows.push_back(window);
}

void TabOrder::addTabOrder(TabOrder* other) {
    if (!other) return;
    // Copying first allows a chain to be appended to itself: A, B becomes A, B, A, B.
    const std::list<wxWindow*> copy = other->windows;
    windows.insert(windows.end(), copy.begin(), copy.end());
}

bool TabOrder::areParentsShownAndEnabled(wxWindow* window) {
    if (!window) return false;
    for (wxWindow* w = window->GetParent(); w; w = w->GetParent())
        if (!w->IsShown() || !w->IsThisEnabled()) return false;
    return true;
}

wxWindow* TabOrder::switchFocus(TabOrderSwitchMode mode) {
    if (windows.empty()) return nullptr;
    wxWindow* focus = wxWindowBase::FindFocus();
    if (!focus) return nullptr;
    // A window listed twice is found at its first entry, so a move starts from there.
    const auto start = std::find(windows.begin(), windows.end(), focus);
    if (start == windows.end()) return nullptr;

    auto it = start;
    while (true) {
        if (mode == FORWARD) {
            ++it;
            if (it == windows.end()) it = windows.begin();
        } else if (mode == BACKWARD) {
            // end() is one past the last entry, so the decrement below lands on the last window.
            if (it == windows.begin()) it = windows.end();
            --it;
        }
        wxWindow* candidate = *it;
        if (candidate->IsShown() && candidate->IsThisEnabled() && areParentsShownAndEnabled(candidate)) {
            candidate->SetFocus();
            return candidate;
        }
        // Reached when the starting window itself fails the test above; it also ends the loop.
        if (it == start) {
            (*start)->SetFocus();
            return *start;
        }
    }
}
