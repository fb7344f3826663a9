/*
 * Keeps one command stack for each project that was given one, forwards undo, redo and the
 * bookkeeping of running commands to it, and passes events on to observers. The short forms look
 * up the active project at the time of the call and hand it to the per-project forms.
 * Command::execute() finds its stack here, records the command, takes a depth, and after the
 * change hands over the inverse and gives the depth back. Without a stack the forwarding calls do
 * nothing or return a neutral value, so a command can still run, only without undo.
 */
#include "commands/CommandRegistry.h"

#include <boost/make_shared.hpp>

#include "commands/Command.h"
#include "data/ObserverMap.h"
#include "data/Project.h"

// The key is a shared pointer, so an entry keeps its project alive until removeCommandStack()
// erases it.
std::map<boost::shared_ptr<Project>, boost::shared_ptr<CommandStack>> CommandRegistry::commandStacks;
// The observers are not owned: one must be deregistered before it is destroyed. The bool is its
// scope flag.
std::map<CommandObserver*, bool> CommandRegistry::registeredCommandObservers;
std::map<CommandStackObserver*, bool> CommandRegistry::registeredCommandStackObservers;
int CommandRegistry::groupCount = 0;

void CommandRegistry::createCommandStack(const boost::shared_ptr<Project>& project) {
    auto stack = boost::make_shared<CommandStack>(project);
    // The stack builds its events from this self reference; until it is set, its notifications are
    // silently dropped.
    stack->setSelf(stack);
    // The old stack (if any) is released after the map no longer names it.
    boost::shared_ptr<CommandStack> old;
    auto it = commandStacks.find(project);
    if (it != commandStacks.end()) old.swap(it->second);
    commandStacks[project] = stack;
}

void CommandRegistry::removeCommandStack(const boost::shared_ptr<Project>& project) {
    boost::shared_ptr<CommandStack> old;
    auto it = commandStacks.find(project);
    if (it == commandStacks.end()) return;
    // The stack is moved to the local first, so its destructor, which deletes the recorded
    // commands, runs after the entry is gone. If an undo or redo still holds the stack, it lives
    // until that ends.
    old.swap(it->second);
    commandStacks.erase(it);
}

boost::shared_ptr<CommandStack> CommandRegistry::getCommandStack(const boost::shared_ptr<Project>& project) {
    // Searched with find, because operator[] would leave an empty entry for a project without a
    // stack.
    auto it = commandStacks.find(project);
    return it == commandStacks.end() ? boost::shared_ptr<CommandStack>() : it->second;
}

void CommandRegistry::undo() {
    undo(Project::getActiveProject());
}

void CommandRegistry::redo() {
    redo(Project::getActiveProject());
}

bool CommandRegistry::canUndo() {
    return canUndo(Project::getActiveProject());
}

bool CommandRegistry::canRedo() {
    return canRedo(Project::getActiveProject());
}

void CommandRegistry::cleanUp() {
    cleanUp(Project::getActiveProject());
}

void CommandRegistry::setDirty(bool value) {
    setDirty(Project::getActiveProject(), value);
}

// Each per-project operation holds the stack while it runs, so that a stack
// replaced in the meantime is released only afterwards.
void CommandRegistry::undo(const boost::shared_ptr<Project>& project) {
    if (auto stack = getCommandStack(project)) stack->undo();
}

void CommandRegistry::redo(const boost::shared_ptr<Project>& project) {
    if (auto stack = getCommandStack(project)) stack->redo();
}

bool CommandRegistry::canUndo(const boost::shared_ptr<Project>& project) {
    auto stack = getCommandStack(project);
    return stack && stack->canUndo();
}

bool CommandRegistry::canRedo(const boost::shared_ptr<Project>& project) {
    auto stack = getCommandStack(project);
    return stack && stack->canRedo();
}

void CommandRegistry::cleanUp(const boost::shared_ptr<Project>& project) {
    // Empties the stack but leaves it registered, so the project can go on recording.
    if (auto stack = getCommandStack(project)) stack->cleanUp();
}

void CommandRegistry::setDirty(const boost::shared_ptr<Project>& project, bool value) {
    // The stack passes the value on to the project; without a stack the project's own flag stays
    // as it was.
    if (auto stack = getCommandStack(project)) stack->setDirty(value);
}

void CommandRegistry::appendRedo(const boost::shared_ptr<Project>& project, Command* command) {
    if (auto stack = getCommandStack(project)) stack->appendRedo(command);
}

int CommandRegistry::requestId(const boost::shared_ptr<Project>& project) {
    if (auto stack = getCommandStack(project)) return stack->requestId();
    // 0 is the depth of an outermost command, so without a stack even a nested command announces
    // itself to the observers as one.
    return 0;
}

void CommandRegistry::appendUndo(const boost::shared_ptr<Project>& project, Command* inverse) {
    if (auto stack = getCommandStack(project))
        stack->appendUndo(inverse);
    else
        delete inverse;  // nobody could ever run it
}

void CommandRegistry::freeId(const boost::shared_ptr<Project>& project) {
    if (auto stack = getCommandStack(project)) stack->freeId();
}

// Must come before freeId(): the stack rolls back to the mark that requestId() set, and freeId()
// removes that mark.
bool CommandRegistry::commandFailed(const boost::shared_ptr<Project>& project, Command* command) {
    if (auto stack = getCommandStack(project)) return stack->commandFailed(command);
    // No stack had recorded the command, so the caller must not delete it.
    return false;
}

int CommandRegistry::getContext(const boost::shared_ptr<Project>& project) {
    if (auto stack = getCommandStack(project)) return stack->getContext();
    return -1;
}

void CommandRegistry::setContext(const boost::shared_ptr<Project>& project, int context) {
    if (auto stack = getCommandStack(project)) stack->setContext(context);
}

int CommandRegistry::getGroupId() {
    // Shared by all projects. Ids start above 0 because undo and redo join neighbouring steps only
    // when their group is greater than 0; -1 means no group.
    return ++groupCount;
}

void CommandRegistry::enregisterObserver(CommandObserver& observer, bool allProjects) {
    vn::observers::enter(registeredCommandObservers, observer, allProjects);
}

void CommandRegistry::enregisterObserver(CommandStackObserver& observer, bool allProjects) {
    vn::observers::enter(registeredCommandStackObservers, observer, allProjects);
}

void CommandRegistry::deregisterObserver(CommandObserver& observer) {
    vn::observers::remove(registeredCommandObservers, observer);
}

void CommandRegistry::deregisterObserver(CommandStackObserver& observer) {
    vn::observers::remove(registeredCommandStackObservers, observer);
}

void CommandRegistry::notifyObservers(CommandEvent* event) {
    const Command* command = event->getCommand();
    // Worked out once per event, so an observer that switches the active project does not change
    // who else is told. An event without a command reaches only observers of all projects.
    const bool isActive = command && Project::isActive(command->getProject().get());
    vn::observers::forEach(
        registeredCommandObservers, [isActive](bool allProjects) { return allProjects || isActive; },
        [event](CommandObserver* o) { o->onCommandEvent(event); });
}

void CommandRegistry::notifyObservers(CommandStackEvent* event) {
    // The project read in place: no count changed for every nested step.
    const CommandStack* stack = event->getCommandStack().get();
    const bool isActive = Project::isActive(stack ? stack->getProject().get() : nullptr);
    vn::observers::forEach(
        registeredCommandStackObservers, [isActive](bool allProjects) { return allProjects || isActive; },
        [event](CommandStackObserver* o) { o->onCommandStackEvent(event); });
}
