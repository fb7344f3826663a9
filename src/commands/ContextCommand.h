#pragma once
// Brackets a user action with a context id: the start command opens it, the
// end command closes it. Brackets do not nest.
#include "commands/Command.h"

class ContextCommand : public Command {
public:
    enum Action {
        START = 0,
        END = 1,
    };

    ContextCommand(Action action, int context, const boost::shared_ptr<Project>& project);

    static ContextCommand* createStartCommand(int context, const boost::shared_ptr<Project>& project);
    static ContextCommand* createEndCommand(int context, const boost::shared_ptr<Project>& project);

    // Sets the stack's context (the id, or -1 for the end), tells the command
    // observers and returns the opposite bracket.
    Command* doStuff() override;

    Action getAction() const { return action; }
    int getContext() const { return context; }

private:
    Action action;
    int context;
};
