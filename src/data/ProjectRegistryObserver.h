/*
 * Callback interface through which ProjectRegistry reports to its observers; a subclass overrides
 * just the events it needs.
 */
#pragma once
// Observer of project-level events. Every operation does nothing by default.
#include <boost/shared_ptr.hpp>

class Project;
class ProjectEvent;

class ProjectRegistryObserver {
public:
    virtual ~ProjectRegistryObserver() = default;

    virtual void afterCreateProject(Project*) {}
    virtual void afterUpdateProject(boost::shared_ptr<ProjectEvent>) {}
    virtual void beforeUpdateProject(boost::shared_ptr<ProjectEvent>) {}
    virtual void beforeDeleteProject(Project*) {}
    virtual void afterDeleteProject(Project*) {}
    virtual void beforeClearRegistries(Project*) {}
    virtual void afterClearRegistries(Project*) {}
    // Overriding one of the two overloads hides the other in the subclass, unless a using
    // declaration brings it back as in ProjectUpdater.
    virtual void afterClearRegistries(const boost::shared_ptr<Project>&) {}
    virtual void afterInitProject(Project*) {}
    virtual void afterInitProject(const boost::shared_ptr<Project>&) {}
};
