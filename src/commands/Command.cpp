#include "commands/Command.h"

#include <iostream>

#include "commands/CommandEvent.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStack.h"
#include "commands/EmptyCommand.h"
#include "commands/RedoJournal.h"
#include "data/Project.h"

Command::Command() : project(Project::getActiveProject()) {}

Command::Command(boost::shared_ptr<Project> project) : project(std::move(project)) {}

Command::~Command() {
    RedoJournal::forget(this);
}

Command* Command::undoStuff() {
    return doStuff();
}

Command* Command::redoStuff() {
    return doStuff();
}

void Command::execute() {
    // The project is held here: the command must not be the last owner of
    // what its stack needs while it runs.
    const boost::shared_ptr<Project> proj = project;
    int depth = 0;
    int context = -1;
    // The stack is looked up once before the change and once after it (the
    // change may give the project another stack).
    if (const auto stack = CommandRegistry::getCommandStack(proj)) {
        stack->appendRedo(this);
        depth = stack->requestId();
        if (depth == 0) context = stack->getContext();
    }
    if (depth == 0) {
        CommandEvent event(this, CommandEventType::BEFORE_EXECUTE, context);
        CommandRegistry::notifyObservers(&event);
        RedoJournal::beginOutermost(this);
    }
    Command* inverse = nullptr;
    try {
        inverse = doStuff();
    } catch (...) {
        if (depth == 0) RedoJournal::endOutermost(this);
        // A failed command changes nothing: the stack takes back what its
        // nested commands did and forgets the step, so that later undos and
        // redos never run it again. The depth goes back and the project
        // reads as changed.
        const bool released = CommandRegistry::commandFailed(proj, this);
        CommandRegistry::freeId(proj);
        if (depth == 0) {
            CommandEvent event(this, CommandEventType::AFTER_EXECUTE, CommandRegistry::getContext(proj));
            CommandRegistry::notifyObservers(&event);
        }
        if (released) delete this;
        throw;
    }
    if (depth == 0) RedoJournal::endOutermost(this);
    if (!inverse) inverse = new EmptyCommand(proj);
    context = -1;
    if (const auto stack = CommandRegistry::getCommandStack(proj)) {
        stack->appendUndo(inverse);
        stack->freeId();
        if (depth == 0) context = stack->getContext();
    } else {
        delete inverse;  // nobody could ever run it
    }
    if (depth == 0) {
        CommandEvent event(this, CommandEventType::AFTER_EXECUTE, context);
        CommandRegistry::notifyObservers(&event);
    }
}

void Command::bundleWith(Command* other) {
    if (!other) return;
    const int g1 = groupId;
    const int g2 = other->groupId;
    if (g1 != g2 && g1 != -1 && g2 != -1)
        std::cerr << "Both commands are already members of different groups." << std::endl;
    if (g1 != -1) {
        other->groupId = g1;
    } else if (g2 == -1) {
        const int id = CommandRegistry::getGroupId();
        groupId = id;
        other->groupId = id;
    } else {
        groupId = g2;
    }
}
