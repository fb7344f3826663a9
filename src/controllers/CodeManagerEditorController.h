#pragma once
// Connects the editors to the code tree: while an editor has a selection the
// tree is in coding mode, a click on a code codes the active editor's
// selections, and the text of the current selection names a new code (the
// in-vivo name), made from the tree's new-code action or the hotkey
// "NEW_CODE_KEY".
#include <wx/string.h>
#include <wx/weakref.h>

#include "GlobalEventManager.h"
#include "editor/Editor.h"
#include "panels/CodeManager.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/CodeManagerActionObserveable.h"
#include "utils/signals/EditorActionObserveable.h"

class CodeManagerEditorController : public GlobalEventCatcher, public ActionListener {
public:
    // The code tree's mode while an editor has a selection (the whole value).
    static constexpr int CODING_MODE = 1;
    // Pixels between the caret's lower edge and the new code's dialog.
    static constexpr int DIALOG_BELOW_CARET = 14;

    static CodeManagerEditorController& getInstance();
    ~CodeManagerEditorController() override;
    bool handleEvent(wxEvent& event) override;

    // Stores the code tree and listens to its CLICK_CODE and NEW_CODE.
    void setCodeManager(CodeManager* manager);
    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    wxString getInvivoName() const { return invivoName; }
    Editor* getCurrentEditor() const { return currentEditor.get(); }
    CodeManager* getCodeManager() const { return codeManager.get(); }
    // Whether the code tree is in its coding mode.
    bool isCodingMode() const;

    SlotResult onEditorSelectionCreated(EditorActionSlotData data);
    SlotResult onEditorSelectionCleared(EditorActionSlotData data);
    SlotResult onEditorActiveSelectionSwitched(EditorActionSlotData data);
    SlotResult onEditorActive(EditorActionSlotData data);
    SlotResult onClickCode(CodeManagerActionSlotData data);
    SlotResult onNewCode(CodeManagerActionSlotData data);

private:
    CodeManagerEditorController();
    void takeInvivoName();

    // An editor removed or destroyed is forgotten.
    wxWeakRef<Editor> currentEditor;
    wxWeakRef<CodeManager> codeManager;
    int savedMode = 0;
    wxString invivoName;
};
