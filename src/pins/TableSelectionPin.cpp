#include "pins/TableSelectionPin.h"

#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentEvent.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "pins/PaintedTableSelection.h"
#include "statistics/FrequenceAbsoluteData.h"
#include "statistics/TableData.h"
#include "statistics/TableDataFactory.h"

TableSelectionPin::TableSelectionPin(wxWindow* parent, const TableCell& tableCell) : Pin(parent, Pinable(tableCell)) {
    tableData.reset(TableDataFactory::create(tableCell.getCalculation()));
    // A cell outside the table calculations has no data: the pin stays empty.
    if (!tableData) return;
    if (tableData->getCalculationType() == 1)
        if (auto* frequencies = dynamic_cast<FrequenceAbsoluteData*>(tableData.get()))
            frequencies->setUpdateAfterPassageRangeUpdate(true);
    tableData->setAggregationByCodes(tableCell.getFilter().withSubcodes);
    tableData->calculateCells(tableCell.getFilter());
    tableData->connectRelationalDataAction(RelationalDataAction::CHANGED, &TableSelectionPin::onDataChange, this);
    tableData->setActive(true);
}

TableSelectionPin* TableSelectionPin::create(wxWindow* parent, const TableCell& tableCell) {
    auto* pin = new TableSelectionPin(parent, tableCell);
    pin->init(PaintedTableSelection::create(tableCell, pin->determineScale(), pin->elementStyle, false));
    DocumentRegistry::enregisterObserver(*pin, true);
    CodeRegistry::enregisterObserver(*pin, true);
    GroupRegistry::enregisterObserver(*pin, true);
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(*pin), true);
    return pin;
}

TableSelectionPin::~TableSelectionPin() {
    if (tableData) {
        tableData->disconnectRelationalDataAction(RelationalDataAction::CHANGED, &TableSelectionPin::onDataChange,
                                                  this);
        tableData->setActive(false);
    }
    DocumentRegistry::deregisterObserver(*this);
    CodeRegistry::deregisterObserver(*this);
    GroupRegistry::deregisterObserver(*this);
    CommandRegistry::deregisterObserver(static_cast<CommandObserver&>(*this));
    // The data is released with the pin; it stops observing the registries.
    tableData.reset();
}

void TableSelectionPin::buildContent() {
    if (inContext || closing || !editor || !tableData) return;
    ++buildCount;
    const Editor::ScrollPos scrollPos = editor->getScrollPosPair();
    editor->clear();
    const auto rowItem = cell().getRowItem();
    const auto colItem = cell().getColItem();
    const int row = tableData->getCalculation() == Calculation::INTERSECTIONS ? 1 : 0;
    std::list<SubPassage> pieces;
    for (const auto& passage : tableData->getPassages(0, row)) pieces.emplace_back(passage->getRange(), passage);
    setContentToEditor(pieces, DocumentRegistry::getAllTexts(Project::getActiveProject()), false);
    std::list<boost::weak_ptr<Code>> codes;
    if (colItem && colItem->getCode()) codes.push_back(colItem->getCode());
    if (rowItem && rowItem->getCode()) codes.push_back(rowItem->getCode());
    editor->setSelectedCodes(codes);
    editor->scrollToCaret(scrollPos, 0);
}

void TableSelectionPin::setContentToEditor(std::list<SubPassage> pieces,
                                           const std::list<boost::shared_ptr<Text>>& texts, bool buffered) {
    pieces = PassageRegistry::orderSubPassagesByTexts(std::move(pieces), texts);
    // Appended after the last block, so that the blocks keep this order.
    Block* last = nullptr;
    if (!buffered)
        for (Block* block = editor->getStartBlock(); block; block = block->getNextBlock()) last = block;
    for (const SubPassage& piece : pieces) {
        if (piece.first.getLength() <= 0 || !piece.second) continue;
        editor->addText(piece.second->getDocument(), piece.first.getStart(), piece.first.getLength(), buffered, last);
        if (!buffered)
            for (Block* block = last ? last : editor->getStartBlock(); block; block = block->getNextBlock()) last = block;
    }
    if (buffered) {
        editor->restoreMemosToBuffer();
        editor->flushBuffer(wxString());
    } else {
        editor->renderAll(true, wxString());
        editor->updateShowMemos();
    }
}

SlotResult TableSelectionPin::onDataChange(RelationalDataActionSlotData) {
    buildContent();
    return NEXT_SLOT;
}

void TableSelectionPin::close() {
    closing = true;
    if (tableData) tableData->setActive(false);
    Pin::close();
}

void TableSelectionPin::onCommandEvent(CommandEvent* event) {
    if (!event || event->getContext() == -1) return;
    if (event->getEventType() == CommandEventType::CONTEXT_START) {
        inContext = true;
        if (tableData) tableData->setActive(false);
    } else if (event->getEventType() == CommandEventType::CONTEXT_END) {
        inContext = false;
        // Reactivating applies the collected changes and, when there were
        // any, rebuilds through onDataChange; otherwise rebuild here.
        const int builds = buildCount;
        if (tableData && !closing) tableData->setActive(true);
        if (buildCount == builds) buildContent();
    }
}

void TableSelectionPin::afterUpdateCode(Code*, Code::Property property) {
    if (property == Code::COLOUR || property == Code::NAME) refreshChip();
}

void TableSelectionPin::afterUpdateDocument(DocumentEvent event) {
    auto* text = dynamic_cast<Text*>(event.getDocument());
    if (event.getProperty() == DocumentProperty::TITLE && text && cell().isAssociatedWith(text)) refreshChip();
}

void TableSelectionPin::afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) {
    auto locked = group.lock();
    if (property == Group::NAME && locked && cell().isAssociatedWith(locked.get())) refreshChip();
}

void TableSelectionPin::beforeDeleteCode(Code* code) {
    if (cell().isAssociatedWith(code)) close();
}

void TableSelectionPin::beforeDeleteDocument(Document* document) {
    auto* text = dynamic_cast<Text*>(document);
    if (text && cell().isAssociatedWith(text)) close();
}

void TableSelectionPin::beforeDeleteGroup(boost::weak_ptr<Group> group) {
    auto locked = group.lock();
    if (locked && cell().isAssociatedWith(locked.get())) close();
}
