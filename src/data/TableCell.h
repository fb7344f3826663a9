#pragma once
// One cell of a statistics table, independent of the table object: the
// calculation, the table filter's selection, the row item (a text, code or
// group) and the column code. The cell holds its items strongly.
#include <boost/shared_ptr.hpp>

#include "data/Calculation.h"
#include "filters/TableFilterData.h"

class Code;
class Group;
class Memoable;
class Text;

class TableCell {
public:
    // The row: exactly one of the three is set.
    class RowItem {
    public:
        explicit RowItem(const boost::shared_ptr<Text>& text);
        explicit RowItem(const boost::shared_ptr<Code>& code);
        explicit RowItem(const boost::shared_ptr<Group>& group);

        boost::shared_ptr<Text> getText() const { return text; }
        boost::shared_ptr<Code> getCode() const { return code; }
        boost::shared_ptr<Group> getGroup() const { return group; }
        // The one that is set, as a memoable item; empty when none is.
        boost::shared_ptr<Memoable> getItem() const;
        // By identity of the items.
        bool isSame(const boost::shared_ptr<RowItem>& other) const;
        bool operator==(const RowItem& other) const;
        bool operator!=(const RowItem& other) const { return !(*this == other); }

    private:
        boost::shared_ptr<Text> text;
        boost::shared_ptr<Code> code;
        boost::shared_ptr<Group> group;
    };

    // The column code.
    class ColItem {
    public:
        explicit ColItem(const boost::shared_ptr<Code>& code);

        boost::shared_ptr<Code> getCode() const { return code; }
        bool isSame(const boost::shared_ptr<ColItem>& other) const;
        bool operator==(const ColItem& other) const;
        bool operator!=(const ColItem& other) const { return !(*this == other); }

    private:
        boost::shared_ptr<Code> code;
    };

    // An empty placeholder; it is only stored and replaced.
    TableCell();
    TableCell(Calculation calculation, const boost::shared_ptr<Group>& row, const boost::shared_ptr<Code>& column,
              const TableFilterData& filter);
    TableCell(Calculation calculation, const boost::shared_ptr<Code>& row, const boost::shared_ptr<Code>& column,
              const TableFilterData& filter);
    TableCell(Calculation calculation, const boost::shared_ptr<Text>& row, const boost::shared_ptr<Code>& column,
              const TableFilterData& filter);

    boost::shared_ptr<RowItem> getRowItem() const { return rowItem; }
    boost::shared_ptr<ColItem> getColItem() const { return colItem; }
    Calculation getCalculation() const { return calculation; }
    const TableFilterData& getFilter() const { return filter; }

    // The row's code or the column's code is that object.
    bool isAssociatedWith(Code* code) const;
    // The row's text is that object.
    bool isAssociatedWith(Text* text) const;
    // The row's group is that object.
    bool isAssociatedWith(Group* group) const;

    // Same row and column objects, calculation and (by FilterData equality)
    // filter.
    bool operator==(const TableCell& other) const;
    bool operator!=(const TableCell& other) const { return !(*this == other); }

private:
    Calculation calculation;
    TableFilterData filter;
    boost::shared_ptr<RowItem> rowItem;
    boost::shared_ptr<ColItem> colItem;
};
