#include "data/StyleList.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <vector>

#include "utils/HashCode.h"

const Style StyleList::styleTypes[4] = {Style::BOLD, Style::ITALIC, Style::UNDERLINE, Style::STRIKETHROUGH};

std::size_t StyleList::Runs::firstReaching(int from) const {
    reach.resize(list.size());
    for (std::size_t i = std::min(reached, list.size()); i < list.size(); ++i)
        reach[i] = i == 0 ? list[i].getEnd() : std::max(reach[i - 1], list[i].getEnd());
    reached = list.size();
    return static_cast<std::size_t>(std::lower_bound(reach.begin(), reach.end(), from) - reach.begin());
}

std::size_t StyleList::Runs::endStartingBy(int to) const {
    return static_cast<std::size_t>(
        std::upper_bound(list.begin(), list.end(), to, [](int at, const Range& r) { return at < r.getStart(); }) -
        list.begin());
}

void StyleList::Runs::insert(const Range& range) {
    const std::size_t place = endStartingBy(range.getStart());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), range);
    changedFrom(place);
}

void StyleList::Runs::erase(const std::vector<std::size_t>& places) {
    if (places.empty()) return;
    // Each run behind the first place moves once, however many go.
    std::size_t kept = places.front();
    auto next = places.begin();
    for (std::size_t i = places.front(); i < list.size(); ++i) {
        if (next != places.end() && *next == i) {
            ++next;
            continue;
        }
        list[kept++] = list[i];
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    changedFrom(places.front());
}

void StyleList::Runs::add(Range range) {
    // Repeat until nothing more joins: a run may become mergeable only once
    // the range has grown by another one.
    std::vector<std::size_t> joined;
    do {
        joined.clear();
        const std::size_t end = endStartingBy(range.getEnd());
        for (std::size_t i = firstReaching(range.getStart()); i < end; ++i) {
            if (!range.mergeable(list[i])) continue;
            range.merge(list[i]);
            joined.push_back(i);
        }
        erase(joined);
    } while (!joined.empty());
    insert(range);
}

// Only the runs between firstReaching and endStartingBy can overlap or touch
// a range: the others end before it or start behind it (no run has a
// negative length).

// A range that starts behind every run's start is appended without moving
// any run: lists of many runs are entered first run first.
void StyleList::insertStyling(const Range& range, Style style) { runs[style].insert(range); }

void StyleList::addStyle(Range range, Style style) { runs[style].add(range); }

void StyleList::removeStylings(const Range& range, Style style) {
    // An empty range covers no character: cutting it out would only split a
    // run into two touching ones.
    if (range.getLength() <= 0) return;
    auto found = runs.find(style);
    if (found == runs.end()) return;
    Runs& list = found->second;
    std::vector<Range> pieces;
    std::vector<std::size_t> cut;
    const std::size_t end = list.endStartingBy(range.getEnd());
    for (std::size_t i = list.firstReaching(range.getStart()); i < end; ++i) {
        const Range& run = list.list[i];
        if (!run.intersects(range)) continue;
        if (run.getStart() < range.getStart()) pieces.emplace_back(run.getStart(), range.getStart() - run.getStart());
        if (run.getEnd() > range.getEnd()) pieces.emplace_back(range.getEnd(), run.getEnd() - range.getEnd());
        cut.push_back(i);
    }
    list.erase(cut);
    for (const Range& piece : pieces) list.insert(piece);
}

std::list<Range> StyleList::getStyleRanges(Style style) const {
    auto it = runs.find(style);
    return it == runs.end() ? std::list<Range>() : std::list<Range>(it->second.list.begin(), it->second.list.end());
}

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

bool StyleList::isEmpty() const {
    for (const auto& entry : runs)
        if (!entry.second.list.empty()) return false;
    return true;
}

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

void StyleList::narrowStylings(const Range& range) {
    const int p = range.getStart();
    const int n = range.getLength();
    for (Style style : styleTypes) {
        removeStylings(range, style);
        auto found = runs.find(style);
        if (found == runs.end()) continue;
        found->second.changedFrom(0);
        auto& list = found->second.list;
        bool firstMoved = true;
        for (auto it = list.begin(); it != list.end();) {
            if (it->getStart() <= p) {
                ++it;
                continue;
            }
            it->move(-n);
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

void StyleList::overrideStyles(StyleList other) {
    const Range span = other.getRange();
    for (Style style : styleTypes) {
        removeStylings(span, style);
        auto given = other.runs.find(style);
        if (given == other.runs.end() || given->second.list.empty()) continue;
        const std::vector<Range>& added = given->second.list;
        Runs& list = runs[style];
        // Adding the runs one by one changes only the runs that they, or
        // what they grow into, overlap or touch: those lie within the hull
        // of the added runs grown by every run that meets it. The runs
        // starting inside that hull are taken out, the others added to them
        // one by one as before, and the result is put back in their place:
        // each run of the list moves at most once, not once per added run.
        int low = added.front().getStart();
        int high = added.front().getEnd();
        for (const Range& r : added) {
            low = std::min(low, r.getStart());
            high = std::max(high, r.getEnd());
        }
        for (bool grown = true; grown;) {
            grown = false;
            const std::size_t end = list.endStartingBy(high);
            for (std::size_t i = list.firstReaching(low); i < end; ++i) {
                const Range& run = list.list[i];
                if (run.getEnd() < low) continue;
                if (run.getStart() < low || run.getEnd() > high) grown = true;
                low = std::min(low, run.getStart());
                high = std::max(high, run.getEnd());
            }
        }
        const auto first = std::lower_bound(list.list.begin(), list.list.end(), low,
                                            [](const Range& r, int at) { return r.getStart() < at; });
        const auto last = list.list.begin() + static_cast<std::ptrdiff_t>(list.endStartingBy(high));
        Runs near;
        near.list.assign(first, last);
        for (const Range& r : added) near.add(r);
        const std::size_t place = static_cast<std::size_t>(first - list.list.begin());
        list.list.erase(first, last);
        list.list.insert(list.list.begin() + static_cast<std::ptrdiff_t>(place), near.list.begin(), near.list.end());
        list.changedFrom(place);
    }
}

StyleList StyleList::operator|(StyleList other) const {
    StyleList result = *this;
    for (Style style : styleTypes)
        for (const Range& r : other.getStyleRanges(style)) result.addStyle(r, style);
    return result;
}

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
        out << L"---------------\n";
        auto it = runs.find(style);
        if (it == runs.end()) continue;
        for (const Range& r : it->second.list) out << L'\t' << r.getStart() << L' ' << r.getEnd() << L'\n';
    }
    return out.str();
}
