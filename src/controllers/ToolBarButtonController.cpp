#include "controllers/ToolBarButtonController.h"

#include <algorithm>

#include "gui/VnButton.h"

ToolBarButtonController* ToolBarButtonController::getInstance() {
    static ToolBarButtonController instance;
    return &instance;
}

void ToolBarButtonController::addButton(VnButton* button) {
    if (!button) return;
    for (const wxWeakRef<VnButton>& known : buttons)
        if (known.get() == button) return;
    buttons.emplace_back(button);
}

void ToolBarButtonController::setIconWidth(int width) {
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
