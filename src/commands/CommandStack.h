#pragma once
// The undo machinery of one project: the history of outermost commands with
// the redo position, the undo list of inverses with the nesting depth at which
// they were made, the commands put aside for deletion, the open context id and
// the save marker from which the unsaved-changes state follows.
//
// The save marker names a history entry by a sequence number that is never
// handed out twice, so an entry that was discarded can never match again, even
// when a new command happens to occupy the same memory.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "commands/CommandStackEvent.h"

class Command;
class Project;

class CommandStack {
public:
    explicit CommandStack(boost::shared_ptr<Project> project);
    // Deletes every command it still holds.
    ~CommandStack();
    CommandStack(const CommandStack&) = delete;
    CommandStack& operator=(const CommandStack&) = delete;

    void setSelf(const boost::shared_ptr<CommandStack>& stack) { self = stack; }
    const boost::shared_ptr<Project>& getProject() const { return project; }

    // The four steps of Command::execute(), in this order.
    void appendRedo(Command* command);
    int requestId();
    void appendUndo(Command* inverse);
    void freeId();
    // A command's doStuff() failed, before its freeId(). The inverses of the
    // commands it ran are executed and dropped, newest first, so that the
    // failed command leaves nothing to undo; a failed new step leaves the
    // history, and the stack then lets go of it (true: the caller deletes
    // it). The project reads as changed until it is marked as saved or
    // cleaned up.
    bool commandFailed(Command* command);

    void undo();
    void redo();
    // Forgets the steps that were undone: no redo brings them back (a step
    // taken back because it could not be completed).
    void dropRedo();
    bool canUndo() const { return !undoList.empty(); }
    bool canRedo() const { return redoCount > 0; }

    // Room for `count` more outermost commands on the history and undo
    // list, so that a large bundle does not grow them step by step.
    void reserve(std::size_t count);

    // Inverses are running: an undo step, or a failed command taken back.
    bool isUndoing() const { return state == 1; }

    int getContext() const { return context; }
    void setContext(int value) { context = value; }

    bool isDirty() const;
    // false marks the current state as saved; true marks unsaved changes
    // until the next marking as saved.
    void setDirty(bool value);
    // Forgets everything.
    void cleanUp();

    // Read-only views for diagnostics and tests.
    int getHistoryCount() const { return static_cast<int>(history.size()); }
    int getRedoCount() const { return redoCount; }
    int getNestingDepth() const { return nestingDepth; }
    std::vector<int> getUndoDepths() const;

private:
    struct Entry {
        Command* command;
        std::uint64_t serial;  // never 0
    };

    // Sequence number of the current entry; 0 when there is none.
    std::uint64_t currentSerial() const;
    bool isUndoneEntry(const Command* command) const;
    void notify(CommandStackEventType type);
    void updateProjectDirty();
    void deleteDeferred();
    // Deletes the deferred commands from the index on, the last first.
    void deleteDeferredFrom(std::size_t from);
    // Takes the inverse off the undo list and deletes it.
    void dropUndoEntry(Command* inverse);
    // The end of every undo and redo step.
    void finishStep();
    // Runs and drops the undo entries from the index on, newest first.
    void rollBack(std::size_t from);

    boost::shared_ptr<Project> project;
    boost::weak_ptr<CommandStack> self;
    std::vector<std::pair<int, Command*>> undoList;
    std::vector<Entry> history;
    std::vector<Command*> deferredCommands;
    // The number of deferred commands when the running command directly
    // below the outermost one started (after its own).
    std::size_t nestedFrom = 0;
    int state = 0;  // 0 idle, 1 undoing, 2 redoing
    std::uint64_t savedSerial = 0;
    std::uint64_t lastSerial = 0;
    int redoCount = 0;
    int nestingDepth = -1;
    // The size of the undo list when each running command started,
    // outermost first.
    std::vector<std::size_t> undoMarks;
    int context = -1;
    bool forcedDirty = false;
    // The inverse that undo() is running; it stays on the undo list.
    Command* runningInverse = nullptr;
};
