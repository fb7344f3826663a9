/*
 * Runs the group commands on three small texts and checks group order, member order, memos and
 * object identity through execute, undo and redo. Starting groups are built straight through the
 * registry, so the commands under test are what undo() takes back. Since checkUndoRedo ends in the
 * done state, tests that look at the restored group call undo() once more after it.
 */
#include "DocumentFixture.h"

#include "commands/GroupCommand.h"

using namespace vntest;

namespace {

class GroupCommandTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        t1 = addText(L"t1", L"one");
        t2 = addText(L"t2", L"two");
        t3 = addText(L"t3", L"three");
    }
    boost::shared_ptr<Group> newGroup(const std::wstring& name, std::vector<boost::shared_ptr<Text>> members) {
        auto group = GroupRegistry::create(name, project, -1, false);
        for (const auto& m : members) group->add(boost::shared_ptr<Groupable>(m));
        return group;
    }
    // Lists the titles in member order, so that a comparison covers order as well as membership.
    // Members are weak pointers: one that has expired, or that is not a Text, is left out.
    std::wstring members(const boost::shared_ptr<Group>& group) const {
        std::wstring out;
        for (const auto& w : group->getMember())
            if (auto t = boost::dynamic_pointer_cast<Text>(w.lock())) out += t->getTitle() + L";";
        return out;
    }
    boost::shared_ptr<Text> t1, t2, t3;
};

TEST_F(GroupCommandTest, NewGroupRedoRegistersTheSameObject) {
    newGroup(L"Old", {});
    const std::wstring before = dump();
    GroupCommand::createNewGroupCommand(L"G", project, -1)->execute();
    auto group = GroupRegistry::getRecent(project);
    const int id = group->getId();
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    redo();
    // Equal dumps could come from a rebuilt group. Comparing the pointer and the id shows that
    // redo registers the object made by the first run, which later commands may refer to.
    EXPECT_EQ(GroupRegistry::getAllGroups(project).back(), group);
    EXPECT_EQ(group->getId(), id);
    checkUndoRedo(before, after);
}

TEST_F(GroupCommandTest, DeleteWithMembersAndMemoThenUndo) {
    newGroup(L"A", {});
    // The members are added as t2, t1 and the group stands between two others, so an undo that
    // restored a default order or appended the group would be noticed.
    auto group = newGroup(L"G", {t2, t1});
    newGroup(L"C", {});
    addMemo(group, L"group memo");
    const std::wstring before = dump();
    GroupCommand::createDeleteGroupCommand(group)->execute();
    EXPECT_EQ(GroupRegistry::getAllGroups(project).size(), 2u);
    checkUndoRedo(before, dump());
    undo();
    EXPECT_EQ(GroupRegistry::getGroupIndex(group), 1);
    EXPECT_EQ(members(group), L"t2;t1;");
}

TEST_F(GroupCommandTest, MemberChanges) {
    auto group = newGroup(L"G", {t1, t2, t3});
    const std::wstring start = dump();
    // Adding a member already there changes nothing, nor does its undo.
    GroupCommand::createInsertToGroupCommand(group, t1)->execute();
    EXPECT_EQ(dump(), start);
    undo();
    EXPECT_EQ(dump(), start);

    GroupCommand::createRemoveFromGroupCommand(group, t1)->execute();
    EXPECT_EQ(members(group), L"t2;t3;");
    undo();
    // Undoing a removal restores membership but not the place: t1 was first and is now last. The
    // steps below start from this order.
    EXPECT_EQ(members(group), L"t2;t3;t1;");  // back at the end

    // A null target member means the end of the group. Unlike the removal above, undoing the move
    // puts t2 back in its old place.
    GroupCommand::createMoveMemberCommand(group, t2, nullptr)->execute();
    EXPECT_EQ(members(group), L"t3;t1;t2;");
    undo();
    EXPECT_EQ(members(group), L"t2;t3;t1;");
}

TEST_F(GroupCommandTest, MoveAndRename) {
    auto a = newGroup(L"A", {});
    auto b = newGroup(L"B", {});
    const std::wstring before = dump();
    GroupCommand::createMoveGroupCommand(b, a)->execute();
    EXPECT_EQ(GroupRegistry::getGroupIndex(b), 0);
    checkUndoRedo(before, dump());
    // Takes the move back so that the rename starts from the same state and can share the dump in
    // before.
    undo();
    GroupCommand::createRenameGroupCommand(a, L"Z")->execute();
    EXPECT_EQ(a->getName(), L"Z");
    checkUndoRedo(before, dump());
}

TEST_F(GroupCommandTest, MergeKeepsOrderAndPlace) {
    newGroup(L"Front", {});
    auto a = newGroup(L"A", {t1, t2});
    auto b = newGroup(L"B", {t2, t3});
    addMemo(a, L"ma");
    addMemo(b, L"mb");
    const std::wstring before = dump();
    GroupCommand::createMergeGroupsCommand(L"AB", a, b)->execute();
    auto merged = GroupRegistry::getRecent(project);
    EXPECT_EQ(GroupRegistry::getAllGroups(project).size(), 2u);
    // The merged group takes the place of A at index 1, behind Front. t2 belongs to both groups
    // but is listed once, at its place from A, and the two memos are joined by a divider
    // paragraph.
    EXPECT_EQ(GroupRegistry::getGroupIndex(merged), 1);
    EXPECT_EQ(members(merged), L"t1;t2;t3;");
    EXPECT_EQ(merged->getMemo()->getContent(), L"ma\u2029====\u2029mb");
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(GroupRegistry::getRecent(project), merged);
    checkUndoRedo(before, after);
}

}  // namespace
