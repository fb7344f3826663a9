#pragma once
// The one place through which commands, the main window and the observers
// reach the undo machinery: one command stack per project, the group ids that
// join commands into one undo step, and the command and command-stack
// observers.
//
// Scope flag of an observer: true = told of the events of every project;
// false = only of events whose project is the active project.
#include <boost/shared_ptr.hpp>

#include <map>

#include "commands/CommandEvent.h"
#include "commands/CommandStack.h"
#include "commands/CommandStackEvent.h"

class Command;
class Project;

class CommandRegistry {
public:
    CommandRegistry() = delete;

    // Makes a fresh stack for the project, replacing one it had.
    static void createCommandStack(const boost::shared_ptr<Project>& project);
    static void removeCommandStack(const boost::shared_ptr<Project>& project);
    // The project's stack; empty when it has none.
    static boost::shared_ptr<CommandStack> getCommandStack(const boost::shared_ptr<Project>& project);

    // For the active project.
    static void undo();
    static void redo();
    static bool canUndo();
    static bool canRedo();
    static void cleanUp();
    static void setDirty(bool value);

    // For a given project. A project without a stack has nothing to undo or
    // redo.
    static void undo(const boost::shared_ptr<Project>& project);
    static void redo(const boost::shared_ptr<Project>& project);
    static bool canUndo(const boost::shared_ptr<Project>& project);
    static bool canRedo(const boost::shared_ptr<Project>& project);
    static void cleanUp(const boost::shared_ptr<Project>& project);
    static void setDirty(const boost::shared_ptr<Project>& project, bool value);
    static void appendRedo(const boost::shared_ptr<Project>& project, Command* command);
    static int requestId(const boost::shared_ptr<Project>& project);
    static void appendUndo(const boost::shared_ptr<Project>& project, Command* inverse);
    static void freeId(const boost::shared_ptr<Project>& project);
    // The command's doStuff() failed; true when the stack let go of the
    // command (a failed new step), which the caller then deletes.
    static bool commandFailed(const boost::shared_ptr<Project>& project, Command* command);
    static int getContext(const boost::shared_ptr<Project>& project);
    static void setContext(const boost::shared_ptr<Project>& project, int context);

    // 1 on the first call of the process, then counting up; never reused.
    static int getGroupId();

    static void enregisterObserver(CommandObserver& observer, bool allProjects);
    static void enregisterObserver(CommandStackObserver& observer, bool allProjects);
    static void deregisterObserver(CommandObserver& observer);
    static void deregisterObserver(CommandStackObserver& observer);
    static void notifyObservers(CommandEvent* event);
    static void notifyObservers(CommandStackEvent* event);

private:
    static std::map<boost::shared_ptr<Project>, boost::shared_ptr<CommandStack>> commandStacks;
    static std::map<CommandObserver*, bool> registeredCommandObservers;
    static std::map<CommandStackObserver*, bool> registeredCommandStackObservers;
    static int groupCount;
};
