/*
 * Keeps, for each style, a list of character runs ordered by start, and edits these lists as
 * styling and text change. Lookups use firstReaching and endStartingBy to narrow a list to the few
 * runs that can meet a range, then test each of those. addStyle merges the new run with its
 * neighbours, whereas insertStyling puts it in as it is. Code that changes a list directly, not
 * through insert or erase, must call changedFrom itself, because firstReaching reuses the ends it
 * worked out earlier.
 */
#include "data/StyleList.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <vector>

#include "utils/HashCode.h"

// This order also fixes the order in which hashCode() and toString() go through the styles.
const Style StyleList::styleTypes[4] = {Style::BOLD, Style::ITALIC, Style::UNDERLINE, Style::STRIKETHROUGH};

// Finds the first run whose end, or that of a run before it, is at least from; the list size if
// there is none. reach[i] holds the largest end among runs 0 to i, so it never falls and can be
// searched by halves even where a long run covers later ones. Ends 10, 4, 15 give reach 10, 10,
// 15, and from = 11 answers 2. The method is const but writes this cache, so even readers of one
// list must not call it from two threads at once.
std::size_t StyleList::Runs::firstReaching(int from) const {
    reach.resize(list.size());
    // Entries below reached still hold; only the rest is filled in.
    for (std::size_t i = std::min(reached, list.size()); i < list.size(); ++i)
        reach[i] = i == 0 ? list[i].getEnd() : std::max(reach[i - 1], list[i].getEnd());
    reached = list.size();
    return static_cast<std::size_t>(std::lower_bound(reach.begin(), reach.end(), from) - reach.begin());
}

// Gives the place behind the last run that starts at or before to, so a run starting exactly there
// is included. Relies on the order by start.
std::size_t StyleList::Runs::endStartingBy(int to) const {
    return static_cast<std::size_t>(
        std::upper_bound(list.begin(), list.end(), to, [](int at, const Range& r) { return at < r.getStart(); }) -
        list.begin());
}

void StyleList::Runs::insert(const Range& range) {
    // A run goes behind those with the same start, which keeps the list ordered.
    const std::size_t place = endStartingBy(range.getStart());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), range);
    changedFrom(place);
}

void StyleList::Runs::erase(std::size_t place) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(place));
    changedFrom(place);
}

// Only the runs between firstReaching and endStartingBy can overlap or touch
// a range: the others end before it or start behind it (no run has a
// negative length).

void StyleList::insertStyling(const Range& range, Style style) { runs[style].insert(range); }

void StyleList::addStyle(Range range, Style style) {
    Runs& list = runs[style];
    // Repeat until nothing more joins: a run may become mergeable only once
    // the range has grown by another one.
    std::vector<std::size_t> joined;
    // Each pass that joins something takes at least one run out of the list, so the loop ends.
    do {
        joined.clear();
        const std::size_t end = list.endStartingBy(range.getEnd());
        for (std::size_t i = list.firstReaching(range.getStart()); i < end; ++i) {
            if (!range.mergeable(list.list[i])) continue;
            range.merge(list.list[i]);
            joined.push_back(i);
        }
        // From the back, so that the places still to be erased do not shift.
        for (auto i = joined.rbegin(); i != joined.rend(); ++i) list.erase(*i);
    } while (!joined.empty());
    // Only now does the grown range enter the list; until then it stands apart from the runs it is
    // tested against.
    list.insert(range);
}

void StyleList::removeStylings(const Range& range, Style style) {
    // An empty range covers no character: cutting it out would only split a
    // run into two touching ones.
    if (range.getLength() <= 0) return;
    // Looked up with find, so that removing a style never used adds no empty entry.
    auto found = runs.find(style);
    if (found == runs.end()) return;
    Runs& list = found->second;
    std::vector<Range> pieces;
    std::vector<std::size_t> cut;
    const std::size_t end = list.endStartingBy(range.getEnd());
    for (std::size_t i = list.firstReaching(range.getStart()); i < end; ++i) {
        const Range& run = list.list[i];
        if (!run.intersects(range)) continue;
        // What sticks out on either side survives: cutting 3 to 6 out of a run from 0 to 10 leaves
        // 0 to 3 and 6 to 10. The pieces wait outside the list, since inserting them here would
        // shift the places being walked.
        if (run.getStart() < range.getStart()) pieces.emplace_back(run.getStart(), range.getStart() - run.getStart());
        if (run.getEnd() > range.getEnd()) pieces.emplace_back(range.getEnd(), run.getEnd() - range.getEnd());
        cut.push_back(i);
    }
    // The cut runs go in one pass: erasing them one by one would move the
    // runs behind them once per cut run.
    if (!cut.empty()) {
        // kept is the next place to write and next the next entry of cut, which is in rising
        // order. With places 1 and 3 cut out of five runs, run 2 moves to 1 and run 4 to 2, and
        // the last two places are erased.
        std::size_t kept = cut.front();
        std::size_t next = 0;
        for (std::size_t i = cut.front(); i < list.list.size(); ++i) {
            if (next < cut.size() && cut[next] == i) {
                ++next;
                continue;
            }
            list.list[kept++] = list.list[i];
        }
        list.list.erase(list.list.begin() + static_cast<std::ptrdiff_t>(kept), list.list.end());
        list.changedFrom(cut.front());
    }
    for (const Range& piece : pieces) list.insert(piece);
}

std::list<Range> StyleList::getStyleRanges(Style style) const {
    auto it = runs.find(style);
    return it == runs.end() ? std::list<Range>() : std::list<Range>(it->second.list.begin(), it->second.list.end());
}

// Returns the runs that meet the range at full length; subStyleList cuts them to it.
std::list<Range> StyleList::getStylingsInRange(const Range& range, Style style) const {
    std::list<Range> result;
    auto it = runs.find(style);
    if (it == runs.end()) return result;
    const Runs& list = it->second;
    const std::size_t end = list.endStartingBy(range.getEnd());
    for (std::size_t i = list.firstReaching(range.getStart()); i < end; ++i)
        if (list.list[i].intersects(range)) result.push_back(list.list[i]);
    return result;
}

StyleList StyleList::subStyleList(const Range& range) const {
    StyleList result;
    for (Style style : styleTypes) {
        auto it = runs.find(style);
        if (it == runs.end()) continue;
        const Runs& list = it->second;
        const std::size_t end = list.endStartingBy(range.getEnd());
        // Runs outside the range are left out; the others are clipped to it and merged into the
        // result by addStyle.
        for (std::size_t i = list.firstReaching(range.getStart()); i < end; ++i)
            if (list.list[i].intersects(range)) result.addStyle(list.list[i].getIntersection(range), style);
    }
    return result;
}

Range StyleList::getRange() const {
    int start = INT_MAX;
    int end = INT_MIN;
    for (Style style : styleTypes) {
        auto it = runs.find(style);
        if (it == runs.end() || it->second.list.empty()) continue;
        start = std::min(start, it->second.list.front().getStart());
        end = std::max(end, it->second.list.back().getEnd());
    }
    // Still the initial value: no style has a run.
    if (start == INT_MAX) return Range(-1, 0);  // normalised to the null range
    return Range(start, end - start);
}

std::set<int> StyleList::getRangeStarts(Style style) const {
    std::set<int> result;
    auto it = runs.find(style);
    if (it != runs.end())
        for (const Range& r : it->second.list) result.insert(r.getStart());
    return result;
}

std::set<int> StyleList::getRangeEnds(Style style) const {
    std::set<int> result;
    auto it = runs.find(style);
    if (it != runs.end())
        for (const Range& r : it->second.list) result.insert(r.getEnd());
    return result;
}

// An entry may remain with an empty list after its runs were removed, so the lists are checked and
// not the map.
bool StyleList::isEmpty() const {
    for (const auto& entry : runs)
        if (!entry.second.list.empty()) return false;
    return true;
}

// Follows an insertion of n characters at p. A run that starts before p and reaches it grows, one
// that starts at p or later moves. With 3 characters inserted at 5, a run from 2 to 5 becomes 2 to
// 8, and one from 5 to 9 becomes 8 to 12. The order by start holds, since the runs that move all
// move equally.
void StyleList::expandStylings(const Range& range) {
    const int p = range.getStart();
    const int n = range.getLength();
    for (auto& entry : runs) {
        for (Range& r : entry.second.list) {
            if (r.getStart() < p && r.getEnd() >= p)
                r.append(n);
            else if (r.getStart() >= p)
                r.move(n);
        }
        entry.second.changedFrom(0);
    }
}

// Follows the deletion of the range: its styling is cut out first, then the runs behind it move
// forward by n. Deleting 3 to 6 from a run of 0 to 10 leaves 0 to 3 and 6 to 10; the second moves
// to 3 to 7 and joins the first as 0 to 7.
void StyleList::narrowStylings(const Range& range) {
    const int p = range.getStart();
    const int n = range.getLength();
    for (Style style : styleTypes) {
        removeStylings(range, style);
        auto found = runs.find(style);
        if (found == runs.end()) continue;
        // One reset covers the whole loop below, which changes the list without looking places up.
        found->second.changedFrom(0);
        auto& list = found->second.list;
        bool firstMoved = true;
        for (auto it = list.begin(); it != list.end();) {
            if (it->getStart() <= p) {
                ++it;
                continue;
            }
            it->move(-n);
            // Only the first run that moves comes closer to the run before it; those behind it
            // keep their distances, so no further merge is tried.
            if (firstMoved) {
                firstMoved = false;
                if (it != list.begin()) {
                    auto before = std::prev(it);
                    if (before->mergeable(*it)) {
                        before->merge(*it);
                        it = list.erase(it);
                        continue;
                    }
                }
            }
            ++it;
        }
    }
}

void StyleList::shiftAll(int delta) {
    for (auto& entry : runs) {
        for (Range& r : entry.second.list) r.move(delta);
        entry.second.changedFrom(0);
    }
}

// other is a copy, so a list can even be passed to itself without losing its runs to the removal.
// Within the span of other every style is replaced, also those other does not have: with bold at 2
// to 4 and italic at 8 to 9, an underline at 5 to 6 here goes.
void StyleList::overrideStyles(StyleList other) {
    const Range span = other.getRange();
    for (Style style : styleTypes) {
        removeStylings(span, style);
        const std::list<Range> added = other.getStyleRanges(style);
        if (!added.empty()) addStyles(added, style, span);
    }
}

// As addStyle for each of the runs in turn. The runs can only merge with the
// runs that meet the stretch they cover, and those that meet what grows of
// it; when these stand together in the list (the others start before the
// stretch and end before it, or start behind it), the runs are added to
// them alone and they go back in one piece. Adding them to the whole list
// would move the runs behind the stretch once per added run.
void StyleList::addStyles(const std::list<Range>& added, Style style, const Range& span) {
    Runs& list = runs[style];
    // Widen the stretch to cover the added runs as well as the span.
    int lo = span.getStart();
    int hi = span.getEnd();
    for (const Range& r : added) {
        lo = std::min(lo, r.getStart());
        hi = std::max(hi, r.getEnd());
    }
    std::size_t from = 0;
    std::size_t to = 0;
    // A run that sticks out of the stretch widens it, and the wider stretch may meet further runs,
    // so the places are looked up again until nothing sticks out.
    for (bool grown = true; grown;) {
        grown = false;
        from = list.firstReaching(lo);
        to = list.endStartingBy(hi);
        for (std::size_t i = from; i < to; ++i) {
            const Range& run = list.list[i];
            if (!run.mergeable(Range(lo, hi - lo))) continue;
            if (run.getStart() < lo || run.getEnd() > hi) grown = true;
            lo = std::min(lo, run.getStart());
            hi = std::max(hi, run.getEnd());
        }
    }
    bool together = true;
    for (std::size_t i = from; i < to && together; ++i) together = list.list[i].mergeable(Range(lo, hi - lo));
    // A run in between that does not merge with the stretch rules out the exchange in one piece,
    // so each run is added to the whole list.
    if (!together) {
        for (const Range& r : added) addStyle(r, style);
        return;
    }
    // A scratch list takes copies of the runs concerned, so merging shifts only these few.
    StyleList part;
    Runs& piece = part.runs[style];
    piece.list.assign(list.list.begin() + static_cast<std::ptrdiff_t>(from),
                      list.list.begin() + static_cast<std::ptrdiff_t>(to));
    for (const Range& r : added) part.addStyle(r, style);
    list.list.erase(list.list.begin() + static_cast<std::ptrdiff_t>(from),
                    list.list.begin() + static_cast<std::ptrdiff_t>(to));
    // The merged runs go back at the place the old ones left, which keeps the order towards the
    // runs on both sides.
    list.list.insert(list.list.begin() + static_cast<std::ptrdiff_t>(from), piece.list.begin(), piece.list.end());
    list.changedFrom(from);
}

StyleList StyleList::operator|(StyleList other) const {
    StyleList result = *this;
    for (Style style : styleTypes)
        for (const Range& r : other.getStyleRanges(style)) result.addStyle(r, style);
    return result;
}

// The style itself is not fed in: bold at 0 to 5 and italic at 0 to 5 give the same hash, so equal
// hashes do not prove equal lists.
int StyleList::hashCode() const {
    HashCode hash;
    for (Style style : styleTypes) {
        auto it = runs.find(style);
        if (it == runs.end()) continue;
        for (const Range& r : it->second.list) {
            hash.add(r.getStart());
            hash.add(r.getLength());
        }
    }
    return hash.getHashCode();
}

std::wstring StyleList::toString() const {
    std::wostringstream out;
    for (Style style : styleTypes) {
        // Written even for a style without runs, so the position of a section tells its style.
        // Each run is printed as start and end, not as start and length.
        out << L"---------------\n";
        auto it = runs.find(style);
        if (it == runs.end()) continue;
        for (const Range& r : it->second.list) out << L'\t' << r.getStart() << L' ' << r.getEnd() << L'\n';
    }
    return out.str();
}
