#include "controllers/StatusController.h"

#include <algorithm>

#include "gui/StatusCtrl.h"

namespace {
const wxColour ERROR_COLOUR(255, 50, 50);
}

StatusController& StatusController::getInstance() {
    static StatusController* instance = new StatusController();
    return *instance;
}

void StatusController::addStatusCtrl(StatusCtrl* ctrl) {
    // No duplicate check: a line added twice is written twice.
    if (ctrl) ctrls.push_back(ctrl);
}

void StatusController::removeStatusCtrl(StatusCtrl* ctrl) { std::erase(ctrls, ctrl); }

void StatusController::setStatusText(const wxString& text, int milliseconds, int progress, const wxColour& colour) {
    lastText = text;
    // A copy: a line may go away while another one repaints.
    const std::vector<StatusCtrl*> lines = ctrls;
    for (StatusCtrl* ctrl : lines) {
        if (std::find(ctrls.begin(), ctrls.end(), ctrl) == ctrls.end()) continue;
        ctrl->setStatusText(text, milliseconds, progress, colour);
    }
}

void StatusController::setErrorText(const wxString& text) { setStatusText(text, 5000, -1, ERROR_COLOUR); }
