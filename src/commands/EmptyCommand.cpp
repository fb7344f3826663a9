/*
 * Does nothing when run; its inverse is another empty command.
 */
#include "commands/EmptyCommand.h"

EmptyCommand::EmptyCommand(const boost::shared_ptr<Project>& project) : Command(project) {}

Command* EmptyCommand::doStuff() {
    return new EmptyCommand(getProject());
}
