#pragma once
// Keeps one editor active in the whole program: when an editor becomes
// active, the one active before is deactivated.
#include "utils/signals/ActionSignal.h"
#include "utils/signals/EditorActionObserveable.h"

class Editor;

class EditorSyncController : public ActionListener {
public:
    static EditorSyncController& getInstance();
    virtual ~EditorSyncController();

    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    virtual SlotResult onEditorActive(EditorActionSlotData data);
    Editor* getCurrentEditor() const { return currentEditor; }

private:
    EditorSyncController() = default;
    Editor* currentEditor = nullptr;
};
