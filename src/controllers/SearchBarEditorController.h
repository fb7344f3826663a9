#pragma once
// Links one search bar with the editors it searches in: the bar's term goes
// to every editor, the next and previous buttons step from hit to hit across
// the shown editors in list order, opening the bar takes over the current
// editor's selection, and closing it gives the focus back to that editor.
#include <wx/weakref.h>

#include <vector>

#include "editor/Editor.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/EditorActionObserveable.h"
#include "utils/signals/SearchActionObserveable.h"

class SearchBar;

class SearchBarEditorController : public ActionListener {
public:
    enum Direction { NEXT = 0, PREV = 1 };

    SearchBarEditorController() = default;
    virtual ~SearchBarEditorController() = default;

    void setSearchBar(SearchBar* bar);
    void addEditor(Editor* editor);
    void removeEditor(Editor* editor);
    void replaceEditor(Editor* oldEditor, Editor* newEditor);
    void removeAllEditors();

    SearchBar* getSearchBar() const { return searchBar; }
    Editor* getCurrentEditor() const { return currentEditor.get(); }
    const std::vector<Editor*>& getEditors() const { return editors; }

    // The next or previous hit across the editors.
    void gotoNextSearchResult(Direction direction);
    // The next shown editor after the given one in the direction, cyclic over
    // the list; when none is shown, the given editor after one full cycle.
    Editor* findNextEditor(Editor* editor, Direction direction);
    // The text of the current editor's last selection becomes the bar's term.
    void fillSearchBarWithEditorSelection();
    bool gotoNextSearchResult(Editor* editor, Direction direction, bool wrapAround);
    bool activateEditorAndgotoNextSearchResult(Editor* editor, Direction direction);

    virtual SlotResult onSearchBarValueChange(SearchActionSlotData data);
    virtual SlotResult onSearchBarNext(SearchActionSlotData data);
    virtual SlotResult onSearchBarPrev(SearchActionSlotData data);
    virtual SlotResult onSearchBarHidden(SearchActionSlotData data);
    virtual SlotResult onSearchBarShown(SearchActionSlotData data);
    virtual SlotResult onEditorActive(EditorActionSlotData data);

private:
    void connectEditor(Editor* editor);
    void disconnectEditor(Editor* editor);
    // The bar is enabled and the editor searches the bar's term.
    void giveTerm(Editor* editor);

    std::vector<Editor*> editors;
    wxWeakRef<Editor> currentEditor;
    SearchBar* searchBar = nullptr;
};
