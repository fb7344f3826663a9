#include "commands/CopyTextCommand.h"

#include <boost/make_shared.hpp>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/TimestampCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"

CopyTextCommand* CopyTextCommand::createCopyTextCommand(boost::shared_ptr<Project> target,
                                                        boost::shared_ptr<Text> source, CodeMap codeMap) {
    return new CopyTextCommand(std::move(target), std::move(source), std::move(codeMap));
}

CopyTextCommand::CopyTextCommand(boost::shared_ptr<Project> target, boost::shared_ptr<Text> source, CodeMap map)
    : targetProject(std::move(target)), sourceText(std::move(source)), newMemo(DocumentRegistry::getNullMemo()),
      codeMap(std::move(map)) {
    if (targetProject) setProject(targetProject);
}

CopyTextCommand::~CopyTextCommand() = default;

Command* CopyTextCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* CopyTextCommand::undoStuff() {
    return emptyCommand();
}

Command* CopyTextCommand::doStuff() {
    if (runState == 2) return redoStuff();
    runState = 2;
    if (!targetProject || !sourceText) return emptyCommand();
    DocumentCommand::createNewTextCommand(sourceText->getTitle(), targetProject)->execute();
    newText = boost::dynamic_pointer_cast<Text>(DocumentRegistry::getRecent());
    if (!newText) return emptyCommand();
    newTextIndex = DocumentRegistry::getIndex(newText);

    FusionDocumentContentCommand* content =
        FusionDocumentContentCommand::createFusionDocumentContentCommand(newText, sourceText, codeMap, L"");
    content->execute();
    textContentMerge = boost::make_shared<FusionDocumentContentCommand>(*content);

    copyMedia(newText);

    if (sourceText->hasMemo()) {
        DocumentCommand::createNewMemoCommand(newText)->execute();
        newMemo = newText->getMemo();
        newMemoIndex = DocumentRegistry::getIndex(newMemo);
        FusionDocumentContentCommand* memo = FusionDocumentContentCommand::createFusionDocumentContentCommand(
            newMemo, sourceText->getMemo(), codeMap, L"");
        memo->execute();
        memoContentMerge = boost::make_shared<FusionDocumentContentCommand>(*memo);
    }
    return emptyCommand();
}

void CopyTextCommand::copyMedia(const boost::shared_ptr<Text>& text) {
    DocumentCommand::createSetMediaCommand(text, sourceText->getMediaFile())->execute();
    for (const auto& [position, timestamp] : sourceText->getTimestamps())
        TimestampCommand::createInsertTimestampCommand(text, position, timestamp)->execute();
}

Command* CopyTextCommand::redoStuff() {
    if (!newText) return emptyCommand();
    DocumentCommand::createInsertDocumentCommand(newText, newTextIndex, getProject())->execute();
    if (textContentMerge) (new FusionDocumentContentCommand(*textContentMerge))->execute();
    copyMedia(newText);
    // Decided by what the first run did: the source may have lost its memo
    // since (its project is removed after a merge).
    if (memoContentMerge) {
        DocumentCommand::createInsertDocumentCommand(newMemo, newMemoIndex, getProject())->execute();
        if (auto owner = newMemo->getOwner().lock()) owner->setMemo(newMemo);
        (new FusionDocumentContentCommand(*memoContentMerge))->execute();
    }
    return emptyCommand();
}
