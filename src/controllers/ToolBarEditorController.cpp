/*
 * Holds one memo flag, showMemos, and spreads it over weakly referenced tool bars and editors. The
 * memo button and the hotkey both end in updateMemosInComponents, which stores the flag and then
 * updates the widgets. Activating an editor works the other way: the buttons take over that
 * editor's own state and showMemos is left alone. Newly added widgets start from showMemos.
 */
#include "controllers/ToolBarEditorController.h"

#include <wx/event.h>

#include <algorithm>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "editor/Editor.h"
#include "mainframe/ToolBar.h"

ToolBarEditorController& ToolBarEditorController::getInstance() {
    // The instance lives on the heap and is not deleted here, so its destructor does not run
    // during static destruction at exit.
    static ToolBarEditorController* instance = new ToolBarEditorController();
    return *instance;
}

ToolBarEditorController::ToolBarEditorController() {
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

ToolBarEditorController::~ToolBarEditorController() = default;

void ToolBarEditorController::addToolBar(ToolBar* toolBar) {
    if (!toolBar) return;
    toolBar->setMemoButSelected(showMemos);
    toolBars.emplace_back(toolBar);
    toolBar->connectToolBarAction(ToolBarAction::ON_MEMO_BUT, &ToolBarEditorController::onToolBarMemoButton, this);
}

void ToolBarEditorController::addEditor(Editor* editor) {
    if (!editor) return;
    editor->setShowMemos(showMemos);
    editors.emplace_back(editor);
    editor->connectEditorAction(EditorAction::ACTIVE, &ToolBarEditorController::onEditorActive, this);
}

void ToolBarEditorController::removeEditor(Editor* editor) {
    if (!editor) return;
    // Removes each matching entry, so an editor that was added twice is gone after one call.
    // Entries of destroyed editors read as null and stay in the list, where the loops skip them.
    editors.erase(std::remove_if(editors.begin(), editors.end(),
                                 [editor](const wxWeakRef<Editor>& each) { return each.get() == editor; }),
                  editors.end());
    editor->disconnectEditorAction(EditorAction::ACTIVE, &ToolBarEditorController::onEditorActive, this);
}

bool ToolBarEditorController::containsEditor(Editor* editor) const {
    return std::any_of(editors.begin(), editors.end(),
                       [editor](const wxWeakRef<Editor>& each) { return each.get() == editor; });
}

std::vector<Editor*> ToolBarEditorController::getEditors() const {
    std::vector<Editor*> alive;
    for (const wxWeakRef<Editor>& editor : editors)
        if (editor) alive.push_back(editor.get());
    return alive;
}

void ToolBarEditorController::updateMemosInComponents(bool show) {
    // Stored before the widgets are touched, so that code reached from their setters already reads
    // the new value through isShowMemos.
    showMemos = show;
    for (const wxWeakRef<Editor>& editor : editors)
        if (editor) editor->setShowMemos(show);
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar && toolBar->isMemoButSelected() != show) toolBar->setMemoButSelected(show);
}

SlotResult ToolBarEditorController::onToolBarMemoButton(ToolBarActionSlotData data) {
    if (auto* toolBar = dynamic_cast<ToolBar*>(data.sender)) updateMemosInComponents(toolBar->isMemoButSelected());
    return NEXT_SLOT;
}

SlotResult ToolBarEditorController::onEditorActive(EditorActionSlotData data) {
    auto* editor = dynamic_cast<Editor*>(data.sender);
    if (!editor) return NEXT_SLOT;
    for (const wxWeakRef<ToolBar>& toolBar : toolBars)
        if (toolBar) toolBar->setMemoButSelected(editor->isShowMemos());
    return NEXT_SLOT;
}

bool ToolBarEditorController::handleEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KEY_DOWN) return true;
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    if (!key || !HotkeyManager::getInstance()->isHotkeyEvent(*key, SHOW_HIDE_MEMOS_KEY)) return true;
    // The timestamp identifies a key press that arrives here more than once. With memos shown, an
    // event stamped 5000 hides them and is consumed; a second event stamped 5000 passes through
    // without showing them again.
    if (event.GetTimestamp() == lastKeyTimestamp) return true;
    updateMemosInComponents(!showMemos);
    lastKeyTimestamp = event.GetTimestamp();
    return false;
}
