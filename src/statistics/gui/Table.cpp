#include "statistics/gui/Table.h"

#include "statistics/TableData.h"
#include "statistics/TableDataFactory.h"

Table::Table(wxWindow* parent, const Type& type)
    : wxPanel(parent, wxID_ANY),
      type(type),
      calculation(type == CODES_BY_CODES ? Calculation::INTERSECTIONS : Calculation::ABSOLUTE_FREQUENCIES),
      data(TableDataFactory::create(calculation)) {}

Table::~Table() = default;

Table* Table::create(wxWindow* parent, const Type& type) {
    auto* table = new Table(parent, type);
    table->createComponents();
    table->layoutComponents();
    table->connectComponents();
    table->initComponents();
    return table;
}

void Table::setActive(bool value) {
    if (value == isActive()) return;
    TableFilter::setActive(value);
    if (data) data->setActive(value);
}
