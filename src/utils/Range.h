#pragma once
// A run of character positions in a document: a start and a length, the end
// (start + length) exclusive. A plain value; arithmetic is plain 32-bit.
#include <list>
#include <string>

class Range {
public:
    // Stands for "no range": start 0, length -1.
    static const Range NULL_RANGE;

    // Normalises the arguments: a negative length reverses the range (start
    // moves back by the length); a negative start argument is clipped to 0
    // keeping the end where it was.
    constexpr Range(int s, int l) : start(s), length(l) {
        if (length < 0) {
            start = start + length;
            length = -length;
        }
        if (s < 0) {
            const int end = start + length;
            start = 0;
            length = end;
        }
    }

    int getStart() const { return start; }
    int getLength() const { return length; }
    int getEnd() const { return start + length; }
    // end - 1; complains on the standard error stream when the range is empty.
    int getLast() const;

    void setStart(int s) { start = s; }
    void setLength(int l) { length = l; }
    // A negative extent gives the range (0, 0).
    void setLimits(int start, int end);

    // start -= n, length += n: the end stays.
    void prepend(int n);
    void append(int n) { length += n; }
    void move(int n) { start += n; }
    // Widens the range to reach the position; false when it already reaches it
    // (a position equal to the end counts as reached).
    bool extend(int position);
    // Becomes the smallest range covering both.
    void merge(const Range& other);
    // Cuts the other range out where the rest is one range; otherwise unchanged.
    Range& operator-(const Range& other);

    bool inRange(int position) const { return start <= position && position < getEnd(); }
    // Overlap or touch.
    bool mergeable(const Range& other) const;
    // Overlap; touching is not enough.
    bool intersects(const Range& other) const;
    // True when the given range lies inside this one.
    bool operator[](Range other) const;
    bool operator==(const Range& other) const { return start == other.start && length == other.length; }
    bool operator!=(const Range& other) const { return !(*this == other); }
    bool operator<(const Range& other) const {
        return start < other.start || (start == other.start && length < other.length);
    }

    // Intersection as a constructed (clipped) range; (0, 0) when disjoint.
    Range getIntersection(Range other) const;
    // Intersection written unclipped into out; (0, 0) when disjoint.
    static void getIntersection(const Range& a, const Range& b, Range& out);
    static Range merge(const Range& a, const Range& b);
    // Smallest range covering every element; the list must not be empty.
    static Range calcCoverage(std::list<Range> ranges);

    int hashCode() const;
    // Debugging text with the object's address.
    std::string toString() const;

private:
    struct Raw {};
    constexpr Range(int s, int l, Raw) : start(s), length(l) {}

    int start;
    int length;
};

// Constant-initialised, so it is valid during every other static initialisation.
inline constexpr Range Range::NULL_RANGE{0, -1, Range::Raw{}};
