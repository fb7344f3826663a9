// The passage registry's queries, counts, orders, merging and repair, and
// the sorted views behind them.
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <unordered_map>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageIndex.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/AddressMap.h"

namespace {

template <class P>
std::vector<std::pair<boost::shared_ptr<P>, int>> withOrdinals(const std::list<boost::shared_ptr<P>>& registered) {
    std::vector<std::pair<boost::shared_ptr<P>, int>> result;
    result.reserve(registered.size());
    int ordinal = 0;
    for (const auto& passage : registered) result.emplace_back(passage, ordinal++);
    return result;
}

// What the orders below read of a passage (a shared or plain pointer) or of
// a coding placed with its range.
template <class E>
const Range& rangeOf(const E& passage) {
    return passage->getRange();
}
const Range& rangeOf(const PassageRegistry::PlacedCoding& placed) { return placed.range; }
template <class E>
Passage* passageOf(const E& passage) {
    return &*passage;
}
Passage* passageOf(const PassageRegistry::PlacedCoding& placed) { return placed.coding; }

// The passages come sorted by range; runs of equal ranges are put in the
// full position order (codings by code path), keeping registration order
// among equals.
template <class E>
void orderTies(std::vector<E>& passages) {
    const std::size_t n = passages.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && rangeOf(passages[j]) == rangeOf(passages[i])) ++j;
        if (j - i > 1)
            std::stable_sort(passages.begin() + static_cast<std::ptrdiff_t>(i),
                             passages.begin() + static_cast<std::ptrdiff_t>(j),
                             [](const E& a, const E& b) { return passageOf(a)->isLessThen(passageOf(b)); });
        i = j;
    }
}

template <class E>
std::vector<E> sortedVector(std::vector<E> passages) {
    const auto byRange = [](const E& a, const E& b) { return rangeOf(a) < rangeOf(b); };
    // Only a reversed range leaves the views out of position order.
    if (!std::is_sorted(passages.begin(), passages.end(), byRange))
        std::stable_sort(passages.begin(), passages.end(), byRange);
    orderTies(passages);
    return passages;
}

// The registered passages sorted as the sorted views and sortedVector give
// them, without building a view: for a single walk over a document whose
// view is out of date, which would otherwise be built only to be dropped.
// The ranges are sorted with their places instead of the passages: each
// passage is looked at once, not at every comparison. The place breaks
// ties, which keeps the order of a stable sort.
struct UnviewedKey {
    Range range;
    std::size_t place;
};

// The same into `sorted`, in room kept by the caller (`keys` as well); the
// passages are moved out of `passages`.
template <class E>
void sortWithoutView(std::vector<E>& passages, std::vector<UnviewedKey>& keys, std::vector<E>& sorted) {
    keys.clear();
    keys.reserve(passages.size());
    for (std::size_t i = 0; i < passages.size(); ++i) keys.push_back({passages[i]->getRange(), i});
    std::sort(keys.begin(), keys.end(), [](const UnviewedKey& a, const UnviewedKey& b) {
        if (lowerEndFirst(a.range, b.range)) return true;
        if (lowerEndFirst(b.range, a.range)) return false;
        return a.place < b.place;
    });
    sorted.clear();
    sorted.reserve(passages.size());
    for (const UnviewedKey& key : keys) sorted.push_back(std::move(passages[key.place]));
    sorted = sortedVector(std::move(sorted));
}

template <class E>
std::vector<E> sortedWithoutView(std::vector<E> passages) {
    std::vector<UnviewedKey> keys;
    std::vector<E> sorted;
    sortWithoutView(passages, keys, sorted);
    return sorted;
}

using KeptCoding = PassageRegistry::PassageOfDocument::KeptCoding;
using PlacedCoding = PassageRegistry::PlacedCoding;

// The order of sortedWithoutView's sort: by the lower end, then position
// order, then the place in the registration order (a document cannot hold
// more codings than the place counts: each takes far more than a byte).
bool keptBefore(const KeptCoding& a, const KeptCoding& b) {
    if (lowerEndFirst(a.range, b.range)) return true;
    if (lowerEndFirst(b.range, a.range)) return false;
    return a.place < b.place;
}

KeptCoding readCoding(Coding* coding, std::uint32_t place) {
    const Code* code = coding->getCode().get();
    return {coding, coding->getRange(), code, place, coding->getId(), code ? code->getId() : 0};
}

// The kept codings as sortedVector orders them after that sort: only the
// codings of equal ranges are looked at.
std::vector<PlacedCoding> placedInOrder(const std::vector<KeptCoding>& kept) {
    std::vector<PlacedCoding> placed;
    placed.reserve(kept.size());
    for (const KeptCoding& k : kept) placed.push_back({k.coding, k.range, k.code, k.id, k.codeId});
    return sortedVector(std::move(placed));
}

template <class P>
std::list<boost::shared_ptr<P>> sortedList(std::vector<boost::shared_ptr<P>> passages) {
    passages = sortedVector(std::move(passages));
    return std::list<boost::shared_ptr<P>>(passages.begin(), passages.end());
}

template <class P>
std::vector<boost::shared_ptr<P>> overlapping(const IntervalList<P>& list, const Range& range) {
    std::vector<boost::shared_ptr<P>> result;
    list.forCandidates(range, [&](const boost::shared_ptr<P>& passage, int) {
        if (passage->intersects(range)) result.push_back(passage);
    });
    return result;
}

// Codings first, then comments, each sorted; a coding before a comment
// over the same range.
std::list<boost::shared_ptr<Passage>> mergeSorted(const std::list<boost::shared_ptr<Coding>>& codings,
                                                  const std::list<boost::shared_ptr<Comment>>& comments) {
    std::list<boost::shared_ptr<Passage>> result;
    auto a = codings.begin();
    auto b = comments.begin();
    while (a != codings.end() || b != comments.end()) {
        if (b == comments.end() || (a != codings.end() && !((*b)->getRange() < (*a)->getRange())))
            result.push_back(*a++);
        else
            result.push_back(*b++);
    }
    return result;
}

// The text's id and the ids of the active project's groups that hold it.
std::list<int> textAndGroupIds(const boost::shared_ptr<Text>& text) {
    std::list<int> ids{text->getId()};
    const boost::weak_ptr<Groupable> member = boost::static_pointer_cast<Groupable>(text);
    for (const auto& group : GroupRegistry::getAllGroups(Project::getActiveProject()))
        if (group->contains(member)) ids.push_back(group->getId());
    return ids;
}

}  // namespace

// --- Sorted views ----------------------------------------------------------------

DocumentPassageIndex::DocumentPassageIndex(const std::list<boost::shared_ptr<Comment>>& commentList,
                                           const std::list<boost::shared_ptr<Coding>>& codingList)
    : stamp(Passage::getChangeStamp()) {
    auto all = withOrdinals(codingList);
    std::unordered_map<int, std::vector<std::pair<boost::shared_ptr<Coding>, int>>> byCode;
    for (const auto& entry : all)
        if (entry.first->getCode()) byCode[entry.first->getCode()->getId()].push_back(entry);
    codings.build(std::move(all));
    comments.build(withOrdinals(commentList));
    for (auto& [id, list] : byCode) codingsByCode[id].build(std::move(list));
}

bool DocumentPassageIndex::catchUp() {
    if (isCurrent()) return true;
    // Each coding of a code's view must still have that code, and none may
    // have gained one.
    std::size_t coded = 0;
    for (const auto& coding : codings.all())
        if (coding->getCode()) ++coded;
    std::size_t filed = 0;
    for (const auto& [id, list] : codingsByCode) {
        for (const auto& coding : list.all())
            if (!coding->getCode() || coding->getCode()->getId() != id) return false;
        filed += list.size();
    }
    if (filed != coded) return false;
    if (!codings.refresh() || !comments.refresh()) return false;
    for (auto& [id, list] : codingsByCode)
        if (!list.refresh()) return false;
    stamp = Passage::getChangeStamp();
    return true;
}

const DocumentPassageIndex& PassageRegistry::indexOf(PassageOfDocument& entry) {
    // A typing edit moves every passage behind the caret: the views are
    // shifted along rather than built again.
    if (!entry.index || !entry.index->catchUp())
        entry.index = std::make_shared<DocumentPassageIndex>(entry.comments, entry.codings);
    return *entry.index;
}

// The view of the entry when it is or can be brought up to date; null
// otherwise, when it is dropped.
static const DocumentPassageIndex* currentIndex(PassageRegistry::PassageOfDocument& entry) {
    if (!entry.index) return nullptr;
    if (entry.index->catchUp()) return entry.index.get();
    entry.index.reset();
    return nullptr;
}

PassageRegistry::PassageOfDocument* PassageRegistry::entryOf(const boost::shared_ptr<Document>& document) {
    if (!document) return nullptr;
    auto it = registeredPassages.find(document);
    return it == registeredPassages.end() ? nullptr : &it->second;
}

CodeCodingIndex& PassageRegistry::codeIndex() {
    // Never destroyed: the destructors of other static objects may still
    // register or remove codings while the process ends.
    static auto* index = new CodeCodingIndex();
    return *index;
}

// --- Per-code index --------------------------------------------------------------

void CodeCodingIndex::add(const boost::shared_ptr<Document>& document, const boost::shared_ptr<Coding>& coding,
                          CodingList::iterator entry) {
    file(coding->getCode().get(), Filed{keyOf(document.get()), entry, nextSerial++});
}

CodeCodingIndex::Nodes CodeCodingIndex::remove(const boost::shared_ptr<Document>& document, const Coding* coding) {
    Nodes entries;
    if (coding == nullptr) return entries;
    Taken taken;
    if (unfile(coding->getCode().get(), keyOf(document.get()), coding, &taken))
        for (const Filed& filed : taken) entries.push_back(filed.entry);
    return entries;
}

void CodeCodingIndex::removeAll(const boost::shared_ptr<Document>& document,
                                const std::list<boost::shared_ptr<Coding>>& codings) {
    for (const auto& coding : codings) remove(document, coding.get());
}

void CodeCodingIndex::recode(const Coding* coding, const Code* previous) {
    const Code* current = coding->getCode().get();
    if (current == previous) return;
    Taken taken;
    auto move = [&](DocumentKey document) {
        taken.clear();
        if (!unfile(previous, document, coding, &taken)) return false;
        for (Filed& filed : taken) file(current, std::move(filed));
        return true;
    };
    // As a rule the coding is filed under its own document; one whose
    // document changed while registered is looked for under every document
    // of the previous code.
    if (move(keyOf(coding->getDocument().get()))) return;
    const OfCode* const ofCode = codes.find(previous);
    if (ofCode == nullptr) return;
    std::vector<DocumentKey> documents;
    for (const Filed& filed : ofCode->filed)
        if (filed.live() && filed.coding() == coding &&
            std::find(documents.begin(), documents.end(), filed.document) == documents.end())
            documents.push_back(filed.document);
    for (const auto& document : documents) move(document);
}

std::size_t CodeCodingIndex::count(const Code* code) const {
    const OfCode* const ofCode = codes.find(code);
    return ofCode == nullptr ? 0 : ofCode->live;
}

CodeCodingIndex::CodingList CodeCodingIndex::codingsOf(const Code* code) const {
    CodingList result;
    OfCode* const ofCode = codes.find(code);
    if (ofCode == nullptr) return result;
    settle(*ofCode);
    for (const Filed& filed : ofCode->filed)
        if (filed.live()) result.push_back(*filed.entry);
    return result;
}

std::vector<boost::shared_ptr<Coding>> CodeCodingIndex::codingVectorOf(const Code* code) const {
    std::vector<boost::shared_ptr<Coding>> result;
    OfCode* const ofCode = codes.find(code);
    if (ofCode == nullptr) return result;
    settle(*ofCode);
    result.reserve(ofCode->live);
    for (const Filed& filed : ofCode->filed)
        if (filed.live()) result.push_back(*filed.entry);
    return result;
}

boost::shared_ptr<Coding> CodeCodingIndex::find(const boost::shared_ptr<Document>& document,
                                                const Coding* coding) const {
    OfCode* const ofCode = codes.find(coding->getCode().get());
    if (ofCode == nullptr) return {};
    boost::shared_ptr<Coding> found;
    forDocument(*ofCode, keyOf(document.get()), [&](Filed& filed) {
        if (!found && filed.live() && filed.coding() == coding) found = *filed.entry;
    });
    return found;
}

std::size_t CodeCodingIndex::AppendedIndex::slotOf(DocumentKey document) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = homeOf(document);
    while (slots[slot].latest != NONE && slots[slot].document != document) slot = (slot + 1) & mask;
    return slot;
}

void CodeCodingIndex::AppendedIndex::reserve(std::size_t filings) {
    earlier.reserve(filings);
    if (!slots.empty()) return;
    std::size_t size = 16;
    // At most a document for each filing.
    while (size < filings * 2) size *= 2;
    slots.resize(size);
    shift = 64;
    for (std::size_t n = slots.size(); n > 1; n /= 2) --shift;
}

void CodeCodingIndex::AppendedIndex::grow() {
    std::vector<Slot> old;
    old.swap(slots);
    slots.resize(old.empty() ? 16 : old.size() * 2);
    shift = 64;
    for (std::size_t n = slots.size(); n > 1; n /= 2) --shift;
    for (const Slot& slot : old)
        if (slot.latest != NONE) slots[slotOf(slot.document)] = slot;
}

void CodeCodingIndex::AppendedIndex::add(DocumentKey document, std::size_t place) {
    if ((used + 1) * 2 > slots.size()) grow();
    Slot& slot = slots[slotOf(document)];
    if (slot.latest == NONE) {
        slot.document = document;
        ++used;
    }
    if (earlier.size() <= place - first) earlier.resize(place - first + 1, NONE);
    earlier[place - first] = slot.latest;
    slot.latest = static_cast<std::uint32_t>(place);
}

void CodeCodingIndex::indexAppended(OfCode& ofCode) {
    ofCode.appendedAt = std::make_unique<AppendedIndex>(ofCode.sorted);
    // Room for the filings there are and some more: no growing while the
    // index is filled and soon after.
    const std::size_t appended = ofCode.filed.size() - ofCode.sorted;
    ofCode.appendedAt->reserve(appended + appended / 2);
    for (std::size_t place = ofCode.sorted; place < ofCode.filed.size(); ++place)
        ofCode.appendedAt->add(ofCode.filed[place].document, place);
}

void CodeCodingIndex::settle(OfCode& ofCode, bool trim) {
    auto& filed = ofCode.filed;
    ofCode.appendedAt.reset();
    if (ofCode.sorted == filed.size()) return;
    ofCode.sortedChanged();
    const auto middle = filed.begin() + static_cast<std::ptrdiff_t>(ofCode.sorted);
    const std::size_t appended = filed.size() - ofCode.sorted;
    std::sort(middle, filed.end(), before);
    // Merged from the back through one buffer kept for every code: a merge
    // with a buffer of its own would ask the heap for half the array on
    // every sort.
    static std::vector<Filed> scratch;
    scratch.assign(middle, filed.end());
    std::size_t left = ofCode.sorted;
    std::size_t right = scratch.size();
    std::size_t write = filed.size();
    while (right > 0) {
        if (left > 0 && before(scratch[right - 1], filed[left - 1]))
            filed[--write] = filed[--left];
        else
            filed[--write] = scratch[--right];
    }
    // A sort after a load can take in a whole array: that much is not kept.
    if (scratch.capacity() * sizeof(Filed) > (std::size_t{8} << 20)) std::vector<Filed>().swap(scratch);
    ofCode.sorted = filed.size();
    // What a load or a bulk coding appended (most of the array) leaves no
    // more than a quarter of the array unused. A code that takes in a few
    // dozen filings at a time (a merge, an undo) keeps its room: trimming it
    // would only make the next filing grow the array again.
    if (trim && appended > 64 && appended * 2 > filed.size() && filed.capacity() > filed.size() + filed.size() / 4)
        filed.shrink_to_fit();
}

std::size_t CodeCodingIndex::sortedStart(OfCode& ofCode, DocumentKey document) {
    const auto& filed = ofCode.filed;
    const std::size_t sorted = ofCode.sorted;
    const auto below = [document](const Filed& f) { return f.document < document; };
    const auto halved = [&filed, &below](std::size_t low, std::size_t high) {
        return static_cast<std::size_t>(std::partition_point(filed.begin() + static_cast<std::ptrdiff_t>(low),
                                                             filed.begin() + static_cast<std::ptrdiff_t>(high), below) -
                                        filed.begin());
    };
    // Searched outwards from the place found last, in steps that double up
    // to NEAR, then halved within the last step: the answer lies in
    // [low, high], the filings before low being of earlier documents and the
    // one at high (if any) not.
    const std::size_t from = std::min(ofCode.soughtAt, sorted);
    if (from < sorted && below(filed[from])) {
        std::size_t low = from + 1;
        for (std::size_t step = 1; step <= NEAR; step *= 2) {
            const std::size_t probe = from + step;
            if (probe >= sorted) return halved(low, sorted);
            if (!below(filed[probe])) return halved(low, probe);
            low = probe + 1;
        }
    } else {
        std::size_t high = from;
        for (std::size_t step = 1; step <= NEAR; step *= 2) {
            if (step > from) return halved(0, high);
            const std::size_t probe = from - step;
            if (below(filed[probe])) return halved(probe + 1, high);
            high = probe;
        }
    }
    // Farther off: the whole sorted part is halved, whose first halvings
    // read the same filings every time, at hand from the searches before,
    // where steps doubling out from another place each time would read
    // filings far out of the caches at every step.
    return halved(0, sorted);
}

void CodeCodingIndex::prefetch(const Code* code, const Document* document, int stage, bool filing) const {
    if (stage == 0) {
        codes.prefetch(code);
        return;
    }
    const OfCode* const ofCode = codes.find(code);
    if (ofCode == nullptr || ofCode->filed.empty()) return;
    if (stage == 2) {
        if (ofCode->appendedAt != nullptr) ofCode->appendedAt->prefetch(keyOf(document));
        return;
    }
    const Filed* const filed = ofCode->filed.data();
    const std::size_t size = ofCode->filed.size();
    const Filed* at = filed + std::min(ofCode->soughtAt, size - 1);
    __builtin_prefetch(at);
    // The last filing, which a filing compares itself with, and the room
    // behind it, unless the array must move first.
    if (filing && size < ofCode->filed.capacity()) {
        __builtin_prefetch(filed + size - 1, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(filed + size + 1) - 1, 1);
    }
    if (ofCode->appendedAt != nullptr) {
        __builtin_prefetch(ofCode->appendedAt.get());
        return;
    }
    // A short appended part is looked through: its first lines (the rest
    // follow as the look goes on).
    for (std::size_t place = ofCode->sorted; place < std::min(size, ofCode->sorted + 8); place += 2)
        __builtin_prefetch(filed + place);
}

void CodeCodingIndex::file(const Code* code, Filed filed) {
    OfCode& ofCode = codes[code];
    auto& all = ofCode.filed;
    const bool inOrder = ofCode.sorted == all.size() && (all.empty() || before(all.back(), filed));
    // Grown by half rather than doubled: a large project's arrays leave less
    // unused behind.
    if (all.size() == all.capacity()) all.reserve(all.size() + all.size() / 2 + 2);
    all.push_back(std::move(filed));
    if (inOrder) {
        ofCode.sorted = all.size();
        ofCode.sortedGrew();
    }
    else if (ofCode.appendedAt != nullptr)
        ofCode.appendedAt->add(all.back().document, all.size() - 1);
    ++ofCode.live;
}

bool CodeCodingIndex::unfile(const Code* code, DocumentKey document, const Coding* coding,
                             Taken* taken) {
    OfCode* const ofCode = codes.find(code);
    if (ofCode == nullptr) return false;
    OfCode& of = *ofCode;
    std::size_t removed = 0;
    forDocument(
        of, document,
        [&](Filed& filed) {
            if (!filed.live() || filed.coding() != coding) return;
            if (taken != nullptr) taken->push_back(filed);
            filed.mark |= REMOVED;
            ++removed;
        },
        false);
    if (removed == 0) return false;
    of.live -= removed;
    // Nothing stays filed under a code without codings: a code made later
    // at the same address must start empty.
    if (of.live == 0) {
        codes.erase(code);
        return true;
    }
    auto& filed = of.filed;
    // Removed filings among a short appended part go at once: they would be
    // looked through by every query until the next sort. An indexed one keeps
    // them marked (the index holds places).
    if (of.appendedAt == nullptr)
        filed.erase(std::remove_if(filed.begin() + static_cast<std::ptrdiff_t>(of.sorted), filed.end(),
                                   [](const Filed& f) { return !f.live(); }),
                    filed.end());
    if (of.live * 2 < filed.size()) {
        // The removed filings go once they are half of all; both parts keep
        // their order, the appended one is not sorted in for this (its index
        // holds places, and is made again when needed).
        of.appendedAt.reset();
        of.sortedChanged();
        const auto sortedEnd = filed.begin() + static_cast<std::ptrdiff_t>(of.sorted);
        const auto live = [](const Filed& f) { return f.live(); };
        of.sorted = static_cast<std::size_t>(std::count_if(filed.begin(), sortedEnd, live));
        filed.erase(std::remove_if(filed.begin(), filed.end(), [](const Filed& f) { return !f.live(); }), filed.end());
    }
    return true;
}

// --- Queries -------------------------------------------------------------------------

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Code>& code) {
    return codeIndex().codingsOf(code.get());
}

std::vector<boost::shared_ptr<Coding>> PassageRegistry::getCodingsInOrder(const boost::shared_ptr<Code>& code) {
    return codeIndex().codingVectorOf(code.get());
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Document>& document,
                                                                 const boost::shared_ptr<Code>& code) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry || !code) return {};
    const DocumentPassageIndex& index = indexOf(*entry);
    auto it = index.codingsByCode.find(code->getId());
    if (it == index.codingsByCode.end()) return {};
    return sortedList(it->second.all());
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const std::list<boost::shared_ptr<Memo>>& memos,
                                                                 const boost::shared_ptr<Code>& code) {
    std::list<boost::shared_ptr<Coding>> result;
    for (const auto& memo : memos) result.splice(result.end(), getCodings(boost::shared_ptr<Document>(memo), code));
    return result;
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Document>& document,
                                                                 const Range& range) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedList(overlapping(indexOf(*entry).codings, range));
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getCodings(const boost::shared_ptr<Document>& document) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    return sortedList(indexOf(*entry).codings.all());
}

std::vector<Coding*> PassageRegistry::getCodingsInOrder(const boost::shared_ptr<Document>& document) {
    return std::move(getCodingsInOrder(std::vector<boost::shared_ptr<Document>>{document}).front());
}

std::vector<std::vector<Coding*>> PassageRegistry::getCodingsInOrder(
    const std::vector<boost::shared_ptr<Document>>& documents) {
    std::vector<std::vector<Coding*>> result;
    result.reserve(documents.size());
    for (const auto& placed : getPlacedCodingsInOrder(documents)) {
        std::vector<Coding*>& codings = result.emplace_back();
        codings.reserve(placed.size());
        for (const PlacedCoding& coding : placed) codings.push_back(coding.coding);
    }
    return result;
}

std::vector<std::vector<KeptCoding>*> PassageRegistry::keepPositionOrders(
    const std::vector<boost::shared_ptr<Document>>& documents) {
    // Plain pointers: a shared one's count, changed for every coding, would
    // cost a locked write each.
    std::vector<std::vector<KeptCoding>*> result(documents.size(), nullptr);
    // What the walk over the lists needs, made only when a document's order
    // has to be read from its list: once kept, it is not.
    std::vector<std::vector<Coding*>> registered;
    std::vector<PassageOfDocument*> walked;
    std::vector<const std::list<boost::shared_ptr<Coding>>*> lists;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        PassageOfDocument* entry = entryOf(documents[i]);
        if (!entry) continue;
        std::vector<KeptCoding>& kept = entry->positionOrder;
        result[i] = &kept;
        if (!kept.empty() && kept.size() == entry->codings.size()) {
            const std::uint64_t stamp = documents[i]->getPassageStamp();
            if (entry->keptAt != stamp) {
                // Moved or recoded in place since: read again, sorted again
                // only when the order no longer holds.
                for (KeptCoding& k : kept) k = readCoding(k.coding, k.place);
                if (!std::is_sorted(kept.begin(), kept.end(), keptBefore))
                    std::sort(kept.begin(), kept.end(), keptBefore);
                entry->keptAt = stamp;
            }
            continue;
        }
        if (walked.empty()) {
            registered.resize(documents.size());
            walked.assign(documents.size(), nullptr);
            lists.assign(documents.size(), nullptr);
        }
        walked[i] = entry;
        registered[i].reserve(entry->codings.size());
        lists[i] = &entry->codings;
    }
    if (walked.empty()) return result;
    walkSideBySide(lists, [&](std::size_t i, Coding* coding) { registered[i].push_back(coding); });
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (walked[i] == nullptr) continue;
        std::vector<KeptCoding>& kept = walked[i]->positionOrder;
        kept.clear();
        kept.reserve(registered[i].size());
        for (std::size_t place = 0; place < registered[i].size(); ++place)
            kept.push_back(readCoding(registered[i][place], static_cast<std::uint32_t>(place)));
        std::sort(kept.begin(), kept.end(), keptBefore);
        walked[i]->keptAt = documents[i]->getPassageStamp();
        registered[i] = {};
    }
    return result;
}

std::vector<std::vector<PassageRegistry::PlacedCoding>> PassageRegistry::getPlacedCodingsInOrder(
    const std::vector<boost::shared_ptr<Document>>& documents) {
    std::vector<std::vector<PlacedCoding>> result(documents.size());
    const auto kept = keepPositionOrders(documents);
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (kept[i]) result[i] = placedInOrder(*kept[i]);
    return result;
}

std::vector<std::span<const KeptCoding>> PassageRegistry::getKeptCodingsInOrder(
    const std::vector<boost::shared_ptr<Document>>& documents) {
    std::vector<std::span<const KeptCoding>> result(documents.size());
    const auto kept = keepPositionOrders(documents);
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (kept[i]) result[i] = *kept[i];
    return result;
}

std::list<boost::shared_ptr<Comment>> PassageRegistry::getComments(const boost::shared_ptr<Project>& project) {
    std::list<boost::shared_ptr<Comment>> result;
    for (const auto& [document, entry] : registeredPassages)
        if (document && document->getProject() == project)
            result.insert(result.end(), entry.comments.begin(), entry.comments.end());
    return result;
}

std::list<boost::shared_ptr<Comment>> PassageRegistry::getComments(const boost::shared_ptr<Document>& document,
                                                                   const Range& range) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    // A few comments are looked through rather than a view of all the
    // document's passages built for them (a merge asks after every coding it
    // adds, which drops the view); many build the view, kept for the next
    // question.
    if (currentIndex(*entry) || entry->comments.size() > 64)
        return sortedList(overlapping(indexOf(*entry).comments, range));
    std::vector<boost::shared_ptr<Comment>> hits;
    for (const auto& comment : entry->comments)
        if (comment->intersects(range)) hits.push_back(comment);
    const std::vector<boost::shared_ptr<Comment>> sorted = sortedWithoutView(std::move(hits));
    return std::list<boost::shared_ptr<Comment>>(sorted.begin(), sorted.end());
}

std::list<boost::shared_ptr<Comment>> PassageRegistry::getComments(const boost::shared_ptr<Document>& document) {
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return {};
    if (const DocumentPassageIndex* index = currentIndex(*entry)) return sortedList(index->comments.all());
    const std::vector<boost::shared_ptr<Comment>> sorted =
        sortedWithoutView(std::vector<boost::shared_ptr<Comment>>(entry->comments.begin(), entry->comments.end()));
    return std::list<boost::shared_ptr<Comment>>(sorted.begin(), sorted.end());
}

std::list<Comment*> PassageRegistry::getComments(Document* document, const Range& range) {
    std::list<Comment*> result;
    if (!document) return result;
    // Only an owned document can have an entry.
    const boost::shared_ptr<Document> owned = document->weak_from_this().lock();
    for (const auto& comment : getComments(owned, range)) result.push_back(comment.get());
    return result;
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::getPassages(const boost::shared_ptr<Document>& document,
                                                                   const Range& range) {
    return mergeSorted(getCodings(document, range), getComments(document, range));
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::getPassages(const boost::shared_ptr<Document>& document) {
    return mergeSorted(getCodings(document), getComments(document));
}

std::vector<boost::shared_ptr<Passage>> PassageRegistry::getPassagesInOrder(
    const boost::shared_ptr<Document>& document, const std::function<bool(const Range&)>& keep) {
    std::vector<boost::shared_ptr<Passage>> result;
    PassageOfDocument* entry = entryOf(document);
    if (!entry) return result;
    const DocumentPassageIndex& index = indexOf(*entry);
    // The test looks at ranges only, so it keeps or drops every passage of
    // a run of equal ranges: sorting what it keeps gives the order of the
    // whole list with the others left out.
    std::vector<boost::shared_ptr<Coding>> codings;
    for (const auto& coding : index.codings.all())
        if (keep(coding->getRange())) codings.push_back(coding);
    std::vector<boost::shared_ptr<Comment>> comments;
    for (const auto& comment : index.comments.all())
        if (keep(comment->getRange())) comments.push_back(comment);
    codings = sortedVector(std::move(codings));
    comments = sortedVector(std::move(comments));
    // Merged as mergeSorted does: a coding before a comment over the same
    // range.
    result.reserve(codings.size() + comments.size());
    auto a = codings.begin();
    auto b = comments.begin();
    while (a != codings.end() || b != comments.end()) {
        if (b == comments.end() || (a != codings.end() && !((*b)->getRange() < (*a)->getRange())))
            result.push_back(std::move(*a++));
        else
            result.push_back(std::move(*b++));
    }
    return result;
}

std::list<boost::weak_ptr<Passage>> PassageRegistry::getPassages(Document* document, const Range& range) {
    std::list<boost::weak_ptr<Passage>> result;
    for (const auto& passage : getPassages(DocumentRegistry::getDocument(document), range)) result.push_back(passage);
    return result;
}

std::list<boost::weak_ptr<Passage>> PassageRegistry::getPassages(Document* document) {
    std::list<boost::weak_ptr<Passage>> result;
    for (const auto& passage : getPassages(DocumentRegistry::getDocument(document))) result.push_back(passage);
    return result;
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getAllConnectedCodings(const boost::shared_ptr<Text>& text,
                                                                             const boost::shared_ptr<Code>& code) {
    if (!text) return {};
    std::list<boost::shared_ptr<Coding>> result = getCodings(boost::shared_ptr<Document>(text), code);
    for (const auto& comment : getComments(boost::shared_ptr<Document>(text)))
        result.splice(result.end(), getCodings(boost::shared_ptr<Document>(comment->getMemo()), code));
    result.splice(result.end(), getCodings(boost::shared_ptr<Document>(text->getMemo()), code));
    return result;
}

std::list<boost::shared_ptr<Coding>> PassageRegistry::getAllConnectedCodings(const boost::shared_ptr<Group>& group,
                                                                             const boost::shared_ptr<Code>& code) {
    if (!group) return {};
    std::list<boost::shared_ptr<Coding>> result;
    for (const auto& member : GroupRegistry::getTextMembers(group))
        if (auto text = member.lock()) result.splice(result.end(), getAllConnectedCodings(text, code));
    result.splice(result.end(), getCodings(boost::shared_ptr<Document>(group->getMemo()), code));
    return result;
}

std::list<int> PassageRegistry::getTopConnectedTextOrGroupIds(const Passage* passage) {
    if (!passage) return {};
    const boost::shared_ptr<Document>& document = passage->getDocument();
    if (auto text = boost::dynamic_pointer_cast<Text>(document)) return textAndGroupIds(text);
    if (!document || document->getDocType() != 2) return {};
    auto memo = boost::dynamic_pointer_cast<Memo>(document);
    if (!memo) return {};
    const boost::shared_ptr<Memoable> owner = memo->getOwner().lock();
    if (auto comment = boost::dynamic_pointer_cast<Comment>(owner)) {
        if (auto text = boost::dynamic_pointer_cast<Text>(comment->getDocument())) return textAndGroupIds(text);
        return {};
    }
    if (auto text = boost::dynamic_pointer_cast<Text>(owner)) return textAndGroupIds(text);
    if (auto group = boost::dynamic_pointer_cast<Group>(owner)) return {group->getId()};
    return {};
}

// --- Counts -------------------------------------------------------------------------

int PassageRegistry::getCommentCount(const boost::shared_ptr<Project>& project) {
    std::size_t count = 0;
    for (const auto& [document, entry] : registeredPassages)
        if (document && document->getProject() == project) count += entry.comments.size();
    return static_cast<int>(count);
}

int PassageRegistry::getCodingCount(const boost::shared_ptr<Code>& code) {
    return static_cast<int>(codeIndex().count(code.get()));
}

int PassageRegistry::getChildCodingCount(const boost::shared_ptr<Code>& code) {
    if (!code) return 0;
    int count = 0;
    for (const auto& descendant : code->getDescendants()) count += getCodingCount(descendant);
    return count;
}

// --- Orders -------------------------------------------------------------------------

bool PassageRegistry::compare_pos_code(const boost::shared_ptr<Passage>& a, const boost::shared_ptr<Passage>& b) {
    return a->isLessThen(b.get());
}

bool PassageRegistry::compare_shared_doc_pos_code(boost::shared_ptr<Passage> a, boost::shared_ptr<Passage> b) {
    return compare_raw_doc_pos_code(a.get(), b.get());
}

bool PassageRegistry::compare_raw_doc_pos_code(Passage* a, Passage* b) {
    const Document* da = a->getDocument().get();
    const Document* db = b->getDocument().get();
    if (da == db) return a->isLessThen(b);
    // The registry's order of documents.
    return Document::madeBefore(da, db);
}

// --- Merging and repair ----------------------------------------------------------------

std::list<boost::shared_ptr<Passage>> PassageRegistry::findMergeCandidates(const boost::shared_ptr<Coding>& coding) {
    std::list<boost::shared_ptr<Passage>> result;
    if (!coding || !coding->getCode() || !coding->getDocument()) return result;
    // Overlapping or touching codings of the same code object, in
    // registration order: the per-code index files each document's codings
    // of a code in that order, and needs no rebuild after a registration.
    // A candidate's range is looked at first: it lies near the front of the
    // coding, its code and id as a rule on the next cache line, and most
    // candidates fail on the range.
    const Code* code = coding->getCode().get();
    const Range range = coding->getRange();
    const int id = coding->getId();
    codeIndex().forEachOf(code, coding->getDocument(), [&](const boost::shared_ptr<Coding>& candidate) {
        if (candidate->getEnd() >= range.getStart() && range.getEnd() >= candidate->getStart() &&
            candidate->getCode().get() == code && candidate->getId() != id)
            result.push_back(candidate);
    });
    return result;
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::findMergeCandidates(const boost::shared_ptr<Comment>& comment) {
    std::list<boost::shared_ptr<Passage>> result;
    if (!comment) return result;
    PassageOfDocument* entry = entryOf(comment->getDocument());
    if (!entry) return result;
    Range running = comment->getRange();
    for (const auto& other : entry->comments) {
        if (other->getId() == comment->getId()) continue;
        if (other->getRange().mergeable(running)) {
            result.push_back(other);
            running.merge(other->getRange());
        }
    }
    return result;
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::findRealMergeCandidates(
    const boost::shared_ptr<Passage>& passage, const std::list<boost::shared_ptr<Passage>>& sorted) {
    std::list<boost::shared_ptr<Passage>> result;
    Range running = passage->getRange();
    for (const auto& other : sorted) {
        if (other->getRange().mergeable(running)) {
            result.push_back(other);
            running.merge(other->getRange());
        } else if (running.getEnd() < other->getStart()) {
            break;
        }
    }
    return result;
}

namespace {

// Joins each run of overlapping or touching passages of the sorted list into
// its first passage; `drop` takes the others.
template <class Drop>
void mergeSorted(std::list<boost::shared_ptr<Passage>> sorted, const Drop& drop) {
    while (sorted.size() >= 2) {
        const boost::shared_ptr<Passage> first = sorted.front();
        sorted.pop_front();
        const std::list<boost::shared_ptr<Passage>> candidates = PassageRegistry::findRealMergeCandidates(first, sorted);
        if (candidates.empty()) continue;
        std::list<Range> ranges{first->getRange()};
        for (const auto& candidate : candidates) ranges.push_back(candidate->getRange());
        first->setRange(Range::calcCoverage(ranges));
        for (const auto& candidate : candidates) {
            drop(candidate);
            if (!sorted.empty() && sorted.front() == candidate)
                sorted.pop_front();
            else
                std::cout << "MERGE ERROR!" << std::endl;
        }
    }
}

// As mergeSorted, over plain pointers to passages that are not registered
// yet and that the caller holds meanwhile: a document's codings are merged
// without a count changed or a list node made for each. `dropped` takes
// the passages joined into an earlier one; `candidates` is room kept by the
// caller.
template <class P>
void mergeSortedUnshared(const std::vector<P*>& sorted, std::vector<const Passage*>& dropped,
                         std::vector<std::size_t>& candidates) {
    // sorted[next, end) is what mergeSorted's list still holds: it only
    // ever loses its front.
    std::size_t next = 0;
    while (sorted.size() - next >= 2) {
        P* const first = sorted[next++];
        candidates.clear();
        Range running = first->getRange();
        for (std::size_t k = next; k < sorted.size(); ++k) {
            const P* other = sorted[k];
            if (other->getRange().mergeable(running)) {
                candidates.push_back(k);
                running.merge(other->getRange());
            } else if (running.getEnd() < other->getStart()) {
                break;
            }
        }
        if (candidates.empty()) continue;
        // The running range is the coverage of the first and its candidates.
        first->setRange(running);
        for (const std::size_t k : candidates) {
            dropped.push_back(sorted[k]);
            if (next < sorted.size() && sorted[next] == sorted[k])
                ++next;
            else
                std::cout << "MERGE ERROR!" << std::endl;
        }
    }
}

}  // namespace

void PassageRegistry::mergePassages(std::list<boost::shared_ptr<Passage>> sorted) {
    mergeSorted(std::move(sorted), [](const boost::shared_ptr<Passage>& passage) { remove(passage); });
}

namespace {

// Calls `run(from, to)` for each stretch of two or more neighbours of the
// sorted vector that `same` puts together.
template <class T, class Same, class Run>
void forEachRun(const std::vector<T>& sorted, const Same& same, const Run& run) {
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i + 1;
        while (j < sorted.size() && same(sorted[i], sorted[j])) ++j;
        if (j - i >= 2) run(i, j);
        i = j;
    }
}

}  // namespace

struct PassageRegistry::MergeScratch::Parts {
    // The codings of one code in the document being merged: how many, and
    // the first and last of them in the vector, the others chained in
    // between through `next`.
    struct Chain {
        size_t codings = 0;
        size_t first = 0;
        size_t last = 0;
    };
    // Empty between two calls; its room stays.
    AddressMap<Code, Chain> chains;
    // The place of the next coding of the same code, for each place.
    std::vector<size_t> next;
    // The codes in the order of their first codings.
    std::vector<const Code*> codes;
    std::vector<Coding*> ofCode;
    std::vector<UnviewedKey> keys;
    std::vector<Coding*> sorted;
    std::vector<size_t> candidates;
    std::vector<const Passage*> dropped;
};

PassageRegistry::MergeScratch::MergeScratch() : parts(std::make_unique<Parts>()) {}
PassageRegistry::MergeScratch::~MergeScratch() = default;

void PassageRegistry::mergeUnregistered(std::vector<boost::shared_ptr<Coding>>& codings) {
    MergeScratch scratch;
    mergeUnregistered(codings, scratch);
}

void PassageRegistry::mergeUnregistered(std::vector<boost::shared_ptr<Coding>>& codings, MergeScratch& scratch) {
    // Runs of one code, each in the vector's order; which code comes first
    // does not matter, as merging one code's codings leaves the others be
    // (the codes are taken in the order of their first codings). Most codes
    // have one coding in a document, which has nothing to merge with: each
    // code's codings are chained in one walk, through a table by the code's
    // address, and only chains of two or more are merged.
    MergeScratch::Parts& room = *scratch.parts;
    auto& chains = room.chains;
    auto& next = room.next;
    auto& codes = room.codes;
    chains.reserve(codings.size());
    next.resize(codings.size());
    codes.clear();
    for (size_t i = 0; i < codings.size(); ++i) {
        const Code* code = codings[i]->getCode().get();
        if (code == nullptr) continue;
        MergeScratch::Parts::Chain& chain = chains[code];
        if (chain.codings++ == 0) {
            chain.first = i;
            codes.push_back(code);
        } else {
            next[chain.last] = i;
        }
        chain.last = i;
    }
    auto& dropped = room.dropped;
    dropped.clear();
    for (const Code* code : codes) {
        const MergeScratch::Parts::Chain chain = *chains.find(code);
        // The table is left empty for the next document, its room kept.
        chains.erase(code);
        if (chain.codings < 2) continue;
        room.ofCode.clear();
        for (size_t k = chain.first, n = 0; n < chain.codings; ++n, k = next[k])
            room.ofCode.push_back(codings[k].get());
        sortWithoutView(room.ofCode, room.keys, room.sorted);
        mergeSortedUnshared(room.sorted, dropped, room.candidates);
    }
    if (dropped.empty()) return;
    const std::less<const Passage*> before;
    std::sort(dropped.begin(), dropped.end(), before);
    std::erase_if(codings, [&](const boost::shared_ptr<Coding>& coding) {
        return std::binary_search(dropped.begin(), dropped.end(), static_cast<const Passage*>(coding.get()), before);
    });
}

void PassageRegistry::mergeComments(const boost::shared_ptr<Document>& document) {
    std::list<boost::shared_ptr<Comment>> comments = getComments(document);
    if (comments.size() > 1) mergePassages(asPassageList(comments));
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::asPassageList(
    const std::list<boost::shared_ptr<Coding>>& codings) {
    return std::list<boost::shared_ptr<Passage>>(codings.begin(), codings.end());
}

std::list<boost::shared_ptr<Passage>> PassageRegistry::asPassageList(
    const std::list<boost::shared_ptr<Comment>>& comments) {
    return std::list<boost::shared_ptr<Passage>>(comments.begin(), comments.end());
}

void PassageRegistry::fixPassages(const boost::shared_ptr<Project>& project) {
    const std::list<boost::shared_ptr<Text>> texts = DocumentRegistry::getAllTexts(project);
    const std::list<boost::shared_ptr<Memo>> memos = DocumentRegistry::getAllMemos(project);
    const std::list<boost::shared_ptr<Code>> codes = project ? project->getCodes() : std::list<boost::shared_ptr<Code>>();
    // The document's codings of each code that has more than one, in the
    // order of the codes. Merging one code's codings leaves every other
    // code's codings as they are, so all are taken before the first merge.
    // The place of each code in that order, so that a document's codes are
    // found without walking all codes of the project for each document.
    std::unordered_map<int, size_t> codeOrder;
    codeOrder.reserve(codes.size());
    for (const auto& code : codes) codeOrder.emplace(code->getId(), codeOrder.size());
    // Taken from the lists directly: a sorted view built here would be out of
    // date after the first merge of the project and dropped unused. Each
    // coding is first placed by its code's place and its own place in the
    // list, without a copy of its shared pointer: most codes have one coding
    // in a document.
    struct Placed {
        size_t code;
        size_t index;
        const boost::shared_ptr<Coding>* coding;
    };
    std::vector<Placed> placed;
    auto codingsToMerge = [&codeOrder, &placed](const PassageOfDocument& entry) {
        placed.clear();
        size_t index = 0;
        for (const auto& coding : entry.codings) {
            const Code* code = coding->getCode().get();
            const auto place = code == nullptr ? codeOrder.end() : codeOrder.find(code->getId());
            if (place != codeOrder.end()) placed.push_back({place->second, index, &coding});
            ++index;
        }
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.code != b.code ? a.code < b.code : a.index < b.index;
        });
        std::vector<std::list<boost::shared_ptr<Coding>>> result;
        forEachRun(
            placed, [](const Placed& a, const Placed& b) { return a.code == b.code; },
            [&](size_t from, size_t to) {
                std::vector<boost::shared_ptr<Coding>> ofCode;
                ofCode.reserve(to - from);
                for (size_t k = from; k < to; ++k) ofCode.push_back(*placed[k].coding);
                const auto sorted = sortedWithoutView(std::move(ofCode));
                result.emplace_back(sorted.begin(), sorted.end());
            });
        return result;
    };
    for (const auto& text : texts) {
        const boost::shared_ptr<Document> document = text;
        if (!entryOf(document)) continue;
        mergeComments(document);
        PassageOfDocument* entry = entryOf(document);
        if (!entry) continue;
        for (auto& codings : codingsToMerge(*entry)) mergePassages(asPassageList(codings));
    }
    for (const auto& memo : memos) {
        PassageOfDocument* entry = entryOf(memo);
        if (!entry) continue;
        for (auto& codings : codingsToMerge(*entry)) mergePassages(asPassageList(codings));
    }
}
