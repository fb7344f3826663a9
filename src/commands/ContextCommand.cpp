#include "commands/ContextCommand.h"

#include "commands/CommandEvent.h"
#include "commands/CommandRegistry.h"
#include "commands/EmptyCommand.h"

ContextCommand::ContextCommand(Action action, int context, const boost::shared_ptr<Project>& project)
    : action(action), context(context) {
    setProject(project);
}

ContextCommand* ContextCommand::createStartCommand(int context, const boost::shared_ptr<Project>& project) {
    return new ContextCommand(START, context, project);
}

ContextCommand* ContextCommand::createEndCommand(int context, const boost::shared_ptr<Project>& project) {
    return new ContextCommand(END, context, project);
}

Command* ContextCommand::doStuff() {
    Command* inverse;
    if (action == START)
        inverse = createEndCommand(context, getProject());
    else if (action == END)
        inverse = createStartCommand(context, getProject());
    else
        inverse = new EmptyCommand(getProject());

    if (action == START)
        CommandRegistry::setContext(getProject(), context);
    else if (action == END)
        CommandRegistry::setContext(getProject(), -1);

    if (action == START || action == END) {
        CommandEvent event(this, action == START ? CommandEventType::CONTEXT_START : CommandEventType::CONTEXT_END,
                           context);
        CommandRegistry::notifyObservers(&event);
    }
    return inverse;
}
