/*
 * Merges the memo of the source project's memo code into the memo of the target's, creating the
 * latter if needed. The first doStuff keeps the target memo, its index and a copy of the content
 * merge, and redoStuff replays from these. The nested commands do the work through execute, while
 * the command returned is empty.
 */
#include "commands/FusionAllMemoCommand.h"

#include <boost/make_shared.hpp>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "data/Code.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"

FusionAllMemoCommand* FusionAllMemoCommand::createFusionAllMemoCommand(boost::shared_ptr<Project> target,
                                                                      boost::shared_ptr<Project> source,
                                                                      CodeMap codeMap, std::wstring label) {
    return new FusionAllMemoCommand(std::move(target), std::move(source), std::move(codeMap), std::move(label));
}

FusionAllMemoCommand::FusionAllMemoCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Project> source,
                                           CodeMap map, std::wstring text)
    : sourceProject(std::move(source)), targetProject(std::move(target)), label(std::move(text)),
      codeMap(std::move(map)) {
    if (targetProject) setProject(targetProject);
}

FusionAllMemoCommand::~FusionAllMemoCommand() = default;

Command* FusionAllMemoCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* FusionAllMemoCommand::undoStuff() {
    return emptyCommand();
}

Command* FusionAllMemoCommand::doStuff() {
    if (runState == 1) return undoStuff();
    if (runState == 2) return redoStuff();
    // Set before the checks, so a first run that finds nothing to merge counts too; the next one
    // enters redoStuff and stops at the null keptContentMerge.
    runState = 2;
    if (!sourceProject || !targetProject || !sourceProject->getMemoCode()->hasMemo()) return emptyCommand();
    const boost::shared_ptr<Code> memoCode = targetProject->getMemoCode();
    if (!memoCode->hasMemo()) DocumentCommand::createNewMemoCommand(memoCode)->execute();
    targetMemo = memoCode->getMemo();
    targetMemoPosition = DocumentRegistry::getIndex(targetMemo);
    FusionDocumentContentCommand* merge = FusionDocumentContentCommand::createFusionDocumentContentCommand(
        targetMemo, sourceProject->getMemoCode()->getMemo(), codeMap, label);
    merge->execute();
    // Copied after execute, so redo starts from the command as the first run left it.
    keptContentMerge = boost::make_shared<FusionDocumentContentCommand>(*merge);
    return emptyCommand();
}

Command* FusionAllMemoCommand::redoStuff() {
    // Decided by what the first run did, not by the source project as it
    // stands now: removing that project afterwards takes its memo away.
    if (!keptContentMerge) return emptyCommand();
    // A negative index means the memo is no longer registered. The same object goes back at its
    // old index, rather than a new memo, so that targetMemo stays valid for the merge.
    if (DocumentRegistry::getIndex(targetMemo) < 0) {
        DocumentCommand::createInsertDocumentCommand(targetMemo, targetMemoPosition, getProject())->execute();
        // The owner is held weakly, so the link is restored only if it still exists.
        if (auto owner = targetMemo->getOwner().lock()) owner->setMemo(targetMemo);
    }
    (new FusionDocumentContentCommand(*keptContentMerge))->execute();
    return emptyCommand();
}
