/*
 * Holds the project's flags, the active project and the shared null project. Both flag setters go
 * through changeFlag, which wraps the assignment in two notifications.
 */
#include "data/Project.h"

#include <boost/make_shared.hpp>

#include "data/NullDeleter.h"
#include "data/ProjectRegistry.h"

int Project::nextId = 0;
boost::shared_ptr<Project> Project::activeProject;

Project::Project(boost::shared_ptr<Code> root, boost::shared_ptr<Code> memo)
    : id(++nextId), rootCode(std::move(root)), memoCode(std::move(memo)) {}

Project::Project(NullTag) : id(-1) {}

Project::~Project() = default;

// Events carry no value, only the project and the property: an observer reads the old value from
// the project in the first call and the new one in the second. Setting true twice notifies once.
void Project::changeFlag(bool& field, bool value, ProjectProperty property) {
    if (field == value) return;
    ProjectRegistry::beforeUpdateNotification(boost::make_shared<ProjectEvent>(this, property));
    field = value;
    ProjectRegistry::afterUpdateNotification(boost::make_shared<ProjectEvent>(this, property));
}

void Project::setDirty(bool value) {
    changeFlag(dirty, value, ProjectProperty::DIRTY);
}

void Project::setEmpty(bool value) {
    changeFlag(empty, value, ProjectProperty::EMPTY);
}

boost::shared_ptr<Project> Project::getActiveProject() {
    return activeProject;
}

void Project::setActiveProject(const boost::shared_ptr<Project>& project) {
    activeProject = project;
}

NullProject& NullProject::getInstance() {
    static NullProject instance;
    return instance;
}

boost::shared_ptr<Project> NullProject::getShPtr() {
    // The instance is a function static, so the pointer needs a deleter that leaves it alone.
    static const boost::shared_ptr<Project> ptr(&getInstance(), NullDeleter());
    return ptr;
}
