#pragma once
// Applies the editor-related main preferences (monospaced texts and memos,
// fixed line width, visible codings) to the editors that ask for them.
#include <map>
#include <vector>

#include <wx/string.h>

class Editor;

class PreferenceEditorController {
public:
    static PreferenceEditorController& getInstance();

    // Registers the editor for the key; an editor registered twice is listed
    // twice. Every editor must be deregistered before it is destroyed.
    void registerFor(Editor* editor, wxString key);
    // Removes the editor's first entry for the key, if any.
    void deregisterFor(Editor* editor, wxString key);
    bool isRegisteredFor(Editor* editor, wxString key) const;

private:
    PreferenceEditorController() = default;

    std::map<wxString, std::vector<Editor*>> editorsByKey;
};
