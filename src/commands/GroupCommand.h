#pragma once
// The undoable changes of groups: creating, renaming, deleting (with the
// group's memo) and restoring a group, moving it in its project's order,
// adding, removing and moving members, and merging two groups into a new one.
#include <boost/shared_ptr.hpp>

#include <string>

#include "commands/Command.h"
#include "data/EditMode.h"

class Group;
class Groupable;
class Project;

class GroupCommand : public Command {
public:
    static GroupCommand* createNewGroupCommand(const std::wstring& name, const boost::shared_ptr<Project>& project,
                                               int index);
    static GroupCommand* createRenameGroupCommand(boost::shared_ptr<Group> group, const std::wstring& name);
    static GroupCommand* createDeleteGroupCommand(const boost::shared_ptr<Group>& group);
    // Registers an existing group object at the index (-1 = at the end).
    static GroupCommand* createInsertGroupCommand(boost::shared_ptr<Group> group, int index);
    // In front of `before`; an empty `before` moves the group to the end.
    static GroupCommand* createMoveGroupCommand(boost::shared_ptr<Group> group, boost::shared_ptr<Group> before);
    // Adds the member to the group; the inverse removes it again.
    static GroupCommand* createInsertToGroupCommand(boost::shared_ptr<Group> group,
                                                    boost::shared_ptr<Groupable> member);
    // Takes the member out of the group; the inverse appends it again.
    static GroupCommand* createRemoveFromGroupCommand(boost::shared_ptr<Group> group,
                                                      boost::shared_ptr<Groupable> member);
    static GroupCommand* createMoveMemberCommand(boost::shared_ptr<Group> group, boost::shared_ptr<Groupable> member,
                                                 boost::shared_ptr<Groupable> before);
    static GroupCommand* createMergeGroupsCommand(const std::wstring& name, boost::shared_ptr<Group> first,
                                                  boost::shared_ptr<Group> second);

    GroupCommand(boost::shared_ptr<Group> group, boost::shared_ptr<Groupable> member, EditMode mode);
    ~GroupCommand() override;

    Command* doStuff() override;
    EditMode getMode() const { return mode; }

private:
    GroupCommand(boost::shared_ptr<Group> group, EditMode mode);
    Command* emptyCommand() const;
    void bindProject();
    Command* doMerge();

    int index = -1;
    EditMode mode;
    std::wstring name;
    boost::shared_ptr<Group> group;
    boost::shared_ptr<Group> otherGroup;
    boost::shared_ptr<Group> mergedGroup;
    boost::shared_ptr<Groupable> member;
    boost::shared_ptr<Groupable> otherMember;
};
