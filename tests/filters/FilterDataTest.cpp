/*
 * Checks the filter record that holds chosen texts, groups and codes together with the sub-code
 * flag and the operator. Besides the separate lists, the record keeps one order list of texts and
 * groups, which changes only as items join or leave. The setters compare the new list with the old
 * one to update it, so the order of calls within a test matters. The lists hold weak pointers, and
 * the tests turn them into raw addresses so that an expired entry can be compared as null.
 */
#include <gtest/gtest.h>

#include "data/RegistryTestSupport.h"
#include "filters/FilterData.h"
#include "filters/TableFilterData.h"
#include "data/Memo.h"

using vntest::ProjectFixture;

namespace {

// An entry whose item is deleted locks to an empty pointer and so appears as nullptr in its place,
// which keeps positions and counts visible to the tests.
template <class T>
std::vector<const void*> items(const std::list<boost::weak_ptr<T>>& list) {
    std::vector<const void*> out;
    for (const auto& entry : list) out.push_back(entry.lock().get());
    return out;
}

// The cast to Memoable comes before the one to void, because a base part may lie at another
// address than the whole object and void pointers compare by bare address. Use this for the mixed
// list of texts and groups, and plain get() for lists of one concrete type.
template <class... T>
std::vector<const void*> ptrs(const T&... values) {
    return {static_cast<const void*>(static_cast<const Memoable*>(values.get()))...};
}

}  // namespace

class FilterDataTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        a = addText(L"A");
        b = addText(L"B");
        g = GroupRegistry::create(L"G", project, -1, false);
    }
    boost::shared_ptr<Text> a, b;
    boost::shared_ptr<Group> g;
};

TEST_F(FilterDataTest, ItemsOrderFollowsJoiningAndLeaving) {
    FilterData data;
    data.setTexts(std::list<boost::shared_ptr<Text>>{a});
    data.setGroups(std::list<boost::shared_ptr<Group>>{g});
    data.setTexts(std::list<boost::shared_ptr<Text>>{a, b});
    // The order list grows a, then a g, then a g b: b joins at the end, although it stands right
    // behind a in the text list.
    EXPECT_EQ(items(data.getTextAndGroups()), ptrs(a, g, b));
    // Swapping the texts changes the text list alone. Nobody joins or leaves, so the order list
    // stays a g b.
    data.setTexts(std::list<boost::shared_ptr<Text>>{b, a});
    EXPECT_EQ(items(data.getTexts()), (std::vector<const void*>{b.get(), a.get()}));
    EXPECT_EQ(items(data.getTextAndGroups()), ptrs(a, g, b));

    EXPECT_TRUE(data.removeText(a));
    EXPECT_EQ(items(data.getTextAndGroups()), ptrs(g, b));
    EXPECT_FALSE(data.removeText(a));

    data.setCodes(std::list<boost::shared_ptr<Code>>{addCode(L"C")});
    data.withSubcodes = true;
    data.codeOperator = CodeFilterOperator::NAND;
    data.setConsiderMemosForComparison(true);
    // Clearing empties the lists but keeps the sub-code flag, the operator and the memo setting.
    // In the same way empty() looks at the lists and not at these settings.
    data.clear();
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(data.getTextAndGroups().empty());
    EXPECT_TRUE(data.withSubcodes);
    EXPECT_EQ(data.codeOperator, CodeFilterOperator::NAND);
    EXPECT_TRUE(data.considerMemosForComparison);

    FilterData flagsOnly;
    flagsOnly.withSubcodes = true;
    flagsOnly.codeOperator = CodeFilterOperator::AND;
    EXPECT_TRUE(flagsOnly.empty());
}

// Two filters are equal when they choose the same texts in whatever order, but a different
// operator or sub-code flag makes them unequal.
TEST_F(FilterDataTest, Equality) {
    FilterData left, right;
    left.setTexts(std::list<boost::shared_ptr<Text>>{a, b});
    right.setTexts(std::list<boost::shared_ptr<Text>>{b, a});
    EXPECT_TRUE(left == right);
    right.codeOperator = CodeFilterOperator::AND;
    EXPECT_FALSE(left == right);
    right.codeOperator = CodeFilterOperator::OR;
    right.withSubcodes = true;
    EXPECT_FALSE(left == right);

    // Only the memo code chosen, both considering memos: the sub-code flag
    // does not matter.
    FilterData m1, m2;
    m1.addCode(project->getMemoCode());
    m2.addCode(project->getMemoCode());
    m2.withSubcodes = true;
    EXPECT_FALSE(m1 == m2);
    m1.setConsiderMemosForComparison(true);
    m2.setConsiderMemosForComparison(true);
    EXPECT_TRUE(m1 == m2);
    // With an ordinary code in place of the memo code, the sub-code flag counts again, even though
    // both sides still consider memos.
    auto other = addCode(L"X");
    m1.setCodes(std::list<boost::shared_ptr<Code>>{other});
    m2.setCodes(std::list<boost::shared_ptr<Code>>{other});
    EXPECT_FALSE(m1 == m2);

    // Deleted items match only each other.
    FilterData e1, e2;
    {
        auto gone = boost::make_shared<Text>(L"gone", NullMemo::getShPtr(), project);
        e1.texts.push_back(gone);
    }
    // This pointer never had an item, while the one in e1 lost its item at the end of the block.
    // Both lock to null, and that is all the comparison sees.
    e2.texts.push_back(boost::weak_ptr<Text>());
    EXPECT_TRUE(e1 == e2);
    e2.texts.back() = a;
    EXPECT_FALSE(e1 == e2);

    // The statistics record compares as a FilterData.
    TableFilterData t1(left), t2(left);
    EXPECT_TRUE(t1 == t2);
}

TEST_F(FilterDataTest, AllTextsAndCodes) {
    auto t1 = addText(L"T1");
    auto t2 = addText(L"T2");
    auto code = addCode(L"K");
    // The group holds t2 before t1, and a code as well. The result is t1, t2: the directly chosen
    // text comes first, the group adds what is not there yet, and the code is left out.
    g->add(boost::weak_ptr<Groupable>(t2));
    g->add(boost::weak_ptr<Groupable>(t1));
    g->add(boost::weak_ptr<Groupable>(code));
    FilterData data;
    data.setTexts(std::list<boost::shared_ptr<Text>>{t1});
    data.setGroups(std::list<boost::shared_ptr<Group>>{g});
    auto all = data.getAllTexts();
    EXPECT_EQ(std::vector<boost::shared_ptr<Text>>(all.begin(), all.end()),
              (std::vector<boost::shared_ptr<Text>>{t1, t2}));
    EXPECT_EQ(data.allTextsSize(), 2);

    // The tree is P with children C1 and C2, and D below C1. With sub-codes the walk goes down
    // before it goes sideways, giving P, C1, D, C2.
    auto p = addCode(L"P");
    auto c1 = addCode(L"C1", p);
    auto d = addCode(L"D", c1);
    auto c2 = addCode(L"C2", p);
    FilterData codes;
    codes.setCodes(std::list<boost::shared_ptr<Code>>{p});
    EXPECT_EQ(items(codes.getCodes(true)), (std::vector<const void*>{p.get(), c1.get(), d.get(), c2.get()}));
    // Chosen codes are expanded one by one without removing repeats, so C1 and D, already listed
    // under P, appear a second time: four entries plus two.
    codes.addCode(c1);
    EXPECT_EQ(items(codes.getCodes(true)),
              (std::vector<const void*>{p.get(), c1.get(), d.get(), c2.get(), c1.get(), d.get()}));
    EXPECT_EQ(items(codes.getCodes(false)), (std::vector<const void*>{p.get(), c1.get()}));

    CodeFilterData narrow;
    narrow.codes = {p, boost::weak_ptr<Code>()};
    // Expired entries are skipped here, unlike in the order list, where they keep their place.
    EXPECT_EQ(items(narrow.getCodes(false)), (std::vector<const void*>{p.get()}));
}

TEST_F(FilterDataTest, RemovingCodes) {
    auto p = addCode(L"P");
    auto child = addCode(L"C", p);
    FilterData data;
    data.setCodes(std::list<boost::shared_ptr<Code>>{p});
    EXPECT_FALSE(data.removeCode(child.get()));
    data.withSubcodes = true;
    // True means that the removal affects the selection, not that the list got shorter: the child
    // counts through its parent, and P remains the single entry.
    EXPECT_TRUE(data.removeCode(child.get()));
    EXPECT_EQ(data.codes.size(), 1u);
    data.withSubcodes = false;
    EXPECT_TRUE(data.removeCode(p.get()));
    EXPECT_TRUE(data.codesEmpty());

    data.setCodes(std::list<boost::shared_ptr<Code>>{p, child, p});
    // One call takes out both entries of P. An empty pointer afterwards matches nothing.
    EXPECT_TRUE(data.removeCode(boost::weak_ptr<Code>(p)));
    EXPECT_EQ(items(data.codes), (std::vector<const void*>{child.get()}));
    EXPECT_FALSE(data.removeCode(boost::weak_ptr<Code>()));
}

// Nothing keeps the lists free of repeats or of deleted items: a text given
// twice stands twice in the order list until it leaves, and deleted items
// stay where they stand, whatever joins or leaves around them.
TEST_F(FilterDataTest, ItemsOrderKeepsRepeatedAndDeletedEntries) {
    FilterData data;
    data.setTexts(std::list<boost::shared_ptr<Text>>{a, a});
    data.setGroups(std::list<boost::shared_ptr<Group>>{g});
    // The text is still chosen, so it has not left, and both of its entries stay: a, a, g.
    data.setTexts(std::list<boost::shared_ptr<Text>>{a});
    EXPECT_EQ(items(data.getTextAndGroups()), ptrs(a, a, g));

    boost::weak_ptr<Text> gone;
    {
        auto text = boost::make_shared<Text>(L"gone", NullMemo::getShPtr(), project);
        gone = text;
        // The check inside the block needs the text alive to compare its address. Once the block
        // ends the test's last owner is gone, and the same entry reads as null.
        data.setTexts(std::list<boost::shared_ptr<Text>>{a, text, b});
        EXPECT_EQ(items(data.getTextAndGroups()), ptrs(a, a, g, text, b));
    }
    const std::vector<const void*> withGone{ptrs(a)[0], ptrs(a)[0], ptrs(g)[0], nullptr, ptrs(b)[0]};
    EXPECT_EQ(items(data.getTextAndGroups()), withGone);
    // The deleted text leaves the text list; its entry in the order list stays.
    data.setTexts(std::list<boost::shared_ptr<Text>>{b});
    // Both entries of a leave in one step, since a is no longer chosen.
    EXPECT_EQ(items(data.getTextAndGroups()), (std::vector<const void*>{ptrs(g)[0], nullptr, ptrs(b)[0]}));
    // Given again while deleted, it joins again.
    data.setTexts(std::list<boost::weak_ptr<Text>>{gone, b});
    // The null entry already in the order list does not count as this text, so a second null is
    // added at the end.
    EXPECT_EQ(items(data.getTextAndGroups()), (std::vector<const void*>{ptrs(g)[0], nullptr, ptrs(b)[0], nullptr}));
    // Clearing the texts takes b out of the order list, but the two expired entries cannot be
    // matched to anything and remain, even after the groups are cleared too.
    data.clearTexts();
    EXPECT_EQ(items(data.getTextAndGroups()), (std::vector<const void*>{ptrs(g)[0], nullptr, nullptr}));
    data.clearGroups();
    EXPECT_EQ(items(data.getTextAndGroups()), (std::vector<const void*>{nullptr, nullptr}));
}
