#pragma once
// The pin of a statistics cell: the cell's row and column chips in the header
// and the passages behind the cell in the editor, ordered as the project's
// texts, with the cell's codes highlighted. The pin keeps its own table data
// for the cell, which follows the project and tells the pin to show the
// passages again; inside a command context bracket that waits for its end.
#include <memory>

#include "commands/CommandEvent.h"
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "data/PassageRegistry.h"
#include "pins/Pin.h"
#include "utils/signals/RelationalDataActionObserveable.h"

class TableData;

class TableSelectionPin : public Pin,
                          public DocumentRegistryObserver,
                          public CodeRegistryObserver,
                          public GroupRegistryObserver,
                          public CommandObserver {
public:
    static TableSelectionPin* create(wxWindow* parent, const TableCell& cell);
    ~TableSelectionPin() override;

    void buildContent() override;
    void close() override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterUpdateDocument(DocumentEvent event) override;
    void beforeDeleteDocument(Document* document) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void onCommandEvent(CommandEvent* event) override;

    void setContentToEditor(std::list<SubPassage> pieces, const std::list<boost::shared_ptr<Text>>& texts,
                            bool buffered);
    SlotResult onDataChange(RelationalDataActionSlotData data);

    // Null when the cell names no calculation of a table.
    TableData* getTableData() const { return tableData.get(); }
    bool isInContext() const { return inContext; }
    bool isClosing() const { return closing; }
    int getBuildCount() const { return buildCount; }

private:
    TableSelectionPin(wxWindow* parent, const TableCell& cell);
    const TableCell& cell() const { return getPinable().getTableCell(); }

    std::unique_ptr<TableData> tableData;
    bool inContext = false;
    bool closing = false;
    int buildCount = 0;
};
