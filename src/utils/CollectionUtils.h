#pragma once
// Set operations on lists of weak references, comparing by the item referred
// to. References to items that no longer exist never match: they pass through
// where the first list's entries are kept and are never found.
//
// Lookups go through a hash set of the live items, so each operation is
// linear in the sizes of both lists.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <list>
#include <unordered_set>

namespace CollectionUtils {

namespace detail {
template <typename T, template <typename...> class List>
std::unordered_set<const T*> liveItems(const List<boost::weak_ptr<T>>& list) {
    std::unordered_set<const T*> items;
    items.reserve(list.size());
    for (const auto& entry : list) {
        if (auto item = entry.lock()) items.insert(item.get());
    }
    return items;
}
}  // namespace detail

// True when the item is live and some entry of the list yields that object.
template <typename T, typename U, template <typename...> class List>
bool contains(const boost::weak_ptr<T>& item, const List<boost::weak_ptr<U>>& list) {
    auto live = item.lock();
    if (!live) return false;
    for (const auto& entry : list) {
        auto other = entry.lock();
        if (other && static_cast<const void*>(other.get()) == static_cast<const void*>(live.get()))
            return true;
    }
    return false;
}

// Removes every entry that yields the given live object; keeps all others,
// expired ones included.
template <typename T, typename U, template <typename...> class List>
void remove(const T* item, List<boost::weak_ptr<U>>& list) {
    if (!item) return;
    for (auto it = list.begin(); it != list.end();) {
        auto other = it->lock();
        if (other && static_cast<const void*>(other.get()) == static_cast<const void*>(item))
            it = list.erase(it);
        else
            ++it;
    }
}

// The entries of a, in a's order, whose item is not the item of a live entry
// of b. An expired entry of a is always returned.
template <typename T, template <typename...> class List>
List<boost::weak_ptr<T>> aExclusiveB(const List<boost::weak_ptr<T>>& a,
                                     const List<boost::weak_ptr<T>>& b) {
    const auto inB = detail::liveItems(b);
    List<boost::weak_ptr<T>> result;
    for (const auto& entry : a) {
        auto item = entry.lock();
        if (!item || !inB.count(item.get())) result.push_back(entry);
    }
    return result;
}

// The entries of a in order, then those of b whose item is not in a. Expired
// entries never match and pass through.
template <typename T, template <typename...> class List>
List<boost::weak_ptr<T>> unionOfAandB(const List<boost::weak_ptr<T>>& a,
                                      const List<boost::weak_ptr<T>>& b) {
    auto seen = detail::liveItems(a);
    List<boost::weak_ptr<T>> result(a.begin(), a.end());
    for (const auto& entry : b) {
        auto item = entry.lock();
        if (!item) {
            result.push_back(entry);
        } else if (seen.insert(item.get()).second) {
            result.push_back(entry);
        }
    }
    return result;
}

// Whether both lists hold the same items whatever their order: as many
// entries, and each item of a found in b. Here, unlike above, an expired
// entry matches an expired one (a selection whose item went away is still
// the same selection).
template <typename T, template <typename...> class List>
bool sameItems(const List<boost::weak_ptr<T>>& a, const List<boost::weak_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    const auto inB = detail::liveItems(b);
    const bool bHasExpired = inB.size() < b.size() || [&b] {
        for (const auto& entry : b)
            if (entry.expired()) return true;
        return false;
    }();
    for (const auto& entry : a) {
        auto item = entry.lock();
        if (item ? !inB.count(item.get()) : !bHasExpired) return false;
    }
    return true;
}

}  // namespace CollectionUtils
