/*
 * Builds, enters, empties and removes projects and passes their events on to the observers. Every
 * event goes through notify(), which picks the observers by scope. create() only builds a project;
 * insert() puts it on the list and announces it. remove() and clearRegistries() both empty the
 * item registries between a before and an after notification, but only remove() also drops the
 * command stack and the list entry.
 */
#include "data/ProjectRegistry.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/GroupRegistry.h"
#include "data/ObserverMap.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"

std::map<ProjectRegistryObserver*, bool> ProjectRegistry::registeredObservers;
std::vector<boost::shared_ptr<Project>> ProjectRegistry::registeredProjects;
boost::shared_ptr<Project> ProjectRegistry::recentProject;

// Scope is settled once, before the first observer is called, so an observer that switches the
// active project does not change who hears this event. With project A active, an event of project
// B reaches just the observers entered with true.
template <class Call>
void ProjectRegistry::notify(const Project* project, Call call) {
    const Project* active = Project::getActiveProject().get();
    const bool isActive = project == active;
    vn::observers::forEach(
        registeredObservers, [isActive](bool allProjects) { return allProjects || isActive; }, call);
}

// Each observer gets both overloads in a row before the next observer is called.
void ProjectRegistry::afterInitNotification(const boost::shared_ptr<Project>& project) {
    notify(project.get(), [&project](ProjectRegistryObserver* o) {
        o->afterInitProject(project.get());
        o->afterInitProject(project);
    });
}

// The event is read at once to find its project, so it must not be null.
void ProjectRegistry::beforeUpdateNotification(const boost::shared_ptr<ProjectEvent>& event) {
    notify(event->getProject(), [&event](ProjectRegistryObserver* o) {
        boost::shared_ptr<ProjectEvent> copy = event;
        o->beforeUpdateProject(copy);
    });
}

void ProjectRegistry::afterUpdateNotification(const boost::shared_ptr<ProjectEvent>& event) {
    notify(event->getProject(), [&event](ProjectRegistryObserver* o) {
        boost::shared_ptr<ProjectEvent> copy = event;
        o->afterUpdateProject(copy);
    });
}

void ProjectRegistry::enregisterObserver(ProjectRegistryObserver& observer, bool allProjects) {
    vn::observers::enter(registeredObservers, observer, allProjects);
}

void ProjectRegistry::deregisterObserver(ProjectRegistryObserver& observer) {
    vn::observers::remove(registeredObservers, observer);
}

// --- Projects -----------------------------------------------------------------

boost::shared_ptr<Project> ProjectRegistry::create() {
    auto rootCode = boost::make_shared<Code>(L"Codes");
    auto memoCode = boost::make_shared<AllMemoCode>();
    // Without language preferences the code keeps the name its constructor gave it.
    if (languagePrefs) memoCode->setName(languagePrefs->GetPref("ALL_MEMOS").ToStdWstring());
    auto project = boost::make_shared<Project>(rootCode, memoCode);
    // Holds a share of the project until the next create() replaces it; remove() does not touch
    // it.
    recentProject = project;
    // The project takes both codes in its constructor, so they can be told their project only now
    // that it exists.
    rootCode->setProject(project);
    memoCode->setProject(project);
    CommandRegistry::createCommandStack(project);
    return project;
}

void ProjectRegistry::clearRegistries(const boost::shared_ptr<Project>& projectArg) {
    // An own share keeps the project alive to the last notification, even if the caller's pointer
    // is reset while the registries are emptied.
    const boost::shared_ptr<Project> project = projectArg;
    notify(project.get(), [&project](ProjectRegistryObserver* o) { o->beforeClearRegistries(project.get()); });
    PassageRegistry::bulkClear(project);
    CodeRegistry::bulkClear(project);
    DocumentRegistry::bulkClear(project);
    GroupRegistry::bulkClear(project);
    // Sent once the registries are empty, so observers can recompute what they derive from the
    // content; ProjectUpdater does so for the empty flag.
    notify(project.get(), [&project](ProjectRegistryObserver* o) {
        o->afterClearRegistries(project.get());
        o->afterClearRegistries(project);
    });
}

// The project is on the list before observers hear of it, so isEntered() already answers true
// inside afterCreateProject.
void ProjectRegistry::insert(const boost::shared_ptr<Project>& project) {
    if (std::find(registeredProjects.begin(), registeredProjects.end(), project) != registeredProjects.end()) return;
    registeredProjects.push_back(project);
    notify(project.get(), [&project](ProjectRegistryObserver* o) { o->afterCreateProject(project.get()); });
}

void ProjectRegistry::remove(const boost::shared_ptr<Project>& projectArg) {
    // Held here: the argument may be the last owner elsewhere.
    const boost::shared_ptr<Project> project = projectArg;
    if (!project) return;
    // Observers still find the project on the list, with its items and its command stack in place.
    notify(project.get(), [&project](ProjectRegistryObserver* o) { o->beforeDeleteProject(project.get()); });
    CodeRegistry::clear(project);
    DocumentRegistry::clear(project);
    PassageRegistry::clear(project);
    GroupRegistry::clear(project);
    // Observers of the deletions may have looked the project up again; the
    // bulk clearing lets go of every entry and recent item that still names it.
    PassageRegistry::bulkClear(project);
    CodeRegistry::bulkClear(project);
    DocumentRegistry::bulkClear(project);
    GroupRegistry::bulkClear(project);
    CommandRegistry::removeCommandStack(project);
    auto it = std::find(registeredProjects.begin(), registeredProjects.end(), project);
    if (it != registeredProjects.end()) registeredProjects.erase(it);
    // The project is off the list by now, but the local share keeps the raw pointer valid during
    // the calls.
    notify(project.get(), [&project](ProjectRegistryObserver* o) { o->afterDeleteProject(project.get()); });
}

// Compares pointers, so a different project object with the same content does not count.
bool ProjectRegistry::isEntered(const boost::shared_ptr<Project>& project) {
    return std::find(registeredProjects.begin(), registeredProjects.end(), project) != registeredProjects.end();
}

boost::shared_ptr<Project> ProjectRegistry::getRecent() {
    return recentProject;
}
