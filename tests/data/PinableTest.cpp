/*
 * Checks that a Pinable reports the one kind of item it was built from, compares by that item and
 * keeps it alive. The project fixture supplies texts and codes, and the tables of cases wrap them
 * as text, code, group, document range or table cell. Texts compare by object and not by title,
 * whereas ranges and cells compare by their values, so separately built ones can be equal. A range
 * without a document or a cell without a column code equals nothing, not even a copy of itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <boost/make_shared.hpp>

#include "RegistryTestSupport.h"
#include "data/Pinable.h"

using vntest::ProjectFixture;

class PinableTest : public ProjectFixture {};

TEST_F(PinableTest, EachConstructorNamesExactlyOneKind) {
    auto text = addText(L"T", {L"Some words"});
    auto code = addCode(L"C");
    auto group = GroupRegistry::create(L"G", project, -1, false);
    const TableCell cell(Calculation::ABSOLUTE_FREQUENCIES, text, code, TableFilterData());
    struct Case {
        Pinable value;
        // The order of the flags must match the order of the handles calls in the loop, since the
        // arrays are compared as a whole.
        std::array<bool, 5> kinds;  // text, code, group, range, cell
    };
    const Case cases[] = {
        {Pinable(text), {true, false, false, false, false}},
        {Pinable(code), {false, true, false, false, false}},
        {Pinable(group), {false, false, true, false, false}},
        {Pinable(DocRange(text, Range(0, 4))), {false, false, false, true, false}},
        {Pinable(cell), {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        const std::array<bool, 5> got = {c.value.handlesText(), c.value.handlesCode(), c.value.handlesGroup(),
                                         c.value.handlesDocRange(), c.value.handlesTableCell()};
        EXPECT_EQ(got, c.kinds);
    }
}

TEST_F(PinableTest, EqualityByIdentityRangeAndCell) {
    auto text = addText(L"Same", {L"Some words here"});
    // Same title and content as the first text but another object, so neither the text nor a range
    // in it may count as equal.
    auto twin = addText(L"Same", {L"Some words here"});
    auto code = addCode(L"C");
    auto group = GroupRegistry::create(L"G", project, -1, false);
    const TableCell cell(Calculation::ABSOLUTE_FREQUENCIES, text, code, TableFilterData());
    const TableCell cellTwin(Calculation::ABSOLUTE_FREQUENCIES, text, code, TableFilterData());
    const TableCell otherCalc(Calculation::OCCURRENCE_PER_TEXT, text, code, TableFilterData());
    const TableCell noColumn(Calculation::ABSOLUTE_FREQUENCIES, text, boost::shared_ptr<Code>(), TableFilterData());
    const DocRange noDocument(boost::shared_ptr<Document>(), Range(0, 4));

    struct Case {
        const char* what;
        Pinable a;
        Pinable b;
        bool equal;
    };
    const Case cases[] = {
        {"same text object", Pinable(text), Pinable(text), true},
        {"same title, other text", Pinable(text), Pinable(twin), false},
        {"text against its own range", Pinable(text), Pinable(DocRange(text, Range(0, 4))), false},
        {"text against a code", Pinable(text), Pinable(code), false},
        {"same code", Pinable(code), Pinable(code), true},
        {"same group", Pinable(group), Pinable(group), true},
        {"ranges built apart, same start and length", Pinable(DocRange(text, Range(2, 3))),
         Pinable(DocRange(text, Range(2, 3))), true},
        {"same start, other length", Pinable(DocRange(text, Range(2, 3))), Pinable(DocRange(text, Range(2, 4))),
         false},
        {"same range, other document", Pinable(DocRange(text, Range(2, 3))), Pinable(DocRange(twin, Range(2, 3))),
         false},
        {"ranges without a document", Pinable(noDocument), Pinable(noDocument), false},
        {"equal cells", Pinable(cell), Pinable(cellTwin), true},
        {"cells of other calculations", Pinable(cell), Pinable(otherCalc), false},
        {"cell without a column code", Pinable(noColumn), Pinable(noColumn), false},
    };
    for (const Case& c : cases) {
        // Both directions are checked because the two sides may hold different kinds, and the
        // inequality operator must give the exact opposite each time.
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
    // A cell that lacks its column code is not reported as a table cell at all, which goes with
    // its being unequal to itself above.
    EXPECT_FALSE(Pinable(noColumn).handlesTableCell());
}

TEST_F(PinableTest, CopiesShareTheItemsAndKeepThemAlive) {
    // Made directly and not through the project, so that this variable and the pinables are the
    // only owners and the weak pointer can show when the last one is gone.
    auto code = boost::make_shared<Code>(L"C");
    boost::weak_ptr<Code> watch = code;
    {
        auto original = std::make_unique<Pinable>(code);
        Pinable copy = *original;
        EXPECT_EQ(copy.getCode().get(), code.get());
        EXPECT_TRUE(copy == *original);
        // After these two resets the copy is the sole owner. The code must survive here and be
        // released when the copy leaves the block.
        code.reset();
        original.reset();
        EXPECT_FALSE(watch.expired());
        EXPECT_TRUE(copy.handlesCode());
    }
    EXPECT_TRUE(watch.expired());
}
