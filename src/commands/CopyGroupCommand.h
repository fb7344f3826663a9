#pragma once
// Copies a group of a merged-in project that has no namesake in the open
// project: a group of exactly that name at the end of the project's groups,
// filled by a group merge without origin line.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, registers the very
// group of the first run again at its place and fills it again (redo).
#include <boost/shared_ptr.hpp>

#include "commands/Command.h"
#include "commands/FusionGroupCommand.h"

class Group;
class Project;

class CopyGroupCommand : public Command {
public:
    static CopyGroupCommand* createCopyGroupCommand(const boost::shared_ptr<Project>& target,
                                                    const boost::shared_ptr<Group>& source, const CodeMap& codeMap,
                                                    const TextMap& textMap);
    CopyGroupCommand(const boost::shared_ptr<Project>& target, const boost::shared_ptr<Group>& source,
                     const CodeMap& codeMap, const TextMap& textMap);
    CopyGroupCommand(const CopyGroupCommand& other) = default;
    ~CopyGroupCommand() override;

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

    boost::shared_ptr<Group> getNewGroup() const { return newGroup; }

private:
    Command* emptyCommand() const;

    boost::shared_ptr<Project> targetProject;
    boost::shared_ptr<Group> sourceGroup;
    boost::shared_ptr<Group> newGroup;
    int newGroupPosition = -1;
    boost::shared_ptr<FusionGroupCommand> keptGroupFusion;
    CodeMap codeMap;
    TextMap textMap;
    int runState = 0;
};
