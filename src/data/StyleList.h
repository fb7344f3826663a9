#pragma once
// The character styling of one document: for each style, its runs (ranges)
// in ascending order of start. Styles are independent bits.
#include <algorithm>
#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "utils/Range.h"

enum class Style {
    BOLD = 1,
    ITALIC = 2,
    UNDERLINE = 4,
    STRIKETHROUGH = 8,
};

class StyleList {
public:
    // Bold, italic, underline, strikethrough: the order in which every
    // operation over all styles visits them.
    static const Style styleTypes[4];

    // Inserts the range unmerged before the first run of the style whose start
    // is greater than the range's start.
    void insertStyling(const Range& range, Style style);
    // Merges the range with every run of the style that overlaps or touches
    // it, then inserts the result.
    void addStyle(Range range, Style style);
    // Cuts the range out of every run of the style that overlaps it.
    void removeStylings(const Range& range, Style style);

    std::list<Range> getStyleRanges(Style style) const;
    // Copies of the runs of the style that overlap the range (touching is not
    // enough), unclipped, in order.
    std::list<Range> getStylingsInRange(const Range& range, Style style) const;
    // The parts of the runs inside the range, merged.
    StyleList subStyleList(const Range& range) const;
    // From the smallest run start to the largest run end; the null range when
    // there are no runs.
    Range getRange() const;
    std::set<int> getRangeStarts(Style style) const;
    std::set<int> getRangeEnds(Style style) const;
    bool isEmpty() const;

    // Adapts the runs to the insertion of range.length characters at
    // range.start: text inserted inside a run or at its end takes its style.
    void expandStylings(const Range& range);
    // Adapts the runs to the removal of the range.
    void narrowStylings(const Range& range);
    void shiftAll(int delta);
    // Replaces the styling inside the span of the other list by the other
    // list's styling.
    void overrideStyles(StyleList other);
    StyleList operator|(StyleList other) const;

    int hashCode() const;
    bool isMemoable() const { return false; }
    std::wstring toString() const;

private:
    // addStyle for each of the runs, which lie in the span (or reach beyond
    // it from inside it).
    void addStyles(const std::list<Range>& added, Style style, const Range& span);
    // The runs of one style by start (equal starts in the order they came),
    // and for finding the runs near a range by bisection however many there
    // are: reach[i], the largest end of the runs up to i, known for the
    // first `reached` runs (a change behind them keeps those).
    struct Runs {
        std::vector<Range> list;
        mutable std::vector<int> reach;
        mutable std::size_t reached = 0;
        void changedFrom(std::size_t place) { reached = std::min(reached, place); }
        // The first run that may meet a range beginning at `from` (every
        // earlier run ends before it), and the end of the runs that may meet
        // one ending at `to` (every later run starts behind it).
        std::size_t firstReaching(int from) const;
        std::size_t endStartingBy(int to) const;
        void insert(const Range& range);
        void erase(std::size_t place);
    };
    std::map<Style, Runs> runs;
};
