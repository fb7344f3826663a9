#pragma once
// One statistics table: texts or groups against codes (type 0, calculations
// 1 to 4) or codes against codes (type 1, calculation 5). The table is its
// own filter. Its owner runs createComponents, layoutComponents,
// connectComponents and initComponents after construction, in this order.
//
// For now this holds the type, the filter and the data of the current
// calculation; the painted view comes with the table view itself.
#include <wx/panel.h>

#include <memory>

#include "data/Calculation.h"
#include "filters/gui/TableFilter.h"
#include "utils/signals/TableActionObserveable.h"

class TableData;

class Table : public wxPanel, public TableFilter, public TableActionObserveable {
public:
    enum Type { TEXTS_BY_CODES = 0, CODES_BY_CODES = 1 };

    Table(wxWindow* parent, const Type& type);
    ~Table() override;

    // Builds a table and runs its four set-up steps.
    static Table* create(wxWindow* parent, const Type& type);

    virtual void createComponents() {}
    virtual void layoutComponents() {}
    virtual void connectComponents() {}
    virtual void initComponents() {}

    Type getType() const { return type; }
    Calculation getCalculation() const { return calculation; }

    // Stores a changed flag, announces ACTIVATE or DEACTIVATE on the filter
    // side and passes the flag on to the current calculation's data.
    void setActive(bool value) override;

    // The data of the current calculation, or none.
    TableData* getTableData() const { return data.get(); }

private:
    Type type;
    Calculation calculation;
    std::unique_ptr<TableData> data;
};
