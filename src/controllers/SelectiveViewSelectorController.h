#pragma once
// Turns the selection view's tab row (278 side A, 279 side B, 280 both
// sides) into the state of the two selection filters: which is active and
// shown, which options they may offer, and which of the view's four editors
// gets the keyboard focus.
#include "utils/signals/EditorActionObserveable.h"
#include "utils/signals/FilterActionObserveable.h"
#include "views/Selector.h"

class Editor;
class SelectiveFilter;

class SelectiveViewSelectorController : public ActionListener {
public:
    static constexpr int TAB_A = 278;
    static constexpr int TAB_B = 279;
    static constexpr int TAB_AB = 280;
    // The window id of a search bar's text field.
    static constexpr int SEARCH_FIELD_ID = 253;

    SelectiveViewSelectorController() = default;
    virtual ~SelectiveViewSelectorController();

    void setSelector(Selector<VnGroupedButton, SelectorElement>* value);
    void setEditorA(Editor* value);
    void setEditorB(Editor* value);
    void setCommentEditorA(Editor* value);
    void setCommentEditorB(Editor* value);
    void setFilterA(SelectiveFilter* value);
    void setFilterB(SelectiveFilter* value);

    SlotResult onEditorFocusSet(EditorActionSlotData data);
    SlotResult onEditorFocusKill(EditorActionSlotData data);
    SlotResult onFilterChange(FilterActionSlotData data);
    SlotResult onSelector(SelectorActionSlotData data);

    // Shown (true) or left (false) by the view.
    void setActive(bool active);
    // Switches to the tab of the id without giving the search field its
    // focus back.
    void setActive(int id);
    void switchToA();
    void switchToB();
    void switchToAB();
    void activateLastEditor();

    Editor* getLastEditor() const { return lastEditor; }

private:
    void connectEditor(Editor* editor);
    void focusEditor(Editor* editor);
    int selectedId() const;

    Editor* editorA = nullptr;
    Editor* editorB = nullptr;
    Editor* commentEditorA = nullptr;
    Editor* commentEditorB = nullptr;
    SelectiveFilter* filterA = nullptr;
    SelectiveFilter* filterB = nullptr;
    Editor* lastEditor = nullptr;
    Selector<VnGroupedButton, SelectorElement>* selector = nullptr;
};
