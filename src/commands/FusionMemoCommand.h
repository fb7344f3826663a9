#pragma once
// Carries one comment of a source text over to a target text: a comment on
// the same range of the target, whose memo receives the source comment's
// memo text. Comments of the target that overlap the range are prepared
// first (each memo gains a line naming its passage) unless one of them holds
// the source memo's text already; the comment creation then folds them all
// into one comment whose memo joins theirs.
//
// Every change is made by nested commands; the command's own inverse is
// empty. A copy of an executed command, executed later, registers the same
// comment again and rebuilds its memo from a snapshot (redo).
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

#include "commands/Command.h"
#include "commands/FusionDocumentContentCommand.h"

class Coding;
class Comment;
class Memo;
class Text;

class FusionMemoCommand : public Command {
public:
    static FusionMemoCommand* createFusionMemoCommand(boost::shared_ptr<Text> target,
                                                      boost::shared_ptr<Comment> source, CodeMap codeMap,
                                                      std::wstring label);

    FusionMemoCommand(const FusionMemoCommand& other) = default;
    ~FusionMemoCommand() override;

    void setMemoInfo(bool value) { memoInfo = value; }

    Command* doStuff() override;
    Command* undoStuff() override;
    Command* redoStuff() override;

    boost::shared_ptr<Comment> getNewComment() const { return newComment; }

private:
    FusionMemoCommand(boost::shared_ptr<Text> target, boost::shared_ptr<Comment> source, CodeMap codeMap,
                      std::wstring label);
    Command* emptyCommand() const;

    int runState = 0;
    boost::shared_ptr<Comment> sourceComment;
    boost::shared_ptr<Text> targetText;
    bool memoInfo = false;
    CodeMap codeMap;
    std::wstring label;
    boost::shared_ptr<Comment> newComment;
    boost::shared_ptr<Memo> newMemo;
    boost::shared_ptr<Memo> memoSnapshot;
    std::list<boost::shared_ptr<Coding>> memoCodings;
};
