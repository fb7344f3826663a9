#pragma once
// Events of a command stack and their observers.
#include <boost/shared_ptr.hpp>

class CommandStack;
class Project;

enum class CommandStackEventType {
    UNDO_LIST_CHANGED = 0,  // an inverse was added or removed, or the list emptied
    HISTORY_CHANGED = 1,    // a command was added or discarded, or the history emptied
    POSITION_CHANGED = 2,   // an outermost step was undone or redone
};

class CommandStackEvent {
public:
    CommandStackEvent(boost::shared_ptr<CommandStack> stack, CommandStackEventType eventType)
        : commandStack(std::move(stack)), eventType(eventType) {}

    const boost::shared_ptr<CommandStack>& getCommandStack() const { return commandStack; }
    CommandStackEventType getEventType() const { return eventType; }
    // The stack's project.
    boost::shared_ptr<Project> getProject() const;

private:
    boost::shared_ptr<CommandStack> commandStack;
    CommandStackEventType eventType;
};

class CommandStackObserver {
public:
    virtual ~CommandStackObserver() = default;
    // The event is valid for the duration of the call only.
    virtual void onCommandStackEvent(CommandStackEvent* event) = 0;
};
