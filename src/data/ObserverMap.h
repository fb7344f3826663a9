#pragma once
// Calling the observers of a registry. Every registry keeps its observers in
// an ordered map from the observer to its scope flag and calls them in the
// map's key order. The walk goes over a snapshot of the map, so an observer
// may enter or remove observers while it is called; an observer removed in
// the meantime is not called any more.
#include <boost/container/small_vector.hpp>

#include <map>
#include <utility>
#include <vector>

namespace vn::observers {

template <class Observer>
void enter(std::map<Observer*, bool>& map, Observer& observer, bool flag) {
    map[&observer] = flag;
}

template <class Observer>
void remove(std::map<Observer*, bool>& map, Observer& observer) {
    map.erase(&observer);
}

// Calls call(observer) for every observer whose (current) flag admit(flag)
// accepts.
template <class Observer, class Admit, class Call>
void forEach(const std::map<Observer*, bool>& map, Admit admit, Call call) {
    if (map.empty()) return;
    // On the stack for the usual few observers: registries notify for every
    // passage of a bulk change.
    const boost::container::small_vector<std::pair<Observer*, bool>, 16> snapshot(map.begin(), map.end());
    for (const auto& entry : snapshot) {
        auto it = map.find(entry.first);
        if (it == map.end()) continue;
        if (admit(it->second)) call(entry.first);
    }
}

}  // namespace vn::observers
