#include "commands/GroupCommand.h"

#include <list>

#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"

GroupCommand* GroupCommand::createNewGroupCommand(const std::wstring& name,
                                                  const boost::shared_ptr<Project>& project, int index) {
    auto* c = new GroupCommand(nullptr, EditMode::NEW);
    c->name = name;
    c->index = index;
    c->setProject(project);
    return c;
}

GroupCommand* GroupCommand::createRenameGroupCommand(boost::shared_ptr<Group> group, const std::wstring& name) {
    auto* c = new GroupCommand(std::move(group), EditMode::RENAME);
    c->name = name;
    return c;
}

GroupCommand* GroupCommand::createDeleteGroupCommand(const boost::shared_ptr<Group>& group) {
    return new GroupCommand(group, EditMode::DELETE);
}

GroupCommand* GroupCommand::createInsertGroupCommand(boost::shared_ptr<Group> group, int index) {
    auto* c = new GroupCommand(std::move(group), EditMode::RESTORE);
    c->index = index;
    return c;
}

GroupCommand* GroupCommand::createMoveGroupCommand(boost::shared_ptr<Group> group, boost::shared_ptr<Group> before) {
    auto* c = new GroupCommand(std::move(group), EditMode::MOVE);
    c->otherGroup = std::move(before);
    return c;
}

GroupCommand* GroupCommand::createInsertToGroupCommand(boost::shared_ptr<Group> group,
                                                       boost::shared_ptr<Groupable> member) {
    return new GroupCommand(std::move(group), std::move(member), EditMode::INSERT);
}

GroupCommand* GroupCommand::createRemoveFromGroupCommand(boost::shared_ptr<Group> group,
                                                         boost::shared_ptr<Groupable> member) {
    return new GroupCommand(std::move(group), std::move(member), EditMode::DELETE);
}

GroupCommand* GroupCommand::createMoveMemberCommand(boost::shared_ptr<Group> group,
                                                    boost::shared_ptr<Groupable> member,
                                                    boost::shared_ptr<Groupable> before) {
    auto* c = new GroupCommand(std::move(group), std::move(member), EditMode::MOVE_MEMBER);
    c->otherMember = std::move(before);
    return c;
}

GroupCommand* GroupCommand::createMergeGroupsCommand(const std::wstring& name, boost::shared_ptr<Group> first,
                                                     boost::shared_ptr<Group> second) {
    auto* c = new GroupCommand(std::move(first), EditMode::MERGE);
    c->name = name;
    c->otherGroup = std::move(second);
    return c;
}

GroupCommand::GroupCommand(boost::shared_ptr<Group> g, boost::shared_ptr<Groupable> m, EditMode mode)
    : mode(mode), group(std::move(g)), member(std::move(m)) {
    bindProject();
}

GroupCommand::GroupCommand(boost::shared_ptr<Group> g, EditMode mode) : mode(mode), group(std::move(g)) {
    bindProject();
}

GroupCommand::~GroupCommand() = default;

void GroupCommand::bindProject() {
    if (group) setProject(group->getProject());
}

Command* GroupCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* GroupCommand::doStuff() {
    if (mode == EditMode::NEW) {
        if (!group) group = GroupRegistry::create(name, getProject(), index, true);
        // Running again registers the very same group object.
        mode = EditMode::RESTORE;
        return createDeleteGroupCommand(group);
    }
    if (!group) return emptyCommand();
    switch (mode) {
        case EditMode::RESTORE:
            GroupRegistry::insert(group, index, true);
            return createDeleteGroupCommand(group);
        case EditMode::INSERT:
            if (!group->add(member)) return emptyCommand();
            GroupRegistry::updateNotification(group, Group::MEMBERS);
            GroupRegistry::afterAddMemberNotification(group, member);
            return createRemoveFromGroupCommand(group, member);
        case EditMode::DELETE: {
            if (member) {
                if (!group->remove(member)) return emptyCommand();
                GroupRegistry::updateNotification(group, Group::MEMBERS);
                GroupRegistry::afterRemoveMemberNotification(group, member);
                return createInsertToGroupCommand(group, member);
            }
            Command* inverse = createInsertGroupCommand(group, GroupRegistry::getGroupIndex(group));
            const auto memo = group->getMemo();
            if (memo && memo != DocumentRegistry::getNullMemo())
                DocumentCommand::createDeleteDocumentCommand(memo)->execute();
            GroupRegistry::remove(group);
            return inverse;
        }
        case EditMode::MOVE_MEMBER: {
            Command* inverse = createMoveMemberCommand(group, member, group->getSuccessor(member));
            group->moveMemberBefore(member, otherMember);
            GroupRegistry::updateNotification(group, Group::MEMBERS);
            return inverse;
        }
        case EditMode::RENAME: {
            Command* inverse = createRenameGroupCommand(group, group->getName());
            group->setName(name);
            GroupRegistry::updateNotification(group, Group::NAME);
            return inverse;
        }
        case EditMode::MOVE: {
            Command* inverse = createMoveGroupCommand(group, GroupRegistry::getSuccessor(group));
            GroupRegistry::moveBefore(group, otherGroup);
            return inverse;
        }
        case EditMode::MERGE:
            return doMerge();
        default:
            return emptyCommand();
    }
}

Command* GroupCommand::doMerge() {
    if (!otherGroup) return emptyCommand();
    const int i = GroupRegistry::getGroupIndex(group);
    if (mergedGroup) {
        createInsertGroupCommand(mergedGroup, i)->execute();
    } else {
        createNewGroupCommand(name, getProject(), i)->execute();
        mergedGroup = GroupRegistry::getRecent(getProject());
    }
    std::list<boost::shared_ptr<Groupable>> members;
    for (const auto& weak : group->getMember())
        if (auto m = weak.lock()) members.push_back(m);
    for (const auto& weak : otherGroup->getMember()) {
        auto m = weak.lock();
        if (!m || group->contains(m)) continue;
        members.push_back(m);
    }
    for (const auto& m : members) createInsertToGroupCommand(mergedGroup, m)->execute();
    DocumentCommand::createMergeMemoCommand(mergedGroup, group->getMemo(), otherGroup->getMemo())->execute();
    createDeleteGroupCommand(group)->execute();
    createDeleteGroupCommand(otherGroup)->execute();
    return emptyCommand();
}
