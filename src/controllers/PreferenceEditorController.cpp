/*
 * Keeps a list of editors per preference key and pushes the key's current value into them, both on
 * registration and on a CHANGED event from the store. Both paths end in updateEditor, which turns
 * the key into an underline limit, a font or a line width. The font depends on three keys
 * together, so setMonoOnEditor works it out anew from all of them. The lists hold plain pointers.
 */
#include "controllers/PreferenceEditorController.h"

#include <algorithm>
#include <cstdlib>

#include "editor/Editor.h"
#include "Fonts.h"

namespace {
const wxString VISIBLE_CODINGS_IN_COMMENTS = "VISIBLE_CODINGS_IN_COMMENTS";
const wxString VISIBLE_CODINGS_IN_EDITOR = "VISIBLE_CODINGS_IN_EDITOR";
const wxString COMMENT_AS_MONO = "COMMENT_AS_MONO";
const wxString TEXT_AS_MONO = "TEXT_AS_MONO";
const wxString FIXED_WIDTH_MODE = "FIXED_WIDTH_MODE";

// The leading decimal digits of the preference, as the C library reads a long.
long prefNumber(const wxString& key) {
    if (!mainPrefs) return 0;
    return std::strtol(mainPrefs->GetPref(key).utf8_str().data(), nullptr, 10);
}
}  // namespace

PreferenceEditorController& PreferenceEditorController::getInstance() {
    static PreferenceEditorController* instance = new PreferenceEditorController();
    return *instance;
}

PreferenceEditorController::~PreferenceEditorController() = default;

void PreferenceEditorController::registerFor(Editor* editor, wxString key) {
    editorsByKey[key].push_back(editor);
    // A new key maps to null here, so its first registration observes the store; later ones skip
    // this until mainPrefs points to another store.
    if (mainPrefs && observedIn[key] != mainPrefs) {
        mainPrefs->registerObserver(this, key);
        observedIn[key] = mainPrefs;
    }
    updateEditor(editor, key);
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

void PreferenceEditorController::updateEditor(Editor* editor, wxString key) {
    if (!editor) return;
    if (key == VISIBLE_CODINGS_IN_COMMENTS || key == VISIBLE_CODINGS_IN_EDITOR) {
        editor->setMaxUnderlines(static_cast<int>(prefNumber(key)));
    } else if (key == COMMENT_AS_MONO || key == TEXT_AS_MONO) {
        setMonoOnEditor(editor);
    } else if (key == FIXED_WIDTH_MODE) {
        setMonoOnEditor(editor);
        // Just the number 1 turns the fixed width on; 0, an unreadable value or a missing store
        // passes -1.
        editor->setFixedWidth(prefNumber(key) == 1 ? FIXED_WIDTH_CHARS : -1);
    }
}

void PreferenceEditorController::setMonoOnEditor(Editor* editor) {
    bool mono = false;
    // One switched-on key is enough, but it counts only if the editor is registered for it: with
    // COMMENT_AS_MONO alone switched on, an editor registered just for TEXT_AS_MONO keeps the
    // standard font.
    for (const wxString& key : {COMMENT_AS_MONO, TEXT_AS_MONO, FIXED_WIDTH_MODE})
        if (mainPrefs && mainPrefs->GetPrefBool(key) && isRegisteredFor(editor, key)) mono = true;
    if (mono == editor->isMonoEnabled()) return;
    if (wxFont* font = Fonts::getFont(mono ? EDITOR_MONO_FONT : EDITOR_STANDARD_FONT)) editor->setFont(*font);
}

void PreferenceEditorController::onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) {
    if (type != PreferenceObserver::CHANGED) return;
    auto it = editorsByKey.find(key);
    if (it == editorsByKey.end()) return;
    // Walks a copy, so an update that registers or removes an editor can't invalidate the loop.
    const std::vector<Editor*> editors = it->second;
    for (Editor* editor : editors) updateEditor(editor, key);
}
