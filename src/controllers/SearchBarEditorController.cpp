/*
 * Keeps a list of editors and a weak reference to the current one, which is where a search starts.
 * The bar's signals arrive in the onSearchBar slots, and an editor's ACTIVE signal makes it
 * current. With several editors, a step first searches inside the current one without wrapping,
 * then moves through the list with findNextEditor, activating one editor after the other until one
 * has a hit. The list holds plain pointers and its order is the search order, so an editor has to
 * be taken out before it is destroyed.
 */
#include "controllers/SearchBarEditorController.h"

#include <algorithm>
#include <memory>

#include "data/Document.h"
#include "editor/SearchBar.h"
#include "editor/Selection.h"
#include "utils/gui/GuiUtils.h"

void SearchBarEditorController::setSearchBar(SearchBar* bar) {
    searchBar = bar;
    if (!bar) return;
    bar->connectSearchAction(SearchAction::NEXT, &SearchBarEditorController::onSearchBarNext, this);
    bar->connectSearchAction(SearchAction::PREV, &SearchBarEditorController::onSearchBarPrev, this);
    bar->connectSearchAction(SearchAction::VALUE_CHANGED, &SearchBarEditorController::onSearchBarValueChange, this);
    bar->connectSearchAction(SearchAction::HIDDEN, &SearchBarEditorController::onSearchBarHidden, this);
    bar->connectSearchAction(SearchAction::SHOWN, &SearchBarEditorController::onSearchBarShown, this);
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
    if (!editor) return;
    if (editor == currentEditor.get()) {
        if (editors.size() <= 1) {
            if (searchBar) searchBar->Show(false);
            currentEditor = nullptr;
            if (searchBar) searchBar->Enable(false);
        } else {
            currentEditor = findNextEditor(editor, PREV);
        }
    }
    disconnectEditor(editor);
    // Drops every entry of the editor, since addEditor doesn't check for duplicates.
    editors.erase(std::remove(editors.begin(), editors.end(), editor), editors.end());
}

void SearchBarEditorController::replaceEditor(Editor* oldEditor, Editor* newEditor) {
    if (!newEditor) return;
    if (oldEditor && oldEditor == currentEditor.get()) currentEditor = newEditor;
    auto it = std::find(editors.begin(), editors.end(), oldEditor);
    // The new editor takes the old one's place in the list, which keeps the search order; if the
    // old one isn't listed, the new one goes to the end.
    if (it != editors.end()) {
        disconnectEditor(oldEditor);
        *it = newEditor;
    } else {
        editors.push_back(newEditor);
    }
    connectEditor(newEditor);
    giveTerm(newEditor);
}

void SearchBarEditorController::removeAllEditors() {
    if (searchBar) {
        searchBar->Show(false);
        searchBar->Enable(false);
    }
    currentEditor = nullptr;
    editors.clear();
}

Editor* SearchBarEditorController::findNextEditor(Editor* editor, Direction direction) {
    if (editors.empty()) return editor;
    const int count = static_cast<int>(editors.size());
    auto found = std::find(editors.begin(), editors.end(), editor);
    // An editor that isn't listed starts just outside the list, so the first step lands on index 0
    // for NEXT or on the last index for PREV.
    int index = found == editors.end() ? (direction == NEXT ? -1 : count) : static_cast<int>(found - editors.begin());
    // One full cycle at most: with no editor shown the given one is kept.
    for (int step = 0; step < count; ++step) {
        // Adding count keeps the PREV index from going negative: with 3 editors, index 0 gives (0
        // - 1 + 3) % 3 = 2.
        index = direction == NEXT ? (index + 1) % count : (index - 1 + count) % count;
        if (GuiUtils::isHierarchicalVisible(editors[index])) return editors[index];
    }
    return editor;
}

bool SearchBarEditorController::gotoNextSearchResult(Editor* editor, Direction direction, bool wrapAround) {
    if (!editor) return false;
    return direction == NEXT ? editor->gotoNextSearchResult(wrapAround) : editor->gotoPrevSearchResult(wrapAround);
}

// The caret is placed anew for the direction, so the search doesn't begin where the editor was
// last left. The search then runs in currentEditor, which the caller has set to this editor
// beforehand.
bool SearchBarEditorController::activateEditorAndgotoNextSearchResult(Editor* editor, Direction direction) {
    if (!editor) return false;
    editor->activate(true);
    if (direction == NEXT)
        editor->initCaretPosition();
    else
        editor->setCaretPosition(-1, nullptr);
    return gotoNextSearchResult(currentEditor.get(), direction, false);
}

void SearchBarEditorController::gotoNextSearchResult(Direction direction) {
    if (editors.empty() || !currentEditor) return;
    // A lone editor wraps inside itself if the bar asks for it. With several, the walk through the
    // list does the wrapping and the bar's setting isn't read.
    if (editors.size() == 1) {
        const bool wrap = searchBar && searchBar->isWrapAround();
        gotoNextSearchResult(currentEditor.get(), direction, wrap);
        return;
    }
    // A current editor that is hidden can't show a hit, so the search moves on to a shown one and
    // starts there with a fresh caret.
    if (!GuiUtils::isHierarchicalVisible(currentEditor.get())) {
        Editor* next = findNextEditor(currentEditor.get(), direction);
        currentEditor = next;
        next->activate(true);
        if (direction == NEXT)
            next->initCaretPosition();
        else
            next->setCaretPosition(-1, nullptr);
    }
    if (gotoNextSearchResult(currentEditor.get(), direction, false)) return;
    Editor* start = currentEditor.get();
    // No further hit here: the old selection is cleared, or it would stay marked while the hit is
    // shown in another editor.
    start->clearSelections();
    start->Refresh();
    // Every listed editor is tried once more at most; the start editor last.
    for (size_t round = 0; round <= editors.size(); ++round) {
        Editor* next = findNextEditor(currentEditor.get(), direction);
        currentEditor = next;
        if (activateEditorAndgotoNextSearchResult(next, direction)) return;
        // Back at the start after a full round without a hit. With A, B and C shown and B current,
        // NEXT tries C, A and then B once more, and stops.
        if (next == start) return;
    }
}

void SearchBarEditorController::fillSearchBarWithEditorSelection() {
    Editor* editor = currentEditor.get();
    if (!editor || !searchBar || editor->getSelections().empty()) return;
    // trimParSign changes the passage, so it works on a clone; the editor's own selection stays as
    // it is.
    std::unique_ptr<Passage> copy(editor->getSelections().back()->clone());
    copy->trimParSign();
    if (!copy->getDocument()) return;
    // The bar's present data is the base, so only the term changes and the search mode is kept.
    SearchBarData data = searchBar->getData();
    data.searchString = copy->getDocument()->getSubcontent(copy->getRange());
    searchBar->setData(data);
}

SlotResult SearchBarEditorController::onSearchBarValueChange(SearchActionSlotData) {
    if (!searchBar) return NEXT_SLOT;
    const SearchBarData data = searchBar->getData();
    const std::vector<Editor*> listed = editors;
    for (Editor* editor : listed) editor->setSearchString(data.searchString, data.searchMode);
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onSearchBarNext(SearchActionSlotData) {
    gotoNextSearchResult(NEXT);
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onSearchBarPrev(SearchActionSlotData) {
    gotoNextSearchResult(PREV);
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onSearchBarHidden(SearchActionSlotData) {
    if (Editor* editor = currentEditor.get()) {
        editor->SetFocus();
        editor->showCaret(true);
    }
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onSearchBarShown(SearchActionSlotData) {
    if (currentEditor) {
        fillSearchBarWithEditorSelection();
        if (Editor* editor = currentEditor.get()) editor->showCaret(false);
    }
    return NEXT_SLOT;
}

SlotResult SearchBarEditorController::onEditorActive(EditorActionSlotData data) {
    auto* editor = dynamic_cast<Editor*>(data.sender);
    if (!editor) return NEXT_SLOT;
    currentEditor = editor;
    if (searchBar) searchBar->setActive(true);
    return NEXT_SLOT;
}
