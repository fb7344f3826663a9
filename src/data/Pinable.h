#pragma once
// The value that names one thing a user can keep in view on the pin board: a
// text, a code, a group, a range of a document or a cell of a statistics
// table. Each constructor sets exactly one of the five; the value keeps its
// item alive and never changes after construction.
#include <boost/shared_ptr.hpp>

#include "data/Passage.h"
#include "data/TableCell.h"

class Code;
class Group;
class Text;

class Pinable {
public:
    explicit Pinable(const boost::shared_ptr<Text>& text);
    explicit Pinable(const boost::shared_ptr<Code>& code);
    explicit Pinable(const boost::shared_ptr<Group>& group);
    explicit Pinable(const DocRange& range);
    explicit Pinable(const TableCell& cell);

    bool handlesText() const { return text != nullptr; }
    bool handlesCode() const { return code != nullptr; }
    bool handlesGroup() const { return group != nullptr; }
    bool handlesDocRange() const { return docRange.getDocument() != nullptr; }
    // Both a row item and a column item that name something.
    bool handlesTableCell() const;

    const boost::shared_ptr<Text>& getTxt() const { return text; }
    const boost::shared_ptr<Code>& getCode() const { return code; }
    const boost::shared_ptr<Group>& getGrp() const { return group; }
    const DocRange& getDocRange() const { return docRange; }
    const TableCell& getTableCell() const { return tableCell; }

    // Items by identity, never by title; ranges by document object, start and
    // length; cells by the cell's own equality.
    bool operator==(const Pinable& other) const;
    bool operator!=(const Pinable& other) const { return !(*this == other); }

private:
    boost::shared_ptr<Text> text;
    boost::shared_ptr<Code> code;
    boost::shared_ptr<Group> group;
    DocRange docRange;
    TableCell tableCell;
};
