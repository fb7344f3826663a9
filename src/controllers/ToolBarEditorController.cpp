#include "controllers/ToolBarEditorController.h"

#include <algorithm>

ToolBarEditorController& ToolBarEditorController::getInstance() {
    static ToolBarEditorController* instance = new ToolBarEditorController();
    return *instance;
}

void ToolBarEditorController::addEditor(Editor* editor) {
    if (editor && !containsEditor(editor)) editors.push_back(editor);
}

void ToolBarEditorController::removeEditor(Editor* editor) {
    editors.erase(std::remove(editors.begin(), editors.end(), editor), editors.end());
}

bool ToolBarEditorController::containsEditor(Editor* editor) const {
    return std::find(editors.begin(), editors.end(), editor) != editors.end();
}
