#pragma once
// Links one search bar with a list of editors: the bar's term goes to the
// current editor, and its next and previous buttons step through that
// editor's hits. An editor that becomes active becomes the current one.
#include <vector>

#include "utils/signals/ActionSignal.h"
#include "utils/signals/EditorActionObserveable.h"
#include "utils/signals/SearchActionObserveable.h"

class Editor;
class SearchBar;

class SearchBarEditorController : public ActionListener {
public:
    SearchBarEditorController() = default;
    virtual ~SearchBarEditorController();

    void setSearchBar(SearchBar* bar);
    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    void replaceEditor(Editor* oldEditor, Editor* newEditor);
    void removeAllEditors();

    SearchBar* getSearchBar() const { return searchBar; }
    Editor* getCurrentEditor() const { return currentEditor; }
    const std::vector<Editor*>& getEditors() const { return editors; }

    SlotResult onValueChanged(SearchActionSlotData data);
    SlotResult onNext(SearchActionSlotData data);
    SlotResult onPrev(SearchActionSlotData data);
    SlotResult onShown(SearchActionSlotData data);
    SlotResult onHidden(SearchActionSlotData data);
    SlotResult onEditorActive(EditorActionSlotData data);

private:
    void connectEditor(Editor* editor);
    void disconnectEditor(Editor* editor);
    // The bar is enabled and the editor searches the bar's term.
    void giveTerm(Editor* editor);

    SearchBar* searchBar = nullptr;
    Editor* currentEditor = nullptr;
    std::vector<Editor*> editors;
};
