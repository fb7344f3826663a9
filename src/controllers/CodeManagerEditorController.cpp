/*
 * Keeps the code tree in step with the editors through three pieces of shared state: the editor
 * last reported active, the tree mode to return to, and the in-vivo name. Selection signals from
 * the added editors switch the tree's mode and refresh the name; clearing a selection undoes both.
 * Clicks on codes, the tree's new-code action and the hotkey then read that state. The editor and
 * the tree are held by weak references, so each use checks them first, and without a tree the
 * editor signals still maintain the name.
 */
#include "controllers/CodeManagerEditorController.h"

#include <wx/event.h>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "data/Document.h"
#include "data/Project.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "panels/CodeManager.h"

CodeManagerEditorController& CodeManagerEditorController::getInstance() {
    // Allocated once and held by pointer, so no static teardown runs the destructor at program
    // exit.
    static CodeManagerEditorController* instance = new CodeManagerEditorController();
    return *instance;
}

CodeManagerEditorController::CodeManagerEditorController() {
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

CodeManagerEditorController::~CodeManagerEditorController() { GlobalEventManager::deregisterCatcher(this); }

void CodeManagerEditorController::setCodeManager(CodeManager* manager) {
    codeManager = manager;
    // A null manager just clears the reference; the handlers then skip their work on the tree.
    if (!manager) return;
    manager->connectCodeManagerAction(CodeManagerAction::CLICK_CODE, &CodeManagerEditorController::onClickCode, this);
    manager->connectCodeManagerAction(CodeManagerAction::NEW_CODE, &CodeManagerEditorController::onNewCode, this);
}

bool CodeManagerEditorController::isCodingMode() const {
    // Compares the whole value, so a mode of 3, with another bit beside the 1, does not count as
    // coding mode.
    return codeManager && codeManager->getMode() == CODING_MODE;
}

// A new code under the root named by the in-vivo name; with the current
// editor's caret shown, its dialog opens just below the caret.
bool CodeManagerEditorController::handleEvent(wxEvent& event) {
    // The result is true for events that are not the hotkey and false once the hotkey matched,
    // even if no code can be made because the tree or the project is absent.
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    if (!key || !HotkeyManager::getInstance()->isHotkeyEvent(*key, NEW_CODE_KEY)) return true;
    auto project = Project::getActiveProject();
    if (!codeManager || !project) return false;
    Editor* editor = currentEditor.get();
    if (editor && editor->isCaretActive()) {
        const wxRect caret = editor->getCaretRect();
        const wxPoint origin = editor->GetScreenPosition();
        // The caret rectangle is relative to the editor while the dialog needs screen coordinates,
        // hence the added origin. With the editor at (100, 200) and a caret at (30, 40) that is 16
        // high, the point is (130, 270): 40 + 16 + 14 + 200 down.
        const wxPoint point(caret.x + origin.x, caret.y + caret.height + DIALOG_BELOW_CARET + origin.y);
        codeManager->newCode(project->getRootCode(), invivoName, point);
    } else {
        codeManager->newCode(project->getRootCode(), invivoName, wxDefaultPosition);
    }
    return false;
}

void CodeManagerEditorController::addEditor(Editor* editor) {
    if (!editor) return;
    editor->connectEditorAction(EditorAction::SELECTIONS_CREATED, &CodeManagerEditorController::onEditorSelectionCreated,
                                this);
    // Selecting an existing coding shares the handler for new selections, so it also enters coding
    // mode and renews the name.
    editor->connectEditorAction(EditorAction::CODING_SELECTED, &CodeManagerEditorController::onEditorSelectionCreated,
                                this);
    editor->connectEditorAction(EditorAction::SELECTIONS_CLEARED,
                                &CodeManagerEditorController::onEditorSelectionCleared, this);
    editor->connectEditorAction(EditorAction::ACTIVE_SELECTION_SWITCHED,
                                &CodeManagerEditorController::onEditorActiveSelectionSwitched, this);
    editor->connectEditorAction(EditorAction::ACTIVE, &CodeManagerEditorController::onEditorActive, this);
}

// Undoes addEditor() pair by pair. A signal connected there needs its counterpart here, or a
// removed editor would go on calling this controller.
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
    // A removed editor never stays current, and the selection it still holds
    // goes with it: the tree leaves the coding mode it entered for it, and
    // no new code is named after it.
    if (currentEditor.get() == editor) currentEditor = nullptr;
    // The cleared signal has just been disconnected, so the work of onEditorSelectionCleared() is
    // repeated here by hand.
    if (!editor->getSelections().empty()) {
        if (codeManager && codeManager->getMode() == CODING_MODE) codeManager->setMode(savedMode);
        invivoName.clear();
    }
}

// Reads the current editor, not the sender of the signal that led here. Without a current editor,
// an active selection or its document, the previous name is kept.
void CodeManagerEditorController::takeInvivoName() {
    Editor* editor = currentEditor.get();
    if (!editor) return;
    auto selection = editor->getActiveSelection();
    if (!selection || !selection->getDocument()) return;
    invivoName = wxString(selection->getDocument()->getPlainContent(selection->getRange()));
}

SlotResult CodeManagerEditorController::onEditorSelectionCreated(EditorActionSlotData) {
    // The mode is saved only on the way into coding mode. Starting from mode 4, the first
    // selection saves 4 and sets 1; if a second one saved again, it would store 1 and clearing
    // could no longer lead back to 4.
    if (codeManager && codeManager->getMode() != CODING_MODE) {
        savedMode = codeManager->getMode();
        codeManager->setMode(CODING_MODE);
    }
    takeInvivoName();
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onEditorSelectionCleared(EditorActionSlotData) {
    // Restores only if the tree is still in coding mode, so a mode set by someone else in the
    // meantime is not overwritten.
    if (codeManager && codeManager->getMode() == CODING_MODE) codeManager->setMode(savedMode);
    invivoName.clear();
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onEditorActiveSelectionSwitched(EditorActionSlotData) {
    takeInvivoName();
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onEditorActive(EditorActionSlotData data) {
    // A sender that is not an Editor leaves the current one in place.
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) currentEditor = editor;
    return NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onClickCode(CodeManagerActionSlotData) {
    Editor* editor = currentEditor.get();
    if (!editor || !codeManager || codeManager->getMode() != CODING_MODE) return NEXT_SLOT;
    // The click counts as consumed only when the editor's onCodeClick() returns true; otherwise
    // the next slot gets its turn.
    return editor->onCodeClick(codeManager->getLastClickedCode()) ? BREAK_HANDLING : NEXT_SLOT;
}

SlotResult CodeManagerEditorController::onNewCode(CodeManagerActionSlotData) {
    auto project = Project::getActiveProject();
    // With nothing selected the name is empty. This path ignores the caret and passes the default
    // position, unlike the hotkey.
    if (codeManager && project) codeManager->newCode(project->getRootCode(), invivoName, wxDefaultPosition);
    return NEXT_SLOT;
}
