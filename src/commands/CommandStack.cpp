#include "commands/CommandStack.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "commands/Command.h"
#include "commands/CommandEvent.h"
#include "commands/CommandRegistry.h"
#include "data/Project.h"
#include "utils/AllocatorSettings.h"

namespace {
enum { IDLE = 0, UNDOING = 1, REDOING = 2 };
}

boost::shared_ptr<Project> CommandStackEvent::getProject() const {
    return commandStack ? commandStack->getProject() : boost::shared_ptr<Project>();
}

CommandStack::CommandStack(boost::shared_ptr<Project> p) : project(std::move(p)) {}

CommandStack::~CommandStack() {
    for (auto it = undoList.rbegin(); it != undoList.rend(); ++it) delete it->second;
    for (auto it = history.rbegin(); it != history.rend(); ++it) delete it->command;
    for (auto it = deferredCommands.rbegin(); it != deferredCommands.rend(); ++it) delete *it;
}

std::uint64_t CommandStack::currentSerial() const {
    const int count = static_cast<int>(history.size());
    if (count > 0 && redoCount < count) return history[static_cast<size_t>(count - redoCount - 1)].serial;
    return 0;
}

bool CommandStack::isUndoneEntry(const Command* command) const {
    const size_t count = history.size();
    for (size_t i = count - static_cast<size_t>(redoCount); i < count; ++i)
        if (history[i].command == command) return true;
    return false;
}

namespace {

// A long undo, or the deletion of the commands a long step left behind,
// frees blocks all along: every so many commands the allocator is asked to
// sort them while they are at hand.
constexpr std::size_t SORT_FREED_EVERY = 64;

// Before the command at hand of a walk that runs or deletes one command after
// another, with `later` more to come: next(k) is the command k on. The one
// 16 on is asked for, and nearer ones ask for what they need in the first
// `stages` stages: a deletion needs no more than what a command holds.
template <class Next>
void askAheadOf(std::size_t later, const Next& next, int stages) {
    if (later >= 16) __builtin_prefetch(next(16));
    for (int stage = 0; stage < stages; ++stage)
        if (later >= Command::ASK_AHEAD[stage])
            if (const Command* command = next(Command::ASK_AHEAD[stage])) command->askAhead(stage);
}

}  // namespace

void CommandStack::notify(CommandStackEventType type) {
    // Told for every nested step of a long one: the stack's count is
    // changed once for the event, not copied for it as well.
    boost::shared_ptr<CommandStack> me = self.lock();
    if (!me) return;
    CommandStackEvent event(std::move(me), type);
    CommandRegistry::notifyObservers(&event);
}

void CommandStack::updateProjectDirty() {
    if (project) project->setDirty(isDirty());
}

void CommandStack::deleteDeferred() { deleteDeferredFrom(0); }

void CommandStack::deleteDeferredFrom(std::size_t from) {
    if (from >= deferredCommands.size()) return;
    // Taken out first: deleting a command may run code that executes others.
    std::vector<Command*> doomed(deferredCommands.begin() + static_cast<std::ptrdiff_t>(from), deferredCommands.end());
    deferredCommands.resize(from);
    // The commands a large step ran lie all over memory by its end.
    for (std::size_t left = doomed.size(); left-- > 0;) {
        askAheadOf(left, [&doomed, left](std::size_t k) { return doomed[left - k]; }, 1);
        delete doomed[left];
        if (left % SORT_FREED_EVERY == 0) vn::memory::sortFreedBlocks();
    }
}

void CommandStack::dropRedo() {
    while (redoCount > 0) {
        Command* discarded = history.back().command;
        history.pop_back();
        notify(CommandStackEventType::HISTORY_CHANGED);
        delete discarded;
        --redoCount;
    }
}

void CommandStack::appendRedo(Command* command) {
    if (state == IDLE && nestingDepth == -1) {
        dropRedo();
        history.push_back(Entry{command, ++lastSerial});
        notify(CommandStackEventType::HISTORY_CHANGED);
    } else if (state == REDOING || state == IDLE) {
        if (!isUndoneEntry(command)) deferredCommands.push_back(command);
    } else if (command != runningInverse) {
        // Run from inside an inverse during an undo: not recorded, only
        // released when the undo step ends.
        deferredCommands.push_back(command);
    }
    updateProjectDirty();
}

void CommandStack::reserve(std::size_t count) {
    // Grown at least twofold: many small bundles in a row must not make
    // every reservation copy the lists.
    const auto grow = [count](auto& list) {
        const std::size_t needed = list.size() + count;
        if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
    };
    grow(history);
    grow(undoList);
}

int CommandStack::requestId() {
    undoMarks.push_back(undoList.size());
    if (++nestingDepth == 1) nestedFrom = deferredCommands.size();
    return nestingDepth;
}

void CommandStack::appendUndo(Command* inverse) {
    if (state != UNDOING) {
        undoList.emplace_back(nestingDepth, inverse);
        notify(CommandStackEventType::UNDO_LIST_CHANGED);
    } else {
        delete inverse;
    }
    updateProjectDirty();
}

void CommandStack::freeId() {
    if (!undoMarks.empty()) undoMarks.pop_back();
    --nestingDepth;
    // During an undo or redo the commands put aside live until the step ends:
    // one of them may still be running (a command executed by an observer).
    // The commands nested in one that ran directly below the outermost
    // command, though, are done with when it ends (its caller holds only
    // that one), in a redo as in the first run: they go now, while they are
    // at hand, rather than all together when a long step ends.
    if (nestingDepth < 0 && state == IDLE)
        deleteDeferred();
    else if (nestingDepth == 0 && (state == IDLE || state == REDOING))
        deleteDeferredFrom(nestedFrom);
}

bool CommandStack::commandFailed(Command* command) {
    if (!undoMarks.empty()) rollBack(undoMarks.back());
    bool released = false;
    if (state == IDLE && nestingDepth == 0 && !history.empty() && history.back().command == command) {
        history.pop_back();
        notify(CommandStackEventType::HISTORY_CHANGED);
        released = true;
    }
    forcedDirty = true;
    updateProjectDirty();
    return released;
}

void CommandStack::rollBack(std::size_t from) {
    // Run like an undo: the inverses' own inverses and the commands they run
    // are not recorded.
    const int previousState = state;
    Command* const previousInverse = runningInverse;
    state = UNDOING;
    while (undoList.size() > from) {
        Command* inverse = undoList.back().second;
        runningInverse = inverse;
        try {
            inverse->execute();
        } catch (const std::exception& e) {
            std::cerr << "Taking back a failed command failed: " << e.what() << std::endl;
        } catch (...) {
            std::cerr << "Taking back a failed command failed." << std::endl;
        }
        dropUndoEntry(inverse);
    }
    runningInverse = previousInverse;
    state = previousState;
}

void CommandStack::dropUndoEntry(Command* inverse) {
    for (auto it = undoList.rbegin(); it != undoList.rend(); ++it) {
        if (it->second == inverse) {
            undoList.erase(std::next(it).base());
            break;
        }
    }
    notify(CommandStackEventType::UNDO_LIST_CHANGED);
    delete inverse;
}

void CommandStack::finishStep() {
    runningInverse = nullptr;
    state = IDLE;
    deleteDeferred();
    updateProjectDirty();
}

void CommandStack::undo() {
    if (undoList.empty()) return;
    const int count = static_cast<int>(history.size());
    state = UNDOING;
    int group = -1;
    int depth = undoList.back().first;
    try {
        while (true) {
            if (depth == 0) {
                ++redoCount;
                notify(CommandStackEventType::POSITION_CHANGED);
                const int index = count - redoCount;
                group = index >= 0 && index < count ? history[static_cast<size_t>(index)].command->getGroupId() : -1;
            }
            Command* inverse = undoList.back().second;
            // The commands of a large undo, made over a long step, lie all
            // over memory.
            askAheadOf(
                undoList.size() - 1, [this](std::size_t k) { return undoList[undoList.size() - 1 - k].second; },
                Command::ASK_STAGES);
            runningInverse = inverse;
            try {
                inverse->execute();
            } catch (...) {
                runningInverse = nullptr;
                dropUndoEntry(inverse);
                throw;
            }
            runningInverse = nullptr;
            {
                CommandEvent event(inverse, CommandEventType::UNDO, context);
                CommandRegistry::notifyObservers(&event);
            }
            dropUndoEntry(inverse);
            if (undoList.empty()) break;
            if (undoList.size() % SORT_FREED_EVERY == 0) vn::memory::sortFreedBlocks();
            depth = undoList.back().first;
            if (depth > 0) continue;
            const int previous = count - redoCount - 1;
            if (!(group > 0 && depth == 0 && redoCount < count && previous >= 0 &&
                  history[static_cast<size_t>(previous)].command->getGroupId() == group))
                break;
        }
    } catch (...) {
        finishStep();
        throw;
    }
    finishStep();
}

void CommandStack::redo() {
    if (redoCount <= 0) return;
    state = REDOING;
    const int count = static_cast<int>(history.size());
    const int group = history[static_cast<size_t>(count - redoCount)].command->getGroupId();
    try {
        while (true) {
            Command* command = history[static_cast<size_t>(count - redoCount)].command;
            // A failure took back what the command did: it stays undone.
            command->execute();
            --redoCount;
            notify(CommandStackEventType::POSITION_CHANGED);
            {
                CommandEvent event(command, CommandEventType::REDO, context);
                CommandRegistry::notifyObservers(&event);
            }
            if (!(group > 0 && redoCount > 0 &&
                  history[static_cast<size_t>(count - redoCount)].command->getGroupId() == group))
                break;
        }
    } catch (...) {
        finishStep();
        throw;
    }
    finishStep();
}

bool CommandStack::isDirty() const {
    if (forcedDirty) return true;
    if (history.empty()) return false;
    return currentSerial() != savedSerial;
}

void CommandStack::setDirty(bool value) {
    forcedDirty = value;
    if (!value) savedSerial = currentSerial();
    if (project) project->setDirty(value);
}

void CommandStack::cleanUp() {
    std::vector<std::pair<int, Command*>> inverses;
    inverses.swap(undoList);
    for (auto it = inverses.rbegin(); it != inverses.rend(); ++it) delete it->second;
    std::vector<Entry> commands;
    commands.swap(history);
    redoCount = 0;
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) delete it->command;
    notify(CommandStackEventType::UNDO_LIST_CHANGED);
    notify(CommandStackEventType::HISTORY_CHANGED);
    deleteDeferred();
    forcedDirty = false;
    savedSerial = 0;
    if (project) project->setDirty(false);
}

std::vector<int> CommandStack::getUndoDepths() const {
    std::vector<int> depths;
    depths.reserve(undoList.size());
    for (const auto& entry : undoList) depths.push_back(entry.first);
    return depths;
}
