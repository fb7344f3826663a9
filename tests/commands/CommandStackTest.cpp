/*
 * Runs small commands against a project's stack and checks what undo, redo, saving, failure and
 * cleanup leave behind. The evidence comes from two logs: model.log tells which commands ran,
 * recorder.log which events were sent, and tests clear them just before the step they examine. A
 * nesting depth of -1 stands for an idle stack; in the list of undo depths 0 marks an outermost
 * command and 1 a command run directly inside it. The group id test and the exit test each use a
 * process of their own, because they concern a process-wide counter and what happens after main
 * returns.
 */
#include "CommandTestSupport.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>

#include "commands/EmptyCommand.h"

using namespace vntest;
using Log = std::vector<std::string>;

TEST_F(CommandFixture, FreshStack) {
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_FALSE(CommandRegistry::canRedo());
    EXPECT_FALSE(stack()->isDirty());
    // A context of -1 means that no context bracket is open.
    EXPECT_EQ(CommandRegistry::getContext(project), -1);
    EXPECT_EQ(stack()->getNestingDepth(), -1);
}

TEST_F(CommandFixture, NewCommandAfterUndoDiscardsTheUndoneSteps) {
    run(set("a", 1));
    run(set("b", 2));
    CommandRegistry::undo();
    EXPECT_EQ(stack()->getRedoCount(), 1);
    EXPECT_TRUE(CommandRegistry::canRedo());
    EXPECT_EQ(model.values["b"], 0);
    recorder.log.clear();
    run(set("c", 3));
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "HISTORY"), 2);  // B discarded, C recorded
    EXPECT_FALSE(CommandRegistry::canRedo());
    // A and C remain. B left the history when C ran, so the count is 2 and not 3.
    EXPECT_EQ(stack()->getHistoryCount(), 2);
}

TEST_F(CommandFixture, SaveMarkerFollowsTheHistory) {
    run(set("a", 1));
    CommandRegistry::setDirty(false);  // saved after A
    EXPECT_FALSE(project->isDirty());
    run(set("b", 1));
    EXPECT_TRUE(project->isDirty());
    CommandRegistry::undo();
    EXPECT_FALSE(project->isDirty());  // back at A
    // Going back past the saved step makes the project dirty as well: the marker is a position in
    // the history, and leaving it in either direction counts as a change.
    CommandRegistry::undo();
    EXPECT_TRUE(project->isDirty());
    CommandRegistry::redo();
    EXPECT_FALSE(project->isDirty());
    EXPECT_EQ(stack()->isDirty(), project->isDirty());
}

TEST_F(CommandFixture, SavedWithEverythingUndone) {
    run(set("a", 1));
    CommandRegistry::undo();
    // The saved position lies before the first step here, where there is no command that could
    // carry the marker.
    CommandRegistry::setDirty(false);
    EXPECT_FALSE(project->isDirty());
    CommandRegistry::redo();
    EXPECT_TRUE(project->isDirty());
    CommandRegistry::undo();
    EXPECT_FALSE(project->isDirty());
}

TEST_F(CommandFixture, DiscardedSaveMarkerNeverMatchesAgain) {
    SetCommand* a = set("a", 1);
    const auto markedAddress = reinterpret_cast<std::uintptr_t>(a);
    run(a);
    CommandRegistry::setDirty(false);  // saved after A
    CommandRegistry::undo();
    // Every new command discards the undone one (A first); new commands soon
    // occupy the memory A had. None of them may read as the saved state.
    int cleanReadings = 0;
    int reusedAddresses = 0;
    for (int i = 0; i < 2000; ++i) {
        // The new command is allocated while the undone one still exists, since only run()
        // discards the latter. The first x therefore cannot get the address of a, but later ones
        // can.
        SetCommand* x = set("x", i);
        reusedAddresses += reinterpret_cast<std::uintptr_t>(x) == markedAddress;
        run(x);
        // The flag is read after the run and again after the undo, 4000 readings in all. After
        // each undo the position is the one before A, which was never saved.
        cleanReadings += !project->isDirty();
        CommandRegistry::undo();
        cleanReadings += !project->isDirty();
    }
    EXPECT_EQ(cleanReadings, 0);
    // With the usual allocator the marker's memory is taken again many times
    // (checking allocators that hold freed memory back never reuse it).
    RecordProperty("reusedMarkerAddress", reusedAddresses);
    // Losing the old marker must not prevent a new one from being set.
    CommandRegistry::setDirty(false);
    EXPECT_FALSE(project->isDirty());
}

TEST_F(CommandFixture, ForcedDirtyHoldsUntilSavedOrCleanedUp) {
    run(set("a", 1));
    CommandRegistry::setDirty(false);
    CommandRegistry::setDirty(true);
    EXPECT_TRUE(project->isDirty());
    run(set("b", 1));
    // This returns to the step that was saved. Without the forced flag the project would read as
    // unchanged here.
    CommandRegistry::undo();
    EXPECT_TRUE(project->isDirty());
    CommandRegistry::redo();
    CommandRegistry::undo();
    EXPECT_TRUE(project->isDirty());
    CommandRegistry::setDirty(false);
    EXPECT_FALSE(project->isDirty());
    CommandRegistry::setDirty(true);
    CommandRegistry::cleanUp();
    EXPECT_FALSE(project->isDirty());
}

TEST_F(CommandFixture, NestedCommandsFormOneStep) {
    run(new NestingCommand(model, "N", {"x", "y"}, project));
    EXPECT_EQ(stack()->getHistoryCount(), 1);
    // Commands are listed in the order they finish: N.x and N.y end inside N and come first with
    // depth 1, then N with depth 0. The history count takes in the outermost command alone, hence
    // 1 for three entries.
    EXPECT_EQ(stack()->getUndoDepths(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(model.values["x"], 1);

    model.log.clear();
    CommandRegistry::undo();
    // The outer inverse first, then the nested ones, newest first.
    EXPECT_EQ(model.log, (Log{"do ~N", "do ~N.y", "do ~N.x"}));
    EXPECT_EQ(stack()->getRedoCount(), 1);
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_EQ(model.values["N"] + model.values["x"] + model.values["y"], 0);

    model.log.clear();
    CommandRegistry::redo();
    // The outer command runs once and runs fresh nested commands.
    EXPECT_EQ(model.log, (Log{"do N", "do N.x", "do N.y"}));
    EXPECT_EQ(stack()->getUndoDepths(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(stack()->getHistoryCount(), 1);
    EXPECT_EQ(stack()->getRedoCount(), 0);
    EXPECT_EQ(model.values["y"], 1);
    // Only the outermost command was announced before and after.
    EXPECT_EQ(std::count_if(recorder.log.begin(), recorder.log.end(),
                            [](const std::string& s) { return s.rfind("BEFORE N", 0) == 0; }),
              2);
}

TEST_F(CommandFixture, GroupsAreUndoneAndRedoneAsOneStep) {
    // The pointers are used again after the runs. They stay valid because the history keeps the
    // commands until they are discarded.
    Command* a = set("a", 1);
    Command* b = set("b", 1);
    Command* c = set("c", 1);
    run(a);
    run(b);
    a->bundleWith(b);
    run(c);
    // b already carries the group id it got together with a, so c takes over that id and all three
    // form one step.
    b->bundleWith(c);
    run(set("d", 1));  // outside the group

    model.log.clear();
    CommandRegistry::undo();
    EXPECT_EQ(model.log, Log{"do ~d"});
    model.log.clear();
    CommandRegistry::undo();
    EXPECT_EQ(model.log, (Log{"do ~c", "do ~b", "do ~a"}));
    EXPECT_FALSE(CommandRegistry::canUndo());
    model.log.clear();
    CommandRegistry::redo();
    EXPECT_EQ(model.log, (Log{"do a", "do b", "do c"}));
    EXPECT_EQ(stack()->getRedoCount(), 1);
    model.log.clear();
    CommandRegistry::redo();
    EXPECT_EQ(model.log, Log{"do d"});
}

// Both commands have the group id -1, which must not be taken for a common group: a and b are
// separate steps.
TEST_F(CommandFixture, UngroupedCommandsGoOneStepAtATime) {
    run(set("a", 1));
    run(set("b", 1));
    CommandRegistry::undo();
    EXPECT_EQ(model.values["a"], 1);
    CommandRegistry::undo();
    CommandRegistry::redo();
    EXPECT_EQ(model.values["a"], 1);
    EXPECT_EQ(model.values["b"], 0);
}

TEST_F(CommandFixture, CleanUpForgetsEverything) {
    run(set("a", 1));
    run(set("b", 1));
    CommandRegistry::undo();
    recorder.log.clear();
    CommandRegistry::cleanUp();
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_FALSE(CommandRegistry::canRedo());
    EXPECT_FALSE(project->isDirty());
    EXPECT_EQ(stack()->getHistoryCount(), 0);
    // Two commands are dropped, yet the list and the history are each reported once for the whole
    // cleanup.
    EXPECT_EQ(recorder.log, (Log{"UNDO_LIST", "HISTORY", "dirty=0"}));
}

TEST_F(CommandFixture, ExactEventSequences) {
    run(set("A", 1));
    run(set("B", 1));
    run(set("C", 1));
    CommandRegistry::undo();
    CommandRegistry::undo();
    CommandRegistry::setDirty(false);  // saved at A
    recorder.log.clear();

    run(set("D", 1));  // after two undone steps
    // The first two HISTORY entries come from discarding B and C, the third from recording D. The
    // dirty flag changes before D runs.
    EXPECT_EQ(recorder.log, (Log{"HISTORY", "HISTORY", "HISTORY", "dirty=1", "BEFORE D @-1", "UNDO_LIST",
                                 "AFTER D @-1"}));
    recorder.log.clear();
    CommandRegistry::undo();
    // An undo moves the position and updates the dirty flag before it runs the inverse, whereas
    // the redo below does both after the command has run. The order matters when a command throws:
    // either way the step ends up undone, as FailedUndoAndRedoLeaveTheStackIdle checks.
    EXPECT_EQ(recorder.log, (Log{"POSITION", "dirty=0", "BEFORE ~D @-1", "AFTER ~D @-1", "UNDO ~D @-1",
                                 "UNDO_LIST"}));
    recorder.log.clear();
    CommandRegistry::redo();
    EXPECT_EQ(recorder.log, (Log{"BEFORE D @-1", "UNDO_LIST", "AFTER D @-1", "POSITION", "REDO D @-1", "dirty=1"}));
}

TEST_F(CommandFixture, UndoAndRedoServeTheActiveProjectAndObserversTheirScope) {
    auto second = boost::make_shared<Project>(nullptr, nullptr);
    CommandRegistry::createCommandStack(second);
    EventRecorder activeOnly;
    // The cast selects the overload, since the recorder is a command observer and a stack observer
    // at once. With false it hears the active project only, with true other projects too.
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(activeOnly), false);

    run(new SetCommand(model, "s", "s", 1, second));
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_TRUE(CommandRegistry::canUndo(second));
    EXPECT_TRUE(activeOnly.log.empty());
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "BEFORE s @-1"), 1);

    Project::setActiveProject(second);
    EXPECT_TRUE(CommandRegistry::canUndo());
    CommandRegistry::undo();
    EXPECT_EQ(model.values["s"], 0);
    EXPECT_FALSE(activeOnly.log.empty());

    // Entered twice: one entry, the second flag wins.
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(activeOnly), true);
    CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(activeOnly), false);
    Project::setActiveProject(project);
    activeOnly.log.clear();
    // The step belongs to the project that is not active now, so an observer limited to the active
    // one must stay silent. Had the earlier flag true survived, the log would have entries.
    CommandRegistry::redo(second);
    EXPECT_TRUE(activeOnly.log.empty());
    // The recorder is a local object, so it has to leave the registry before the test returns.
    CommandRegistry::deregisterObserver(static_cast<CommandObserver&>(activeOnly));
    CommandRegistry::removeCommandStack(second);
    EXPECT_FALSE(CommandRegistry::canUndo(second));
}

TEST_F(CommandFixture, CreatingTheStackAgainLeavesAFreshOne) {
    run(set("a", 1));
    CommandRegistry::createCommandStack(project);
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_EQ(stack()->getHistoryCount(), 0);
    run(set("b", 1));
    EXPECT_EQ(stack()->getHistoryCount(), 1);
}

TEST(CommandRegistryIds, GroupIdsCountFromOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The counter is shared by the whole process and other tests draw from it. The threadsafe
    // style starts the test program anew for the statement, so counting begins at 1 there; the
    // exit code carries the result back.
    EXPECT_EXIT(
        {
            const int a = CommandRegistry::getGroupId();
            const int b = CommandRegistry::getGroupId();
            const int c = CommandRegistry::getGroupId();
            std::exit(a == 1 && b == 2 && c == 3 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CommandFixture, FailedCommandIsTakenBackAndNeverRunAgain) {
    run(set("a", 1));
    run(new NestingCommand(model, "n", {"x"}, project));
    CommandRegistry::setDirty(false);
    // The key must exist beforehand. Taking back the nested change sets k to 0 but does not erase
    // it, so without this line the two maps would differ by one entry.
    model.values["k"] = 0;
    const auto before = model.values;
    recorder.log.clear();
    EXPECT_THROW(run(new FailingCommand(model, "F", "k", project)), std::runtime_error);
    EXPECT_EQ(model.values, before);  // its nested change is taken back
    EXPECT_EQ(stack()->getNestingDepth(), -1);
    EXPECT_EQ(stack()->getHistoryCount(), 2);
    // These are a, then n.x inside n, then n itself. Neither F nor its nested command left an
    // entry.
    EXPECT_EQ(stack()->getUndoDepths(), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(project->isDirty());
    // Observers get the closing event even though the command threw, so each BEFORE is still
    // paired with an AFTER.
    EXPECT_EQ(recorder.log.back(), "AFTER F @-1");

    // Undo all and redo all run without raising and end at the state before
    // the failure; the failed command never runs again.
    while (CommandRegistry::canUndo()) EXPECT_NO_THROW(CommandRegistry::undo());
    EXPECT_EQ(model.values["a"], 0);
    EXPECT_EQ(model.values["n"], 0);
    while (CommandRegistry::canRedo()) EXPECT_NO_THROW(CommandRegistry::redo());
    EXPECT_EQ(model.values, before);
    EXPECT_EQ(std::count(model.log.begin(), model.log.end(), "do F"), 1);
    // Back at the saved position, but a failure happened: still unsaved.
    EXPECT_TRUE(project->isDirty());
    CommandRegistry::setDirty(false);
    EXPECT_FALSE(project->isDirty());

    // Later steps are recorded as usual.
    run(set("b", 1));
    EXPECT_EQ(stack()->getHistoryCount(), 3);
}

// Runs a fresh command for each child of its node, nested in it, and reads
// each one after it ran; logs its run and its deletion.
struct Node {
    std::string name;
    std::vector<Node> children;
};
class TreeCommand : public NamedCommand {
public:
    // The base class is initialised before the member, so node.name is copied while the parameter
    // is still intact and moved from afterwards.
    TreeCommand(Model& model, Node node, const boost::shared_ptr<Project>& project)
        : NamedCommand(model, node.name, project), node(std::move(node)) {}
    ~TreeCommand() override { model.log.push_back("delete " + name); }
    Command* doStuff() override {
        model.log.push_back("do " + name);
        for (const Node& child : node.children) {
            auto* command = new TreeCommand(model, child, getProject());
            command->execute();
            // This reads the nested command after it was executed, so the stack must not delete it
            // as soon as it ends.
            model.log.push_back(name + " read " + command->getName());
        }
        return new EmptyCommand(getProject());
    }

private:
    Node node;
};

TEST_F(CommandFixture, NestedCommandsAreDeletedOnceTheyAreDoneWith) {
    const Node tree{"O", {{"A", {{"a1", {}}, {"a2", {}}}}, {"B", {{"b1", {{"c", {}}}}}}}};
    run(new TreeCommand(model, tree, project));
    // What ran inside a command directly below the outermost one goes when
    // that command ends; the command itself, which its caller reads, when the
    // outermost one ends. The outermost one stays in the history.
    EXPECT_EQ(model.log, (Log{"do O", "do A", "do a1", "A read a1", "do a2", "A read a2", "delete a2", "delete a1",
                              "O read A", "do B", "do b1", "do c", "b1 read c", "B read b1", "delete c", "delete b1",
                              "O read B", "delete B", "delete A"}));
    EXPECT_EQ(stack()->getNestingDepth(), -1);
    EXPECT_EQ(stack()->getHistoryCount(), 1);

    const Log firstRun = model.log;
    CommandRegistry::undo();
    // The log is cleared after the undo, so the comparison covers the redo alone.
    model.log.clear();
    CommandRegistry::redo();
    // A redo runs fresh nested commands and lets them go as the first run
    // did.
    EXPECT_EQ(model.log, firstRun);
    EXPECT_EQ(stack()->getNestingDepth(), -1);
    EXPECT_EQ(stack()->getHistoryCount(), 1);
}

TEST_F(CommandFixture, FailedNestedCommandCaughtByItsOuterCommand) {
    struct Catching : NamedCommand {
        using NamedCommand::NamedCommand;
        Command* doStuff() override {
            try {
                (new FailingCommand(model, "inner", "", getProject()))->execute();
            } catch (const std::runtime_error&) {
            }
            (new SetCommand(model, "after", "after", 1, getProject()))->execute();
            return new EmptyCommand(getProject());
        }
    };
    run(new Catching(model, "outer", project));
    EXPECT_EQ(stack()->getNestingDepth(), -1);
    // The entries are "after" with depth 1 and "outer" with depth 0. The 1 also shows that the
    // failed inner command gave back its nesting level before the next one started.
    EXPECT_EQ(stack()->getUndoDepths(), (std::vector<int>{1, 0}));  // nothing of the failed one
    CommandRegistry::undo();
    EXPECT_EQ(model.values["after"], 0);
    EXPECT_FALSE(CommandRegistry::canUndo());
}

TEST_F(CommandFixture, FailedUndoAndRedoLeaveTheStackIdle) {
    run(set("s", 1));
    run(new BadInverseCommand(model, "X", project));
    EXPECT_THROW(CommandRegistry::undo(), std::runtime_error);
    EXPECT_EQ(stack()->getNestingDepth(), -1);
    EXPECT_TRUE(project->isDirty());
    run(set("c", 1));  // idle again: recorded as a new step
    // The two steps are s and c. The failed undo left X counted as undone, so running c discarded
    // it.
    EXPECT_EQ(stack()->getHistoryCount(), 2);
    EXPECT_FALSE(CommandRegistry::canRedo());

    struct FailsOnRedo : NamedCommand {
        using NamedCommand::NamedCommand;
        // The counter lives in the object because a redo runs the same command again: the first
        // run makes it 1, the redo makes it 2 and throws.
        int runs = 0;
        Command* doStuff() override {
            if (++runs > 1) throw std::runtime_error("redo failed");
            return new EmptyCommand(getProject());
        }
    };
    run(new FailsOnRedo(model, "R", project));
    CommandRegistry::undo();
    EXPECT_THROW(CommandRegistry::redo(), std::runtime_error);
    EXPECT_EQ(stack()->getNestingDepth(), -1);
    EXPECT_EQ(stack()->getRedoCount(), 1);  // taken back: it stays undone
    EXPECT_TRUE(CommandRegistry::canUndo());
    run(set("d", 1));
    // These are s, c and d; the undone R was discarded when d ran.
    EXPECT_EQ(stack()->getHistoryCount(), 3);
    EXPECT_TRUE(project->isDirty());
}

TEST(CommandRegistryExit, ProcessWithUndoHistoryReturnsFromMainCleanly) {
    // The macro has to expand to a string literal. It is copied into an array because argv takes
    // pointers to non-const characters.
    char path[] = VN_EXIT_WITH_HISTORY_CHILD;
    char* argv[] = {path, nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself, with 0 for success. A failure must end the test
    // here, as waitpid with a pid of 0 would wait for any child of the process group.
    ASSERT_EQ(posix_spawn(&child, path, nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended normally. A crash during the destruction
    // of static objects would show up here as a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
