#include "commands/CommandBundle.h"

#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "commands/ContextCommand.h"
#include "commands/EmptyCommand.h"

CommandBundle::CommandBundle(const boost::shared_ptr<Project>& project) : project(project) {}

CommandBundle::CommandBundle(int context, const boost::shared_ptr<Project>& project)
    : commandContext(context), project(project) {}

CommandBundle::~CommandBundle() = default;

void CommandBundle::addCommand(Command* command) {
    commands.push_back(command);
}

EmptyCommand* CommandBundle::executeCommands() {
    // Each command is a step of its own and tells the stack's observers as
    // it runs; the stack makes room for them all at once. The anchor, the
    // brackets and the commands:
    if (const auto stack = CommandRegistry::getCommandStack(project)) stack->reserve(commands.size() + 3);
    auto* anchor = new EmptyCommand(project);
    anchor->execute();
    if (commandContext != -1) {
        Command* start = ContextCommand::createStartCommand(commandContext, project);
        start->execute();
        anchor->bundleWith(start);
    }
    for (Command* command : commands) {
        command->execute();
        anchor->bundleWith(command);
    }
    if (commandContext != -1) {
        Command* end = ContextCommand::createEndCommand(commandContext, project);
        end->execute();
        anchor->bundleWith(end);
    }
    return anchor;
}
