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
    // The stack tells its observers once, when the bundle has run.
    const auto stack = CommandRegistry::getCommandStack(project);
    // The anchor, the brackets and the commands.
    if (stack) stack->reserve(commands.size() + 3);
    const CommandStack::HeldNotifications held(stack);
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
