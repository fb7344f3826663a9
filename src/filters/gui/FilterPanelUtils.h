#pragma once
// Helpers the filter panels share.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>

#include "data/Code.h"
#include "utils/CollectionUtils.h"

namespace filterpanels {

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
