#include "commands/CopyCodeCommand.h"

#include <boost/make_shared.hpp>

#include "commands/CodeCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"

CopyCodeCommand* CopyCodeCommand::createCopyCodeCommand(boost::shared_ptr<Code> targetParent,
                                                        boost::shared_ptr<Code> sourceParent, std::wstring label) {
    return new CopyCodeCommand(std::move(targetParent), std::move(sourceParent), std::move(label));
}

CopyCodeCommand::CopyCodeCommand(boost::shared_ptr<Code> target, boost::shared_ptr<Code> source, std::wstring text)
    : targetParent(std::move(target)), sourceParent(std::move(source)), label(std::move(text)) {
    if (targetParent) setProject(targetParent->getProject());
}

CopyCodeCommand::~CopyCodeCommand() = default;

Command* CopyCodeCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* CopyCodeCommand::undoStuff() {
    return emptyCommand();
}

Command* CopyCodeCommand::doStuff() {
    if (runState == 1) return undoStuff();
    if (runState == 2) return redoStuff();
    if (targetParent && sourceParent) {
        // Needed by the memo merges only: neither the copy kept for the redo
        // nor the redo itself carries the order of every source code.
        std::vector<boost::shared_ptr<Code>> mappedOrder;
        createMissingCodesAndMapping(sourceParent, targetParent, mappedOrder);
        copyComments(mappedOrder);
    }
    runState = 2;
    return emptyCommand();
}

boost::shared_ptr<Code> CopyCodeCommand::matchOrCreate(const boost::shared_ptr<Code>& child,
                                                       const boost::shared_ptr<Code>& target) {
    if (createMissing) {
        // Read afresh for every child: codes made for earlier children count.
        for (const auto& candidate : target->getChildren())
            if (candidate->getName() == child->getName()) return candidate;
    }
    CodeCommand::createNewCodeCommand(child->getName(), target, target->getChildCount())->execute();
    const boost::shared_ptr<Code> created = CodeRegistry::getRecent();
    const boost::shared_ptr<Code> parent = created->getParent(0).lock();
    int index = 0;
    if (parent)
        for (const auto& sibling : parent->getChildren()) {
            if (sibling == created) break;
            ++index;
        }
    createdCodes.push_back(CreatedCode{created, parent, index});
    created->setColour(child->getColour());
    return created;
}

void CopyCodeCommand::createMissingCodesAndMapping(const boost::shared_ptr<Code>& source,
                                                   const boost::shared_ptr<Code>& target,
                                                   std::vector<boost::shared_ptr<Code>>& mappedOrder) {
    struct Level {
        std::vector<boost::shared_ptr<Code>> children;
        std::size_t next;
        boost::shared_ptr<Code> target;
    };
    auto childrenOf = [](const boost::shared_ptr<Code>& code) {
        const std::list<boost::shared_ptr<Code>> children = code->getChildren();
        return std::vector<boost::shared_ptr<Code>>(children.begin(), children.end());
    };
    std::vector<Level> stack;
    stack.push_back(Level{childrenOf(source), 0, target});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.children.size()) {
            stack.pop_back();
            continue;
        }
        const boost::shared_ptr<Code> child = level.children[level.next++];
        const boost::shared_ptr<Code> mapped = matchOrCreate(child, level.target);
        if (codeMap.find(child) == codeMap.end()) mappedOrder.push_back(child);
        codeMap[child] = mapped;
        // `level` may dangle once the stack grows.
        stack.push_back(Level{childrenOf(child), 0, mapped});
    }
}

void CopyCodeCommand::copyComments(const std::vector<boost::shared_ptr<Code>>& mappedOrder) {
    for (const auto& source : mappedOrder) {
        // Every code in mappedOrder is mapped; a lookup leaves the map shared
        // with the content merges made so far.
        const boost::shared_ptr<Code> target = codeMap.find(source)->second;
        if (!source->hasMemo()) continue;
        if (!target->hasMemo()) {
            DocumentCommand::createNewMemoCommand(target)->execute();
            createdMemos.push_back(CreatedMemo{target->getMemo(), DocumentRegistry::getIndex(target->getMemo())});
        }
        FusionDocumentContentCommand* merge = FusionDocumentContentCommand::createFusionDocumentContentCommand(
            target->getMemo(), source->getMemo(), codeMap, label);
        merge->execute();
        keptContentMerges.push_back(boost::make_shared<FusionDocumentContentCommand>(*merge));
    }
}

Command* CopyCodeCommand::redoStuff() {
    for (const auto& created : createdCodes)
        CodeCommand::createRestoreCodeCommand(created.code, created.parent, created.index)->execute();
    for (const auto& created : createdMemos) {
        DocumentCommand::createInsertDocumentCommand(created.memo, created.position, getProject())->execute();
        if (auto owner = created.memo->getOwner().lock()) owner->setMemo(created.memo);
    }
    for (const auto& merge : keptContentMerges) (new FusionDocumentContentCommand(*merge))->execute();
    return emptyCommand();
}
