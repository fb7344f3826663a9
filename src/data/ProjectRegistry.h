#pragma once
// Tells observers of project-level events: flags changing, registries being
// cleared, a project being complete after loading or starting.
//
// Scope flag of an observer: true = told of every project; false = told only
// when the project concerned is the active project.
#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

#include "data/ProjectRegistryObserver.h"

class Project;
class ProjectEvent;

class ProjectRegistry {
public:
    ProjectRegistry() = delete;

    // Projects.
    // A complete new project: root code "Codes", the all-memos code named by
    // the interface text ALL_MEMOS, a command stack. Not entered, nobody is
    // notified.
    static boost::shared_ptr<Project> create();
    // Empties the project's passage, code, document and group registries
    // without per-item notifications, between beforeClearRegistries and the
    // two afterClearRegistries.
    static void clearRegistries(const boost::shared_ptr<Project>& project);
    // Enters a project (once) and tells afterCreateProject.
    static void insert(const boost::shared_ptr<Project>& project);
    // Drops a project, entered or not: tells beforeDeleteProject, takes its
    // codes, documents, passages and groups out of the registries (with the
    // per-item delete notifications), drops its command stack, takes it off
    // the list and tells afterDeleteProject. The items stay alive as long as
    // something else holds them (commands of a merge do).
    static void remove(const boost::shared_ptr<Project>& project);
    static bool isEntered(const boost::shared_ptr<Project>& project);
    // The project made last by create().
    static boost::shared_ptr<Project> getRecent();

    // afterInitProject (pointer), then afterInitProject (shared pointer), to
    // every observer in scope.
    static void afterInitNotification(const boost::shared_ptr<Project>& project);
    static void beforeUpdateNotification(const boost::shared_ptr<ProjectEvent>& event);
    static void afterUpdateNotification(const boost::shared_ptr<ProjectEvent>& event);

    // Enters the observer, or replaces the flag of one entered already.
    static void enregisterObserver(ProjectRegistryObserver& observer, bool allProjects);
    static void deregisterObserver(ProjectRegistryObserver& observer);

private:
    // Calls call(observer) for every observer in scope of the project.
    template <class Call>
    static void notify(const Project* project, Call call);

    static std::map<ProjectRegistryObserver*, bool> registeredObservers;
    static std::vector<boost::shared_ptr<Project>> registeredProjects;
    static boost::shared_ptr<Project> recentProject;
};
