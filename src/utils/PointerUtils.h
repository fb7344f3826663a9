#pragma once
// Weak pointer lists as lists of the items that still exist.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <list>

class PointerUtils {
public:
    // The items that can still be locked, in the same order.
    template <typename T>
    static std::list<boost::shared_ptr<T>> lockList(const std::list<boost::weak_ptr<T>>& list) {
        std::list<boost::shared_ptr<T>> result;
        for (const auto& weak : list) {
            if (boost::shared_ptr<T> item = weak.lock()) result.push_back(item);
        }
        return result;
    }
};
