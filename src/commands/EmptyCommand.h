#pragma once
// A command that changes nothing: the inverse of commands with nothing to
// undo, the anchor of a command bundle.
#include "commands/Command.h"

class EmptyCommand : public Command {
public:
    explicit EmptyCommand(const boost::shared_ptr<Project>& project);
    // A new EmptyCommand for the same project.
    Command* doStuff() override;
};
