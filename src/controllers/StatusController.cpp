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
    if (ctrl && std::find(ctrls.begin(), ctrls.end(), ctrl) == ctrls.end()) ctrls.push_back(ctrl);
}

void StatusController::removeStatusCtrl(StatusCtrl* ctrl) { std::erase(ctrls, ctrl); }

void StatusController::setStatusText(const wxString& text, int milliseconds, int progress, const wxColour& colour) {
    lastText = text;
    for (StatusCtrl* ctrl : ctrls) ctrl->setStatusText(text, milliseconds, progress, colour);
}

void StatusController::setErrorText(const wxString& text) { setStatusText(text, 5000, -1, ERROR_COLOUR); }
