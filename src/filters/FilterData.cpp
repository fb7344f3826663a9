/*
 * Holds what a filter has selected: codes, texts and groups as weak pointers, plus one order list
 * in which texts and groups are mixed. Changes to texts or groups go through helpers that update
 * the order list along with the list concerned, while codes never enter it. Queries lock the
 * entries as they go, so an item deleted elsewhere drops out of most results without being removed
 * here. Membership tests use sets of raw addresses, which are compared but not dereferenced.
 */
#include "filters/FilterData.h"

#include <cstdio>
#include <unordered_set>

#include "data/Code.h"
#include "data/Group.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/CollectionUtils.h"

namespace {

// The live items of the list, for membership tests in one look-up each.
template <class T>
std::unordered_set<const Memoable*> liveItems(const std::list<boost::weak_ptr<T>>& list) {
    // The cast to Memoable gives texts and groups the same pointer type as the order list. A base
    // part may lie at another address than the whole object, so the conversion must come before
    // the comparison.
    std::unordered_set<const Memoable*> items;
    for (const auto& entry : list)
        if (auto item = entry.lock()) items.insert(static_cast<const Memoable*>(item.get()));
    return items;
}

// Takes every entry whose live item is one of the items out of the order
// list, in one pass; expired entries stay.
void removeItemsFromOrder(std::list<boost::weak_ptr<Memoable>>& itemsOrder,
                          const std::unordered_set<const Memoable*>& items) {
    if (items.empty()) return;
    itemsOrder.remove_if([&items](const boost::weak_ptr<Memoable>& ordered) {
        const boost::shared_ptr<Memoable> item = ordered.lock();
        return item && items.count(item.get());
    });
}

template <class T>
std::list<boost::weak_ptr<T>> toWeak(const std::list<boost::shared_ptr<T>>& list) {
    return std::list<boost::weak_ptr<T>>(list.begin(), list.end());
}

// Removes every entry whose live item is the given live item; true when the
// list got shorter.
template <class T>
bool removeLive(std::list<boost::weak_ptr<T>>& list, const boost::weak_ptr<T>& item) {
    const boost::shared_ptr<T> live = item.lock();
    // Needed for more than speed: an expired item locks to null, and so does every expired entry,
    // so without this exit they would all match and be removed.
    if (!live) return false;
    const std::size_t before = list.size();
    list.remove_if([&live](const boost::weak_ptr<T>& entry) { return entry.lock().get() == live.get(); });
    return list.size() < before;
}

// Each live code is followed directly by its descendants. Repeats are not filtered, so a code
// listed beside its own ancestor can occur twice.
std::list<boost::weak_ptr<Code>> codesWithDescendants(const std::list<boost::weak_ptr<Code>>& codes) {
    std::list<boost::weak_ptr<Code>> result;
    for (const auto& entry : codes) {
        const boost::shared_ptr<Code> code = entry.lock();
        if (!code) continue;
        result.push_back(code);
        for (const auto& descendant : code->getDescendants()) result.push_back(descendant);
    }
    return result;
}

}  // namespace

// --- Queries -------------------------------------------------------------------

std::list<boost::weak_ptr<Code>> FilterData::getCodes(bool withDescendants) const {
    // The argument alone decides, not the withSubcodes field. The plain list is returned as
    // stored, expired entries included.
    if (!withDescendants) return codes;
    return codesWithDescendants(codes);
}

// Direct texts come first, then group members not yet listed. With text A and a group of A and B
// the result is A, B. Members that are not texts fail the cast and are passed over.
std::list<boost::shared_ptr<Text>> FilterData::getAllTexts() const {
    std::list<boost::shared_ptr<Text>> result;
    for (const auto& entry : texts)
        if (auto text = entry.lock()) result.push_back(text);
    if (groups.empty()) return result;
    // A member already listed is looked up, not searched for in the list.
    std::unordered_set<const Text*> listed;
    for (const auto& text : result) listed.insert(text.get());
    for (const auto& entry : groups) {
        const boost::shared_ptr<Group> group = entry.lock();
        if (!group) continue;
        for (const auto& member : group->getMember()) {
            auto text = boost::dynamic_pointer_cast<Text>(member.lock());
            // The insertion reports whether the address was new, so test and registration are one
            // step and a text shared by two groups is added once.
            if (text && listed.insert(text.get()).second) result.push_back(text);
        }
    }
    return result;
}

bool FilterData::operator==(const FilterData& other) const {
    bool flagsMatch = withSubcodes == other.withSubcodes;
    // A differing withSubcodes flag is forgiven in one case: both sides consider memos and the
    // single code is the active project's memo code. Looking at this side's code is enough, since
    // the code lists are compared below anyway.
    if (considerMemosForComparison && other.considerMemosForComparison && withSubcodes != other.withSubcodes &&
        codes.size() == 1) {
        if (const boost::shared_ptr<Code> code = codes.front().lock()) {
            const boost::shared_ptr<Project> project = Project::getActiveProject();
            flagsMatch = project && project->getMemoCode().get() == code.get();
        }
    }
    if (!CollectionUtils::sameItems(texts, other.texts)) return false;
    if (!CollectionUtils::sameItems(codes, other.codes)) return false;
    if (!CollectionUtils::sameItems(groups, other.groups)) return false;
    if (!CollectionUtils::sameItems(itemsOrder, other.itemsOrder)) return false;
    return flagsMatch && codeOperator == other.codeOperator;
}

void FilterData::print() const {
    std::printf("FilterData\n* Texts\n");
    for (const auto& entry : texts)
        if (auto text = entry.lock()) std::printf("\t%ls\n", text->getTitle().c_str());
    std::printf("* Codes\n");
    for (const auto& entry : codes)
        if (auto code = entry.lock()) std::printf("\t%ls\n", code->getName().c_str());
    std::printf("* Groups\n");
    for (const auto& entry : groups)
        if (auto group = entry.lock()) std::printf("\t%ls\n", group->getName().c_str());
}

// --- Codes ----------------------------------------------------------------------

void FilterData::addCode(const boost::weak_ptr<Code>& code) {
    // Appends without looking for an existing entry, so adding a code twice lists it twice.
    codes.push_back(code);
}

void FilterData::setCodes(const std::list<boost::weak_ptr<Code>>& newCodes) {
    codes = newCodes;
}

void FilterData::setCodes(const std::list<boost::shared_ptr<Code>>& newCodes) {
    codes = toWeak(newCodes);
}

// The result says whether the filter's outcome is affected, not just whether the list shrank. If P
// is listed with subcodes on and its descendant Q is removed, the list stays as it is but the
// result is true. The pointer is dereferenced for that test, so the code must still exist.
bool FilterData::removeCode(Code* code) {
    bool changed = false;
    for (auto it = codes.begin(); it != codes.end();) {
        const boost::shared_ptr<Code> entry = it->lock();
        if (entry && entry.get() == code) {
            it = codes.erase(it);
            changed = true;
            continue;
        }
        if (entry && withSubcodes && code && code->isDescendantOf(entry.get())) changed = true;
        ++it;
    }
    return changed;
}

// Considers direct entries only; withSubcodes plays no part in this overload.
bool FilterData::removeCode(const boost::weak_ptr<Code>& code) {
    return removeLive(codes, code);
}

// --- Texts and groups ----------------------------------------------------------------

template <class T>
void FilterData::removeFromItemsOrder(const std::list<boost::weak_ptr<T>>& items) {
    removeItemsFromOrder(itemsOrder, liveItems(items));
}

namespace {

// The new list replaces the old one; the order list loses the items that
// left and gains those that joined, at its end in the new list's order.
template <class T>
void replaceOrdered(std::list<boost::weak_ptr<T>>& current, const std::list<boost::weak_ptr<T>>& replacement,
                    std::list<boost::weak_ptr<Memoable>>& itemsOrder) {
    // From an empty list every entry joins.
    if (current.empty()) {
        current = replacement;
        for (const auto& entry : replacement) itemsOrder.push_back(boost::weak_ptr<Memoable>(entry));
        return;
    }
    // Both sets must be built before the current list is overwritten. Example: texts A, B, C with
    // order A, G, B, C, where G is a group, are replaced by C, D, A. B leaves and D joins, so the
    // order becomes A, G, C, D. Items that stay keep their old places, even if the new list
    // arranges them differently.
    const std::unordered_set<const Memoable*> staying = liveItems(replacement);
    const std::unordered_set<const Memoable*> before = liveItems(current);
    std::unordered_set<const Memoable*> removed;
    for (const Memoable* item : before)
        if (!staying.count(item)) removed.insert(item);
    std::list<boost::weak_ptr<T>> added;
    for (const auto& entry : replacement) {
        const boost::shared_ptr<T> item = entry.lock();
        // An expired entry cannot be matched with an old one and is treated as joining.
        if (!item || !before.count(static_cast<const Memoable*>(item.get()))) added.push_back(entry);
    }
    current = replacement;
    removeItemsFromOrder(itemsOrder, removed);
    for (const auto& entry : added) itemsOrder.push_back(boost::weak_ptr<Memoable>(entry));
}

}  // namespace

void FilterData::setTexts(const std::list<boost::weak_ptr<Text>>& newTexts) {
    replaceOrdered(texts, newTexts, itemsOrder);
}

void FilterData::setTexts(const std::list<boost::shared_ptr<Text>>& newTexts) {
    setTexts(toWeak(newTexts));
}

void FilterData::setGroups(const std::list<boost::weak_ptr<Group>>& newGroups) {
    replaceOrdered(groups, newGroups, itemsOrder);
}

void FilterData::setGroups(const std::list<boost::shared_ptr<Group>>& newGroups) {
    setGroups(toWeak(newGroups));
}

bool FilterData::removeText(const boost::weak_ptr<Text>& text) {
    // The result reflects the text list alone; the order list is cleaned in either case. An
    // expired pointer changes neither.
    const bool removed = removeLive(texts, text);
    removeFromItemsOrder(std::list<boost::weak_ptr<Text>>{text});
    return removed;
}

bool FilterData::removeGroup(const boost::weak_ptr<Group>& group) {
    const bool removed = removeLive(groups, group);
    removeFromItemsOrder(std::list<boost::weak_ptr<Group>>{group});
    return removed;
}

void FilterData::clearTexts() {
    // The order list must be cleaned first, because the text list tells which items to take out.
    // The groups keep their places.
    removeFromItemsOrder(texts);
    texts.clear();
}

void FilterData::clearGroups() {
    removeFromItemsOrder(groups);
    groups.clear();
}

// Empties the three lists and takes their live items out of the order list. The subcode flag and
// the code operator keep their values.
void FilterData::clear() {
    removeFromItemsOrder(texts);
    texts.clear();
    codes.clear();
    removeFromItemsOrder(groups);
    groups.clear();
}

// --- CodeFilterData -----------------------------------------------------------------

std::list<boost::weak_ptr<Code>> CodeFilterData::getCodes(bool withDescendants) const {
    // Unlike the base version, this one drops expired entries in both cases: the helper skips them
    // while locking, and the loop below filters them.
    if (withDescendants) return codesWithDescendants(codes);
    std::list<boost::weak_ptr<Code>> result;
    for (const auto& entry : codes)
        if (!entry.expired()) result.push_back(entry);
    return result;
}
