#pragma once
// The undoable changes of groups. So far: adding a member to a group and
// taking one out (the group registry takes deleted texts and codes out of
// every group through these).
#include <boost/shared_ptr.hpp>

#include "commands/Command.h"
#include "data/EditMode.h"

class Group;
class Groupable;

class GroupCommand : public Command {
public:
    // Adds the member to the group; the inverse removes it again.
    static GroupCommand* createInsertToGroupCommand(boost::shared_ptr<Group> group,
                                                    boost::shared_ptr<Groupable> member);
    // Takes the member out of the group; the inverse appends it again.
    static GroupCommand* createRemoveFromGroupCommand(boost::shared_ptr<Group> group,
                                                      boost::shared_ptr<Groupable> member);

    GroupCommand(boost::shared_ptr<Group> group, boost::shared_ptr<Groupable> member, EditMode mode);
    ~GroupCommand() override;

    Command* doStuff() override;

private:
    Command* emptyCommand() const;

    EditMode mode;
    boost::shared_ptr<Group> group;
    boost::shared_ptr<Groupable> member;
};
