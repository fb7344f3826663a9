#pragma once
// Sorted views of one document's registered passages, for the passage
// registry's position and per-code queries.
//
// A view is built from the registration-ordered lists on the first query
// after a change and kept until the lists change (the registry drops it) or
// a coding or comment is moved, resized or recoded in place (its stamp no
// longer matches Passage::getChangeStamp). Queries on a view take
// logarithmic time plus the size of their answer.
#include <boost/container/small_vector.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Document.h"
#include "data/Passage.h"
#include "utils/AddressMap.h"
#include "utils/Range.h"

class Coding;
class Comment;

// By the lower end, then in position order: the order of the sorted views.
inline bool lowerEndFirst(const Range& x, const Range& y) {
    const int lowX = std::min(x.getStart(), x.getEnd());
    const int lowY = std::min(y.getStart(), y.getEnd());
    return lowX < lowY || (lowX == lowY && x < y);
}

// Passages sorted by start, then length (registration order among equal
// ranges; a reversed range counts from its lower end), with a tree of the largest end below each node so that the
// passages overlapping a range are found without scanning the others.
template <class P>
class IntervalList {
public:
    // The passages with their places in the registration order.
    void build(std::vector<std::pair<boost::shared_ptr<P>, int>> registered) {
        // By the lower end, then in position order; for every range that is
        // not reversed this is the position order itself.
        std::stable_sort(registered.begin(), registered.end(),
                         [](const auto& a, const auto& b) { return lowerEndFirst(a.first->getRange(), b.first->getRange()); });
        const std::size_t n = registered.size();
        items.clear();
        ordinals.clear();
        items.reserve(n);
        ordinals.reserve(n);
        for (auto& [item, ordinal] : registered) {
            items.push_back(std::move(item));
            ordinals.push_back(ordinal);
        }
        lows.resize(n);
        leaves = 1;
        while (leaves < n) leaves *= 2;
        highs.assign(2 * leaves, INT32_MIN);
        for (std::size_t i = 0; i < n; ++i) {
            const Range& r = items[i]->getRange();
            lows[i] = std::min(r.getStart(), r.getEnd());
            highs[leaves + i] = std::max(r.getStart(), r.getEnd());
        }
        for (std::size_t node = leaves - 1; node > 0; --node)
            highs[node] = std::max(highs[2 * node], highs[2 * node + 1]);
    }

    const std::vector<boost::shared_ptr<P>>& all() const { return items; }

    // Takes in the passages' present ranges when the passages still stand in
    // the order a build would give them, as after a shift of every passage
    // behind a point; false when they do not (the list is then unusable
    // until built again).
    bool refresh() {
        const std::size_t n = items.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Range& r = items[i]->getRange();
            if (i > 0) {
                const Range& previous = items[i - 1]->getRange();
                if (lowerEndFirst(r, previous)) return false;
                // Equal ranges in registration order.
                if (!lowerEndFirst(previous, r) && ordinals[i] < ordinals[i - 1]) return false;
            }
            lows[i] = std::min(r.getStart(), r.getEnd());
            highs[leaves + i] = std::max(r.getStart(), r.getEnd());
        }
        for (std::size_t node = leaves - 1; node > 0; --node)
            highs[node] = std::max(highs[2 * node], highs[2 * node + 1]);
        return true;
    }

    std::size_t size() const { return items.size(); }

    // Calls visit (passage, place in the registration order) for every
    // passage whose span (both ends included) meets
    // the range's span, in sorted order: a superset of the passages that
    // overlap the range, which the caller narrows with the exact test.
    template <class Visit>
    void forCandidates(const Range& range, Visit&& visit) const {
        if (items.empty()) return;
        const int low = std::min(range.getStart(), range.getEnd());
        const int high = std::max(range.getStart(), range.getEnd());
        // Only passages whose lower end is at most the range's upper end.
        const std::size_t limit =
            static_cast<std::size_t>(std::upper_bound(lows.begin(), lows.end(), high) - lows.begin());
        if (limit > 0) descend(1, 0, leaves, limit, low, visit);
    }

private:
    template <class Visit>
    void descend(std::size_t node, std::size_t from, std::size_t to, std::size_t limit, int low, Visit& visit) const {
        if (from >= limit || highs[node] < low) return;
        if (to - from == 1) {
            visit(items[from], ordinals[from]);
            return;
        }
        const std::size_t middle = from + (to - from) / 2;
        descend(2 * node, from, middle, limit, low, visit);
        descend(2 * node + 1, middle, to, limit, low, visit);
    }

    std::vector<boost::shared_ptr<P>> items;
    std::vector<int> ordinals;
    // Sorted order: the lower end of each passage; the leaves of the tree
    // hold the upper ends, inner nodes the largest upper end below them.
    std::vector<int> lows;
    std::vector<int> highs;
    std::size_t leaves = 1;
};

class DocumentPassageIndex {
public:
    DocumentPassageIndex(const std::list<boost::shared_ptr<Comment>>& comments,
                         const std::list<boost::shared_ptr<Coding>>& codings);

    bool isCurrent() const { return stamp == Passage::getChangeStamp(); }
    // Brings a view that is no longer current up to date without a new
    // build when the passages were only moved or resized in ways that keep
    // every order and kept their codes; false when a build is needed.
    bool catchUp();

    IntervalList<Coding> codings;
    IntervalList<Comment> comments;
    // The codings of each code (by id).
    std::unordered_map<int, IntervalList<Coding>> codingsByCode;

private:
    std::uint64_t stamp;
};

class Code;

// Every registered coding filed under its code, kept current with each
// registration, removal and change of code. A code's codings come in the
// order of the registry's per-code queries: documents in the order of the
// registry's map (the order they were made in), each document's codings in
// registration order.
//
// A filing is found through the coding's current code (the previous one
// while it changes) and the document it is registered under, and refers to
// the coding through its node in the registry's list: no share of the
// coding's ownership.
//
// Each code keeps its filings in one array, sorted by document and
// registration order, with the filings made since the last sort appended
// unsorted behind them: a load, a bulk coding or a merge into the project's
// texts appends document after document, and the array is sorted once when
// a query needs it in order. A removed filing is marked and
// skipped until the marked ones make up half the array.
class CodeCodingIndex {
public:
    // A document's registered codings (the registry's list).
    using CodingList = std::list<boost::shared_ptr<Coding>>;

    // Appended after the document's codings filed so far; `entry` is the
    // coding's node in the registry's list of the document, so that a
    // removal finds it without walking the list. The node stays in the list
    // until the filing is removed.
    void add(const boost::shared_ptr<Document>& document, const boost::shared_ptr<Coding>& coding,
             CodingList::iterator entry);
    // Every filing of the coding under the document; returns the registry
    // list nodes those filings were made for.
    using Nodes = boost::container::small_vector<CodingList::iterator, 1>;
    Nodes remove(const boost::shared_ptr<Document>& document, const Coding* coding);
    // Every filing of the given codings under the document.
    void removeAll(const boost::shared_ptr<Document>& document, const std::list<boost::shared_ptr<Coding>>& codings);
    // The coding's filings under the previous code move to its current code.
    void recode(const Coding* coding, const Code* previous);

    // Asks memory ahead of a lookup of the code's filings under the document,
    // in stages a few lookups apart, each with what the one before brought
    // at hand: 0 the code's slot; 1 the filings at the place looked up last,
    // where the next document's lie as a rule (a merge, its undo and a
    // project's removal go through the documents in order), the start of
    // the part appended since the last sort, and its index when it has one;
    // 2 the document's slot in that index. `filing`: the lookup goes before
    // a filing under the code, so stage 1 also asks for the end of the
    // code's filings, where it goes. Changes nothing.
    void prefetch(const Code* code, const Document* document, int stage, bool filing = false) const;

    std::size_t count(const Code* code) const;
    CodingList codingsOf(const Code* code) const;
    // The same codings in the same order, as a vector.
    std::vector<boost::shared_ptr<Coding>> codingVectorOf(const Code* code) const;
    // The filed shared pointer of the coding under the document; empty when
    // it is not filed there.
    boost::shared_ptr<Coding> find(const boost::shared_ptr<Document>& document, const Coding* coding) const;
    // Calls visit for each coding of the code filed under the document, in
    // registration order.
    template <class Visit>
    void forEachOf(const Code* code, const boost::shared_ptr<Document>& document, Visit&& visit) const {
        OfCode* const ofCode = codes.find(code);
        if (ofCode == nullptr) return;
        forDocument(*ofCode, keyOf(document.get()), [&visit](Filed& filed) {
            if (filed.live()) visit(*filed.entry);
        });
    }

private:
    static constexpr std::uint64_t REMOVED = std::uint64_t{1} << 63;

    // A document as filed: its creation serial, which no other document
    // shares and which outlives it (a removed filing may outlive its
    // document). In serial order the texts of a loaded project, made in the
    // file's order, and the copies a merge makes one after the other lie in
    // a code's filings in the order a merge, its undo and its redo go
    // through them, rather than wherever the heap put them.
    using DocumentKey = std::uint64_t;
    static DocumentKey keyOf(const Document* document) {
        return document == nullptr ? 0 : document->getCreationSerial();
    }

    struct Filed {
        DocumentKey document;
        CodingList::iterator entry;  // not to be followed once removed
        std::uint64_t mark;          // registration serial; REMOVED added once removed

        bool live() const { return (mark & REMOVED) == 0; }
        std::uint64_t serial() const { return mark & ~REMOVED; }
        const Coding* coding() const { return entry->get(); }
    };
    using Taken = boost::container::small_vector<Filed, 1>;
    // Places in the appended part, by document: one table of the documents
    // (open addressing) with each one's latest place, and a chain from every
    // place to the document's place before it. Made and dropped again and
    // again while a merge or its undo files into a code, it asks the heap
    // for two arrays rather than for an entry per document.
    class AppendedIndex {
    public:
        // `first`: the place of the appended part's first filing.
        explicit AppendedIndex(std::size_t first) : first(first) {}
        // Before the first add: room for this many filings.
        void reserve(std::size_t filings);
        // Places come in increasing order.
        void add(DocumentKey document, std::size_t place);
        // Asks memory for the slot a lookup of the document reads first.
        void prefetch(DocumentKey document) const {
            if (!slots.empty()) __builtin_prefetch(&slots[homeOf(document)]);
        }
        // Calls visit(place) for each place of the document, the latest first.
        template <class Visit>
        void forEachPlace(DocumentKey document, Visit&& visit) const {
            if (slots.empty()) return;
            const Slot& slot = slots[slotOf(document)];
            if (slot.latest == NONE) return;
            for (std::uint32_t place = slot.latest; place != NONE; place = earlier[place - first]) visit(place);
        }

    private:
        static constexpr std::uint32_t NONE = UINT32_MAX;
        // Empty while `latest` is NONE.
        struct Slot {
            DocumentKey document = 0;
            std::uint32_t latest = NONE;
        };
        // Where a lookup of the document starts.
        std::size_t homeOf(DocumentKey document) const {
            // Fibonacci hashing of the serial: the top bits of the product.
            return static_cast<std::size_t>((document * 0x9E3779B97F4A7C15ull) >> shift);
        }
        // The document's slot, or the empty one where it would go.
        std::size_t slotOf(DocumentKey document) const;
        void grow();

        std::size_t first;
        std::vector<Slot> slots;  // a power of two long, at most half used
        std::size_t used = 0;
        int shift = 64;
        // For each place from `first` on, the same document's place before
        // it (NONE for its first).
        std::vector<std::uint32_t> earlier;
    };
    struct OfCode {
        // [0, sorted) in order; the rest appended since.
        std::vector<Filed> filed;
        std::size_t sorted = 0;
        std::size_t live = 0;
        // Made by the first query for one document that finds a long
        // appended part, kept with every filing appended after it and dropped
        // by the next sort: filing and querying in turn (a merge, a bulk
        // coding) then looks through the document's own filings only. While
        // it stands, removed filings stay in the appended part, marked.
        std::unique_ptr<AppendedIndex> appendedAt;
        // Where the document looked up last starts in the sorted part: a
        // merge or an undo looks up one document under one code several
        // times in turn (a new coding's neighbours looked for, then removed
        // once the merged coding is filed), and a large code's array lies
        // far outside the caches. `sought` is forgotten whenever the sorted
        // part changes; `soughtAt` stays as the place the next search
        // starts from, since a merge, its undo or a project's removal goes
        // through the documents in the registry's order and finds the next
        // one a few filings on.
        DocumentKey sought = 0;
        std::size_t soughtAt = 0;
        // Filings rearranged (sorted in, removed ones dropped).
        void sortedChanged() { sought = 0; }
        // A filing added in order at the end of the sorted part.
        void sortedGrew() { sought = 0; }
    };

    // The codes' filings, in one table with open addressing: a lookup reads
    // one slot next to the code's filings rather than a bucket and a chain of
    // nodes, which in a project with thousands of codes lie all over memory.
    // Entering or erasing a code moves the others: no reference to a code's
    // filings is held across either.
    using CodeTable = AddressMap<Code, OfCode>;

    // The registry map's order of documents, then registration order.
    static bool before(const Filed& a, const Filed& b) {
        if (a.document != b.document) return a.document < b.document;
        return a.serial() < b.serial();
    }
    // An appended part up to this long is looked through without an index:
    // a look through a few dozen filings lying side by side costs less than
    // making, filling and dropping a hash of their documents, which the
    // appended part of a code with a few hundred codings would need again
    // and again while a merge or its undo files into it.
    static constexpr std::size_t SHORT_APPENDED = 64;
    // Where the document's filings start in the sorted part, or would:
    // searched outwards from the place found last, in steps that double up
    // to NEAR filings, and then halved within the last step; farther off,
    // halved over the whole sorted part.
    static constexpr std::size_t NEAR = 16;
    static std::size_t sortedStart(OfCode& ofCode, DocumentKey document);
    // Sorts what was appended into its place.
    // `trim`: an array that took in most of its filings since the last
    // sort gives back the room it has to spare.
    static void settle(OfCode& ofCode, bool trim = true);
    static void indexAppended(OfCode& ofCode);
    // Calls visit(Filed&) for each filing under the document, removed ones
    // included, in registration order.
    template <class Visit>
    // A removal (`trim` false) leaves the room of the array as it is: it
    // frees room of its own, and a code about to be emptied (a project's
    // removal) would only have its array copied before it goes.
    static void forDocument(OfCode& ofCode, DocumentKey document, Visit&& visit, bool trim = true);
    // Files under the code, after its filings registered earlier.
    void file(const Code* code, Filed filed);
    // Takes the coding's filings under the code and document out into
    // `taken` (when given); false when there was none.
    bool unfile(const Code* code, DocumentKey document, const Coding* coding,
                Taken* taken);

    // Sorting and dropping removed filings change no query's answer.
    mutable CodeTable codes;
    std::uint64_t nextSerial = 0;
};

template <class Visit>
void CodeCodingIndex::forDocument(OfCode& ofCode, DocumentKey document, Visit&& visit, bool trim) {
    // A long unsorted part is sorted in; a short one is looked through, so
    // that filing and querying in turn costs no sort each time.
    if (ofCode.filed.size() - ofCode.sorted > 32 + ofCode.sorted / 8) settle(ofCode, trim);
    auto& filed = ofCode.filed;
    const auto sortedEnd = filed.begin() + static_cast<std::ptrdiff_t>(ofCode.sorted);
    if (ofCode.sought != document) {
        ofCode.soughtAt = sortedStart(ofCode, document);
        ofCode.sought = document;
    }
    auto first = filed.begin() + static_cast<std::ptrdiff_t>(ofCode.soughtAt);
    auto last = first;
    while (last != sortedEnd && last->document == document) ++last;
    boost::container::small_vector<Filed*, 4> appended;
    if (ofCode.appendedAt == nullptr && filed.size() - ofCode.sorted > SHORT_APPENDED) indexAppended(ofCode);
    if (ofCode.appendedAt != nullptr) {
        ofCode.appendedAt->forEachPlace(document, [&](std::uint32_t place) { appended.push_back(&filed[place]); });
        std::reverse(appended.begin(), appended.end());
    } else {
        for (auto it = sortedEnd; it != filed.end(); ++it)
            if (it->document == document) appended.push_back(&*it);
    }
    if (appended.empty()) {
        for (auto it = first; it != last; ++it) visit(*it);
        return;
    }
    // Appended in registration order as a rule; a recoded coding keeps its
    // earlier place.
    const auto bySerial = [](const Filed* a, const Filed* b) { return a->serial() < b->serial(); };
    if (!std::is_sorted(appended.begin(), appended.end(), bySerial))
        std::sort(appended.begin(), appended.end(), bySerial);
    auto next = appended.begin();
    for (auto it = first; it != last; ++it) {
        while (next != appended.end() && (*next)->serial() < it->serial()) visit(**next++);
        visit(*it);
    }
    while (next != appended.end()) visit(**next++);
}
