/*
 * Drives tables, memo editors and the code tree's mode from the id of the selected tab. A
 * selection runs through onSelector and setActive to switchTo, which does the switching, while
 * setActive keeps the list of shown tables and lays out their parent. The editors' focus signals
 * keep lastEditor current, and switchTo reads it to decide where the focus goes.
 */
#include "controllers/TableViewSelectorController.h"

#include "editor/Editor.h"
#include "mainframe/MainFrame.h"
#include "panels/CodeManager.h"
#include "statistics/gui/Table.h"
#include "utils/gui/GuiUtils.h"

void TableViewSelectorController::addTable(int id, Table* table) {
    if (table) tables.emplace(id, table);
}

void TableViewSelectorController::addEditor(int id, Editor* editor) {
    if (!editor) return;
    editors.emplace(id, editor);
    if (!lastEditor) lastEditor = editor;
    editor->connectEditorAction(EditorAction::FOCUS_SET, &TableViewSelectorController::onEditorFocusSet, this);
    editor->connectEditorAction(EditorAction::FOCUS_KILL, &TableViewSelectorController::onEditorFocusKill, this);
}

void TableViewSelectorController::setSelector(Selector<VnGroupedButton, SelectorElement>* row) {
    if (row) row->connectSelectorAction(SelectorAction::SELECTED, &TableViewSelectorController::onSelector, this);
    selector = row;
}

void TableViewSelectorController::switchTo(int id) {
    for (const auto& [tableId, table] : tables) {
        const bool shown = tableId == id;
        table->setActive(shown);
        table->Show(shown);
        // Appends without clearing; setActive(int) empties the list before it calls here.
        if (shown) shownTables.push_back(table);
    }

    const auto [first, last] = editors.equal_range(id);
    if (first != last) {
        // lastEditor is null after the view was left, so the tab's first registered editor takes
        // its place. A last editor that belongs to another tab matches nothing in the loop, and
        // the focus stays where it is.
        if (!lastEditor) lastEditor = first->second;
        for (auto it = first; it != last; ++it) {
            if (it->second != lastEditor) continue;
            lastEditor->activate(true);
            lastEditor->SetFocus();
            break;
        }
    }

    if (CodeManager* codes = MainFrame::getCodeManager()) {
        const int mode = codes->getMode();
        // Changes just the one bit: mode 0x01 becomes 0x21 for tab 271 and goes back to 0x01 for
        // another tab.
        codes->setMode(id == CODES_BY_CODES_TAB ? mode | CODES_BY_CODES_SHOWN : mode & ~CODES_BY_CODES_SHOWN);
    }
}

void TableViewSelectorController::setActive(int id) {
    shownTables.clear();
    switchTo(id);
    const auto found = tables.find(id);
    if (found != tables.end()) GuiUtils::ReLayoutParent(found->second, 1);
}

void TableViewSelectorController::setActive(bool active) {
    if (active) {
        if (selector && selector->getSelection()) setActive(selector->getSelection()->getId());
        return;
    }
    // The tables are deactivated but not hidden.
    for (Table* table : shownTables) table->setActive(false);
    shownTables.clear();
    lastEditor = nullptr;
}

SlotResult TableViewSelectorController::onSelector(SelectorActionSlotData) {
    // Read before the switch, because switchTo may move the focus to an editor; a search field
    // that had it gets it back afterwards.
    wxWindow* focused = wxWindow::FindFocus();
    if (selector && selector->getSelection()) setActive(selector->getSelection()->getId());
    if (focused && focused->GetId() == SEARCH_FIELD_ID) focused->SetFocus();
    return NEXT_SLOT;
}

SlotResult TableViewSelectorController::onEditorFocusSet(EditorActionSlotData data) {
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) lastEditor = editor;
    return NEXT_SLOT;
}

SlotResult TableViewSelectorController::onEditorFocusKill(EditorActionSlotData data) {
    // Recorded on losing the focus too, so the editor just left remains the one to return to.
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) lastEditor = editor;
    return NEXT_SLOT;
}
