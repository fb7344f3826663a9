#pragma once
// Switches the table view between its two tabs: shows and activates the
// selected tab's table, hides and deactivates the other, gives the focus back
// to the memo editor of the tab that had it last, and tells the code tree
// (mode bit 0x20) whether the codes-by-codes table is shown.
#include <list>
#include <map>

#include "utils/signals/EditorActionObserveable.h"
#include "utils/signals/SelectorActionObserveable.h"
#include "views/Selector.h"

class Editor;
class Table;

class TableViewSelectorController : public ActionListener {
public:
    static constexpr int CODES_BY_CODES_SHOWN = 0x20;
    static constexpr int TEXTS_BY_CODES_TAB = 270;
    static constexpr int CODES_BY_CODES_TAB = 271;
    // The window id of a search bar's text field.
    static constexpr int SEARCH_FIELD_ID = 253;

    TableViewSelectorController() = default;
    virtual ~TableViewSelectorController() = default;

    void addTable(int id, Table* table);
    // The first editor becomes the last one; FOCUS_SET and FOCUS_KILL are
    // followed.
    void addEditor(int id, Editor* editor);
    void setSelector(Selector<VnGroupedButton, SelectorElement>* selector);

    // Shows and activates the tab's tables, hides and deactivates the others,
    // activates and focuses the last editor when it belongs to the tab, and
    // sets the code tree's mode.
    void switchTo(int id);
    void setActive(int id);
    // True: the selected tab's switch; false: the shown tables deactivated.
    void setActive(bool active);
    Table* getLastActiveTable() const { return shownTables.empty() ? nullptr : shownTables.back(); }
    Editor* getLastEditor() const { return lastEditor; }

    SlotResult onSelector(SelectorActionSlotData data);
    SlotResult onEditorFocusSet(EditorActionSlotData data);
    SlotResult onEditorFocusKill(EditorActionSlotData data);

private:
    std::multimap<int, Editor*> editors;
    std::multimap<int, Table*> tables;
    Editor* lastEditor = nullptr;
    std::list<Table*> shownTables;
    Selector<VnGroupedButton, SelectorElement>* selector = nullptr;
};
