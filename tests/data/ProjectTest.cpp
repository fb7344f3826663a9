/*
 * Exercises the project flags, the numbering of projects and the notifications that pass through
 * the static ProjectRegistry. A flag setter on a Project leads to a before and an after call on
 * the entered observers, which write them down as text, so one comparison covers order, project
 * and value together. The active project and the observer list are shared by the whole process, so
 * the fixture undoes both after a test. Expected ids are read from the project at run time,
 * because they depend on how many projects the process has already made.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "data/Project.h"
#include "data/ProjectRegistry.h"

namespace {
// Records every notification as text, with the project's id and the flag's
// value at the time of the call.
class RecordingObserver : public ProjectRegistryObserver {
public:
    std::vector<std::string> log;

    void beforeUpdateProject(boost::shared_ptr<ProjectEvent> e) override { record("before", e); }
    void afterUpdateProject(boost::shared_ptr<ProjectEvent> e) override { record("after", e); }
    void afterInitProject(Project* p) override { log.push_back("init* " + std::to_string(p->getId())); }
    void afterInitProject(const boost::shared_ptr<Project>& p) override {
        log.push_back("initSh " + std::to_string(p->getId()));
    }

private:
    void record(const std::string& when, const boost::shared_ptr<ProjectEvent>& e) {
        // A property other than DIRTY is logged as the empty flag. The value is read from the
        // project during the call, not from the event, which is how the log can show the old value
        // before and the new one after.
        const bool dirty = e->getProperty() == ProjectProperty::DIRTY;
        const bool value = dirty ? e->getProject()->isDirty() : e->getProject()->isEmpty();
        log.push_back(when + (dirty ? " dirty " : " empty ") + std::to_string(e->getProject()->getId()) + "=" +
                      (value ? "1" : "0"));
    }
};

// The observers are members and die with the fixture, so TearDown has to take them out of the
// static registry first. A test may enter one, both or neither, since taking out an observer that
// was not entered does nothing.
class ProjectFixture : public ::testing::Test {
protected:
    void TearDown() override {
        ProjectRegistry::deregisterObserver(active);
        ProjectRegistry::deregisterObserver(all);
        Project::setActiveProject(nullptr);
    }
    RecordingObserver active;  // entered with false: only the active project
    RecordingObserver all;     // entered with true: every project
};
}  // namespace

TEST(Project, IdsCountFromOneAndTheNullProjectTakesNone) {
    // The threadsafe style starts the test program anew for the child process, so the id count
    // begins at one there whatever tests ran earlier. The child exits with its number of failed
    // checks, and 0 means that all held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int failures = 0;
            failures += Project::getActiveProject() != nullptr;
            Project first(nullptr, nullptr);
            failures += first.getId() != 1;
            failures += NullProject::getShPtr()->getId() != -1;
            Project second(nullptr, nullptr);
            failures += second.getId() != 2;
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Project, FreshAndNullProjects) {
    Project project(nullptr, nullptr);
    EXPECT_FALSE(project.isDirty());
    EXPECT_TRUE(project.isEmpty());
    auto null = NullProject::getShPtr();
    EXPECT_EQ(null.get(), &NullProject::getInstance());
    EXPECT_EQ(null, NullProject::getShPtr());
    EXPECT_EQ(null->getId(), -1);
    EXPECT_EQ(null->getRootCode(), nullptr);
    EXPECT_EQ(null->getMemoCode(), nullptr);
    EXPECT_FALSE(null->isDirty());
    EXPECT_TRUE(null->isEmpty());
}

TEST_F(ProjectFixture, FlagChangesNotifyBeforeAndAfterOnlyOnRealChanges) {
    auto project = boost::make_shared<Project>(nullptr, nullptr);
    Project::setActiveProject(project);
    ProjectRegistry::enregisterObserver(active, false);
    const std::string id = std::to_string(project->getId());

    project->setDirty(false);  // unchanged: nothing
    project->setDirty(true);
    project->setDirty(true);  // unchanged: nothing
    project->setEmpty(false);
    // During the before-notification the old value is still visible.
    EXPECT_EQ(active.log, (std::vector<std::string>{"before dirty " + id + "=0", "after dirty " + id + "=1",
                                                    "before empty " + id + "=1", "after empty " + id + "=0"}));
    EXPECT_TRUE(project->isDirty());
    EXPECT_FALSE(project->isEmpty());
}

TEST_F(ProjectFixture, ObserverScopeAndReentering) {
    auto activeProject = boost::make_shared<Project>(nullptr, nullptr);
    auto other = boost::make_shared<Project>(nullptr, nullptr);
    ProjectRegistry::enregisterObserver(active, false);
    ProjectRegistry::enregisterObserver(all, false);
    // Entering the same observer again replaces its scope instead of adding a second entry. Two
    // changes with two notifications each give 4 log lines; a double entry would give more.
    ProjectRegistry::enregisterObserver(all, true);  // only the flag changes
    Project::setActiveProject(activeProject);

    other->setDirty(true);
    activeProject->setDirty(true);
    EXPECT_EQ(active.log.size(), 2u);  // the active project only
    EXPECT_EQ(all.log.size(), 4u);     // both projects, each notification once

    ProjectRegistry::deregisterObserver(all);
    ProjectRegistry::deregisterObserver(all);  // not entered: ignored
    other->setDirty(false);
    EXPECT_EQ(all.log.size(), 4u);
}

TEST_F(ProjectFixture, InitNotificationSendsBothOverloadsInOrder) {
    auto project = boost::make_shared<Project>(nullptr, nullptr);
    ProjectRegistry::enregisterObserver(all, true);
    ProjectRegistry::enregisterObserver(active, false);
    // Each entered observer in scope hears the raw pointer overload first and then the shared
    // pointer one, hence two lines for one call.
    ProjectRegistry::afterInitNotification(project);  // not active: only `all`
    const std::string id = std::to_string(project->getId());
    EXPECT_EQ(all.log, (std::vector<std::string>{"init* " + id, "initSh " + id}));
    EXPECT_TRUE(active.log.empty());
    // setActiveProject itself tells nobody.
    Project::setActiveProject(project);
    EXPECT_EQ(all.log.size(), 2u);
}
