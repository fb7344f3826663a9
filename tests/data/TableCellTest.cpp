/*
 * Pins down when two table cells count as equal and which objects a cell reports as its row or
 * column. A cell is built from a calculation, a row object, a column code and a filter, and wraps
 * the row and column in item objects of its own. The texts, codes and groups come from the shared
 * fixture, which enters them in a fresh active project.
 */
#include <gtest/gtest.h>

#include "RegistryTestSupport.h"
#include "data/TableCell.h"

using vntest::ProjectFixture;

class TableCellTest : public ProjectFixture {};

TEST_F(TableCellTest, EqualityByIdentityCalculationAndFilter) {
    auto text = addText(L"T");
    auto column = addCode(L"Col");
    TableFilterData filter;
    filter.setTexts(std::list<boost::shared_ptr<Text>>{text});
    TableCell one(Calculation::ABSOLUTE_FREQUENCIES, text, column, filter);
    TableCell two(Calculation::ABSOLUTE_FREQUENCIES, text, column, filter);
    // The two cells hold separate row item objects, so the equality below must look through the
    // items at the text they stand for and not compare item pointers.
    EXPECT_NE(one.getRowItem(), two.getRowItem());
    EXPECT_TRUE(one == two);

    TableCell otherCalculation(Calculation::PERCENTAGES_PER_TEXT, text, column, filter);
    EXPECT_TRUE(one != otherCalculation);
    TableFilterData otherFilter = filter;
    otherFilter.codeOperator = CodeFilterOperator::AND;
    EXPECT_FALSE(one == TableCell(Calculation::ABSOLUTE_FREQUENCIES, text, column, otherFilter));
    // Same content, other object: not the same cell.
    auto twin = addText(L"T");
    EXPECT_FALSE(one == TableCell(Calculation::ABSOLUTE_FREQUENCIES, twin, column, filter));
}

TEST_F(TableCellTest, AssociationsAndRowItems) {
    auto rowCode = addCode(L"Row");
    auto column = addCode(L"Col");
    auto text = addText(L"T");
    auto group = GroupRegistry::create(L"G", project, -1, false);
    TableCell byCode(Calculation::INTERSECTIONS, rowCode, column, TableFilterData());
    EXPECT_TRUE(byCode.isAssociatedWith(rowCode.get()));
    EXPECT_TRUE(byCode.isAssociatedWith(column.get()));
    EXPECT_FALSE(byCode.isAssociatedWith(text.get()));
    EXPECT_FALSE(byCode.isAssociatedWith(group.get()));
    // The cast selects the Text overload, as a bare nullptr would not name a type. A null text
    // matches no cell, not even this one, whose row is a code.
    EXPECT_FALSE(byCode.isAssociatedWith(static_cast<Text*>(nullptr)));

    TableCell byGroup(Calculation::OCCURRENCE_PER_TEXT, group, column, TableFilterData());
    EXPECT_TRUE(byGroup.isAssociatedWith(group.get()));
    EXPECT_EQ(byGroup.getRowItem()->getText(), nullptr);
    // The row item hands its object out as a Memoable, so the group pointer is converted to that
    // base before the addresses are compared.
    EXPECT_EQ(byGroup.getRowItem()->getItem().get(), static_cast<Memoable*>(group.get()));
    EXPECT_EQ(byGroup.getColItem()->getCode(), column);
    EXPECT_TRUE(byGroup.getRowItem()->isSame(boost::make_shared<TableCell::RowItem>(group)));
    EXPECT_FALSE(byGroup.getColItem()->isSame(boost::make_shared<TableCell::ColItem>(rowCode)));

    TableCell placeholder;
    EXPECT_EQ(placeholder.getRowItem(), nullptr);
    EXPECT_TRUE(placeholder.getFilter().empty());
}
