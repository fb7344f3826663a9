#pragma once
// A named, ordered collection of texts that carries a memo (the group's
// comment). Members are held weakly and compared by identity; a member
// destroyed without being removed stays as an expired entry. Nothing here
// notifies anybody: the group registry does, on behalf of the commands.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <string>

#include "data/Groupable.h"
#include "data/Memoable.h"

class Text;

class Group : public Memoable {
public:
    // What changed in a group (group registry update notification).
    enum Property {
        NAME = 1,
        MEMBERS = 2,
    };

    explicit Group(const std::wstring& name);
    ~Group() override;

    std::wstring getName() const override { return name; }
    void setName(const std::wstring& value) { name = value; }

    // Appends; false when it is a member already.
    bool add(boost::weak_ptr<Groupable> member);
    // False when it is no member.
    bool remove(boost::weak_ptr<Groupable> member);
    bool contains(boost::weak_ptr<Groupable> member) const;
    // The first member text with exactly this title, or empty.
    boost::shared_ptr<Text> getTextByName(const std::wstring& title) const;
    void clear() { members.clear(); }
    // Position from 0 (expired entries count); the number of entries for a
    // non-member, 0 for an empty pointer.
    int getIndexOfMember(const boost::shared_ptr<Groupable>& member) const;
    bool empty() const { return members.empty(); }
    int size() const { return static_cast<int>(members.size()); }
    // The member after it; empty for the last member and for a non-member.
    boost::shared_ptr<Groupable> getSuccessor(const boost::shared_ptr<Groupable>& member) const;
    // A copy of the entries, expired ones included.
    std::list<boost::weak_ptr<Groupable>> getMember() const { return members; }
    // Puts the member in front of `before`, or at the end when `before` is
    // empty or no member.
    void moveMemberBefore(const boost::shared_ptr<Groupable>& member, const boost::shared_ptr<Groupable>& before);

    // Over the name alone.
    int hashCode() override;
    std::wstring toString() override;

private:
    std::list<boost::weak_ptr<Groupable>>::iterator find(const Groupable* member);
    std::list<boost::weak_ptr<Groupable>>::const_iterator find(const Groupable* member) const;

    std::wstring name;
    std::list<boost::weak_ptr<Groupable>> members;
};
