/*
 * Builds and compares the values of the pin board. Constructors for the other kinds fill docRange
 * with a range that has no document, so handlesDocRange() answers no for them.
 */
#include "data/Pinable.h"

#include "data/Code.h"
#include "data/Document.h"
#include "data/Group.h"
#include "data/Text.h"

namespace {
DocRange noRange() { return DocRange(boost::shared_ptr<Document>(), Range::NULL_RANGE); }
}  // namespace

Pinable::Pinable(const boost::shared_ptr<Text>& text) : text(text), docRange(noRange()) {}

Pinable::Pinable(const boost::shared_ptr<Code>& code) : code(code), docRange(noRange()) {}

Pinable::Pinable(const boost::shared_ptr<Group>& group) : group(group), docRange(noRange()) {}

Pinable::Pinable(const DocRange& range) : docRange(range) {}

Pinable::Pinable(const TableCell& cell) : docRange(noRange()), tableCell(cell) {}

// The items are tested before they are asked, so a cell without a row or column item answers no.
bool Pinable::handlesTableCell() const {
    const auto row = tableCell.getRowItem();
    const auto column = tableCell.getColItem();
    return row && row->getItem() && column && column->getCode();
}

// Each kind is tested for being set first; otherwise a text and a code would match on their unset
// group pointers.
bool Pinable::operator==(const Pinable& other) const {
    if (text && other.text == text) return true;
    if (code && other.code == code) return true;
    if (group && other.group == group) return true;
    if (handlesDocRange() && other.handlesDocRange() &&
        docRange.getDocument() == other.docRange.getDocument() && docRange.getRange() == other.docRange.getRange())
        return true;
    return handlesTableCell() && other.handlesTableCell() && tableCell == other.tableCell;
}
