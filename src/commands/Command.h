#pragma once
// A change to a project. doStuff() performs it and returns a new command that
// undoes it; execute() runs the command through its project's command stack,
// which records it for redo and the inverse for undo.
//
// Whoever makes a command executes it once and never deletes it: from
// execute() on it belongs to its project's command stack.
#include <boost/shared_ptr.hpp>
#include <cstddef>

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
    // Before an undo reaches this command a few steps on, or its deletion
    // after the step that ran it: asks memory for what running or deleting
    // it will read, in ASK_STAGES stages, stage s ASK_AHEAD[s] steps before,
    // each asking for what the one before brought: stage 0 for what the
    // command holds. Changes nothing; by default nothing.
    static constexpr int ASK_STAGES = 4;
    static constexpr std::size_t ASK_AHEAD[ASK_STAGES] = {12, 8, 4, 2};
    virtual void askAhead(int stage) const { (void)stage; }

    void execute();
    // Joins the other command into this one's undo group (or makes a new
    // group for both).
    void bundleWith(Command* other);

    int getGroupId() const { return groupId; }
    void setGroupId(int id) { groupId = id; }
    const boost::shared_ptr<Project>& getProject() const { return project; }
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
