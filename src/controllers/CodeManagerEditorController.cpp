#include "controllers/CodeManagerEditorController.h"

#include <wx/event.h>

#include "data/Document.h"
#include "editor/Editor.h"
#include "editor/Selection.h"

CodeManagerEditorController& CodeManagerEditorController::getInstance() {
    static CodeManagerEditorController* instance = new CodeManagerEditorController();
    return *instance;
}

CodeManagerEditorController::CodeManagerEditorController() {
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

CodeManagerEditorController::~CodeManagerEditorController() { GlobalEventManager::deregisterCatcher(this); }

// The code tree's hotkeys arrive with the code tree.
bool CodeManagerEditorController::handleEvent(wxEvent& event) {
    event.Skip();
    return true;
}

void CodeManagerEditorController::addEditor(Editor* editor) {
    if (!editor) return;
    editor->connectEditorAction(EditorAction::SELECTIONS_CREATED, &CodeManagerEditorController::onEditorSelectionCreated,
                                this);
    editor->connectEditorAction(EditorAction::CODING_SELECTED, &CodeManagerEditorController::onEditorSelectionCreated,
                                this);
    editor->connectEditorAction(EditorAction::SELECTIONS_CLEARED,
                                &CodeManagerEditorController::onEditorSelectionCleared, this);
    editor->connectEditorAction(EditorAction::ACTIVE_SELECTION_SWITCHED,
                                &CodeManagerEditorController::onEditorActiveSelectionSwitched, this);
    editor->connectEditorAction(EditorAction::ACTIVE, &CodeManagerEditorController::onEditorActive, this);
}

void CodeManagerEditorController::removeEditor(Editor* editor) {
    if (!editor) return;
    editor->disconnectEditorAction(EditorAction::SELECTIONS_CREATED,
                                   &CodeManagerEditorController::onEditorSelectionCreated, this);
    editor->disconnectEditorAction(EditorAction::CODING_SELECTED,
                                   &CodeManagerEditorController::onEditorSelectionCreated, this);
    editor->disconnectEditorAction(EditorAction::SELECTIONS_CLEARED,
                                   &CodeManagerEditorController::onEditorSelectionCleared, this);
    editor->disconnectEditorAction(EditorAction::ACTIVE_SELECTION_SWITCHED,
                                   &CodeManagerEditorController::onEditorActiveSelectionSwitched, this);
    editor->disconnectEditorAction(EditorAction::ACTIVE, &CodeManagerEditorController::onEditorActive, this);
    // A destroyed editor never stays current.
    if (currentEditor == editor) currentEditor = nullptr;
}

void CodeManagerEditorController::takeInvivoName() {
    if (!currentEditor) return;
    auto selection = currentEditor->getActiveSelection();
    if (!selection || !selection->getDocument()) return;
    invivoName = wxString(selection->getDocument()->getPlainContent(selection->getRange()));
}

SlotResult CodeManagerEditorController::onEditorSelectionCreated(EditorActionSlotData) {
    codingMode = true;
    takeInvivoName();
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onEditorSelectionCleared(EditorActionSlotData) {
    codingMode = false;
    invivoName.clear();
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onEditorActiveSelectionSwitched(EditorActionSlotData) {
    takeInvivoName();
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onEditorActive(EditorActionSlotData data) {
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) currentEditor = editor;
    return NEXT_SLOT;
}
