#pragma once
// Connects the editors to the code tree: the tree codes the active editor's
// selections, and the text of the current selection names a new code (the
// in-vivo name).
#include <wx/string.h>

#include "GlobalEventManager.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/EditorActionObserveable.h"

class Editor;

class CodeManagerEditorController : public GlobalEventCatcher, public ActionListener {
public:
    static CodeManagerEditorController& getInstance();
    ~CodeManagerEditorController() override;
    bool handleEvent(wxEvent& event) override;

    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    wxString getInvivoName() const { return invivoName; }
    Editor* getCurrentEditor() const { return currentEditor; }
    // Whether the code tree is in its coding mode (the editor has selections).
    bool isCodingMode() const { return codingMode; }

    SlotResult onEditorSelectionCreated(EditorActionSlotData data);
    SlotResult onEditorSelectionCleared(EditorActionSlotData data);
    SlotResult onEditorActiveSelectionSwitched(EditorActionSlotData data);
    SlotResult onEditorActive(EditorActionSlotData data);

private:
    CodeManagerEditorController();
    void takeInvivoName();

    Editor* currentEditor = nullptr;
    wxString invivoName;
    bool codingMode = false;
};
