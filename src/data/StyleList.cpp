#include "data/StyleList.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <vector>

#include "utils/HashCode.h"

const Style StyleList::styleTypes[4] = {Style::BOLD, Style::ITALIC, Style::UNDERLINE, Style::STRIKETHROUGH};

void StyleList::insertStyling(const Range& range, Style style) {
    auto& list = runs[style];
    auto it = std::find_if(list.begin(), list.end(),
                           [&range](const Range& r) { return r.getStart() > range.getStart(); });
    list.insert(it, range);
}

void StyleList::addStyle(Range range, Style style) {
    auto& list = runs[style];
    // Repeat until nothing more joins: a run may become mergeable only once
    // the range has grown by another one.
    bool merged = true;
    while (merged) {
        merged = false;
        for (auto it = list.begin(); it != list.end();) {
            if (range.mergeable(*it)) {
                range.merge(*it);
                it = list.erase(it);
                merged = true;
            } else {
                ++it;
            }
        }
    }
    insertStyling(range, style);
}

void StyleList::removeStylings(const Range& range, Style style) {
    // An empty range covers no character: cutting it out would only split a
    // run into two touching ones.
    if (range.getLength() <= 0) return;
    auto found = runs.find(style);
    if (found == runs.end()) return;
    auto& list = found->second;
    std::vector<Range> pieces;
    for (auto it = list.begin(); it != list.end();) {
        if (!it->intersects(range)) {
            ++it;
            continue;
        }
        if (it->getStart() < range.getStart())
            pieces.emplace_back(it->getStart(), range.getStart() - it->getStart());
        if (it->getEnd() > range.getEnd()) pieces.emplace_back(range.getEnd(), it->getEnd() - range.getEnd());
        it = list.erase(it);
    }
    for (const Range& piece : pieces) insertStyling(piece, style);
}

std::list<Range> StyleList::getStyleRanges(Style style) const {
    auto it = runs.find(style);
    return it == runs.end() ? std::list<Range>() : it->second;
}

std::list<Range> StyleList::getStylingsInRange(const Range& range, Style style) const {
    std::list<Range> result;
    auto it = runs.find(style);
    if (it == runs.end()) return result;
    for (const Range& r : it->second)
        if (r.intersects(range)) result.push_back(r);
    return result;
}

StyleList StyleList::subStyleList(const Range& range) const {
    StyleList result;
    for (Style style : styleTypes) {
        auto it = runs.find(style);
        if (it == runs.end()) continue;
        for (const Range& r : it->second)
            if (r.intersects(range)) result.addStyle(r.getIntersection(range), style);
    }
    return result;
}

Range StyleList::getRange() const {
    int start = INT_MAX;
    int end = INT_MIN;
    for (Style style : styleTypes) {
        auto it = runs.find(style);
        if (it == runs.end() || it->second.empty()) continue;
        start = std::min(start, it->second.front().getStart());
        end = std::max(end, it->second.back().getEnd());
    }
    if (start == INT_MAX) return Range(-1, 0);  // normalised to the null range
    return Range(start, end - start);
}

std::set<int> StyleList::getRangeStarts(Style style) const {
    std::set<int> result;
    auto it = runs.find(style);
    if (it != runs.end())
        for (const Range& r : it->second) result.insert(r.getStart());
    return result;
}

std::set<int> StyleList::getRangeEnds(Style style) const {
    std::set<int> result;
    auto it = runs.find(style);
    if (it != runs.end())
        for (const Range& r : it->second) result.insert(r.getEnd());
    return result;
}

bool StyleList::isEmpty() const {
    for (const auto& entry : runs)
        if (!entry.second.empty()) return false;
    return true;
}

void StyleList::expandStylings(const Range& range) {
    const int p = range.getStart();
    const int n = range.getLength();
    for (auto& entry : runs) {
        for (Range& r : entry.second) {
            if (r.getStart() < p && r.getEnd() >= p)
                r.append(n);
            else if (r.getStart() >= p)
                r.move(n);
        }
    }
}

void StyleList::narrowStylings(const Range& range) {
    const int p = range.getStart();
    const int n = range.getLength();
    for (Style style : styleTypes) {
        removeStylings(range, style);
        auto found = runs.find(style);
        if (found == runs.end()) continue;
        auto& list = found->second;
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
    for (auto& entry : runs)
        for (Range& r : entry.second) r.move(delta);
}

void StyleList::overrideStyles(StyleList other) {
    const Range span = other.getRange();
    for (Style style : styleTypes) {
        removeStylings(span, style);
        for (const Range& r : other.getStyleRanges(style)) addStyle(r, style);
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
        for (const Range& r : it->second) {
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
        for (const Range& r : it->second) out << L'\t' << r.getStart() << L' ' << r.getEnd() << L'\n';
    }
    return out.str();
}
