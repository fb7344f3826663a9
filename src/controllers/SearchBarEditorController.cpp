#include "controllers/SearchBarEditorController.h"

#include <algorithm>

#include "editor/Editor.h"
#include "editor/SearchBar.h"

SearchBarEditorController::~SearchBarEditorController() {
    for (Editor* editor : editors) disconnectEditor(editor);
}

void SearchBarEditorController::setSearchBar(SearchBar* bar) {
    searchBar = bar;
    if (!bar) return;
    bar->connectSearchAction(SearchAction::VALUE_CHANGED, &SearchBarEditorController::onValueChanged, this);
    bar->connectSearchAction(SearchAction::NEXT, &SearchBarEditorController::onNext, this);
    bar->connectSearchAction(SearchAction::PREV, &SearchBarEditorController::onPrev, this);
    bar->connectSearchAction(SearchAction::SHOWN, &SearchBarEditorController::onShown, this);
    bar->connectSearchAction(SearchAction::HIDDEN, &SearchBarEditorController::onHidden, this);
}

void SearchBarEditorController::connectEditor(Editor* editor) {
    editor->connectEditorAction(EditorAction::ACTIVE, &SearchBarEditorController::onEditorActive, this);
}

void SearchBarEditorController::disconnectEditor(Editor* editor) {
    editor->disconnectEditorAction(EditorAction::ACTIVE, &SearchBarEditorController::onEditorActive, this);
}

void SearchBarEditorController::giveTerm(Editor* editor) {
    if (!searchBar) return;
    searchBar->Enable(true);
    const SearchBarData data = searchBar->getData();
    editor->setSearchString(data.searchString, data.searchMode);
}

void SearchBarEditorController::addEditor(Editor* editor) {
    if (!editor) return;
    if (editors.empty()) currentEditor = editor;
    editors.push_back(editor);
    connectEditor(editor);
    giveTerm(editor);
}

void SearchBarEditorController::removeEditor(Editor* editor) {
    auto it = std::find(editors.begin(), editors.end(), editor);
    if (it == editors.end()) return;
    if (editor == currentEditor) {
        if (editors.size() < 2) {
            currentEditor = nullptr;
            if (searchBar) {
                searchBar->Show(false);
                searchBar->Enable(false);
            }
        } else {
            auto next = std::next(it);
            currentEditor = next != editors.end() ? *next : editors.front();
        }
    }
    disconnectEditor(editor);
    editors.erase(it);
}

void SearchBarEditorController::replaceEditor(Editor* oldEditor, Editor* newEditor) {
    if (!newEditor) return;
    if (oldEditor == currentEditor) currentEditor = newEditor;
    auto it = std::find(editors.begin(), editors.end(), oldEditor);
    if (it != editors.end()) {
        disconnectEditor(oldEditor);
        editors.erase(it);
    }
    editors.push_back(newEditor);
    connectEditor(newEditor);
    giveTerm(newEditor);
}

void SearchBarEditorController::removeAllEditors() {
    if (searchBar) {
        searchBar->Show(false);
        searchBar->Enable(false);
    }
    currentEditor = nullptr;
    for (Editor* editor : editors) disconnectEditor(editor);
    editors.clear();
}

SlotResult SearchBarEditorController::onValueChanged(SearchActionSlotData) {
    if (!searchBar) return NEXT_SLOT;
    const SearchBarData data = searchBar->getData();
    for (Editor* editor : editors) editor->setSearchString(data.searchString, data.searchMode);
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onNext(SearchActionSlotData) {
    if (currentEditor) currentEditor->gotoNextSearchResult(true);
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onPrev(SearchActionSlotData) {
    if (currentEditor) currentEditor->gotoPrevSearchResult(true);
    return NEXT_SLOT;
}

// Showing and hiding change nothing in the editors yet: the term they
// search arrives with VALUE_CHANGED.
SlotResult SearchBarEditorController::onShown(SearchActionSlotData) { return NEXT_SLOT; }
SlotResult SearchBarEditorController::onHidden(SearchActionSlotData) { return NEXT_SLOT; }

SlotResult SearchBarEditorController::onEditorActive(EditorActionSlotData data) {
    auto* editor = dynamic_cast<Editor*>(data.sender);
    if (editor && std::find(editors.begin(), editors.end(), editor) != editors.end()) currentEditor = editor;
    return NEXT_SLOT;
}
