#pragma once
// One project: the root of the code tree, the code that carries the project
// memos, and the dirty and empty flags. Everything else of a project lives in
// the registries, keyed by the project object. One project is the active one.
#include <boost/shared_ptr.hpp>

#include <list>

class Code;
class Project;

enum class ProjectProperty {
    DIRTY = 0,
    EMPTY = 1,
};

// Change record of a project flag.
class ProjectEvent {
public:
    ProjectEvent(Project* project, ProjectProperty property) : project(project), property(property) {}
    virtual ~ProjectEvent() = default;

    Project* getProject() const { return project; }
    ProjectProperty getProperty() const { return property; }

private:
    Project* project;
    ProjectProperty property;
};

class Project {
public:
    // Takes the next project id (the first project of the process gets 1).
    // The codes' own project is set by the creator.
    Project(boost::shared_ptr<Code> rootCode, boost::shared_ptr<Code> memoCode);
    virtual ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    int getId() const { return id; }
    boost::shared_ptr<Code> getRootCode() const { return rootCode; }
    boost::shared_ptr<Code> getMemoCode() const { return memoCode; }
    // Every code below the root, depth first in display order (the root and
    // the all-memos code not included). Defined with the code tree.
    std::list<boost::shared_ptr<Code>> getCodes();

    bool isDirty() const { return dirty; }
    // Both setters notify the project registry's observers before and after
    // the change, and only when the value really changes.
    void setDirty(bool value);
    bool isEmpty() const { return empty; }
    void setEmpty(bool value);

    // Empty until a project is made active.
    static boost::shared_ptr<Project> getActiveProject();
    // Whether the project is the active one, asked without taking a share of
    // it: the registries ask once for every notification.
    static bool isActive(const Project* project) { return project == activeProject.get(); }
    // Sends no notification.
    static void setActiveProject(const boost::shared_ptr<Project>& project);

protected:
    struct NullTag {};
    // The null project: id -1, no codes; the id counter is not touched.
    explicit Project(NullTag);

private:
    void changeFlag(bool& field, bool value, ProjectProperty property);

    static int nextId;
    static boost::shared_ptr<Project> activeProject;

    int id;
    boost::shared_ptr<Code> rootCode;
    boost::shared_ptr<Code> memoCode;
    bool dirty = false;
    bool empty = true;
};

// The shared project of items that belong to no project yet.
class NullProject : public Project {
public:
    static NullProject& getInstance();
    // Always the same pointer; it never deletes the instance.
    static boost::shared_ptr<Project> getShPtr();

private:
    NullProject() : Project(NullTag{}) {}
};
