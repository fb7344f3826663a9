#pragma once
// Runs several commands of one user action as one undo step, optionally
// inside a context bracket. Not a command itself: the caller fills it, runs it
// once and deletes it. The commands belong to the project's command stack
// once executed; the bundle never deletes them.
#include <boost/shared_ptr.hpp>

#include <vector>

class Command;
class EmptyCommand;
class Project;

class CommandBundle {
public:
    explicit CommandBundle(const boost::shared_ptr<Project>& project);
    CommandBundle(int commandContext, const boost::shared_ptr<Project>& project);
    virtual ~CommandBundle();
    CommandBundle(const CommandBundle&) = delete;
    CommandBundle& operator=(const CommandBundle&) = delete;

    void addCommand(Command* command);
    // Room for this many commands in all, for a caller that knows the count.
    void reserve(std::size_t count) { commands.reserve(count); }
    bool empty() const { return commands.empty(); }
    void setCommandContext(int context) { commandContext = context; }

    // Executes an anchor, the start bracket, the commands in the order added
    // and the end bracket, each joined to the anchor's group. Returns the
    // anchor, which belongs to the command stack.
    virtual EmptyCommand* executeCommands();

private:
    std::vector<Command*> commands;
    int commandContext = -1;
    boost::shared_ptr<Project> project;
};
