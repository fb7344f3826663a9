#include "controllers/PreferenceEditorController.h"

#include <algorithm>

PreferenceEditorController& PreferenceEditorController::getInstance() {
    static PreferenceEditorController* instance = new PreferenceEditorController();
    return *instance;
}

void PreferenceEditorController::registerFor(Editor* editor, wxString key) {
    editorsByKey[key].push_back(editor);
}

void PreferenceEditorController::deregisterFor(Editor* editor, wxString key) {
    auto it = editorsByKey.find(key);
    if (it == editorsByKey.end()) return;
    auto& editors = it->second;
    auto found = std::find(editors.begin(), editors.end(), editor);
    if (found != editors.end()) editors.erase(found);
}

bool PreferenceEditorController::isRegisteredFor(Editor* editor, wxString key) const {
    auto it = editorsByKey.find(key);
    if (it == editorsByKey.end()) return false;
    return std::find(it->second.begin(), it->second.end(), editor) != it->second.end();
}
