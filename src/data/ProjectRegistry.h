#pragma once
// Tells observers of project-level events: flags changing, registries being
// cleared, a project being complete after loading or starting.
//
// Scope flag of an observer: true = told of every project; false = told only
// when the project concerned is the active project.
#include <boost/shared_ptr.hpp>

#include <map>

#include "data/ProjectRegistryObserver.h"

class Project;
class ProjectEvent;

class ProjectRegistry {
public:
    ProjectRegistry() = delete;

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
};
