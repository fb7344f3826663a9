/*
 * Runs one membership change and hands back the opposite command as its inverse, so undo and redo
 * alternate between the two modes. Observers are told only after the group has accepted the
 * change.
 */
#include "commands/GroupCommand.h"

#include "commands/EmptyCommand.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"

GroupCommand* GroupCommand::createInsertToGroupCommand(boost::shared_ptr<Group> group,
                                                       boost::shared_ptr<Groupable> member) {
    return new GroupCommand(std::move(group), std::move(member), EditMode::INSERT);
}

GroupCommand* GroupCommand::createRemoveFromGroupCommand(boost::shared_ptr<Group> group,
                                                         boost::shared_ptr<Groupable> member) {
    return new GroupCommand(std::move(group), std::move(member), EditMode::DELETE);
}

GroupCommand::GroupCommand(boost::shared_ptr<Group> g, boost::shared_ptr<Groupable> m, EditMode mode)
    : mode(mode), group(std::move(g)), member(std::move(m)) {
    // Reads the member, since the parameter g is already moved from.
    if (group) setProject(group->getProject());
}

GroupCommand::~GroupCommand() = default;

Command* GroupCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

Command* GroupCommand::doStuff() {
    if (!group) return emptyCommand();
    switch (mode) {
        case EditMode::INSERT:
            // When the group refuses the member, the inverse must be empty: a remove command would
            // take out a membership that this run did not create.
            if (!group->add(member)) return emptyCommand();
            GroupRegistry::updateNotification(group, Group::MEMBERS);
            GroupRegistry::afterAddMemberNotification(group, member);
            return createRemoveFromGroupCommand(group, member);
        case EditMode::DELETE:
            // A null member is stopped here before the group is asked. On success the inverse
            // appends, so removing B from A, B, C and undoing it gives A, C, B.
            if (!member || !group->remove(member)) return emptyCommand();
            GroupRegistry::updateNotification(group, Group::MEMBERS);
            GroupRegistry::afterRemoveMemberNotification(group, member);
            return createInsertToGroupCommand(group, member);
        default:
            return emptyCommand();
    }
}
