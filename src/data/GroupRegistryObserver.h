#pragma once
// Observer of the groups of projects. Every notification does nothing by
// default.
#include <boost/weak_ptr.hpp>

#include "data/Group.h"

class GroupRegistryObserver {
public:
    virtual ~GroupRegistryObserver() = 0;

    virtual void afterCreateGroup(boost::weak_ptr<Group>) {}
    virtual void afterUpdateGroup(boost::weak_ptr<Group>, Group::Property) {}
    virtual void beforeDeleteGroup(boost::weak_ptr<Group>) {}
    // The group just unlinked.
    virtual void afterDeleteGroup(Group*) {}
    virtual void afterMoveGroup(boost::weak_ptr<Group>) {}
    virtual void afterAddMember(boost::weak_ptr<Group>, boost::weak_ptr<Groupable>) {}
    virtual void afterRemoveMember(boost::weak_ptr<Group>, boost::weak_ptr<Groupable>) {}
};

inline GroupRegistryObserver::~GroupRegistryObserver() = default;
