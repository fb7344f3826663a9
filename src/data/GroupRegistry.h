#pragma once
// Owner of the groups of every project, in display order, with the group
// registered last per project. Names and members are changed by the group
// commands, which then call the notification senders here.
//
// Scope flag of an observer: true = told only of groups of the active
// project; false = told of the groups of every project.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <map>
#include <string>

#include "data/Group.h"
#include "data/GroupRegistryObserver.h"

class Project;
class Text;

class GroupRegistry {
public:
    GroupRegistry() = delete;

    static void enregisterObserver(GroupRegistryObserver& observer, bool activeProjectOnly);
    static void deregisterObserver(GroupRegistryObserver& observer);

    // A group with the name (used unchanged) in the project, inserted at the
    // index (-1 = at the end).
    static boost::shared_ptr<Group> create(const std::wstring& name, const boost::shared_ptr<Project>& project,
                                           int index, bool notify);
    // The name in UTF-8.
    static boost::shared_ptr<Group> create(const std::string& name, const boost::shared_ptr<Project>& project,
                                           int index, bool notify);
    // Registers a group object in its project (new, or removed before); a
    // registered group is left alone.
    static void insert(const boost::shared_ptr<Group>& group, int index, bool notify);
    static void remove(const boost::shared_ptr<Group>& group);
    // In front of `before`, or at the end when it is empty or not listed.
    static void moveBefore(const boost::shared_ptr<Group>& group, const boost::shared_ptr<Group>& before);
    // Drops the project's groups and recent group, silently.
    static void bulkClear(const boost::shared_ptr<Project>& project);
    // Removes every group of the project with notifications.
    static void clear(const boost::shared_ptr<Project>& project);

    static std::list<boost::shared_ptr<Group>> getAllGroups(const boost::shared_ptr<Project>& project);
    // 0 for an empty pointer; the number of groups when not listed.
    static int getGroupIndex(const boost::shared_ptr<Group>& group);
    static boost::shared_ptr<Group> getSuccessor(const boost::shared_ptr<Group>& group);
    static boost::shared_ptr<Group> getGroup(Group* group);
    static boost::shared_ptr<Group> getGroup(const std::wstring& name, const boost::shared_ptr<Project>& project);
    // The group inserted last into the project while it lives.
    static boost::shared_ptr<Group> getRecent(const boost::shared_ptr<Project>& project);
    // The live members that are texts, in member order.
    static std::list<boost::weak_ptr<Text>> getTextMembers(const boost::shared_ptr<Group>& group);
    // Every group of every project that contains the item.
    static std::list<boost::shared_ptr<Group>> getGroupsWithGroupable(const boost::weak_ptr<Groupable>& item);
    // The title, or title_1, title_2, ...: the first that no group of the
    // project bears.
    static std::wstring testTitle(const std::wstring& title, const boost::shared_ptr<Project>& project);
    // Takes the item out of every group through undoable commands.
    static void deleteFromGroups(const boost::weak_ptr<Groupable>& item);

    // Notification senders; nothing is sent for an expired group.
    static void createNotification(boost::weak_ptr<Group> group);
    static void updateNotification(boost::weak_ptr<Group> group, Group::Property property);
    static void afterAddMemberNotification(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable> member);
    static void afterRemoveMemberNotification(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable> member);
    static void beforeDeleteNotification(boost::weak_ptr<Group> group);
    static void afterDeleteNotification(Group* group);
    static void afterMoveNotification(boost::weak_ptr<Group> group);

private:
    template <class Call>
    static void notify(const Group* group, Call call);

    static std::map<boost::shared_ptr<Project>, std::list<boost::shared_ptr<Group>>> registeredGroups;
    static std::map<boost::shared_ptr<Project>, boost::weak_ptr<Group>> recentGroup;
    static std::map<GroupRegistryObserver*, bool> registeredObservers;
};
