#pragma once
// Appends the project memo of a merged-in project to the open project's
// memo, creating that memo when the project has none.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, registers a memo the
// first run created again and repeats the content merge (redo).
#include <boost/shared_ptr.hpp>

#include <string>

#include "commands/Command.h"
#include "commands/FusionDocumentContentCommand.h"

class Memo;
class Project;

class FusionAllMemoCommand : public Command {
public:
    static FusionAllMemoCommand* createFusionAllMemoCommand(boost::shared_ptr<Project> target,
                                                            boost::shared_ptr<Project> source, CodeMap codeMap,
                                                            std::wstring label);
    FusionAllMemoCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Project> source, CodeMap codeMap,
                         std::wstring label);
    FusionAllMemoCommand(const FusionAllMemoCommand& other) = default;
    ~FusionAllMemoCommand() override;

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

private:
    Command* emptyCommand() const;

    boost::shared_ptr<Project> sourceProject;
    boost::shared_ptr<Project> targetProject;
    std::wstring label;
    CodeMap codeMap;
    boost::shared_ptr<Memo> targetMemo;
    int targetMemoPosition = -1;
    boost::shared_ptr<FusionDocumentContentCommand> keptContentMerge;
    int runState = 0;
};
