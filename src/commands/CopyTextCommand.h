#pragma once
// Copies one text of a merged-in project into the open project as a new
// text: title (made unique by the registry), content with paragraph starts
// and style runs, codings with their codes translated through the code map,
// comments with their memo texts, the text's memo, the media file name and
// the timestamps. Group memberships are left to the group merge.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, registers the very
// text and memo of the first run again at their places and repeats the
// content merges (redo).
#include <boost/shared_ptr.hpp>

#include "commands/Command.h"
#include "commands/FusionDocumentContentCommand.h"

class Memo;
class Project;
class Text;

class CopyTextCommand : public Command {
public:
    static CopyTextCommand* createCopyTextCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Text> source,
                                                  CodeMap codeMap);
    CopyTextCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Text> source, CodeMap codeMap);
    CopyTextCommand(const CopyTextCommand& other) = default;
    ~CopyTextCommand() override;

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

    // The text the first run created; empty before.
    boost::shared_ptr<Text> getNewText() const { return newText; }

private:
    Command* emptyCommand() const;
    // The media file name (only the name: no file is touched) and the
    // timestamps of the source.
    void copyMedia(const boost::shared_ptr<Text>& text);

    boost::shared_ptr<Project> targetProject;
    boost::shared_ptr<Text> sourceText;
    boost::shared_ptr<Text> newText;
    int newTextIndex = 0;
    boost::shared_ptr<FusionDocumentContentCommand> textContentMerge;
    boost::shared_ptr<Memo> newMemo;
    int newMemoIndex = -1;
    boost::shared_ptr<FusionDocumentContentCommand> memoContentMerge;
    CodeMap codeMap;
    int runState = 0;
};
