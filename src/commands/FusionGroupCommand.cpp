/*
 * Adds to the target group the texts that textMap gives for the source group's members, then
 * merges the two group memos. The member loop is the same on every run, since it checks the target
 * group as it stands; the memo step differs, as it replays the memo and content merge kept by the
 * first run. doStuff sets runState to 2 only after the memo step, which reads it.
 */
#include "commands/FusionGroupCommand.h"

#include <boost/make_shared.hpp>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/GroupCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Text.h"

FusionGroupCommand* FusionGroupCommand::createFusionGroupCommand(const boost::shared_ptr<Group>& target,
                                                                 const boost::shared_ptr<Group>& source,
                                                                 const std::wstring& label, const CodeMap& codeMap,
                                                                 const TextMap& textMap) {
    return new FusionGroupCommand(target, source, label, codeMap, textMap);
}

FusionGroupCommand::FusionGroupCommand(const boost::shared_ptr<Group>& target, const boost::shared_ptr<Group>& source,
                                       const std::wstring& text, const CodeMap& codes, const TextMap& texts)
    : sourceGroup(source), targetGroup(target), label(text), codeMap(codes), textMap(texts) {
    if (targetGroup) setProject(targetGroup->getProject());
}

FusionGroupCommand::~FusionGroupCommand() = default;

Command* FusionGroupCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* FusionGroupCommand::undoStuff() {
    return emptyCommand();
}

// Adds nothing of its own: doStuff does not branch on runState 2, so a second run repeats the work
// there.
Command* FusionGroupCommand::redoStuff() {
    return emptyCommand();
}

Command* FusionGroupCommand::doStuff() {
    if (runState == 1) return undoStuff();
    if (!sourceGroup || !targetGroup) {
        runState = 2;
        return emptyCommand();
    }
    for (const auto& weak : sourceGroup->getMember()) {
        auto source = boost::dynamic_pointer_cast<Text>(weak.lock());
        if (!source) continue;
        auto mapped = textMap.find(source);
        // A text that was neither copied nor merged has no entry and stays out of the group.
        if (mapped == textMap.end() || !mapped->second) continue;
        if (targetGroup->getTextByName(source->getTitle())) continue;
        // The title check above uses the source text's title; this one catches a mapped text that
        // is already a member under another title.
        if (targetGroup->contains(boost::weak_ptr<Groupable>(mapped->second))) continue;
        GroupCommand::createInsertToGroupCommand(targetGroup, mapped->second)->execute();
    }
    // Must come before runState becomes 2, or the first run would leave the memo step before
    // merging anything.
    doCopyGroupComment();
    runState = 2;
    return emptyCommand();
}

void FusionGroupCommand::doCopyGroupComment() {
    if (createdMemo) {
        // Only a re-run gets here with a memo. It must be registered and given back to its owner
        // before the kept merge below writes into it.
        DocumentCommand::createInsertDocumentCommand(createdMemo, createdMemoPosition, getProject())->execute();
        if (auto owner = createdMemo->getOwner().lock()) owner->setMemo(createdMemo);
    }
    if (keptContentMerge) {
        (new FusionDocumentContentCommand(*keptContentMerge))->execute();
        return;
    }
    // A re-run without a kept merge means the source group had no memo the first time, so it adds
    // nothing now either.
    if (runState == 2 || !sourceGroup->hasMemo()) return;
    if (!targetGroup->hasMemo()) {
        DocumentCommand::createNewMemoCommand(targetGroup)->execute();
        createdMemo = targetGroup->getMemo();
        // Remembered so that a re-run can register the memo at the same place among the documents.
        createdMemoPosition = DocumentRegistry::getIndex(createdMemo);
    }
    FusionDocumentContentCommand* merge = FusionDocumentContentCommand::createFusionDocumentContentCommand(
        targetGroup->getMemo(), sourceGroup->getMemo(), codeMap, label);
    merge->execute();
    keptContentMerge = boost::make_shared<FusionDocumentContentCommand>(*merge);
}
