/*
 * Passes a tool bar's icon width on to a list of weakly referenced buttons. The signal connected
 * in setToolBar reaches onToolbarIconWidthChanged, which reads the width from the sender and hands
 * it to setIconWidth. The controller is one shared instance and owns neither the buttons nor the
 * tool bar.
 */
#include "controllers/ToolBarButtonController.h"

#include <algorithm>

#include "gui/VnButton.h"
#include "mainframe/ToolBar.h"

ToolBarButtonController* ToolBarButtonController::getInstance() {
    static ToolBarButtonController instance;
    return &instance;
}

// Registering does not size the button; its icon changes with the next setIconWidth.
void ToolBarButtonController::addButton(VnButton* button) {
    if (!button) return;
    for (const wxWeakRef<VnButton>& known : buttons)
        if (known.get() == button) return;
    buttons.emplace_back(button);
}

void ToolBarButtonController::setIconWidth(int width) {
    // Dead references must go first, because the loop below dereferences each entry without
    // testing it.
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [](const wxWeakRef<VnButton>& button) { return !button; }),
                  buttons.end());
    for (const wxWeakRef<VnButton>& button : buttons) {
        button->setImageSize(BaseSize<wxSize>(wxSize(width, width)));
        button->Refresh();
    }
}

std::vector<VnButton*> ToolBarButtonController::getButtons() const {
    std::vector<VnButton*> alive;
    for (const wxWeakRef<VnButton>& button : buttons)
        if (button) alive.push_back(button.get());
    return alive;
}

void ToolBarButtonController::setToolBar(ToolBar* bar) {
    toolBar = bar;
    if (bar)
        bar->connectToolBarAction(ToolBarAction::ICON_WIDTH_CHANGED,
                                  &ToolBarButtonController::onToolbarIconWidthChanged, this);
}

SlotResult ToolBarButtonController::onToolbarIconWidthChanged(ToolBarActionSlotData data) {
    auto* sender = dynamic_cast<ToolBar*>(data.sender);
    if (!sender) return NEXT_SLOT;
    // The cast drops the fraction, so a width of 23.9 gives icons of 23 by 23.
    setIconWidth(static_cast<int>(sender->getRectIconWidth()));
    return NEXT_SLOT;
}
