/*
 * Checks Group by itself, through direct calls: an ordered list of unique members that can be
 * added, removed, moved and looked up. The group does not keep its members alive, so one whose
 * last owner lets go becomes an expired entry. That entry keeps its place and counts towards the
 * size, on which the index given for a non-member depends.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "RegistryTestSupport.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

class GroupTest : public ProjectFixture {
protected:
    std::vector<std::wstring> order(const Group& group) {
        std::vector<std::wstring> titles;
        for (const auto& member : group.getMember()) {
            auto text = boost::dynamic_pointer_cast<Text>(member.lock());
            // An entry that is no living Text reads "<expired>", a code included, so this suits
            // only groups of texts.
            titles.push_back(text ? text->getTitle() : L"<expired>");
        }
        return titles;
    }
};

TEST_F(GroupTest, MembersAreUniqueAndHeldWeakly) {
    Group group(L"G");
    auto t1 = addText(L"t1");
    auto t2 = addText(L"t2");
    EXPECT_TRUE(group.empty());
    EXPECT_TRUE(group.add(t1));
    EXPECT_TRUE(group.add(t2));
    EXPECT_FALSE(group.add(t1));
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"t1", L"t2"}));
    EXPECT_TRUE(group.contains(t1));

    auto stranger = addText(L"stranger");
    EXPECT_FALSE(group.remove(stranger));
    EXPECT_FALSE(group.remove(boost::weak_ptr<Groupable>()));
    EXPECT_EQ(group.size(), 2);

    EXPECT_EQ(group.getIndexOfMember(t2), 1);
    // A non-member gets the size as its index: 2 here, and 3 below once the expired entry is
    // counted.
    EXPECT_EQ(group.getIndexOfMember(stranger), 2);
    EXPECT_EQ(group.getIndexOfMember(boost::shared_ptr<Groupable>()), 0);
    EXPECT_EQ(group.getSuccessor(t1), boost::static_pointer_cast<Groupable>(t2));
    EXPECT_EQ(group.getSuccessor(t2), nullptr);
    EXPECT_EQ(group.getSuccessor(stranger), nullptr);

    // A member destroyed without being removed stays as an expired entry.
    {
        auto temporary = boost::make_shared<Text>(L"temp", NullMemo::getShPtr(), project);
        group.add(temporary);
    }
    EXPECT_EQ(group.size(), 3);
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"t1", L"t2", L"<expired>"}));
    EXPECT_EQ(group.getIndexOfMember(stranger), 3);
    EXPECT_FALSE(group.contains(stranger));
    EXPECT_EQ(group.getSuccessor(t2), nullptr);  // the next entry has expired

    EXPECT_TRUE(group.remove(t1));
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"t2", L"<expired>"}));
    group.clear();
    EXPECT_TRUE(group.empty());
}

TEST_F(GroupTest, MovingMembers) {
    Group group(L"G");
    auto a = addText(L"a");
    auto b = addText(L"b");
    auto c = addText(L"c");
    auto d = addText(L"d");
    for (const auto& t : {a, b, c, d}) group.add(t);
    // d is taken out and put in front of b: a b c d becomes a d b c.
    group.moveMemberBefore(d, b);
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"a", L"d", L"b", L"c"}));
    group.moveMemberBefore(a, nullptr);
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"d", L"b", L"c", L"a"}));
    group.moveMemberBefore(b, b);  // no place: to the end, still a member
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"d", L"c", L"a", L"b"}));
    auto outsider = addText(L"x");
    group.moveMemberBefore(outsider, c);  // logged, then inserted
    EXPECT_EQ(order(group), (std::vector<std::wstring>{L"d", L"x", L"c", L"a", L"b"}));
}

TEST_F(GroupTest, TextsByNameHashesAndTexts) {
    Group group(L"G");
    auto first = addText(L"same");
    // This pointer must outlive the lookups, since the group holds the text only weakly.
    auto other = boost::make_shared<Text>(L"same", NullMemo::getShPtr(), project);  // a duplicate title
    auto code = addCode(L"code");
    group.add(code);
    group.add(first);
    group.add(other);
    // Of two texts with the same title the one earlier in the group wins; the code ahead of both
    // is passed over.
    EXPECT_EQ(group.getTextByName(L"same"), first);
    EXPECT_EQ(group.getTextByName(L"SAME"), nullptr);
    EXPECT_EQ(group.getTextByName(L"code"), nullptr);  // codes are no texts

    Group twin(L"G");
    twin.setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>()));
    // The twin has a memo and no members, yet the hashes agree: neither counts, while the name
    // does.
    EXPECT_EQ(twin.hashCode(), group.hashCode());
    EXPECT_NE(Group(L"H").hashCode(), group.hashCode());
    EXPECT_EQ(group.getTitle(), L"G");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(group.toString().rfind(L"G (", 0), 0u);
    EXPECT_EQ(group.getProject(), NullProject::getShPtr());
}
