#include "data/ProjectRegistry.h"

#include "data/ObserverMap.h"
#include "data/Project.h"

std::map<ProjectRegistryObserver*, bool> ProjectRegistry::registeredObservers;

template <class Call>
void ProjectRegistry::notify(const Project* project, Call call) {
    const Project* active = Project::getActiveProject().get();
    const bool isActive = project == active;
    vn::observers::forEach(
        registeredObservers, [isActive](bool allProjects) { return allProjects || isActive; }, call);
}

void ProjectRegistry::afterInitNotification(const boost::shared_ptr<Project>& project) {
    notify(project.get(), [&project](ProjectRegistryObserver* o) {
        o->afterInitProject(project.get());
        o->afterInitProject(project);
    });
}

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
