#pragma once
// A change to a project. doStuff() performs it and returns a new command that
// undoes it; execute() runs the command through its project's command stack,
// which records it for redo and the inverse for undo.
//
// Whoever makes a command executes it once and never deletes it: from
// execute() on it belongs to its project's command stack.
#include <boost/shared_ptr.hpp>

class Project;

class Command {
public:
    // Acts on the active project until a factory sets another one.
    Command();
    virtual ~Command();
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;

    // Performs the change and returns its inverse (never null).
    virtual Command* doStuff() = 0;
    virtual Command* undoStuff();
    virtual Command* redoStuff();
    // Before an undo reaches this command a few steps on: asks memory for
    // what running it will read. Changes nothing; by default nothing.
    virtual void askAhead() const {}

    void execute();
    // Joins the other command into this one's undo group (or makes a new
    // group for both).
    void bundleWith(Command* other);

    int getGroupId() const { return groupId; }
    void setGroupId(int id) { groupId = id; }
    boost::shared_ptr<Project> getProject() const { return project; }
    void setProject(boost::shared_ptr<Project> value) { project = std::move(value); }

protected:
    // Acts on the given project.
    explicit Command(boost::shared_ptr<Project> project);

private:
    // The id last: a derived command's first member fits in the room behind
    // it, and bulk changes make commands by the ten thousand.
    boost::shared_ptr<Project> project;
    int groupId = -1;
};
