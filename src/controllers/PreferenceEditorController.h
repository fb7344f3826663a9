#pragma once
// Applies the editor-related main preferences (monospaced texts and memos,
// fixed line width, visible coding rows) to the editors registered for them.
// Registering applies the key at once; a change of a key is applied to every
// editor registered for it. The controller observes a key from the first
// registration for it on.
#include <map>
#include <vector>

#include <wx/string.h>

#include "PreferenceManager.h"

class Editor;

class PreferenceEditorController : public PreferenceObserver {
public:
    // The characters per line of the fixed-width mode.
    static constexpr int FIXED_WIDTH_CHARS = 62;

    static PreferenceEditorController& getInstance();
    ~PreferenceEditorController() override;

    // Registers the editor for the key (an editor registered twice is listed
    // twice) and applies the key to it. Every editor must be deregistered
    // before it is destroyed.
    void registerFor(Editor* editor, wxString key);
    // Removes the editor's first entry for the key, if any.
    void deregisterFor(Editor* editor, wxString key);
    bool isRegisteredFor(Editor* editor, wxString key) const;

    void updateEditor(Editor* editor, wxString key);
    void setMonoOnEditor(Editor* editor);
    void onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) override;

private:
    PreferenceEditorController() = default;

    std::map<wxString, std::vector<Editor*>> editorsByKey;
    // The store each key is observed in (the main store; tests swap it).
    std::map<wxString, PreferenceManager*> observedIn;
};
