/*
 * Builds the cells of a table and decides when two of them mean the same thing. Each cell made
 * from a row and a column wraps both in newly allocated items, so cells built separately for the
 * same row never share item pointers. Comparison therefore looks through the items at the text,
 * code or group behind them. The association tests match those same objects by address.
 */
#include "data/TableCell.h"

#include <boost/make_shared.hpp>

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"

// --- RowItem ----------------------------------------------------------------------

TableCell::RowItem::RowItem(const boost::shared_ptr<Text>& text) : text(text) {}

TableCell::RowItem::RowItem(const boost::shared_ptr<Code>& code) : code(code) {}

TableCell::RowItem::RowItem(const boost::shared_ptr<Group>& group) : group(group) {}

// At most one pointer is set, so the order of the tests doesn't affect the result. An item built
// from a null pointer falls through to the empty result.
boost::shared_ptr<Memoable> TableCell::RowItem::getItem() const {
    if (text) return text;
    if (code) return code;
    if (group) return group;
    return {};
}

bool TableCell::RowItem::isSame(const boost::shared_ptr<RowItem>& other) const {
    return other && *this == *other;
}

bool TableCell::RowItem::operator==(const RowItem& other) const {
    // Comparing all three pointers also separates the kinds of row: a text row and a code row
    // differ in both the text and the code pointer. Two different codes with equal names are
    // unequal.
    return text.get() == other.text.get() && code.get() == other.code.get() && group.get() == other.group.get();
}

// --- ColItem ----------------------------------------------------------------------

TableCell::ColItem::ColItem(const boost::shared_ptr<Code>& code) : code(code) {}

bool TableCell::ColItem::isSame(const boost::shared_ptr<ColItem>& other) const {
    return other && *this == *other;
}

bool TableCell::ColItem::operator==(const ColItem& other) const {
    return code.get() == other.code.get();
}

// --- TableCell ----------------------------------------------------------------------

// The placeholder's calculation is never read.
TableCell::TableCell() : calculation(Calculation::ABSOLUTE_FREQUENCIES) {}

TableCell::TableCell(Calculation calculation, const boost::shared_ptr<Group>& row,
                     const boost::shared_ptr<Code>& column, const TableFilterData& filter)
    : calculation(calculation),
      filter(filter),
      rowItem(boost::make_shared<RowItem>(row)),
      colItem(boost::make_shared<ColItem>(column)) {}

TableCell::TableCell(Calculation calculation, const boost::shared_ptr<Code>& row,
                     const boost::shared_ptr<Code>& column, const TableFilterData& filter)
    : calculation(calculation),
      filter(filter),
      rowItem(boost::make_shared<RowItem>(row)),
      colItem(boost::make_shared<ColItem>(column)) {}

TableCell::TableCell(Calculation calculation, const boost::shared_ptr<Text>& row,
                     const boost::shared_ptr<Code>& column, const TableFilterData& filter)
    : calculation(calculation),
      filter(filter),
      rowItem(boost::make_shared<RowItem>(row)),
      colItem(boost::make_shared<ColItem>(column)) {}

bool TableCell::isAssociatedWith(Code* code) const {
    // Needed because unset pointers are null too: a text row has no code, so a null argument would
    // otherwise match it.
    if (!code) return false;
    return (rowItem && rowItem->getCode().get() == code) || (colItem && colItem->getCode().get() == code);
}

bool TableCell::isAssociatedWith(Text* text) const {
    if (!text) return false;
    return rowItem && rowItem->getText().get() == text;
}

bool TableCell::isAssociatedWith(Group* group) const {
    if (!group) return false;
    return rowItem && rowItem->getGroup().get() == group;
}

bool TableCell::operator==(const TableCell& other) const {
    // A placeholder has neither item, so the pointers themselves are compared here: null equals
    // null, and null differs from any built item. Past this test all four items can be
    // dereferenced.
    if (!rowItem || !other.rowItem || !colItem || !other.colItem)
        return rowItem == other.rowItem && colItem == other.colItem && calculation == other.calculation &&
               filter == other.filter;
    return *rowItem == *other.rowItem && *colItem == *other.colItem && calculation == other.calculation &&
           filter == other.filter;
}
