// What the statistics table's controls, clicks and project changes do.
#include <boost/make_shared.hpp>

#include <algorithm>
#include <iterator>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DataItem.h"
#include "data/DocumentEvent.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "data/TableCell.h"
#include "data/Text.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownOption.h"
#include "gui/VnCanvas.h"
#include "gui/VnExtendedLabel.h"
#include "mainframe/VerticalPaintedCode.h"
#include "pins/PaintedEntity.h"
#include "pins/PinBoard.h"
#include "statistics/TableData.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"

// Turns button events, dropdown choices, clicks and project changes into a new filter, another
// shown calculation or a repaint. User actions edit a copy of the filter data and hand it back
// through setFilterData(), while applyFilter() recalculates, rebuilds the painted content and
// redraws. Deletions and returning codes are first recorded in pending sets, which update() works
// off once the table is active and no command context is open. The set calculatedCalculations
// remembers which calculations already have numbers for the present filter and aggregation, and
// codesTakenOut remembers where deleted codes stood in the filter.
void Table::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AGGREGATION_ID:
            updateAggregation();
            break;
        case ALL_CODES_ID: {
            FilterData filter = getFilterData();
            filter.setCodes(Project::getActiveProject()->getCodes());
            setFilterData(filter);
            updateVisibilities();
            break;
        }
        case ALL_TEXTS_ID:
            setFilterData(enrichWithTexts(data, true));
            updateVisibilities();
            break;
        case CALCULATION_ID:
            switchCalculation();
            break;
        case RESET_ID: {
            FilterData filter = getFilterData();
            filter.clear();
            setFilterData(filter);
            updateVisibilities();
            break;
        }
        default:
            event.Skip();
    }
}

void Table::switchCalculation() {
    auto* option = dynamic_cast<TypedDropDownOption<Calculation>*>(calculationDropDown->getSelectedOption());
    if (option) switchCalculation(option->getValue());
}

void Table::switchCalculation(Calculation value) {
    // Looked up before anything changes: without data for the value, the table keeps its present
    // calculation, labels and providers.
    TableData* next = getData(value);
    if (!next) return;
    if (TableData* current = getTableData()) current->setActive(false);
    calculation = value;
    colAggregationLabel->setLabel(colAggregationLabels[value]);
    rowAggregationLabel->setLabel(rowAggregationLabels[value]);
    // Painted cells hold the addresses of these two members, not their values, so assigning here
    // redirects the existing cells to the new data without rebuilding them.
    labelProvider = next;
    toolTipProvider = next;
    connectData(next);
    next->setActive(true);
    // A calculation in the set only needs update(). One shown for the first time since the set was
    // cleared is calculated and then entered, so going from A to B and back to A calculates B once
    // and A not again.
    if (calculatedCalculations.count(value)) {
        next->update();
    } else {
        next->calculateCells(TableFilterData(getFilterData()));
        calculatedCalculations.insert(value);
    }
    Refresh();
}

void Table::updateAggregation() {
    auto* option = dynamic_cast<TypedDropDownOption<bool>*>(aggregationDropDown->getSelectedOption());
    if (!option) return;
    if (option->getValue() == getTableData()->isAggregationByCodes()) return;
    // The mode goes to the data of every calculation, because those not shown are calculated later
    // by switchCalculation() and would otherwise still use the old mode.
    for (auto& [key, data] : datas) data->setAggregationByCodes(option->getValue());
    calculatedCalculations.clear();
    calculateCells();
    calculatedCalculations.insert(calculation);
    Refresh();
}

void Table::applyFilter() {
    // The remembered places belong to the list before this filter. They survive only while
    // update() itself sets the filter, which it signals with followingProject.
    if (!followingProject) codesTakenOut.clear();
    calculatedCalculations.clear();
    updateVisibilities();
    calculateCells();
    calculatedCalculations.insert(calculation);
    // createScopes() makes painted objects with empty rectangles; render() then measures and
    // places them and refills the canvases, which until then still refer to the previous objects.
    createScopes();
    render();
    Refresh();
}

void Table::calculateCells() {
    // The filter itself, not a copy of its lists, unless texts are added.
    if (type == CODES_BY_CODES && data.textsEmpty() && data.groupsEmpty()) {
        // With neither texts nor groups chosen, the calculation runs over all texts of the
        // project. The table's own filter stays empty, as enrichWithTexts() works on a copy.
        getTableData()->calculateCells(enrichWithTexts(data, false));
        return;
    }
    getTableData()->calculateCells(data);
}

// Takes the filter by value and returns the altered copy, so a caller's filter changes only if it
// assigns the result. Texts are replaced, not added to, and the old groups go even when withGroups
// is false.
TableFilterData Table::enrichWithTexts(TableFilterData data, bool withGroups) const {
    const boost::shared_ptr<Project> project = Project::getActiveProject();
    data.clearGroups();
    data.setTexts(DocumentRegistry::getAllTexts(project));
    if (withGroups) data.setGroups(GroupRegistry::getAllGroups(project));
    return data;
}

SlotResult Table::onFilterItem(VnCanvasActionSlotData data) {
    FilterData filter = getFilterData();
    bool removed = false;
    const PaintedScope& column = columnHeaderCanvas->getLeftClickScope();
    if (data.sender == columnHeaderCanvas && !column.isEmpty() && column.getId() == PaintedEntity::CLOSE_SCOPE_ID) {
        if (auto* chip = dynamic_cast<PaintedCode*>(column.getPainted()))
            if (!chip->getCode().expired()) removed = filter.removeCode(chip->getCode());
    } else if (data.sender == rowHeaderCanvas) {
        const PaintedScope& row = rowHeaderCanvas->getLeftClickScope();
        if (row.isEmpty() || row.getId() != PaintedEntity::CLOSE_SCOPE_ID) return NEXT_SLOT;
        // Rows can be codes, texts or groups, so the type of the clicked chip decides which list
        // of the filter loses an entry.
        if (auto* code = dynamic_cast<PaintedCode*>(row.getPainted())) {
            if (!code->getCode().expired()) removed = filter.removeCode(code->getCode());
        } else if (auto* text = dynamic_cast<PaintedText*>(row.getPainted())) {
            if (!text->getText().expired()) removed = filter.removeText(text->getText());
        } else if (auto* group = dynamic_cast<PaintedGroup*>(row.getPainted())) {
            if (!group->getGroup().expired()) removed = filter.removeGroup(group->getGroup());
        }
    }
    if (removed) setFilterData(filter);
    return NEXT_SLOT;
}

SlotResult Table::onCell(VnCanvasActionSlotData data) {
    if (data.sender != valueCanvas) return NEXT_SLOT;
    auto* cell = dynamic_cast<PaintedCell*>(valueCanvas->getLeftClickScope().getPainted());
    if (!cell || cell->getType() != PaintedCell::VALUE) return NEXT_SLOT;
    TableData* current = getTableData();
    auto* columnCode = dynamic_cast<Code*>(DataItem::findById(current->getColItem(cell->getColumn())));
    DataItem* rowItem = DataItem::findById(current->getRowItem(cell->getRow()));
    if (!columnCode) return NEXT_SLOT;
    const boost::shared_ptr<Code> column = CodeRegistry::getCode(columnCode);
    if (!column) return NEXT_SLOT;
    PinBoard* board = PinBoard::getInstance(nullptr);

    // A copy for the pinned cell alone: its codes shrink to the clicked column here, and the
    // branches below fit its texts, groups and codes to the row.
    TableFilterData filter(getFilterData());
    filter.withSubcodes = current->isAggregationByCodes();
    filter.setConsiderMemosForComparison(true);
    filter.clearCodes();
    filter.addCode(column);

    std::unique_ptr<TableCell> tableCell;
    const Calculation cellCalculation = current->getCalculation();
    if (current->getCalculationType() == 1) {
        // Here a row is one text or one group, so both lists are emptied and then hold just that
        // item. With texts A, B and C in the filter and a click in row B, only B remains.
        filter.clearTexts();
        filter.clearGroups();
        if (auto* text = dynamic_cast<Text*>(rowItem)) {
            auto registered = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(text));
            if (registered) {
                filter.setTexts(std::list<boost::shared_ptr<Text>>{registered});
                tableCell = std::make_unique<TableCell>(cellCalculation, registered, column, filter);
            }
        } else if (auto* group = dynamic_cast<Group*>(rowItem)) {
            if (auto registered = GroupRegistry::getGroup(group)) {
                filter.setGroups(std::list<boost::shared_ptr<Group>>{registered});
                tableCell = std::make_unique<TableCell>(cellCalculation, registered, column, filter);
            }
        }
    } else if (current->getCalculationType() == 2) {
        if (auto* code = dynamic_cast<Code*>(rowItem)) {
            if (auto registered = CodeRegistry::getCode(code)) {
                // As in calculateCells(), an empty choice is filled with the project's texts. The
                // column code added above survives, since enrichWithTexts() touches only texts and
                // groups.
                if (filter.allTextsEmpty()) filter = enrichWithTexts(filter, false);
                filter.addCode(registered);
                // Intersections are symmetric; the cell names the column code first.
                tableCell = std::make_unique<TableCell>(cellCalculation, column, registered, filter);
            }
        }
    }
    if (!tableCell) return NEXT_SLOT;
    board->addPinable(Pinable(*tableCell));
    notifyTableAction(TableAction::CLICKED_ON_CELL);
    return NEXT_SLOT;
}

SlotResult Table::onDataChange(RelationalDataActionSlotData) {
    // Only numbers change: the visible cells whose label differs from the
    // one they show are repainted; the others look as they did.
    bool changed = false;
    for (VnCanvas* canvas : {valueCanvas, columnSumCanvas, rowSumCanvas, totalCanvas}) {
        PaintedScopeList visible;
        canvas->findIntersecting(canvas->getVisibleArea(), visible);
        for (const PaintedScope& scope : visible) {
            auto* cell = dynamic_cast<PaintedCell*>(scope.getPainted());
            if (cell && cell->isLabelOutdated()) {
                canvas->refreshContentRect(scope.getRect());
                changed = true;
            }
        }
    }
    // The new numbers show as soon as the change is through, not with the
    // toolkit's next frame; never in the middle of the change itself.
    if (changed)
        CallAfter([this] {
            for (VnCanvas* canvas : {valueCanvas, columnSumCanvas, rowSumCanvas, totalCanvas}) canvas->Update();
        });
    return NEXT_SLOT;
}

void Table::setActive(bool value) {
    if (value != isActive()) TableFilter::setActive(value);
    TableData* current = getTableData();
    current->setActive(value);
    if (value) {
        // Has to follow the activation above, because update() returns at once while the table is
        // inactive. It applies the deletions that piled up in the meantime.
        update();
        current->update();
    }
}

void Table::update() {
    // Leaving here loses nothing: the pending sets keep their entries until a later call, for
    // instance from setActive() or the end of a command context, gets past this line.
    if (!isActive() || insideContext) return;
    for (VnCanvas* canvas : canvasesToRefresh) canvas->Refresh();
    canvasesToRefresh.clear();
    if (pendingDeletedCodes.empty() && pendingDeletedTexts.empty() && pendingDeletedGroups.empty() &&
        pendingReturnedCodes.empty())
        return;
    FilterData filter = getFilterData();
    bool changed = false;
    // The removal stands before the || so that it runs for each entry; the other way round, the
    // first success would skip the remaining removals.
    for (const auto& group : pendingDeletedGroups) changed = filter.removeGroup(group) || changed;
    for (const auto& text : pendingDeletedTexts) changed = filter.removeText(text) || changed;
    // Ordered by owner rather than by pointer value, so a key keeps its position even after its
    // code has expired.
    std::map<boost::weak_ptr<Code>, int, boost::owner_less<boost::weak_ptr<Code>>> takenOut;
    for (const auto& code : pendingDeletedCodes) {
        const auto live = code.lock();
        int place = 0;
        // Finds the position before the removal, in the list as earlier removals left it. With
        // codes A, B and C and only B deleted, the place is 1.
        auto at = filter.codes.begin();
        while (at != filter.codes.end() && at->lock() != live) ++at, ++place;
        if (!filter.removeCode(code)) continue;
        changed = true;
        if (live && at != filter.codes.end()) takenOut[code] = place;
    }
    // A code a deletion took out that is registered again goes back to its
    // place (clamped to the list as it is now).
    for (const auto& code : pendingReturnedCodes) {
        auto taken = codesTakenOut.find(code);
        if (taken == codesTakenOut.end()) continue;
        const auto live = code.lock();
        const int place = taken->second;
        codesTakenOut.erase(taken);
        if (!live || !CodeRegistry::getCode(live.get())) continue;
        bool listed = false;
        for (const auto& entry : filter.codes) listed = listed || entry.lock() == live;
        if (listed) continue;
        auto at = filter.codes.begin();
        // A code that stood at place 5 goes to the end of a list that now has 3 entries; advancing
        // further would run past the end.
        std::advance(at, std::min<std::size_t>(static_cast<std::size_t>(place), filter.codes.size()));
        filter.codes.insert(at, live);
        changed = true;
    }
    pendingDeletedGroups.clear();
    pendingDeletedTexts.clear();
    pendingDeletedCodes.clear();
    pendingReturnedCodes.clear();
    if (!changed) {
        codesTakenOut.insert(takenOut.begin(), takenOut.end());
        return;
    }
    // Keeps applyFilter() from clearing codesTakenOut while the filter merely follows a change in
    // the project.
    followingProject = true;
    setFilterData(filter);
    followingProject = false;
    codesTakenOut.insert(takenOut.begin(), takenOut.end());
    updateVisibilities();
}

// Queues a code for its old place if a deletion had taken that same object out of the filter. An
// expired entry locks to null and so cannot match a new code.
void Table::afterCreateCode(Code* code) {
    if (!code) return;
    for (const auto& [taken, place] : codesTakenOut)
        if (taken.lock().get() == code) {
            pendingReturnedCodes.insert(taken);
            update();
            // The loop must end here, since update() can erase the very entry it is standing on.
            return;
        }
}

void Table::beforeDeleteCode(Code* code) {
    pendingDeletedCodes.insert(CodeRegistry::getCode(code));
    update();
}

void Table::beforeDeleteDocument(Document* document) {
    if (!document || document->getDocType() != 1) return;
    auto text = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getDocument(document));
    if (!text) return;
    pendingDeletedTexts.insert(text);
    update();
}

void Table::beforeDeleteGroup(boost::weak_ptr<Group> group) {
    pendingDeletedGroups.insert(group);
    update();
}

void Table::afterUpdateCode(Code* code, Code::Property property) {
    if ((property == Code::COLOUR || property == Code::NAME) && code &&
        getTableData()->getItemsToCol().count(code->getId())) {
        // A code can head a column and, in a table of codes by codes, a row as well, so both
        // headers are marked.
        markForUpdate(columnHeaderCanvas);
        markForUpdate(rowHeaderCanvas);
    }
    update();
}

void Table::afterUpdateDocument(DocumentEvent event) {
    if (event.getProperty() == DocumentProperty::TITLE && event.getDocument() && type == TEXTS_BY_CODES &&
        getTableData()->getItemsToRow().count(event.getDocument()->getId()))
        markForUpdate(rowHeaderCanvas);
    update();
}

void Table::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    const boost::shared_ptr<Group> live = group.lock();
    if (property != Group::NAME || !live || type != TEXTS_BY_CODES ||
        !getTableData()->getItemsToRow().count(live->getId()))
        return;
    markForUpdate(rowHeaderCanvas);
    update();
}

void Table::onCommandEvent(CommandEvent* event) {
    if (event->getContext() == -1) return;
    if (event->getEventType() == CommandEventType::CONTEXT_START) {
        // Until the context ends, update() returns early and notifications only collect. Deleting
        // 20 listed codes in one context thus sets one new filter instead of 20.
        insideContext = true;
        getTableData()->setActive(false);
    } else if (event->getEventType() == CommandEventType::CONTEXT_END) {
        // Reset before update() is called, which would otherwise return without applying what was
        // collected.
        insideContext = false;
        getTableData()->setActive(true);
        update();
    }
}
