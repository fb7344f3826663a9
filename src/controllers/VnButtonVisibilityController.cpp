/*
 * Collects buttons, windows and sizers through its setters and later switches between two sets of
 * them in one step. A press of the button and the typed hotkey both lead to hideAndShow and
 * announce VISIBILITY_SWITCHED after it, when the new state already stands. The hotkey works only
 * once setKeyId has registered the object as a catcher.
 */
#include "controllers/VnButtonVisibilityController.h"

#include "HotkeyManager.h"
#include "gui/VnButton.h"

void VnButtonVisibilityController::setButtonToHide(VnButton* button) {
    buttonToHide = button;
    if (button)
        button->connectVnButtonAction(VnButtonAction::PRESSED, &VnButtonVisibilityController::onButtonPressed, this);
}

void VnButtonVisibilityController::addWindowToDoubleBuffer(wxWindow* window) {
    // A window that is buffered already stays off the list, because a switch ends by turning
    // buffering off for each window on it.
    if (window && !window->IsDoubleBuffered()) doubleBufferWindows.push_back(window);
}

void VnButtonVisibilityController::addWindowToHide(wxWindow* window) {
    if (!window) return;
    windowsToHide.push_back(window);
    addWindowToDoubleBuffer(window);
    addWindowToDoubleBuffer(window->GetParent());
}

void VnButtonVisibilityController::addWindowToShow(wxWindow* window) {
    if (!window) return;
    windowsToShow.push_back(window);
    addWindowToDoubleBuffer(window);
    addWindowToDoubleBuffer(window->GetParent());
}

void VnButtonVisibilityController::setKeyId(wxString id) {
    keyId = std::move(id);
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

bool VnButtonVisibilityController::isActive() const { return buttonToHide && buttonToHide->IsShown(); }

void VnButtonVisibilityController::hideAndShow() {
    // Buffering spans the hiding, showing and layout, so it goes off last.
    for (wxWindow* w : doubleBufferWindows) w->SetDoubleBuffered(true);
    if (buttonToHide) buttonToHide->Hide();
    for (wxWindow* w : windowsToHide) w->Hide();
    if (buttonToShow) buttonToShow->Show();
    for (wxWindow* w : windowsToShow) w->Show();
    for (wxSizer* sizer : sizers) sizer->Layout();
    for (wxWindow* w : doubleBufferWindows) w->SetDoubleBuffered(false);
}

SlotResult VnButtonVisibilityController::onButtonPressed(VnButtonActionSlotData) {
    hideAndShow();
    notifyVnButtonVisibilityControllerAction(VnButtonVisibilityControllerAction::VISIBILITY_SWITCHED);
    return NEXT_SLOT;
}

bool VnButtonVisibilityController::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KEY_DOWN) return true;
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    if (!key || !hotkeys || !hotkeys->isHotkeyEvent(wxKeyEvent(*key), keyId)) return true;
    if (windowsToHide.empty() || !windowsToHide.front()->IsShown()) return true;
    hideAndShow();
    notifyVnButtonVisibilityControllerAction(VnButtonVisibilityControllerAction::VISIBILITY_SWITCHED);
    // False consumes the key. Were it passed on, a controller with the opposite sets behind this
    // one would find its first window shown by now and switch back at once.
    return false;
}
