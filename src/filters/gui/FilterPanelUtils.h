#pragma once
// Helpers the filter panels share.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>

#include "data/Code.h"
#include "utils/CollectionUtils.h"

namespace filterpanels {

// An offered list counts as unchanged when it has as many entries as the
// held one and every held entry refers to an item of the offered list
// (order ignored; expired entries match each other).
template <typename T>
bool sameItems(const std::list<boost::weak_ptr<T>>& held, const std::list<boost::weak_ptr<T>>& offered) {
    if (held.size() != offered.size()) return false;
    for (const auto& entry : held) {
        const auto item = entry.lock();
        bool found = false;
        for (const auto& other : offered) {
            if (other.lock() == item) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// The live chosen codes of which the code is a descendant.
inline int chosenAncestorCount(Code* code, const std::list<boost::weak_ptr<Code>>& codes) {
    int count = 0;
    for (const auto& entry : codes) {
        auto chosen = entry.lock();
        if (chosen && code && code->isDescendantOf(chosen.get())) ++count;
    }
    return count;
}

}  // namespace filterpanels
