#include "commands/CopyGroupCommand.h"

#include <boost/make_shared.hpp>

#include "commands/EmptyCommand.h"
#include "commands/GroupCommand.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Project.h"

CopyGroupCommand* CopyGroupCommand::createCopyGroupCommand(const boost::shared_ptr<Project>& target,
                                                           const boost::shared_ptr<Group>& source,
                                                           const CodeMap& codeMap, const TextMap& textMap) {
    return new CopyGroupCommand(target, source, codeMap, textMap);
}

CopyGroupCommand::CopyGroupCommand(const boost::shared_ptr<Project>& target, const boost::shared_ptr<Group>& source,
                                   const CodeMap& codes, const TextMap& texts)
    : targetProject(target), sourceGroup(source), codeMap(codes), textMap(texts) {
    if (targetProject) setProject(targetProject);
}

CopyGroupCommand::~CopyGroupCommand() = default;

Command* CopyGroupCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* CopyGroupCommand::undoStuff() {
    return emptyCommand();
}

Command* CopyGroupCommand::doStuff() {
    if (runState == 1) return undoStuff();
    if (runState == 2) return redoStuff();
    runState = 2;
    if (!targetProject || !sourceGroup) return emptyCommand();
    GroupCommand::createNewGroupCommand(sourceGroup->getName(), targetProject, -1)->execute();
    newGroup = GroupRegistry::getRecent(targetProject);
    if (!newGroup) return emptyCommand();
    newGroupPosition = GroupRegistry::getGroupIndex(newGroup);
    FusionGroupCommand* fusion =
        FusionGroupCommand::createFusionGroupCommand(newGroup, sourceGroup, L"", codeMap, textMap);
    fusion->execute();
    keptGroupFusion = boost::make_shared<FusionGroupCommand>(*fusion);
    return emptyCommand();
}

Command* CopyGroupCommand::redoStuff() {
    if (!newGroup) return emptyCommand();
    GroupCommand::createInsertGroupCommand(newGroup, newGroupPosition)->execute();
    if (keptGroupFusion) (new FusionGroupCommand(*keptGroupFusion))->execute();
    return emptyCommand();
}
