/*
 * Checks the commands themselves and the ways to combine them: group ids, the empty command, the
 * project a command acts on, context brackets and bundles. Some tests call doStuff() directly and
 * own the inverse it returns; others go through execute(), after which the command belongs to the
 * history of its project. A bundle runs an empty anchor command first, then the added commands,
 * enclosed in a start and an end command if it was given a context. All of them share one group,
 * so a single undo or redo covers the bundle.
 */
#include "CommandTestSupport.h"

#include <algorithm>
#include <memory>

#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/EmptyCommand.h"

using namespace vntest;
using Log = std::vector<std::string>;

TEST_F(CommandFixture, BundleWithJoinsGroups) {
    // These are local objects and must not be executed, since the stack would keep and later
    // delete them. Joining groups works without a run.
    SetCommand a(model, "a", "a", 1, project), b(model, "b", "b", 1, project), c(model, "c", "c", 1, project),
        d(model, "d", "d", 1, project);
    EXPECT_EQ(a.getGroupId(), -1);

    a.bundleWith(nullptr);
    EXPECT_EQ(a.getGroupId(), -1);

    a.bundleWith(&b);  // both ungrouped: a fresh id for both
    const int first = a.getGroupId();
    EXPECT_GT(first, 0);
    EXPECT_EQ(b.getGroupId(), first);

    c.bundleWith(&a);  // the ungrouped receiver joins the existing group
    EXPECT_EQ(c.getGroupId(), first);
    d.bundleWith(&c);
    EXPECT_EQ(d.getGroupId(), first);

    SetCommand e(model, "e", "e", 1, project), f(model, "f", "f", 1, project);
    e.bundleWith(&f);
    const int second = e.getGroupId();
    // The next id follows directly, so the two joins of c and d above drew no id from the counter.
    EXPECT_EQ(second, first + 1);

    // Two groups: the argument moves into the receiver's group, with a message.
    testing::internal::CaptureStderr();
    e.bundleWith(&a);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Both commands are already members of different groups.\n");
    EXPECT_EQ(a.getGroupId(), second);
    // Only the argument itself changes groups. b stays behind with the old id, although it had
    // been bundled with a.
    EXPECT_EQ(b.getGroupId(), first);
}

TEST(CommandGroups, FirstJoinOfTheProcessGivesOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a freshly started process, where no id has been drawn yet. The
    // projects have no command stack there, which shows that joining groups does not need one.
    EXPECT_EXIT(
        {
            auto project = boost::make_shared<Project>(nullptr, nullptr);
            EmptyCommand a(project);
            EmptyCommand b(project);
            EmptyCommand c(project);
            EmptyCommand d(project);
            a.bundleWith(&b);
            c.bundleWith(&d);
            std::exit(a.getGroupId() == 1 && b.getGroupId() == 1 && d.getGroupId() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CommandFixture, EmptyCommandReturnsAFreshEmptyCommand) {
    EmptyCommand empty(project);
    // doStuff() is called without the stack, so the caller owns the result. Each call has to give
    // a separate object: returning the command itself would make the unique_ptr delete a local
    // variable.
    std::unique_ptr<Command> first(empty.doStuff());
    std::unique_ptr<Command> second(empty.doStuff());
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<EmptyCommand*>(first.get()), nullptr);
    EXPECT_EQ(first->getProject(), project);
}

TEST_F(CommandFixture, CommandsActOnTheProjectTheyWereGiven) {
    auto other = boost::make_shared<Project>(nullptr, nullptr);
    CommandRegistry::createCommandStack(other);
    EmptyCommand defaulted(project);
    struct Bare : Command {
        Command* doStuff() override { return new EmptyCommand(getProject()); }
    };
    // Without a project argument the command takes the active project at the time of its
    // construction.
    Bare* bare = new Bare;  // made while `project` is active
    EXPECT_EQ(bare->getProject(), project);
    // The change must come before execute(), which records the command on the stack of the project
    // it holds at that moment.
    bare->setProject(other);
    bare->execute();
    EXPECT_TRUE(CommandRegistry::canUndo(other));
    EXPECT_FALSE(CommandRegistry::canUndo(project));
    CommandRegistry::removeCommandStack(other);
}

TEST_F(CommandFixture, ContextCommandsBracketAndInvert) {
    std::unique_ptr<ContextCommand> start(ContextCommand::createStartCommand(CommandContext::AUTOCODE, project));
    // Calling doStuff() directly sets the registry's context all the same, while nothing enters
    // the history. The inverse of a start is an end with the same id and project.
    std::unique_ptr<Command> inverse(start->doStuff());
    auto* end = dynamic_cast<ContextCommand*>(inverse.get());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getAction(), ContextCommand::END);
    EXPECT_EQ(end->getContext(), CommandContext::AUTOCODE);
    EXPECT_EQ(end->getProject(), project);
    EXPECT_EQ(CommandRegistry::getContext(project), CommandContext::AUTOCODE);

    // Brackets do not nest: a start replaces, an end of any id closes.
    run(ContextCommand::createStartCommand(CommandContext::MOVE_CODE, project));
    EXPECT_EQ(CommandRegistry::getContext(project), CommandContext::MOVE_CODE);
    std::unique_ptr<ContextCommand> otherEnd(ContextCommand::createEndCommand(CommandContext::AUTOCODE, project));
    std::unique_ptr<Command> reopened(otherEnd->doStuff());
    EXPECT_EQ(CommandRegistry::getContext(project), -1);
    EXPECT_EQ(dynamic_cast<ContextCommand*>(reopened.get())->getAction(), ContextCommand::START);
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "CONTEXT_START start9 @9"), 1);
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "CONTEXT_END end1 @1"), 1);
}

TEST_F(CommandFixture, BracketedActionIsOneUndoStep) {
    Command* start = ContextCommand::createStartCommand(CommandContext::DELETE_SELECTIONS, project);
    run(start);
    Command* a = set("a", 1);
    run(a);
    // Bundling goes pairwise along the chain: start and a get a new id, then end joins a and
    // thereby the same group.
    start->bundleWith(a);
    Command* end = ContextCommand::createEndCommand(CommandContext::DELETE_SELECTIONS, project);
    run(end);
    a->bundleWith(end);
    EXPECT_EQ(CommandRegistry::getContext(project), -1);

    recorder.log.clear();
    CommandRegistry::undo();
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_EQ(model.values["a"], 0);
    // The end's inverse opens the bracket, the start's inverse closes it.
    Log contexts;
    for (const std::string& s : recorder.log)
        if (s.rfind("CONTEXT", 0) == 0) contexts.push_back(s);
    // Undo runs backwards, so the inverse of the end command comes first and the context is 5
    // again while a is undone.
    EXPECT_EQ(contexts, (Log{"CONTEXT_START start5 @5", "CONTEXT_END end5 @5"}));
    EXPECT_EQ(CommandRegistry::getContext(project), -1);
}

TEST_F(CommandFixture, EmptyBundleStillExecutesItsAnchor) {
    auto* bundle = new CommandBundle(project);
    EXPECT_TRUE(bundle->empty());
    EmptyCommand* anchor = bundle->executeCommands();
    // The anchor is read after the bundle is gone. It is in the history by then and does not
    // depend on the bundle.
    delete bundle;
    // With no other command to join, the anchor stays without a group.
    EXPECT_EQ(anchor->getGroupId(), -1);
    EXPECT_EQ(stack()->getHistoryCount(), 1);
    CommandRegistry::undo();
    EXPECT_FALSE(CommandRegistry::canUndo());
}

TEST_F(CommandFixture, BundleOfOneCommandIsOneGroup) {
    CommandBundle bundle(project);
    Command* a = set("a", 1);
    bundle.addCommand(a);
    EXPECT_FALSE(bundle.empty());
    EmptyCommand* anchor = bundle.executeCommands();
    EXPECT_GT(anchor->getGroupId(), 0);
    EXPECT_EQ(a->getGroupId(), anchor->getGroupId());
    EXPECT_EQ(model.values["a"], 1);
    // One undo covers both steps, the command and the anchor; otherwise canUndo() would still be
    // true below.
    CommandRegistry::undo();
    EXPECT_EQ(model.values["a"], 0);
    EXPECT_FALSE(CommandRegistry::canUndo());

    // Commands added after the run are executed by nothing.
    Command* late = set("late", 1);
    bundle.addCommand(late);
    EXPECT_EQ(model.values["late"], 0);
    // The test frees the command itself. The bundle is destroyed later, so it must not delete what
    // was added to it.
    delete late;
}

// Each command of a bundle is a step of its own: the stack tells its
// observers of each as it runs, in the order of a single command.
TEST_F(CommandFixture, BundleTellsTheStackObserversOfEachCommandInTurn) {
    run(set("x", 1));
    CommandRegistry::undo();  // the bundle's anchor discards it
    CommandBundle bundle(CommandContext::DELETE_CODINGS, project);
    for (const char* key : {"a", "b"}) bundle.addCommand(set(key, 1));
    recorder.log.clear();
    bundle.executeCommands();

    Log events;
    // Dirty flag entries are left out, so the expected list holds command and stack events alone.
    for (const std::string& s : recorder.log)
        if (s.rfind("dirty=", 0) != 0) events.push_back(s);
    // The first HISTORY is the discarded x, the second the recorded anchor. Each event carries the
    // context valid when it is sent: start6 begins at -1 and ends at 6, end6 begins at 6 and ends
    // at -1.
    EXPECT_EQ(events, (Log{"HISTORY", "HISTORY", "BEFORE empty @-1", "UNDO_LIST", "AFTER empty @-1",
                           "HISTORY", "BEFORE start6 @-1", "CONTEXT_START start6 @6", "UNDO_LIST", "AFTER start6 @6",
                           "HISTORY", "BEFORE a @6", "UNDO_LIST", "AFTER a @6",
                           "HISTORY", "BEFORE b @6", "UNDO_LIST", "AFTER b @6",
                           "HISTORY", "BEFORE end6 @6", "CONTEXT_END end6 @6", "UNDO_LIST", "AFTER end6 @-1"}));
    // The five entries are the anchor, the start, a, b and the end.
    EXPECT_EQ(stack()->getHistoryCount(), 5);
    EXPECT_FALSE(CommandRegistry::canRedo());

    // Undo and redo tell them step by step as well.
    recorder.log.clear();
    CommandRegistry::undo();
    EXPECT_EQ(model.values["a"] + model.values["b"], 0);
    // One POSITION is sent for each of the five steps, even though they are undone by a single
    // call.
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "POSITION"), 5);
    CommandRegistry::redo();
    EXPECT_EQ(model.values["a"] + model.values["b"], 2);
}

TEST_F(CommandFixture, BundleWithContext) {
    CommandBundle bundle(CommandContext::MERGE_CODES, project);
    bundle.addCommand(set("a", 1));
    bundle.addCommand(set("b", 1));
    struct ContextProbe : NamedCommand {
        using NamedCommand::NamedCommand;
        Command* doStuff() override {
            // The context is looked up while the command runs, so the logged text proves that the
            // bracket is open at that point and not merely before or after the bundle.
            model.log.push_back("context " + std::to_string(CommandRegistry::getContext(getProject())));
            return new EmptyCommand(getProject());
        }
    };
    bundle.addCommand(new ContextProbe(model, "probe", project));
    recorder.log.clear();
    bundle.executeCommands();
    EXPECT_EQ(model.log.back(), "context 7");
    EXPECT_EQ(CommandRegistry::getContext(project), -1);

    Log order;
    for (const std::string& s : recorder.log)
        if (s.rfind("BEFORE", 0) == 0 || s.rfind("CONTEXT", 0) == 0) order.push_back(s);
    EXPECT_EQ(order, (Log{"BEFORE empty @-1", "BEFORE start7 @-1", "CONTEXT_START start7 @7", "BEFORE a @7",
                          "BEFORE b @7", "BEFORE probe @7", "BEFORE end7 @7", "CONTEXT_END end7 @7"}));
    // The six entries are the anchor, the start, a, b, the probe and the end.
    EXPECT_EQ(stack()->getHistoryCount(), 6);

    model.log.clear();
    CommandRegistry::undo();  // the whole bundle
    EXPECT_FALSE(CommandRegistry::canUndo());
    EXPECT_EQ(model.values["a"] + model.values["b"], 0);
    CommandRegistry::redo();  // all again, in the order they first ran
    EXPECT_EQ(model.values["a"] + model.values["b"], 2);
    // The log was cleared before the undo, so this entry stems from the redo: it opened the
    // bracket again before it reached the probe.
    EXPECT_EQ(model.log.back(), "context 7");
    EXPECT_EQ(stack()->getRedoCount(), 0);
}
