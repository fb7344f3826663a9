#pragma once
// Command events and their observers.

class Command;

enum class CommandEventType {
    UNDO = 0,            // an inverse was executed by an undo step
    REDO = 1,            // a recorded command was executed again by a redo step
    BEFORE_EXECUTE = 2,  // an outermost command is about to perform its change
    AFTER_EXECUTE = 3,   // an outermost command has performed it and been recorded
    CONTEXT_START = 4,   // a context bracket opened
    CONTEXT_END = 5,     // a context bracket closed
};

class CommandEvent {
public:
    CommandEvent(Command* command, CommandEventType eventType, int context)
        : command(command), eventType(eventType), context(context) {}
    virtual ~CommandEvent() = default;

    Command* getCommand() const { return command; }
    CommandEventType getEventType() const { return eventType; }
    // The stack's context id (-1 outside a bracket); for the context events
    // the bracket's own id.
    int getContext() const { return context; }

private:
    Command* command;  // not owned
    CommandEventType eventType;
    int context;
};

class CommandObserver {
public:
    virtual ~CommandObserver() = default;
    // The event is valid for the duration of the call only.
    virtual void onCommandEvent(CommandEvent* event) = 0;
};
