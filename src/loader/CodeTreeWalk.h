#pragma once
// A walk through the code tree below a code, depth first, each code before
// its children, without recursion: a chain of codes may be as deep as it is
// long.
#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "data/Code.h"

namespace vn::codes {

// Calls `visit(code, parentValue)` for every code below `root`; what it
// returns is the value its children are visited with, the top-level codes
// get `topValue`.
template <typename Value, typename Visit>
void walkDepthFirst(const boost::shared_ptr<Code>& root, Value topValue, Visit&& visit) {
    using Codes = std::list<boost::shared_ptr<Code>>;
    struct Level {
        Codes codes;
        typename Codes::const_iterator next;
        Value value;
    };
    // Levels are held by pointer, so that the one being walked stays where
    // it is while deeper ones are added.
    std::vector<std::unique_ptr<Level>> stack;
    const auto enter = [&stack](Codes codes, Value value) {
        auto level = std::make_unique<Level>();
        level->codes = std::move(codes);
        level->next = level->codes.begin();
        level->value = std::move(value);
        stack.push_back(std::move(level));
    };
    enter(root->getChildren(), std::move(topValue));
    while (!stack.empty()) {
        Level& level = *stack.back();
        if (level.next == level.codes.end()) {
            stack.pop_back();
            continue;
        }
        const boost::shared_ptr<Code> code = *level.next++;
        Value childValue = visit(code, level.value);
        if (code->hasChildren()) enter(code->getChildren(), std::move(childValue));
    }
}

}  // namespace vn::codes
