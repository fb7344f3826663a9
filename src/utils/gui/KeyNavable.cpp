/*
 * Turns both kinds of keyboard event into TabOrder::switchFocus calls on the owned chain. The
 * window returned by switchFocus is ignored, so true tells the caller that the key was taken, not
 * that the focus moved.
 */
#include "utils/gui/KeyNavable.h"

#include <wx/checkbox.h>
#include <wx/window.h>

#include "gui/VnButton.h"

KeyNavable::KeyNavable() : tabOrder(new TabOrder) {}

KeyNavable::~KeyNavable() { delete tabOrder; }

void KeyNavable::setTabOrder(TabOrder* order) {
    // Passing the chain already held must do nothing, or the delete below would leave tabOrder
    // pointing at freed memory.
    if (order == tabOrder) return;
    delete tabOrder;
    tabOrder = order;
}

bool KeyNavable::navigate(wxNavigationKeyEvent& event) {
    if (!tabOrder) return false;
    tabOrder->switchFocus(event.GetDirection() ? TabOrder::FORWARD : TabOrder::BACKWARD);
    return true;
}

bool KeyNavable::navigate(wxKeyEvent& event) {
    if (!tabOrder) return false;
    const int code = event.GetKeyCode();
    if (code == WXK_TAB) {
        tabOrder->switchFocus(event.ShiftDown() ? TabOrder::BACKWARD : TabOrder::FORWARD);
        return true;
    }
    wxWindow* focus = wxWindowBase::FindFocus();
    // Other focused windows, such as text fields, get false for arrow keys.
    if (!focus || (!dynamic_cast<VnButton*>(focus) && !dynamic_cast<wxCheckBox*>(focus))) return false;
    if (code == WXK_RIGHT || code == WXK_DOWN) {
        tabOrder->switchFocus(TabOrder::FORWARD);
        return true;
    }
    if (code == WXK_LEFT || code == WXK_UP) {
        tabOrder->switchFocus(TabOrder::BACKWARD);
        return true;
    }
    return false;
}
