/*
 * Exercises GroupRegistry's ordered list of groups in a project: placing, moving, naming, removing
 * and clearing them, and looking up their members. The fixture registers a recorder that turns
 * notifications into lines of text, so a test can check what was announced and in which order. Its
 * helper creates groups without notifying unless asked, which keeps set-up steps out of the log.
 * The later tests run commands and the updater, where a deletion and its effect on groups must
 * undo together. A test that makes a second project clears it itself.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "RegistryTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandRegistry.h"
#include "commands/GroupCommand.h"
#include "data/GroupRegistryUpdater.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::narrow;
using vntest::ProjectFixture;

namespace {
// Writes one line for each callback at the moment it comes, so the log keeps both the order and
// the names as they were then.
class GroupRecorder : public GroupRegistryObserver {
public:
    void afterCreateGroup(boost::weak_ptr<Group> g) override { log.push_back("create " + name(g)); }
    void afterUpdateGroup(boost::weak_ptr<Group> g, Group::Property p) override {
        // The property is logged as its number; the member changes tested below come out as
        // "update G 2".
        log.push_back("update " + name(g) + " " + std::to_string(p));
    }
    void beforeDeleteGroup(boost::weak_ptr<Group> g) override { log.push_back("beforeDelete " + name(g)); }
    void afterDeleteGroup(Group* g) override { log.push_back("afterDelete " + narrow(g->getName())); }
    void afterMoveGroup(boost::weak_ptr<Group> g) override { log.push_back("move " + name(g)); }
    void afterAddMember(boost::weak_ptr<Group> g, boost::weak_ptr<Groupable> m) override {
        log.push_back("add " + name(g) + " " + title(m));
    }
    void afterRemoveMember(boost::weak_ptr<Group> g, boost::weak_ptr<Groupable> m) override {
        log.push_back("remove " + name(g) + " " + title(m));
    }
    // Uses the locked pointer unchecked: the group must still be alive, so an expired one must not
    // reach the recorder.
    static std::string name(const boost::weak_ptr<Group>& g) { return narrow(g.lock()->getName()); }
    static std::string title(const boost::weak_ptr<Groupable>& m) {
        // The cast gives null for a member that is no Text and for one that has expired; both are
        // logged as "?".
        auto text = boost::dynamic_pointer_cast<Text>(m.lock());
        return text ? narrow(text->getTitle()) : "?";
    }
    std::vector<std::string> log;
};

// Deletes a document through the registry; the inverse puts it back at its
// former place.
class DocumentOutCommand : public Command {
public:
    DocumentOutCommand(boost::shared_ptr<Document> document, bool out, int index = -1)
        : document(std::move(document)), out(out), index(index) {
        // The parameter of the same name has been moved from by now, so the member must be named
        // through this.
        setProject(this->document->getProject());
    }
    Command* doStuff() override {
        // The place must be read before the removal, or it would be lost. For a text at index 1
        // the inverse is built with out false and index 1, and so inserts it there again.
        const int former = DocumentRegistry::getIndex(document);
        if (out)
            DocumentRegistry::remove(document);
        else
            DocumentRegistry::insert(document, index, getProject(), true);
        return new DocumentOutCommand(document, !out, former);
    }

private:
    // Owned here, so the document lives on while the registry no longer holds it and an undo can
    // insert the same object.
    boost::shared_ptr<Document> document;
    bool out;
    int index;
};

std::vector<std::wstring> groupNames(const std::list<boost::shared_ptr<Group>>& groups) {
    std::vector<std::wstring> names;
    for (const auto& g : groups) names.push_back(g->getName());
    return names;
}

std::vector<std::wstring> memberTitles(const boost::shared_ptr<Group>& group) {
    std::vector<std::wstring> titles;
    // Locks unchecked, relying on getTextMembers to give living texts only.
    for (const auto& t : GroupRegistry::getTextMembers(group)) titles.push_back(t.lock()->getTitle());
    return titles;
}
}  // namespace

// Registers the recorder with the flag set to true, which limits it to events of the current
// project; ScopeAndExpiredGroups shows the difference.
class GroupRegistryTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        GroupRegistry::enregisterObserver(recorder, true);
    }
    void TearDown() override {
        // Comes before the base class tears down, so the recorder gets nothing from that and is
        // not left registered after its test object is gone.
        GroupRegistry::deregisterObserver(recorder);
        ProjectFixture::TearDown();
    }
    boost::shared_ptr<Group> group(const std::wstring& name, int index = -1, bool notify = false) {
        return GroupRegistry::create(name, project, index, notify);
    }
    GroupRecorder recorder;
};

TEST_F(GroupRegistryTest, InsertPlacesGroupsAndRemembersTheRecentOne) {
    auto a = group(L"A");
    auto b = group(L"B");
    EXPECT_TRUE(recorder.log.empty());
    // Creating a group makes it the recent one even when no notification is asked for.
    EXPECT_EQ(GroupRegistry::getRecent(project), b);
    EXPECT_EQ(a->getProject(), project);

    auto first = group(L"first", 0, true);
    auto last = group(L"last", 3, true);
    EXPECT_EQ(groupNames(GroupRegistry::getAllGroups(project)),
              (std::vector<std::wstring>{L"first", L"A", L"B", L"last"}));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"create first", "create last"}));

    recorder.log.clear();
    GroupRegistry::insert(a, 0, true);  // registered already
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(GroupRegistry::getGroupIndex(a), 1);

    // Remove and put back at the old index: the former order.
    GroupRegistry::remove(a);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"beforeDelete A", "afterDelete A"}));
    EXPECT_EQ(GroupRegistry::getGroup(a.get()), nullptr);
    EXPECT_EQ(GroupRegistry::getGroupIndex(a), 3);  // unregistered: the number of groups
    EXPECT_EQ(GroupRegistry::getGroupIndex(nullptr), 0);
    EXPECT_EQ(GroupRegistry::getRecent(project), last);  // not reset by a removal
    GroupRegistry::insert(a, 1, false);
    EXPECT_EQ(groupNames(GroupRegistry::getAllGroups(project)),
              (std::vector<std::wstring>{L"first", L"A", L"B", L"last"}));
    EXPECT_EQ(GroupRegistry::getSuccessor(a), b);
    EXPECT_EQ(GroupRegistry::getSuccessor(last), nullptr);
    EXPECT_EQ(GroupRegistry::getGroup(L"B", project), b);
    EXPECT_EQ(GroupRegistry::getGroup(L"b", project), nullptr);

    recorder.log.clear();
    GroupRegistry::remove(a);
    GroupRegistry::remove(a);  // not registered: silent
    EXPECT_EQ(recorder.log.size(), 2u);
}

TEST_F(GroupRegistryTest, MovingGroups) {
    auto a = group(L"A");
    auto b = group(L"B");
    auto c = group(L"C");
    GroupRegistry::moveBefore(a, nullptr);
    EXPECT_EQ(groupNames(GroupRegistry::getAllGroups(project)), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    GroupRegistry::moveBefore(a, b);
    EXPECT_EQ(groupNames(GroupRegistry::getAllGroups(project)), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    auto other = ProjectRegistry::create();
    auto foreign = GroupRegistry::create(L"F", other, -1, false);
    GroupRegistry::moveBefore(a, foreign);  // not in this list: to the end
    EXPECT_EQ(groupNames(GroupRegistry::getAllGroups(project)), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"move A", "move A", "move A"}));

    recorder.log.clear();
    // Has the project set but was never inserted, so the registry finds no entry of it to move.
    auto loose = boost::make_shared<Group>(L"loose");
    loose->setProject(project);
    GroupRegistry::moveBefore(loose, b);  // logged; the list stays intact
    EXPECT_EQ(groupNames(GroupRegistry::getAllGroups(project)), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    EXPECT_TRUE(recorder.log.empty());
    ProjectRegistry::clearRegistries(other);
}

TEST_F(GroupRegistryTest, TestTitle) {
    EXPECT_EQ(GroupRegistry::testTitle(L"A", project), L"A");
    group(L"A_1");
    group(L"a");
    EXPECT_EQ(GroupRegistry::testTitle(L"A", project), L"A");
    group(L"A");
    // Names are compared by case, so "a" did not block "A". Now "A" is taken and so is "A_1",
    // which leaves "A_2" as the first free one.
    EXPECT_EQ(GroupRegistry::testTitle(L"A", project), L"A_2");
}

TEST_F(GroupRegistryTest, ScopeAndExpiredGroups) {
    GroupRecorder everything;
    GroupRegistry::enregisterObserver(everything, false);
    auto other = ProjectRegistry::create();
    GroupRegistry::create(L"foreign", other, -1, true);
    group(L"own", -1, true);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"create own"}));
    EXPECT_EQ(everything.log, (std::vector<std::string>{"create foreign", "create own"}));

    boost::weak_ptr<Group> gone;
    {
        auto temporary = boost::make_shared<Group>(L"temporary");
        temporary->setProject(project);
        gone = temporary;
    }
    // The pointer has expired, so both calls must drop the event before an observer sees it; the
    // recorder would fail on a null group.
    GroupRegistry::updateNotification(gone, Group::NAME);
    GroupRegistry::createNotification(gone);
    EXPECT_EQ(recorder.log.size(), 1u);
    // The observer is a local object and must be out of the registry before it is destroyed.
    GroupRegistry::deregisterObserver(everything);
    ProjectRegistry::clearRegistries(other);
}

TEST_F(GroupRegistryTest, ClearAndBulkClear) {
    group(L"A");
    auto b = group(L"B");
    GroupRegistry::clear(project);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"beforeDelete A", "afterDelete A", "beforeDelete B",
                                                      "afterDelete B"}));
    EXPECT_TRUE(GroupRegistry::getAllGroups(project).empty());
    EXPECT_EQ(GroupRegistry::getRecent(project), b);  // kept by clear

    recorder.log.clear();
    group(L"C");
    GroupRegistry::bulkClear(project);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(GroupRegistry::getAllGroups(project).empty());
    // Unlike clear, bulkClear also forgets the recent group, which was C.
    EXPECT_EQ(GroupRegistry::getRecent(project), nullptr);
}

TEST_F(GroupRegistryTest, TextMembersAndGroupsWithAnItem) {
    auto t1 = addText(L"t1");
    auto t2 = addText(L"t2");
    auto code = addCode(L"code");
    auto g1 = group(L"G1");
    auto g2 = group(L"G2");
    g1->add(t2);
    g1->add(code);
    g1->add(t1);
    g2->add(t1);
    {
        // Dies at the end of the block and leaves an expired entry in g1, which the lists below
        // must pass over.
        auto temporary = boost::make_shared<Text>(L"temp", NullMemo::getShPtr(), project);
        g1->add(temporary);
    }
    EXPECT_EQ(memberTitles(g1), (std::vector<std::wstring>{L"t2", L"t1"}));
    EXPECT_EQ(GroupRegistry::getGroupsWithGroupable(t1), (std::list<boost::shared_ptr<Group>>{g1, g2}));
    EXPECT_EQ(GroupRegistry::getGroupsWithGroupable(t2), std::list<boost::shared_ptr<Group>>{g1});
    // g1 holds an expired entry, and that locks to null just like the empty pointer asked for; the
    // two must not count as a match.
    EXPECT_TRUE(GroupRegistry::getGroupsWithGroupable(boost::weak_ptr<Groupable>()).empty());
}

TEST_F(GroupRegistryTest, MemberCommandsNotifyAndUndo) {
    auto t1 = addText(L"t1");
    auto t2 = addText(L"t2");
    auto g = group(L"G");
    g->add(t1);
    g->add(t2);
    GroupCommand::createRemoveFromGroupCommand(g, t1)->execute();
    EXPECT_EQ(memberTitles(g), std::vector<std::wstring>{L"t2"});
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"update G 2", "remove G t1"}));
    CommandRegistry::undo(project);
    EXPECT_EQ(memberTitles(g), (std::vector<std::wstring>{L"t2", L"t1"}));  // back at the end
    EXPECT_EQ(recorder.log.back(), "add G t1");

    recorder.log.clear();
    GroupCommand::createInsertToGroupCommand(g, t2)->execute();  // a member already
    EXPECT_TRUE(recorder.log.empty());
    // The insertion changed nothing, so its undo must not take out t2, which was a member before.
    CommandRegistry::undo(project);
    EXPECT_EQ(memberTitles(g), (std::vector<std::wstring>{L"t2", L"t1"}));
}

TEST_F(GroupRegistryTest, DeletedTextsLeaveEveryGroupWithinTheDeletingStep) {
    // The result is not used: the call is there so that the updater exists before the first
    // deletion.
    GroupRegistryUpdater::getInstance();
    auto t1 = addText(L"t1");
    auto t2 = addText(L"t2");
    auto t3 = addText(L"t3");
    auto g1 = group(L"G1");
    auto g2 = group(L"G2");
    auto g3 = group(L"G3");
    // t2 goes first in g1, so that its return at the end after the undo shows in the order.
    for (const auto& t : {t2, t1, t3}) g1->add(t);
    g2->add(t2);
    g3->add(t3);

    (new DocumentOutCommand(t2, true))->execute();
    EXPECT_EQ(memberTitles(g1), (std::vector<std::wstring>{L"t1", L"t3"}));
    EXPECT_TRUE(memberTitles(g2).empty());
    // g3 does not hold t2 and stays silent; the other two each report the update before the
    // removal.
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"update G1 2", "remove G1 t2", "update G2 2", "remove G2 t2"}));

    // One undo brings back the text and both memberships, each at the end.
    CommandRegistry::undo(project);
    EXPECT_EQ(DocumentRegistry::getIndex(t2), 1);
    EXPECT_EQ(memberTitles(g1), (std::vector<std::wstring>{L"t1", L"t3", L"t2"}));
    EXPECT_EQ(memberTitles(g2), std::vector<std::wstring>{L"t2"});
    // Nothing is left to undo, so the memberships were part of the deletion's step and not steps
    // of their own.
    EXPECT_FALSE(CommandRegistry::canUndo(project));

    // Memos and texts of other projects are left alone.
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(t1));
    DocumentRegistry::insert(memo, -1, project, false);
    g3->add(memo);
    (new DocumentOutCommand(memo, true))->execute();
    EXPECT_TRUE(g3->contains(memo));

    auto other = ProjectRegistry::create();
    auto foreignText = DocumentRegistry::createText(L"f", other);
    DocumentRegistry::insert(foreignText, -1, other, false);
    auto foreignGroup = GroupRegistry::create(L"F", other, -1, false);
    foreignGroup->add(foreignText);
    (new DocumentOutCommand(foreignText, true))->execute();
    EXPECT_TRUE(foreignGroup->contains(foreignText));
    ProjectRegistry::clearRegistries(other);
}

TEST_F(GroupRegistryTest, DeletedCodesLeaveTheirGroups) {
    GroupRegistryUpdater::getInstance();
    auto code = addCode(L"code");
    auto g = group(L"G");
    g->add(code);
    // Removed straight through the registry, with no command around it; the membership must still
    // go.
    CodeRegistry::remove(code);
    EXPECT_FALSE(g->contains(code));
}
