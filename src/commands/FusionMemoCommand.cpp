/*
 * Makes a comment on the target text for one source comment and fills its memo through a content
 * merge. The first run prepares the overlapping comments, creates the new one, merges the memo
 * text and then records the finished memo as a snapshot with its codings. A later run in runState
 * 2 skips all of that and rebuilds the memo from the record.
 */
#include "commands/FusionMemoCommand.h"

#include "commands/CommandUtils.h"
#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/PassageCommand.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

FusionMemoCommand* FusionMemoCommand::createFusionMemoCommand(boost::shared_ptr<Text> target,
                                                              boost::shared_ptr<Comment> source, CodeMap codeMap,
                                                              std::wstring label) {
    return new FusionMemoCommand(std::move(target), std::move(source), std::move(codeMap), std::move(label));
}

FusionMemoCommand::FusionMemoCommand(boost::shared_ptr<Text> target, boost::shared_ptr<Comment> source,
                                     CodeMap codeMap, std::wstring label)
    : sourceComment(std::move(source)),
      targetText(std::move(target)),
      codeMap(std::move(codeMap)),
      label(std::move(label)) {
    if (targetText) setProject(targetText->getProject());
}

FusionMemoCommand::~FusionMemoCommand() = default;

Command* FusionMemoCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* FusionMemoCommand::undoStuff() {
    return emptyCommand();
}

Command* FusionMemoCommand::doStuff() {
    if (runState == 2) return redoStuff();
    if (!targetText || !sourceComment) {
        runState = 2;
        return emptyCommand();
    }
    const Range range = sourceComment->getRange();
    const std::list<boost::shared_ptr<Comment>> existing = PassageRegistry::getComments(targetText, range);
    const std::wstring sourceText = sourceComment->getMemo()->getContent();

    // If one overlapping memo already holds the text, the others get no extra line. The content
    // merge further down then finds the text in the joined memo and adds nothing.
    bool contained = false;
    for (const auto& comment : existing) {
        if (CommandUtils::contains(comment->getMemo()->getContent(), sourceText)) {
            contained = true;
            break;
        }
    }
    if (!existing.empty() && !contained) {
        for (const auto& comment : existing) {
            const std::wstring info = comment->getShortInfo();
            const auto memo = comment->getMemo();
            if (!info.empty()) DocumentCommand::createInsertTextCommand(memo, 0, info, {})->execute();
            // Placed right behind the info: with 12 characters of info the sign goes to 12 and the
            // old text starts at 13. With no info only the sign is put in, at 0.
            DocumentCommand::createInsertTextCommand(memo, static_cast<int>(info.size()), L"\u2029", {1})->execute();
        }
    }

    PassageCommand::createNewCommentCommand(targetText, range)->execute();
    // Fetched directly after the creation, while the new comment is still the most recent one.
    newComment = PassageRegistry::getRecentComment();
    newMemo = newComment->getMemo();

    FusionDocumentContentCommand* content = FusionDocumentContentCommand::createFusionDocumentContentCommand(
        newMemo, sourceComment->getMemo(), codeMap, label);
    content->setMemoInfo(memoInfo);
    content->execute();

    // Taken after the content merge, so the snapshot holds the whole memo, including text joined
    // from overlapping comments.
    memoSnapshot = newMemo->clone(boost::weak_ptr<Memoable>(newComment));
    memoCodings = PassageRegistry::getCodings(newMemo);
    runState = 2;
    return emptyCommand();
}

Command* FusionMemoCommand::redoStuff() {
    // No comment is kept when the first run lacked a target or a source.
    if (!newComment) return emptyCommand();
    PassageCommand::createInsertPassageCommand(newComment)->execute();
    // The memo is emptied so that the merge below neither searches it nor puts a paragraph sign in
    // front. With the empty label and memo info off, the snapshot's text starts at 0, where the
    // ranges of the kept codings fit without a shift.
    if (newMemo->getContentLength() > 0)
        DocumentCommand::createDeleteContentCommand(newMemo, Range(0, newMemo->getContentLength()))->execute();
    FusionDocumentContentCommand::createFusionDocumentContentCommand(newMemo, memoSnapshot, codeMap, L"")->execute();
    for (const auto& coding : memoCodings) PassageCommand::createInsertPassageCommand(coding)->execute();
    return emptyCommand();
}
