/*
 * Keeps a group's members as an ordered list of weak entries and does its lookups by walking that
 * list. Adding, removing, testing and moving all rest on find(), which locks an entry before
 * comparing addresses, so an expired entry never matches a member.
 */
#include "data/Group.h"

#include <wx/log.h>

#include <sstream>

#include "data/Text.h"
#include "utils/HashCode.h"

Group::Group(const std::wstring& name) : name(name) {}

Group::~Group() = default;

std::list<boost::weak_ptr<Groupable>>::iterator Group::find(const Groupable* member) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        boost::shared_ptr<Groupable> entry = it->lock();
        if (entry && entry.get() == member) return it;
    }
    return members.end();
}

std::list<boost::weak_ptr<Groupable>>::const_iterator Group::find(const Groupable* member) const {
    for (auto it = members.begin(); it != members.end(); ++it) {
        boost::shared_ptr<Groupable> entry = it->lock();
        if (entry && entry.get() == member) return it;
    }
    return members.end();
}

bool Group::contains(boost::weak_ptr<Groupable> member) const {
    boost::shared_ptr<Groupable> m = member.lock();
    if (!m) return false;
    return find(m.get()) != members.end();
}

bool Group::add(boost::weak_ptr<Groupable> member) {
    if (contains(member)) return false;
    members.push_back(member);
    return true;
}

bool Group::remove(boost::weak_ptr<Groupable> member) {
    boost::shared_ptr<Groupable> m = member.lock();
    if (!m) return false;
    auto it = find(m.get());
    if (it == members.end()) return false;
    members.erase(it);
    return true;
}

boost::shared_ptr<Text> Group::getTextByName(const std::wstring& title) const {
    for (const auto& entry : members) {
        // Both an expired entry and a member of another kind, such as a code, give an empty
        // pointer here and are passed over.
        auto text = boost::dynamic_pointer_cast<Text>(entry.lock());
        if (text && text->getTitle() == title) return text;
    }
    return {};
}

int Group::getIndexOfMember(const boost::shared_ptr<Groupable>& member) const {
    if (!member) return 0;
    int i = 0;
    for (const auto& entry : members) {
        boost::shared_ptr<Groupable> e = entry.lock();
        if (e && e.get() == member.get()) return i;
        // Counted for expired entries too: with an expired entry, then A, then B, the index of B
        // is 2 and a non-member gets 3.
        ++i;
    }
    return i;
}

boost::shared_ptr<Groupable> Group::getSuccessor(const boost::shared_ptr<Groupable>& member) const {
    if (!member) return {};
    auto it = find(member.get());
    if (it == members.end()) return {};
    ++it;
    if (it == members.end()) return {};
    // Empty as well when the next entry has expired; the walk does not go on to a later live one.
    return it->lock();
}

void Group::moveMemberBefore(const boost::shared_ptr<Groupable>& member, const boost::shared_ptr<Groupable>& before) {
    // Taken out first, so the member is never listed twice: with A, B, C, moving C before B gives
    // A, C, B. A non-member is logged and then put in all the same.
    if (!remove(member)) wxLogWarning("Group::moveBefore: GroupMember not in group");
    if (!member) return;
    if (before) {
        auto it = find(before.get());
        if (it != members.end()) {
            members.insert(it, member);
            return;
        }
    }
    // No place in front of `before`: the member goes to the end.
    add(member);
}

int Group::hashCode() {
    HashCode hash;
    hash.add(wxString(name));
    return hash.getHashCode();
}

std::wstring Group::toString() {
    std::wostringstream out;
    // The address tells groups of the same name apart.
    out << name << L" (" << static_cast<const void*>(this) << L")";
    return out.str();
}
