#pragma once
// Merges one text of a merged-in project into the same-titled text of the
// open project when both have the same content: the source's memo is
// appended to the target's memo (behind the origin line with the merge
// label), its codings are created at the same ranges with their codes
// translated through the code map, and each of its comments is carried to the
// same range, its memo text joined with what the target's comments there
// already say. Content, title, styles, media file and timestamps of the
// target stay as they are.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, registers the very
// memo and codings of the first run again and repeats the memo merges (redo).
#include <boost/shared_ptr.hpp>

#include <string>

#include "commands/Command.h"
#include "commands/FusionDocumentContentCommand.h"

class Coding;
class FusionMemoCommand;
class Memo;
class Text;

class FusionTextCommand : public Command {
public:
    static FusionTextCommand* createFusionTextCommand(boost::shared_ptr<Text> target, boost::shared_ptr<Text> source,
                                                      CodeMap codeMap, std::wstring label);
    FusionTextCommand(boost::shared_ptr<Text> target, boost::shared_ptr<Text> source, CodeMap codeMap,
                      std::wstring label);
    FusionTextCommand(const FusionTextCommand& other) = default;
    ~FusionTextCommand() override;

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

private:
    Command* emptyCommand() const;
    void doCopyTextComment();
    void redoCopyTextComment();
    void doFusionCodings();
    void redoFusionCodings();
    void doFusionMemos();
    void redoFusionMemos();

    int runState = 0;
    boost::shared_ptr<Text> sourceText;
    boost::shared_ptr<Text> targetText;
    CodeMap codeMap;
    std::wstring label;
    boost::shared_ptr<Memo> newMemo;
    int newMemoIndex = -1;
    boost::shared_ptr<FusionDocumentContentCommand> memoContentMerge;
    MadeOnFirstRun<boost::shared_ptr<Coding>> createdCodings;
    MadeOnFirstRun<boost::shared_ptr<FusionMemoCommand>> keptMemoMerges;
};
