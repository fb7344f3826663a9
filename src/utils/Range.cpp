/*
 * Arithmetic on half-open runs of positions. Since only start and length are stored, the end moves
 * whenever start changes, so the methods work out both limits first and write the fields
 * afterwards. Results built through the public constructor are clipped at 0, while those written
 * straight into the fields are not.
 */
#include "utils/Range.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "utils/HashCode.h"

int Range::getLast() const {
    if (length <= 0) std::cerr << "Range with length <= 0 has no last position." << std::endl;
    // Still returns a value for an empty range: start 5 and length 0 give 4.
    return start + length - 1;
}

void Range::setLimits(int s, int e) {
    // Equal limits are no negative extent: (7, 7) keeps start 7 with length 0.
    if (e - s < 0) {
        start = 0;
        length = 0;
    } else {
        start = s;
        length = e - s;
    }
}

void Range::prepend(int n) {
    start -= n;
    length += n;
}

// The position becomes the new exclusive end or the new start. From (5, 3), extend(10) gives (5,
// 5) and extend(2) gives (2, 6).
bool Range::extend(int position) {
    const int end = getEnd();
    if (end < position) {
        length = position - start;
        return true;
    }
    if (position < start) {
        start = position;
        length = end - position;
        return true;
    }
    return false;
}

// A gap between the two is swallowed: (2, 3) with (8, 2) becomes (2, 8).
void Range::merge(const Range& other) {
    const int s = std::min(start, other.start);
    const int e = std::max(getEnd(), other.getEnd());
    start = s;
    length = e - s;
}

// Changes this object and returns it, unlike a usual minus. From (2, 8), which ends at 10, cutting
// 2 to 10 leaves (10, 0), cutting 0 to 5 leaves (5, 5) and cutting 6 to 12 leaves (2, 4). A cut of
// 4 to 6 would leave two pieces, so nothing changes.
Range& Range::operator-(const Range& other) {
    const int s = start, e = getEnd();
    const int os = other.start, oe = other.getEnd();
    if (os == s && oe == e) {
        start = e;
        length = 0;
    } else if (os <= s && oe > s && oe < e) {
        start = oe;
        length = e - oe;
    } else if (os > s && os < e && oe >= e) {
        length = os - s;
    }
    return *this;
}

bool Range::mergeable(const Range& other) const {
    // One range is both first and second when it contains the other, and the test then holds by
    // itself.
    const Range& first = other.start < start ? other : *this;
    const Range& second = other.getEnd() > getEnd() ? other : *this;
    return first.getEnd() >= second.start;
}

bool Range::intersects(const Range& other) const {
    // Also rules out an empty range on either edge; one strictly inside still counts as
    // intersecting.
    if (start == other.getEnd() || getEnd() == other.start) return false;
    const Range& first = other.start < start ? other : *this;
    const Range& second = other.getEnd() > getEnd() ? other : *this;
    return first.getEnd() > second.start;
}

bool Range::operator[](Range other) const { return other.start >= start && other.getEnd() <= getEnd(); }

Range Range::getIntersection(Range other) const {
    const int s = std::max(start, other.start);
    const int e = std::min(getEnd(), other.getEnd());
    // Touching ranges do not end here: (2, 3) and (5, 4) give (5, 0).
    if (e - s < 0) return Range(0, 0);
    return Range(s, e - s);
}

// Both limits are read before out is written, so out may be a or b itself.
void Range::getIntersection(const Range& a, const Range& b, Range& out) {
    const int s = std::max(a.start, b.start);
    const int e = std::min(a.getEnd(), b.getEnd());
    if (e - s < 0) {
        out.start = 0;
        out.length = 0;
    } else {
        out.start = s;
        out.length = e - s;
    }
}

Range Range::merge(const Range& a, const Range& b) {
    const int s = std::min(a.start, b.start);
    const int e = std::max(a.getEnd(), b.getEnd());
    return Range(s, e - s);
}

Range Range::calcCoverage(std::list<Range> ranges) {
    if (ranges.empty()) return Range(0, 0);
    int s = ranges.front().start;
    int e = ranges.front().getEnd();
    for (const Range& r : ranges) {
        s = std::min(s, r.start);
        e = std::max(e, r.getEnd());
    }
    return Range(s, e - s);
}

// Start goes in before length: (2, 3) gives (17 * 31 + 2) * 31 + 3 = 16402.
int Range::hashCode() const { return HashCode().add(start).add(length).getHashCode(); }

std::string Range::toString() const {
    std::ostringstream out;
    out << "Range: (" << start << ", " << length << ") @ " << static_cast<const void*>(this);
    return out.str();
}
