/*
 * Listens to the ACTIVE action of each added editor, remembers the sender and deactivates the one
 * remembered before.
 */
#include "pins/EditorSyncController.h"

#include "editor/Editor.h"

EditorSyncController& EditorSyncController::getInstance() {
    // Never deleted, so it remains usable while other static objects are destroyed at exit.
    static EditorSyncController* instance = new EditorSyncController();
    return *instance;
}

EditorSyncController::~EditorSyncController() = default;

void EditorSyncController::addEditor(Editor* editor) {
    if (editor) editor->connectEditorAction(EditorAction::ACTIVE, &EditorSyncController::onEditorActive, this);
}

void EditorSyncController::removeEditor(Editor* editor) {
    if (!editor) return;
    editor->disconnectEditorAction(EditorAction::ACTIVE, &EditorSyncController::onEditorActive, this);
    // Forgotten here, so that onEditorActive does not call activate on an editor that has been
    // removed.
    if (currentEditor == editor) currentEditor = nullptr;
}

SlotResult EditorSyncController::onEditorActive(EditorActionSlotData data) {
    auto* sender = dynamic_cast<Editor*>(data.sender);
    if (!sender) return NEXT_SLOT;
    // An editor that reports itself active again is not deactivated.
    if (currentEditor && currentEditor != sender) currentEditor->activate(false);
    currentEditor = sender;
    return NEXT_SLOT;
}
