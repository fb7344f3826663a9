/*
 * Switches the selection view between side A, side B and both sides at once. A tab choice runs
 * from onSelector through selectedId to setActive, which calls one of the three switch methods to
 * set the filters' state and move the focus. They share lastEditor, which follows the focus events
 * of the connected editors and is forgotten when the view is deactivated.
 */
#include "controllers/SelectiveViewSelectorController.h"

#include "editor/Editor.h"
#include "filters/gui/SelectiveFilter.h"
#include "utils/gui/GuiUtils.h"

SelectiveViewSelectorController::~SelectiveViewSelectorController() { disconnectActionSlots(); }

void SelectiveViewSelectorController::setSelector(Selector<VnGroupedButton, SelectorElement>* value) {
    selector = value;
    if (selector) selector->connectSelectorAction(SelectorAction::SELECTED, &SelectiveViewSelectorController::onSelector, this);
}

// Accepts null, so the setters can pass their value on unchecked.
void SelectiveViewSelectorController::connectEditor(Editor* editor) {
    if (!editor) return;
    editor->connectEditorAction(EditorAction::FOCUS_SET, &SelectiveViewSelectorController::onEditorFocusSet, this);
    editor->connectEditorAction(EditorAction::FOCUS_KILL, &SelectiveViewSelectorController::onEditorFocusKill, this);
}

// Also makes this editor the first focus target until a focus event names another one; the other
// setters leave lastEditor alone.
void SelectiveViewSelectorController::setEditorA(Editor* value) {
    editorA = value;
    lastEditor = value;
    connectEditor(value);
}

void SelectiveViewSelectorController::setEditorB(Editor* value) {
    editorB = value;
    connectEditor(value);
}

void SelectiveViewSelectorController::setCommentEditorA(Editor* value) {
    commentEditorA = value;
    connectEditor(value);
}

void SelectiveViewSelectorController::setCommentEditorB(Editor* value) {
    commentEditorB = value;
    connectEditor(value);
}

void SelectiveViewSelectorController::setFilterA(SelectiveFilter* value) {
    filterA = value;
    if (filterA) filterA->connectFilterAction(FilterAction::FILTER_CHANGED, &SelectiveViewSelectorController::onFilterChange, this);
}

void SelectiveViewSelectorController::setFilterB(SelectiveFilter* value) {
    filterB = value;
    if (filterB) filterB->connectFilterAction(FilterAction::FILTER_CHANGED, &SelectiveViewSelectorController::onFilterChange, this);
}

SlotResult SelectiveViewSelectorController::onEditorFocusSet(EditorActionSlotData data) {
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) lastEditor = editor;
    return NEXT_SLOT;
}

// Records the sender just as the focus-set slot does, so the editor the user left stays known
// after the focus has gone to a control outside the editors.
SlotResult SelectiveViewSelectorController::onEditorFocusKill(EditorActionSlotData data) {
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) lastEditor = editor;
    return NEXT_SLOT;
}

// A filter change leaves the tabs as they are.
SlotResult SelectiveViewSelectorController::onFilterChange(FilterActionSlotData) { return NEXT_SLOT; }

int SelectiveViewSelectorController::selectedId() const {
    SelectorElement* selected = selector ? selector->getSelection() : nullptr;
    return selected ? selected->getId() : -1;
}

void SelectiveViewSelectorController::focusEditor(Editor* editor) {
    if (!editor) return;
    editor->activate(true);
    editor->SetFocus();
}

// Side B is deactivated first, so the two filters are not active together on the way. Passages as
// codings is enabled again because switchToAB turns it off.
void SelectiveViewSelectorController::switchToA() {
    if (filterB && filterB->isActive()) {
        filterB->setActive(false);
        filterB->Hide();
    }
    if (filterA) {
        filterA->setActive(true);
        filterA->enablePassagesAsCodings(true);
        filterA->Show();
    }
    if (!lastEditor) {
        lastEditor = editorA;
        if (!lastEditor) return;
    }
    // The focus moves only to an editor of this side: if editorB was used last, it is left where
    // it is. After a deactivation lastEditor is null, so editorA was filled in above and gets the
    // focus.
    if (lastEditor == editorA || lastEditor == commentEditorA) focusEditor(lastEditor);
}

void SelectiveViewSelectorController::switchToB() {
    if (filterA && filterA->isActive()) {
        filterA->setActive(false);
        filterA->Hide();
    }
    if (filterB) {
        filterB->setActive(true);
        filterB->enablePassagesAsCodings(true);
        filterB->Show();
    }
    if (!lastEditor) {
        lastEditor = editorB;
        if (!lastEditor) return;
    }
    if (lastEditor == editorB || lastEditor == commentEditorB) focusEditor(lastEditor);
}

// Both filters lose the two functions before either is activated. Here any of the four editors may
// get the focus back, with editorA as the fallback.
void SelectiveViewSelectorController::switchToAB() {
    for (SelectiveFilter* filter : {filterA, filterB}) {
        if (!filter) continue;
        filter->enablePassagesAsCodings(false);
        filter->enableTextsAsGroup(false);
    }
    for (SelectiveFilter* filter : {filterA, filterB}) {
        if (!filter) continue;
        filter->setActive(true);
        filter->Show();
    }
    if (!lastEditor) {
        lastEditor = editorA;
        if (!lastEditor) return;
    }
    focusEditor(lastEditor);
}

void SelectiveViewSelectorController::setActive(int id) {
    if (id == TAB_B)
        switchToB();
    else if (id == TAB_AB)
        switchToAB();
    else if (id == TAB_A)
        switchToA();
    // Runs for every id, even one that matches no tab.
    if (filterA) GuiUtils::ReLayoutParent(filterA, 1);
}

SlotResult SelectiveViewSelectorController::onSelector(SelectorActionSlotData) {
    // Remembered before the switch, which can move the focus into an editor; the search field gets
    // it back so the user can go on typing.
    wxWindow* focused = wxWindow::FindFocus();
    setActive(selectedId());
    if (focused && focused->GetId() == SEARCH_FIELD_ID) focused->SetFocus();
    return NEXT_SLOT;
}

// Overload for the whole view: a bool lands here, an int in the tab switch above, so the
// argument's type decides.
void SelectiveViewSelectorController::setActive(bool active) {
    if (active) {
        setActive(selectedId());
        return;
    }
    if (filterA && filterA->isActive()) filterA->setActive(false);
    if (filterB && filterB->isActive()) filterB->setActive(false);
    // Lets the next activation start at the main editor of the chosen side; until then
    // activateLastEditor does nothing unless an editor receives or loses the focus.
    lastEditor = nullptr;
}

void SelectiveViewSelectorController::activateLastEditor() {
    if (lastEditor) focusEditor(lastEditor);
}
