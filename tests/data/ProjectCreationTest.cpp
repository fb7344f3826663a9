/*
 * Checks the life of a project: what creating one sets up, when its empty flag flips, and what
 * clearing or removing it leaves behind. The fixture hooks a Recorder into the project, code and
 * document registries, and the tests compare its lists with the exact notifications expected.
 * Clearing keeps the project, its id and its root code and reports only the clearing as a whole,
 * while removing reports the deleted codes and documents one by one. The lists keep growing during
 * a test, so a test clears them before the step it wants to look at.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "Inits.h"
#include "RegistryTestSupport.h"
#include "commands/CommandRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/ProjectUpdater.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {
// Records clearing events, flag changes and per-item deletions, each kind in
// its own list (observers are called in address order, so the kinds may
// interleave either way).
class Recorder : public ProjectRegistryObserver, public CodeRegistryObserver, public DocumentRegistryObserver {
public:
    void beforeUpdateProject(boost::shared_ptr<ProjectEvent> e) override {
        // The project's state is read at the moment of the call, so each entry shows whether the
        // flag had already changed when the observer was told.
        flags.push_back(std::string("beforeUpdate ") + flag(e) + (e->getProject()->isEmpty() ? " empty" : " full"));
    }
    void afterUpdateProject(boost::shared_ptr<ProjectEvent> e) override {
        flags.push_back(std::string("afterUpdate ") + flag(e) + (e->getProject()->isEmpty() ? " empty" : " full"));
    }
    void beforeClearRegistries(Project*) override { log.push_back("beforeClear"); }
    // The two overloads leave different entries, so a test can see that both are called and in
    // which order.
    void afterClearRegistries(Project*) override { log.push_back("afterClear pointer"); }
    void afterClearRegistries(const boost::shared_ptr<Project>&) override { log.push_back("afterClear shared"); }
    void afterDeleteCode(Code*) override { items.push_back("code deleted"); }
    void afterDeleteDocument(Document*) override { items.push_back("document deleted"); }
    static const char* flag(const boost::shared_ptr<ProjectEvent>& e) {
        // Everything other than EMPTY is written as DIRTY, so a further property would show up
        // under that name.
        return e->getProperty() == ProjectProperty::EMPTY ? "EMPTY" : "DIRTY";
    }
    std::vector<std::string> log;
    std::vector<std::string> flags;
    std::vector<std::string> items;
};
}  // namespace

class ProjectCreationTest : public ProjectFixture {
protected:
    // The recorder is hooked in after the base set-up, which keeps the base's own steps out of its
    // lists. The updater's result is dropped; the call is there for its effect.
    void SetUp() override {
        ProjectFixture::SetUp();
        ProjectUpdater::getInstance();
        ProjectRegistry::enregisterObserver(recorder, true);
        CodeRegistry::enregisterObserver(recorder, false);
        DocumentRegistry::enregisterObserver(recorder, false);
    }
    // The recorder is a member and dies with the fixture, so it has to leave all three registries
    // first. Doing this before the base tear-down also keeps that clean-up out of the lists.
    void TearDown() override {
        ProjectRegistry::deregisterObserver(recorder);
        CodeRegistry::deregisterObserver(recorder);
        DocumentRegistry::deregisterObserver(recorder);
        ProjectFixture::TearDown();
    }
    Recorder recorder;
};

TEST_F(ProjectCreationTest, CreateMakesConsecutiveCompleteProjects) {
    auto second = ProjectRegistry::create();
    EXPECT_EQ(second->getId(), project->getId() + 1);
    EXPECT_EQ(ProjectRegistry::getRecent(), second);
    for (const auto& p : {project, second}) {
        EXPECT_EQ(p->getRootCode()->getName(), L"Codes");
        EXPECT_EQ(p->getRootCode()->getProject(), p);
        EXPECT_EQ(p->getMemoCode()->getName(), L"Memos");
        EXPECT_EQ(p->getMemoCode()->getProject(), p);
        EXPECT_NE(dynamic_cast<AllMemoCode*>(p->getMemoCode().get()), nullptr);
        // A root code has the shared NullCode as its parent and not an empty pointer, so a walk up
        // the tree must compare with NullCode to find its end.
        EXPECT_EQ(p->getRootCode()->getParent().lock(), NullCode::getShPtr());
        // Stops the test if there is no stack, since the next line asks for its undo state. A new
        // project has a stack with nothing to undo.
        ASSERT_NE(CommandRegistry::getCommandStack(p), nullptr);
        EXPECT_FALSE(CommandRegistry::canUndo(p));
        EXPECT_TRUE(p->isEmpty());
        EXPECT_FALSE(p->isDirty());
    }
    EXPECT_NE(project->getRootCode(), second->getRootCode());
    EXPECT_NE(project->getMemoCode(), second->getMemoCode());
    EXPECT_TRUE(recorder.log.empty());  // create tells nobody
    EXPECT_TRUE(recorder.flags.empty());
    ProjectRegistry::clearRegistries(second);
}

TEST_F(ProjectCreationTest, TheMemoCodeKeepsTheLanguageOfItsMaking) {
    delete languagePrefs;
    languagePrefs = new PreferenceManager("lang");
    languagePrefs->SetPreferences(Inits::buildEnglishCatalogue());
    languagePrefs->SetPreferences(Inits::buildGermanCatalogue());
    const wxString german = languagePrefs->GetPref("ALL_MEMOS");
    // With an empty entry the next comparison could succeed for two empty names and prove nothing.
    ASSERT_FALSE(german.empty());
    auto made = ProjectRegistry::create();
    EXPECT_EQ(made->getMemoCode()->getName(), german.ToStdWstring());

    preferenceMap other;
    other["ALL_MEMOS"] = "Other memos";
    // Replaces the entry after the project was made. The name was fixed at creation, so the
    // existing memo code keeps the German one and only the next project gets the new one.
    languagePrefs->SetPreferences(other);
    EXPECT_EQ(made->getMemoCode()->getName(), german.ToStdWstring());
    EXPECT_EQ(ProjectRegistry::create()->getMemoCode()->getName(), L"Other memos");
}

TEST_F(ProjectCreationTest, TheEmptyFlagFlipsOnlyWithTheFirstAndLastTextOrCode) {
    CodeRegistry::create(root(), L"A", -1, true);
    auto a = CodeRegistry::getRecent();
    // During the before-notification the flag is still the old one.
    EXPECT_EQ(recorder.flags, (std::vector<std::string>{"beforeUpdate EMPTY empty", "afterUpdate EMPTY full"}));
    recorder.flags.clear();
    CodeRegistry::create(root(), L"B", -1, true);
    auto b = CodeRegistry::getRecent();
    auto text = DocumentRegistry::createText(L"T", project);
    DocumentRegistry::insert(text, -1, project, true);
    // The project was already non-empty through A, so neither a second code nor a text may report
    // the flag again.
    EXPECT_TRUE(recorder.flags.empty());

    DocumentRegistry::remove(text);
    CodeRegistry::remove(a);
    // B is still there, so removing the text and A does not flip the flag; only the removal of the
    // last item does.
    EXPECT_FALSE(project->isEmpty());
    EXPECT_EQ(recorder.items, (std::vector<std::string>{"document deleted", "code deleted"}));
    EXPECT_TRUE(recorder.flags.empty());
    CodeRegistry::remove(b);
    EXPECT_TRUE(project->isEmpty());
    EXPECT_EQ(recorder.flags, (std::vector<std::string>{"beforeUpdate EMPTY full", "afterUpdate EMPTY empty"}));
}

TEST_F(ProjectCreationTest, MemosDoNotCount) {
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(project->getMemoCode()));
    DocumentRegistry::insert(memo, -1, project, true);
    EXPECT_TRUE(project->isEmpty());
    // The updater's own answer is checked beside the project's flag, since both must leave memos
    // out.
    EXPECT_TRUE(ProjectUpdater::getInstance()->isEmpty(project));
    addText(L"T");
    EXPECT_FALSE(ProjectUpdater::getInstance()->isEmpty(project));
}

TEST_F(ProjectCreationTest, ClearRegistriesEmptiesEverythingSilentlyBetweenItsNotifications) {
    auto code = addCode(L"A");
    auto text = addText(L"T", {L"Hello world"});
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(project->getMemoCode()));
    // Ties the memo to its code from the code's side as well, so that the later hasMemo check
    // shows that clearing undid the link.
    project->getMemoCode()->setMemo(memo);
    DocumentRegistry::insert(memo, -1, project, false);
    auto coding = PassageRegistry::create(text, Range(0, 5), code);
    PassageRegistry::insert(coding, false);
    auto group = GroupRegistry::create(L"G", project, -1, false);
    group->add(text);
    // Clearing must find the flag at non-empty to report a flip. The recorded flags are dropped
    // afterwards, so that only those from clearing are compared.
    project->setEmpty(false);
    recorder.flags.clear();

    const int id = project->getId();
    auto rootCode = project->getRootCode();
    ProjectRegistry::clearRegistries(project);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"beforeClear", "afterClear pointer", "afterClear shared"}));
    // An observer that keeps codes or documents of its own must therefore drop them on the
    // clearing notifications, as it hears nothing about single items.
    EXPECT_TRUE(recorder.items.empty());  // no per-item deletion in between
    EXPECT_EQ(recorder.flags, (std::vector<std::string>{"beforeUpdate EMPTY full", "afterUpdate EMPTY empty"}));
    EXPECT_EQ(project->getId(), id);
    // The same root code object stays in use and only loses its children, so pointers to it remain
    // valid after clearing.
    EXPECT_EQ(project->getRootCode(), rootCode);
    EXPECT_FALSE(rootCode->hasChildren());
    EXPECT_FALSE(project->getMemoCode()->hasMemo());
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);
    EXPECT_TRUE(GroupRegistry::getAllGroups(project).empty());
    EXPECT_EQ(CodeRegistry::getCode(code.get()), nullptr);
}

TEST_F(ProjectCreationTest, RemoveDropsEveryItemOfTheProject) {
    struct Case {
        const char* name;
        bool entered;
    };
    // A project can own registered items without being entered itself, and removal has to clean up
    // in both cases.
    for (const Case& c : {Case{"never entered", false}, Case{"entered", true}}) {
        auto other = ProjectRegistry::create();
        CodeRegistry::create(other->getRootCode(), L"A", -1, false);
        auto code = CodeRegistry::getRecent();
        auto text = DocumentRegistry::createText(L"T", std::list<std::wstring>{L"abc"}, other);
        DocumentRegistry::insert(text, -1, other, false);
        auto coding = PassageRegistry::create(text, Range(0, 2), code);
        PassageRegistry::insert(coding, false);
        auto group = GroupRegistry::create(L"G", other, -1, false);
        group->add(boost::weak_ptr<Groupable>(text));

        class Lifecycle : public ProjectRegistryObserver {
        public:
            void afterCreateProject(Project*) override { log.push_back("created"); }
            void beforeDeleteProject(Project*) override { log.push_back("beforeDelete"); }
            void afterDeleteProject(Project*) override { log.push_back("afterDelete"); }
            std::vector<std::string> log;
        } lifecycle;
        // Registered before the insertions so that "created" can be seen.
        ProjectRegistry::enregisterObserver(lifecycle, true);
        if (c.entered) {
            ProjectRegistry::insert(other);
            // Entering the same project twice must have no further effect: the expected log holds
            // "created" once.
            ProjectRegistry::insert(other);
            EXPECT_TRUE(ProjectRegistry::isEntered(other)) << c.name;
        }
        recorder.items.clear();
        ProjectRegistry::remove(other);
        std::vector<std::string> expected{"beforeDelete", "afterDelete"};
        if (c.entered) expected.insert(expected.begin(), "created");
        EXPECT_EQ(lifecycle.log, expected) << c.name;
        // Codes are reported before documents, and both are reported even for a project that was
        // never entered.
        EXPECT_EQ(recorder.items, (std::vector<std::string>{"code deleted", "document deleted"})) << c.name;
        EXPECT_EQ(CodeRegistry::getCode(code.get()), nullptr) << c.name;
        EXPECT_EQ(DocumentRegistry::getIndex(text), -1) << c.name;
        EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr) << c.name;
        EXPECT_TRUE(GroupRegistry::getAllGroups(other).empty()) << c.name;
        EXPECT_EQ(CommandRegistry::getCommandStack(other), nullptr) << c.name;
        EXPECT_FALSE(ProjectRegistry::isEntered(other)) << c.name;
        // Held elsewhere, the items stay intact.
        EXPECT_EQ(text->getContent(), L"abc") << c.name;
        EXPECT_TRUE(group->contains(boost::weak_ptr<Groupable>(text))) << c.name;
        // The observer is local to the loop body and must be deregistered before it is destroyed.
        // Keep to EXPECT between the two calls, because a failing ASSERT would return early and
        // skip this line.
        ProjectRegistry::deregisterObserver(lifecycle);
    }
}
