#pragma once
// Calling the observers of a registry. Every registry keeps its observers in
// an ordered map from the observer to its scope flag and calls them in the
// map's key order. The walk goes over the map as it was when the walk began,
// so an observer may enter or remove observers while it is called; an
// observer removed in the meantime is not called any more, one entered in
// the meantime not yet.
//
// A walk reads the map itself while nobody changes it: registries notify
// for every passage of a bulk change, and observers seldom come or go while
// they are told. The first change of a map during a walk over it first
// copies the entries the walk has still to visit, and the walk goes on over
// that copy.
#include <boost/container/small_vector.hpp>

#include <map>
#include <utility>
#include <vector>

namespace vn::observers {

namespace detail {

// A walk in progress; walks nest when an observer's call notifies again.
struct Walk {
    const void* map;
    Walk* outer;
    // Copies the entries the walk has still to visit, once.
    void (*keepRest)(Walk&);
};

inline Walk* innermostWalk = nullptr;

template <class Observer>
struct WalkOver : Walk {
    explicit WalkOver(const std::map<Observer*, bool>& observers)
        : Walk{&observers, innermostWalk, &copyRest}, observers(observers) {
        innermostWalk = this;
    }
    ~WalkOver() { innermostWalk = outer; }
    WalkOver(const WalkOver&) = delete;
    WalkOver& operator=(const WalkOver&) = delete;

    static void copyRest(Walk& walk) {
        auto& self = static_cast<WalkOver&>(walk);
        if (self.copied) return;
        self.copied = true;
        auto it = self.current ? self.observers.upper_bound(self.current) : self.observers.begin();
        for (; it != self.observers.end(); ++it) self.rest.push_back(*it);
    }

    const std::map<Observer*, bool>& observers;
    // The observer being called.
    Observer* current = nullptr;
    bool copied = false;
    boost::container::small_vector<std::pair<Observer*, bool>, 16> rest;
};

// Before a change of the map: every walk over it keeps what it has still to
// visit.
inline void beforeChange(const void* map) {
    for (Walk* walk = innermostWalk; walk; walk = walk->outer)
        if (walk->map == map) walk->keepRest(*walk);
}

}  // namespace detail

template <class Observer>
void enter(std::map<Observer*, bool>& map, Observer& observer, bool flag) {
    detail::beforeChange(&map);
    map[&observer] = flag;
}

template <class Observer>
void remove(std::map<Observer*, bool>& map, Observer& observer) {
    detail::beforeChange(&map);
    map.erase(&observer);
}

// Calls call(observer) for every observer whose (current) flag admit(flag)
// accepts.
template <class Observer, class Admit, class Call>
void forEach(const std::map<Observer*, bool>& map, Admit admit, Call call) {
    if (map.empty()) return;
    detail::WalkOver<Observer> walk(map);
    for (auto it = map.begin(); it != map.end(); ++it) {
        walk.current = it->first;
        if (admit(it->second)) call(walk.current);
        // The iterator may be gone with the change.
        if (walk.copied) break;
    }
    if (!walk.copied) return;
    for (const auto& entry : walk.rest) {
        auto it = map.find(entry.first);
        if (it == map.end()) continue;
        if (admit(it->second)) call(entry.first);
    }
}

}  // namespace vn::observers
