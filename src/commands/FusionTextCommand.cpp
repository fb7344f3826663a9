/*
 * Works once from the source and afterwards from its own records, switched by runState. The first
 * run handles the memo, the codings and the comments in that order, executing nested commands on
 * the target and keeping what they produced: a new memo with its registry index, the created
 * codings and copies of the merge commands. A redo takes the same three steps from these records
 * instead of walking the source's codings and comments again.
 */
#include "commands/FusionTextCommand.h"

#include <boost/make_shared.hpp>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/FusionMemoCommand.h"
#include "commands/PassageCommand.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

FusionTextCommand* FusionTextCommand::createFusionTextCommand(boost::shared_ptr<Text> target,
                                                              boost::shared_ptr<Text> source, CodeMap codeMap,
                                                              std::wstring label) {
    return new FusionTextCommand(std::move(target), std::move(source), std::move(codeMap), std::move(label));
}

FusionTextCommand::FusionTextCommand(boost::shared_ptr<Text> target, boost::shared_ptr<Text> source, CodeMap map,
                                     std::wstring text)
    : sourceText(std::move(source)), targetText(std::move(target)), codeMap(std::move(map)), label(std::move(text)) {
    // The parameter has been moved from by now, so the member is asked. Without a target no
    // project is set here.
    if (targetText) setProject(targetText->getProject());
}

FusionTextCommand::~FusionTextCommand() = default;

Command* FusionTextCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* FusionTextCommand::undoStuff() {
    return emptyCommand();
}

Command* FusionTextCommand::doStuff() {
    if (runState == 2) return redoStuff();
    // The defaulted copy constructor carries this value along, so a copy of an executed command
    // goes straight to redoStuff. If a text was null on the first run, nothing was recorded and
    // each redo step does nothing.
    runState = 2;
    if (!sourceText || !targetText) return emptyCommand();
    doCopyTextComment();
    doFusionCodings();
    doFusionMemos();
    return emptyCommand();
}

Command* FusionTextCommand::redoStuff() {
    redoCopyTextComment();
    redoFusionCodings();
    redoFusionMemos();
    return emptyCommand();
}

void FusionTextCommand::doCopyTextComment() {
    if (!sourceText->hasMemo()) return;
    if (!targetText->hasMemo()) {
        DocumentCommand::createNewMemoCommand(targetText)->execute();
        newMemo = targetText->getMemo();
        // Lets a redo put the same memo object back at the same index. Both fields keep their
        // initial values when the target already had a memo.
        newMemoIndex = DocumentRegistry::getIndex(newMemo);
    }
    FusionDocumentContentCommand* merge = FusionDocumentContentCommand::createFusionDocumentContentCommand(
        targetText->getMemo(), sourceText->getMemo(), codeMap, label);
    merge->setMemoInfo(false);
    merge->execute();
    memoContentMerge = boost::make_shared<FusionDocumentContentCommand>(*merge);
}

void FusionTextCommand::redoCopyTextComment() {
    // Decided by what the first run did: the source may have lost its memo
    // since (its project is removed after a merge).
    if (!memoContentMerge) return;
    // Having a memo is not enough: the text may still refer to one that has left the registry,
    // which shows as a negative index.
    const bool registered = targetText->hasMemo() && DocumentRegistry::getIndex(targetText->getMemo()) >= 0;
    if (!registered && newMemo) {
        DocumentCommand::createInsertDocumentCommand(newMemo, newMemoIndex, getProject())->execute();
        if (auto owner = newMemo->getOwner().lock()) owner->setMemo(newMemo);
    }
    (new FusionDocumentContentCommand(*memoContentMerge))->execute();
}

void FusionTextCommand::doFusionCodings() {
    // Plain pointers in the registry's order: the source's view is not
    // built for one walk.
    const std::vector<Coding*> codings = PassageRegistry::getCodingsInOrder(sourceText);
    // Runs parallel to codings: codes[i] is the translated code of codings[i], or null.
    const CodeMap::Targets codes = codeMap.targetsOf(codings, false);
    for (std::size_t i = 0; i < codings.size(); ++i) {
        CodeMap::askAhead(codes, i, targetText.get());
        // A code without counterpart in the open project: nothing to code with.
        if (codes[i] == nullptr) continue;
        PassageCommand::createNewCodingCommand(targetText, codings[i]->getRange(), *codes[i])->execute();
        // Must be read right after each execute, before the next coding becomes the recent one.
        // Skipped codings leave no entry: of three codings whose second has no target code, two
        // are kept.
        createdCodings.push_back(PassageRegistry::getRecentCoding());
    }
}

void FusionTextCommand::redoFusionCodings() {
    const std::vector<boost::shared_ptr<Coding>>& codings = createdCodings.all();
    for (std::size_t i = 0; i < codings.size(); ++i) {
        PassageRegistry::askAheadOf(codings, i);
        // Inserting searches for merge candidates again, so target codings that this one absorbed
        // are deleted once more before it is registered.
        PassageCommand::createInsertPassageCommand(codings[i])->execute();
    }
}

void FusionTextCommand::doFusionMemos() {
    for (const auto& comment : PassageRegistry::getComments(sourceText)) {
        FusionMemoCommand* merge = FusionMemoCommand::createFusionMemoCommand(targetText, comment, codeMap, label);
        merge->setMemoInfo(true);
        merge->execute();
        keptMemoMerges.push_back(boost::make_shared<FusionMemoCommand>(*merge));
    }
}

void FusionTextCommand::redoFusionMemos() {
    // Each redo executes fresh copies, so the kept commands remain available for the next one.
    // They run in the order of the first run.
    for (const auto& merge : keptMemoMerges) (new FusionMemoCommand(*merge))->execute();
}
