/*
 * Supplies the commands, the recorder and the fixture that the command tests share. Executing a
 * command leads to its doStuff(), which changes the Model, logs its name and returns an inverse
 * command that the stack uses for undo. EventRecorder turns the resulting events into short
 * strings, using nameOf() for the command, so that tests can compare whole sequences.
 * CommandFixture ties these together around one active project.
 */
#pragma once
// A small model for exercising the undo machinery: named commands that set
// values in a map and log what they do, and an observer that logs every
// command, command-stack and project-flag event in one list.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandEvent.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandStackEvent.h"
#include "commands/ContextCommand.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"

namespace vntest {

// Reading a missing key through operator[] inserts it with 0. An undone first change therefore
// leaves the key behind with the value 0, which matters when whole maps are compared.
struct Model {
    std::map<std::string, int> values;
    std::vector<std::string> log;
};

class NamedCommand : public Command {
public:
    // The command keeps a reference to the model, which has to outlive it. The project given here
    // replaces the one the base class chose.
    NamedCommand(Model& model, std::string name, const boost::shared_ptr<Project>& project)
        : model(model), name(std::move(name)) {
        setProject(project);
    }
    const std::string& getName() const { return name; }

protected:
    Model& model;
    std::string name;
};

// Sets one value; its inverse sets the old value back.
class SetCommand : public NamedCommand {
public:
    SetCommand(Model& model, std::string name, std::string key, int value, const boost::shared_ptr<Project>& project)
        : NamedCommand(model, std::move(name), project), key(std::move(key)), value(value) {}
    Command* doStuff() override {
        model.log.push_back("do " + name);
        // The old value has to be read before it is overwritten. For a missing key b and the value
        // 2, old is 0, the map then holds 2, and the inverse "~b" sets 0 again.
        const int old = model.values[key];
        model.values[key] = value;
        return new SetCommand(model, "~" + name, key, old, getProject());
    }

private:
    std::string key;
    int value;
};

// Sets its own key, then runs one fresh nested SetCommand per nested key.
class NestingCommand : public NamedCommand {
public:
    NestingCommand(Model& model, std::string name, std::vector<std::string> nestedKeys,
                   const boost::shared_ptr<Project>& project)
        : NamedCommand(model, std::move(name), project), nestedKeys(std::move(nestedKeys)) {}
    Command* doStuff() override {
        model.log.push_back("do " + name);
        const int old = model.values[name];
        model.values[name] = old + 1;
        // Going through execute() makes the stack record each nested command separately. The
        // inverse returned below therefore restores this command's own key and nothing else.
        for (const std::string& key : nestedKeys)
            (new SetCommand(model, name + "." + key, key, model.values[key] + 1, getProject()))->execute();
        return new SetCommand(model, "~" + name, name, old, getProject());
    }

private:
    std::vector<std::string> nestedKeys;
};

// Optionally runs a nested SetCommand, then fails.
class FailingCommand : public NamedCommand {
public:
    FailingCommand(Model& model, std::string name, std::string nestedKey, const boost::shared_ptr<Project>& project)
        : NamedCommand(model, std::move(name), project), nestedKey(std::move(nestedKey)) {}
    // The run is logged before the throw, so tests can count attempts. No inverse is returned; the
    // nested change can be taken back only through the stack's own record of it.
    Command* doStuff() override {
        model.log.push_back("do " + name);
        if (!nestedKey.empty()) (new SetCommand(model, name + "." + nestedKey, nestedKey, 1, getProject()))->execute();
        throw std::runtime_error("failed: " + name);
    }

private:
    std::string nestedKey;
};

// Succeeds, but its inverse fails.
class BadInverseCommand : public NamedCommand {
public:
    using NamedCommand::NamedCommand;
    Command* doStuff() override {
        model.log.push_back("do " + name);
        return new FailingCommand(model, "~" + name, "", getProject());
    }
};

// Any command that is neither a NamedCommand nor a ContextCommand yields "empty", not just an
// EmptyCommand.
inline std::string nameOf(const Command* command) {
    if (auto named = dynamic_cast<const NamedCommand*>(command)) return named->getName();
    if (auto context = dynamic_cast<const ContextCommand*>(command))
        return std::string(context->getAction() == ContextCommand::START ? "start" : "end") +
               std::to_string(context->getContext());
    return "empty";
}

class EventRecorder : public CommandObserver, public CommandStackObserver, public ProjectRegistryObserver {
public:
    std::vector<std::string> log;

    void onCommandEvent(CommandEvent* e) override {
        // The event type is used as an index, so the order of the names must match the enum, with
        // one name per value. The same holds for the stack events below.
        static const char* names[] = {"UNDO", "REDO", "BEFORE", "AFTER", "CONTEXT_START", "CONTEXT_END"};
        log.push_back(std::string(names[static_cast<int>(e->getEventType())]) + " " + nameOf(e->getCommand()) +
                      " @" + std::to_string(e->getContext()));
    }
    void onCommandStackEvent(CommandStackEvent* e) override {
        static const char* names[] = {"UNDO_LIST", "HISTORY", "POSITION"};
        log.push_back(names[static_cast<int>(e->getEventType())]);
    }
    void afterUpdateProject(boost::shared_ptr<ProjectEvent> e) override {
        // The flag is read when the event arrives, so the entry shows the state at that moment.
        // Changes of other properties are ignored.
        if (e->getProperty() == ProjectProperty::DIRTY)
            log.push_back(std::string("dirty=") + (e->getProject()->isDirty() ? "1" : "0"));
    }
};

// A project with its command stack, active, and a recorder that hears every
// project.
class CommandFixture : public ::testing::Test {
protected:
    // The recorder is registered last, so its log holds nothing from creating the stack or
    // activating the project.
    void SetUp() override {
        project = boost::make_shared<Project>(nullptr, nullptr);
        CommandRegistry::createCommandStack(project);
        Project::setActiveProject(project);
        CommandRegistry::enregisterObserver(static_cast<CommandObserver&>(recorder), true);
        CommandRegistry::enregisterObserver(static_cast<CommandStackObserver&>(recorder), true);
        ProjectRegistry::enregisterObserver(recorder, true);
    }
    // Registry and active project are shared by the whole process and would otherwise carry over
    // to the next test. This runs before the fixture's members are destroyed, so the recorder is
    // still alive when it is deregistered.
    void TearDown() override {
        CommandRegistry::deregisterObserver(static_cast<CommandObserver&>(recorder));
        CommandRegistry::deregisterObserver(static_cast<CommandStackObserver&>(recorder));
        ProjectRegistry::deregisterObserver(recorder);
        CommandRegistry::removeCommandStack(project);
        Project::setActiveProject(nullptr);
    }
    // Looks the stack up on each call, so it also gives the right one after a test has created the
    // stack again.
    boost::shared_ptr<CommandStack> stack() const { return CommandRegistry::getCommandStack(project); }
    // Uses the name as the key too. The caller owns the result until it passes it to run().
    SetCommand* set(const std::string& name, int value) { return new SetCommand(model, name, name, value, project); }
    void run(Command* command) { command->execute(); }

    boost::shared_ptr<Project> project;
    Model model;
    EventRecorder recorder;
};

}  // namespace vntest
