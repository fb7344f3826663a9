/*
 * Keeps a list of groups for each project and reports changes to the observers. A new group gets
 * its project first and is then handed to insert(). Later lookups by group pick the list through
 * the group's own project, so that project must stay the same while the group is registered. The
 * public senders all end in notify(), which selects observers by their scope flag. Observers may
 * call back into the registry, so removal code looks up the list again after each round of calls.
 */
#include "data/GroupRegistry.h"

#include <wx/log.h>

#include <boost/make_shared.hpp>

#include <iterator>

#include "commands/GroupCommand.h"
#include "data/ObserverMap.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/Converter.h"

std::map<boost::shared_ptr<Project>, std::list<boost::shared_ptr<Group>>> GroupRegistry::registeredGroups;
// Weak, so that being inserted last does not keep a removed group alive.
std::map<boost::shared_ptr<Project>, boost::weak_ptr<Group>> GroupRegistry::recentGroup;
std::map<GroupRegistryObserver*, bool> GroupRegistry::registeredObservers;

namespace {
using GroupList = std::list<boost::shared_ptr<Group>>;

// Compares addresses, not names, and never reads the group, so a null pointer simply gives the end
// of the list.
GroupList::iterator findIn(GroupList& list, const Group* group) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == group) return it;
    return list.end();
}
}  // namespace

void GroupRegistry::enregisterObserver(GroupRegistryObserver& observer, bool activeProjectOnly) {
    vn::observers::enter(registeredObservers, observer, activeProjectOnly);
}

void GroupRegistry::deregisterObserver(GroupRegistryObserver& observer) {
    vn::observers::remove(registeredObservers, observer);
}

boost::shared_ptr<Group> GroupRegistry::create(const std::wstring& name, const boost::shared_ptr<Project>& project,
                                               int index, bool notify) {
    auto group = boost::make_shared<Group>(name);
    // Must come before insert(), which chooses the list by the group's project.
    group->setProject(project);
    insert(group, index, notify);
    return group;
}

boost::shared_ptr<Group> GroupRegistry::create(const std::string& name, const boost::shared_ptr<Project>& project,
                                               int index, bool notify) {
    return create(Converter::str2wstr(name), project, index, notify);
}

void GroupRegistry::insert(const boost::shared_ptr<Group>& group, int index, bool notify) {
    const boost::shared_ptr<Project>& project = group->getProject();
    GroupList& list = registeredGroups[project];
    // A second insert changes neither the group's place nor the recent group, and sends nothing.
    if (findIn(list, group.get()) != list.end()) return;
    // An index outside the list appends: with three groups, -1 and 3 both put the new one last,
    // while 1 puts it between the first and the second.
    if (index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(group);
    else
        list.insert(std::next(list.begin(), index), group);
    recentGroup[project] = group;
    if (notify) createNotification(group);
}

void GroupRegistry::remove(const boost::shared_ptr<Group>& groupArg) {
    // Held here: the argument may be the very list entry that is erased.
    const boost::shared_ptr<Group> group = groupArg;
    if (!group) return;
    GroupList& list = registeredGroups[group->getProject()];
    if (findIn(list, group.get()) == list.end()) return;
    // Sent while the group is still listed, so observers can still look it up and find its place.
    beforeDeleteNotification(group);
    // An observer may have changed the registry during the call, even dropped the project's entry
    // through bulkClear(), which would leave the earlier reference dangling. Both the list and the
    // position are therefore looked up anew.
    GroupList& again = registeredGroups[group->getProject()];
    auto it = findIn(again, group.get());
    if (it != again.end()) again.erase(it);
    // Observers get a plain pointer, valid during the call because the local shared pointer still
    // holds the group.
    afterDeleteNotification(group.get());
}

void GroupRegistry::moveBefore(const boost::shared_ptr<Group>& group, const boost::shared_ptr<Group>& before) {
    GroupList& list = registeredGroups[group->getProject()];
    auto it = findIn(list, group.get());
    if (it == list.end()) {
        // The list stays as it is; an unregistered group is not put in.
        wxLogWarning("GroupRegistry::moveBefore: Group not in registry");
        return;
    }
    // A copy of the entry, since erasing it could otherwise release the group before it is put
    // back.
    const boost::shared_ptr<Group> moved = *it;
    list.erase(it);
    // Searched after the erase, in the list without the moved group: with A, B, C, moving A before
    // C gives B, A, C. A group that is not listed gives the end, so the moved one goes last.
    auto place = before ? findIn(list, before.get()) : list.end();
    list.insert(place, moved);
    afterMoveNotification(moved);
}

void GroupRegistry::bulkClear(const boost::shared_ptr<Project>& project) {
    registeredGroups.erase(project);
    recentGroup.erase(project);
}

void GroupRegistry::clear(const boost::shared_ptr<Project>& project) {
    // A copy, because the loop shortens the real list and observers may change it too. It also
    // keeps each group alive until its last notification has been sent.
    const GroupList groups = registeredGroups[project];
    for (const auto& group : groups) {
        beforeDeleteNotification(group);
        // Fetched again for every group, as the observers just called may have replaced or changed
        // the list.
        GroupList& list = registeredGroups[project];
        auto it = findIn(list, group.get());
        if (it != list.end()) list.erase(it);
        afterDeleteNotification(group.get());
    }
    registeredGroups.erase(project);
}

std::list<boost::shared_ptr<Group>> GroupRegistry::getAllGroups(const boost::shared_ptr<Project>& project) {
    // Returns a copy, so a caller can walk it while groups come and go. The lookup enters an empty
    // list for a project that has none yet.
    return registeredGroups[project];
}

int GroupRegistry::getGroupIndex(const boost::shared_ptr<Group>& group) {
    if (!group) return 0;
    const GroupList& list = registeredGroups[group->getProject()];
    int i = 0;
    for (const auto& g : list) {
        if (g.get() == group.get()) return i;
        ++i;
    }
    return i;
}

boost::shared_ptr<Group> GroupRegistry::getSuccessor(const boost::shared_ptr<Group>& group) {
    if (!group) return {};
    GroupList& list = registeredGroups[group->getProject()];
    auto it = findIn(list, group.get());
    // The first test must come before the increment, because the end iterator may not be advanced.
    if (it == list.end() || ++it == list.end()) return {};
    return *it;
}

// Turns a plain pointer into an owning one, and gives an empty pointer for a group that is not
// registered. The group is read for its project, so it must still be alive.
boost::shared_ptr<Group> GroupRegistry::getGroup(Group* group) {
    if (!group) return {};
    GroupList& list = registeredGroups[group->getProject()];
    auto it = findIn(list, group);
    return it == list.end() ? boost::shared_ptr<Group>() : *it;
}

boost::shared_ptr<Group> GroupRegistry::getGroup(const std::wstring& name, const boost::shared_ptr<Project>& project) {
    for (const auto& group : registeredGroups[project])
        if (group->getTitle() == name) return group;
    return {};
}

boost::shared_ptr<Group> GroupRegistry::getRecent(const boost::shared_ptr<Project>& project) {
    auto it = recentGroup.find(project);
    if (it == recentGroup.end()) return {};
    return it->second.lock();
}

std::list<boost::weak_ptr<Text>> GroupRegistry::getTextMembers(const boost::shared_ptr<Group>& group) {
    std::list<boost::weak_ptr<Text>> result;
    if (!group) return result;
    for (const auto& entry : group->getMember())
        if (auto text = boost::dynamic_pointer_cast<Text>(entry.lock())) result.push_back(text);
    return result;
}

std::list<boost::shared_ptr<Group>> GroupRegistry::getGroupsWithGroupable(const boost::weak_ptr<Groupable>& item) {
    std::list<boost::shared_ptr<Group>> result;
    for (const auto& entry : registeredGroups)
        for (const auto& group : entry.second)
            if (group->contains(item)) result.push_back(group);
    return result;
}

std::wstring GroupRegistry::testTitle(const std::wstring& title, const boost::shared_ptr<Project>& project) {
    const GroupList groups = registeredGroups[project];
    std::wstring candidate = title;
    int n = 0;
    bool taken = true;
    while (taken) {
        // Each new candidate is checked against all groups from the start, as one already passed
        // may bear it. With groups a, a_1 and a_3, the title a is tried as a, then a_1, and comes
        // back as a_2. The number is always put on the original title, so suffixes do not pile up.
        taken = false;
        for (const auto& group : groups) {
            if (group->getTitle() == candidate) {
                ++n;
                candidate = title + L"_" + std::to_wstring(n);
                taken = true;
                break;
            }
        }
    }
    return candidate;
}

void GroupRegistry::deleteFromGroups(const boost::weak_ptr<Groupable>& item) {
    // Held until the end, so the item outlives all the commands below.
    const boost::shared_ptr<Groupable> member = item.lock();
    if (!member) return;
    // The groups are collected in full before the first command runs, so the commands can change
    // memberships without disturbing a walk over the registry.
    for (const auto& group : getGroupsWithGroupable(member))
        GroupCommand::createRemoveFromGroupCommand(group, member)->execute();
}

template <class Call>
void GroupRegistry::notify(const Group* group, Call call) {
    // Whether the project is active is settled once, before the first call, so an observer that
    // switches projects does not change who else is told. The group is read here and must be
    // alive.
    const Project* project = group->getProject().get();
    const bool isActive = project == Project::getActiveProject().get();
    vn::observers::forEach(
        registeredObservers, [isActive](bool activeOnly) { return !activeOnly || isActive; }, call);
}

void GroupRegistry::createNotification(boost::weak_ptr<Group> group) {
    // The lock keeps the group alive until the last observer has returned, whatever the observers
    // release; the other senders taking a weak pointer do the same.
    const boost::shared_ptr<Group> g = group.lock();
    if (!g) return;
    notify(g.get(), [&g](GroupRegistryObserver* o) { o->afterCreateGroup(g); });
}

void GroupRegistry::updateNotification(boost::weak_ptr<Group> group, Group::Property property) {
    const boost::shared_ptr<Group> g = group.lock();
    if (!g) return;
    notify(g.get(), [&g, property](GroupRegistryObserver* o) { o->afterUpdateGroup(g, property); });
}

void GroupRegistry::afterAddMemberNotification(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable> member) {
    const boost::shared_ptr<Group> g = group.lock();
    if (!g) return;
    notify(g.get(), [&g, &member](GroupRegistryObserver* o) { o->afterAddMember(g, member); });
}

void GroupRegistry::afterRemoveMemberNotification(boost::weak_ptr<Group> group, boost::weak_ptr<Groupable> member) {
    const boost::shared_ptr<Group> g = group.lock();
    if (!g) return;
    notify(g.get(), [&g, &member](GroupRegistryObserver* o) { o->afterRemoveMember(g, member); });
}

void GroupRegistry::beforeDeleteNotification(boost::weak_ptr<Group> group) {
    const boost::shared_ptr<Group> g = group.lock();
    if (!g) return;
    notify(g.get(), [&g](GroupRegistryObserver* o) { o->beforeDeleteGroup(g); });
}

// Takes a plain pointer because the group is already unlinked. The caller has to keep the object
// alive during the call, since its project decides which observers are told.
void GroupRegistry::afterDeleteNotification(Group* group) {
    if (!group) return;
    notify(group, [group](GroupRegistryObserver* o) { o->afterDeleteGroup(group); });
}

void GroupRegistry::afterMoveNotification(boost::weak_ptr<Group> group) {
    const boost::shared_ptr<Group> g = group.lock();
    if (!g) return;
    notify(g.get(), [&g](GroupRegistryObserver* o) { o->afterMoveGroup(g); });
}
