/*
 * Checks how the code registry creates, looks up, names, removes and clears codes, and what its
 * observers hear meanwhile. The fixture enters a recorder that turns each notification into a line
 * of text, so a test can compare whole sequences and thereby their order. The addCode helper
 * builds trees silently, which leaves only the notifications of the call under test in the log.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>

#include "RegistryTestSupport.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Memo.h"

using vntest::narrow;
using vntest::ProjectFixture;

namespace {
// Records what it hears as "event name[ property]".
class CodeRecorder : public CodeRegistryObserver {
public:
    void afterCreateCode(Code* c) override { log.push_back("create " + narrow(c->getName())); }
    // The property is logged as its plain number, which is where the 4 in the expected lines comes
    // from.
    void afterUpdateCode(Code* c, Code::Property p) override {
        log.push_back("update " + narrow(c->getName()) + " " + std::to_string(p));
    }
    void beforeDeleteCode(Code* c) override {
        log.push_back("beforeDelete " + narrow(c->getName()));
        // Still listed, already out of its parent and without children.
        stillListed.push_back(CodeRegistry::getCode(c) != nullptr && !c->hasChildren());
    }
    void afterDeleteCode(Code* c) override {
        log.push_back("afterDelete " + narrow(c->getName()));
        // Each deletion adds one value before and one after, so a correct removal yields true,
        // false for each code.
        stillListed.push_back(CodeRegistry::getCode(c) != nullptr);
    }
    std::vector<std::string> log;
    std::vector<bool> stillListed;
};
}  // namespace

class CodeRegistryTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        CodeRegistry::enregisterObserver(recorder, true);
    }
    void TearDown() override {
        // Leaves before the base fixture tears down the project, so the recorder is no longer
        // entered when it is destroyed.
        CodeRegistry::deregisterObserver(recorder);
        ProjectFixture::TearDown();
    }
    CodeRecorder recorder;
};

TEST_F(CodeRegistryTest, CreateUnderAParentNotifiesCreateThenParentUpdate) {
    auto p = addCode(L"P");
    addCode(L"old", p);
    EXPECT_TRUE(recorder.log.empty());  // notify false: silent

    // Position 0 puts the new code ahead of "old", which getChild(0) confirms below.
    CodeRegistry::create(p, L"new", 0, true);
    auto created = CodeRegistry::getRecent();
    EXPECT_EQ(created->getName(), L"new");
    EXPECT_EQ(p->getChild(0), created);
    EXPECT_EQ(created->getParent().lock(), p);
    EXPECT_EQ(created->getProject(), project);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"create new", "update P 4"}));
    EXPECT_EQ(CodeRegistry::getCode(created.get()), created);

    recorder.log.clear();
    // This overload takes UTF-8 and no parent: the bytes C3 A9 become the single character U+00E9.
    // Without a parent there is no update after the create.
    CodeRegistry::create(std::string("Loose \xC3\xA9"), project, true);
    EXPECT_EQ(CodeRegistry::getRecent()->getName(), L"Loose \u00e9");
    EXPECT_EQ(CodeRegistry::getRecent()->getParent().lock(), NullCode::getShPtr());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"create Loose \xC3\xA9"}));
}

TEST_F(CodeRegistryTest, GetCodeOfSpecialPointers) {
    // Two different answers for "not found": a null pointer gives the NullCode object, while a
    // real code that is not listed gives an empty pointer.
    EXPECT_EQ(CodeRegistry::getCode(nullptr), NullCode::getShPtr());
    EXPECT_EQ(CodeRegistry::getCode(project->getMemoCode().get()), project->getMemoCode());
    EXPECT_EQ(CodeRegistry::getCode(root().get()), nullptr);
    // Code::create only makes the object; it is not entered in the registry.
    auto outside = Code::create(L"outside", project);
    EXPECT_EQ(CodeRegistry::getCode(outside.get()), nullptr);
}

TEST_F(CodeRegistryTest, TestTitleLooksAtDirectChildrenOnly) {
    auto p = addCode(L"P");
    EXPECT_EQ(CodeRegistry::testTitle(L"A", p), L"A");
    addCode(L"a", p);
    EXPECT_EQ(CodeRegistry::testTitle(L"A", p), L"A");  // case counts
    addCode(L"A", p);
    // The first free number is appended: with "A" taken the result is "A_1", and once that is
    // taken too, "A_2".
    EXPECT_EQ(CodeRegistry::testTitle(L"A", p), L"A_1");
    addCode(L"A_1", p);
    EXPECT_EQ(CodeRegistry::testTitle(L"A", p), L"A_2");
    EXPECT_EQ(CodeRegistry::testTitle(L"A", root()), L"A");  // elsewhere in the tree
}

TEST_F(CodeRegistryTest, RemoveTakesTheSubtreeChildrenFirst) {
    auto parent = addCode(L"Parent");
    auto code = addCode(L"X", parent);
    auto c1 = addCode(L"c1", code);
    auto c2 = addCode(L"c2", code);
    auto keep = addCode(L"keep", parent);

    CodeRegistry::remove(code);
    // X leaves its parent first, then each child leaves X and is deleted before the next one is
    // touched. X itself goes last, when it has no children left.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"update Parent 4", "update X 4", "beforeDelete c1",
                                                      "afterDelete c1", "update X 4", "beforeDelete c2",
                                                      "afterDelete c2", "beforeDelete X", "afterDelete X"}));
    // Three deleted codes, a pair of values for each.
    EXPECT_EQ(recorder.stillListed, (std::vector<bool>{true, false, true, false, true, false}));
    // The local pointers keep the removed codes alive, so their addresses can still be looked up.
    for (const auto& c : {code, c1, c2}) EXPECT_EQ(CodeRegistry::getCode(c.get()), nullptr);
    EXPECT_EQ(parent->getChildren(), std::list<boost::shared_ptr<Code>>{keep});
    // The link is one-sided now: X still names its parent, but the parent no longer lists X.
    EXPECT_EQ(code->getParent().lock(), parent);  // kept for a restore

    recorder.log.clear();
    CodeRegistry::remove(code);  // already removed
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(CodeRegistryTest, ClearRemovesTopLevelCodesLastFirstAndResetsTheProjectMemo) {
    addCode(L"A");
    addCode(L"B");
    // The project's memo hangs on a code of its own, outside the tree, so clearing the tree alone
    // would not reach it.
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(project->getMemoCode()));
    project->getMemoCode()->setMemo(memo);

    CodeRegistry::clear(project);
    // A was added first and goes last. Each top-level code leaves the root just before it is
    // deleted, hence an update of "Codes" for each.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"update Codes 4", "beforeDelete B", "afterDelete B",
                                                      "update Codes 4", "beforeDelete A", "afterDelete A"}));
    EXPECT_FALSE(root()->hasChildren());
    EXPECT_FALSE(project->getMemoCode()->hasMemo());
    // The root is emptied, not removed.
    EXPECT_EQ(project->getRootCode()->getName(), L"Codes");
}

// A chain as deep as it is long and a level of many codes go without
// recursion and in time linear in their size; every code is told once.
TEST_F(CodeRegistryTest, ClearsDeepChainsAndWideLevels) {
    auto below = addCode(L"chain");
    // Each new code becomes the parent of the next, so below ends up as the deepest one. Recursing
    // once per level would need 100000 nested calls.
    for (int i = 0; i < 100000; ++i) below = addCode(L"c", below);
    std::vector<boost::shared_ptr<Code>> wide;
    for (int i = 0; i < 40000; ++i) wide.push_back(addCode(L"w"));

    CodeRegistry::clear(project);
    EXPECT_FALSE(root()->hasChildren());
    // Whole lines are compared, so "afterDelete chain" is not counted with the codes named "c".
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "afterDelete c"), 100000);
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "afterDelete w"), 40000);
    EXPECT_EQ(recorder.log.back(), "afterDelete chain");  // the first top-level code goes last
    EXPECT_EQ(CodeRegistry::getCode(below.get()), nullptr);
    EXPECT_EQ(CodeRegistry::getCode(wide.front().get()), nullptr);
}

TEST_F(CodeRegistryTest, BulkClearIsSilentAndForgetsTheRecentCode) {
    auto a = addCode(L"A");
    addCode(L"A1", a);
    CodeRegistry::bulkClear(project);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(CodeRegistry::getRecent(), nullptr);
    EXPECT_FALSE(root()->hasChildren());
    // The test still holds a, so this shows that the tree links are cut and not merely dropped
    // along with the objects.
    EXPECT_FALSE(a->hasChildren());
    EXPECT_EQ(CodeRegistry::getCode(a.get()), nullptr);
}

TEST_F(CodeRegistryTest, ObserverScope) {
    CodeRecorder everyProject;
    CodeRegistry::enregisterObserver(everyProject, true);
    // Entering the same observer again replaces its flag instead of adding a second entry;
    // otherwise the log below would hold each line twice.
    CodeRegistry::enregisterObserver(everyProject, false);  // only the flag changes

    auto other = ProjectRegistry::create();
    CodeRegistry::create(other->getRootCode(), L"elsewhere", -1, true);
    CodeRegistry::create(root(), L"here", -1, true);
    // The flag true limits the recorder to the current project. Both roots are called "Codes", so
    // only the create lines tell the projects apart.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"create here", "update Codes 4"}));
    EXPECT_EQ(everyProject.log, (std::vector<std::string>{"create elsewhere", "update Codes 4", "create here",
                                                          "update Codes 4"}));
    // The observer is a local and has to be taken out before it goes out of scope.
    CodeRegistry::deregisterObserver(everyProject);
    CodeRegistry::deregisterObserver(everyProject);  // not entered: ignored
    ProjectRegistry::clearRegistries(other);
}
