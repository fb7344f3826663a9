#include <gtest/gtest.h>

#include <sstream>

#include "utils/Range.h"

namespace {

Range raw(int start, int length) {
    Range r(0, 0);
    r.setStart(start);
    r.setLength(length);
    return r;
}
// [s, e)
Range se(int s, int e) { return Range(s, e - s); }

void expectRange(const Range& r, int start, int length) {
    EXPECT_EQ(r.getStart(), start);
    EXPECT_EQ(r.getLength(), length);
}

// Captures what is written to std::cerr while alive.
class CerrCapture {
public:
    CerrCapture() : old(std::cerr.rdbuf(buf.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(old); }
    std::string text() const { return buf.str(); }

private:
    std::ostringstream buf;
    std::streambuf* old;
};

}  // namespace

TEST(Range, ConstructorNormalises) {
    struct Case {
        int start, length, wantStart, wantLength;
    } cases[] = {
        {-2, 5, 0, 3}, {5, -3, 2, 3}, {2, -5, -3, 5}, {-5, 2, 0, -3}, {3, 4, 3, 4}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        expectRange(Range(c.start, c.length), c.wantStart, c.wantLength);
    }
    static_assert(sizeof(Range) == 8);
}

TEST(Range, NullRangeAndLast) {
    expectRange(Range::NULL_RANGE, 0, -1);
    EXPECT_EQ(Range::NULL_RANGE.getEnd(), -1);
    {
        CerrCapture cap;
        EXPECT_EQ(Range::NULL_RANGE.getLast(), -2);
        EXPECT_EQ(cap.text(), "Range with length <= 0 has no last position.\n");
    }
    {
        CerrCapture cap;
        EXPECT_EQ(Range(4, 0).getLast(), 3);
        EXPECT_EQ(cap.text(), "Range with length <= 0 has no last position.\n");
    }
    {
        CerrCapture cap;
        EXPECT_EQ(Range(4, 3).getLast(), 6);
        EXPECT_EQ(cap.text(), "");
    }
    EXPECT_TRUE(Range(0, 0) != Range::NULL_RANGE);
}

TEST(Range, SettersAndInPlaceChanges) {
    Range r(0, 0);
    r.setLimits(5, 3);
    expectRange(r, 0, 0);
    r.setLimits(3, 5);
    expectRange(r, 3, 2);

    Range p(10, 5);
    p.prepend(3);
    expectRange(p, 7, 8);
    p.append(2);
    expectRange(p, 7, 10);
    p.move(-10);  // no normalising outside the constructor
    expectRange(p, -3, 10);
    p.setLength(-4);
    expectRange(p, -3, -4);
}

TEST(Range, Extend) {
    struct Case {
        int pos;
        bool changed;
        int s, e;
    } cases[] = {{25, true, 10, 25}, {5, true, 5, 20}, {20, false, 10, 20}, {10, false, 10, 20}, {15, false, 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        Range r = se(10, 20);
        EXPECT_EQ(r.extend(c.pos), c.changed);
        EXPECT_EQ(r, se(c.s, c.e));
    }
}

TEST(Range, MergeableAndIntersects) {
    struct Case {
        Range a, b;
        bool mergeable, intersects;
    } cases[] = {
        {se(0, 5), se(5, 8), true, false},  {se(0, 5), se(6, 8), false, false},
        {se(0, 5), se(4, 8), true, true},   {se(0, 5), Range(2, 0), true, true},
        {se(0, 5), Range(0, 0), true, false}, {se(0, 5), Range(5, 0), true, false},
        {Range(3, 0), Range(3, 0), true, false}, {se(0, 10), se(2, 4), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString() + " / " + c.b.toString());
        EXPECT_EQ(c.a.mergeable(c.b), c.mergeable);
        EXPECT_EQ(c.b.mergeable(c.a), c.mergeable);
        EXPECT_EQ(c.a.intersects(c.b), c.intersects);
        EXPECT_EQ(c.b.intersects(c.a), c.intersects);
    }
}

TEST(Range, Subtract) {
    struct Case {
        Range other, want;
    } cases[] = {
        {se(5, 15), se(15, 20)}, {se(15, 25), se(10, 15)}, {se(12, 14), se(10, 20)}, {se(10, 20), Range(20, 0)},
        {se(5, 25), se(10, 20)}, {se(10, 25), se(10, 20)}, {se(5, 20), se(10, 20)},  {se(0, 10), se(10, 20)},
        {se(20, 30), se(10, 20)}, {se(10, 15), se(15, 20)}, {se(15, 20), se(10, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.toString());
        Range r = se(10, 20);
        Range& result = r - c.other;
        EXPECT_EQ(&result, &r);
        EXPECT_EQ(r, c.want);
    }
}

TEST(Range, ContainsInRangeAndOrdering) {
    const Range r = se(10, 20);
    EXPECT_TRUE(r[se(12, 14)]);
    EXPECT_TRUE(r[se(10, 20)]);
    EXPECT_FALSE(r[se(5, 12)]);
    EXPECT_TRUE(r.inRange(10));
    EXPECT_TRUE(r.inRange(19));
    EXPECT_FALSE(r.inRange(20));
    EXPECT_FALSE(r.inRange(9));

    EXPECT_TRUE(Range(1, 5) < Range(2, 0));
    EXPECT_FALSE(Range(2, 0) < Range(1, 5));
    EXPECT_TRUE(Range(1, 2) < Range(1, 3));
    EXPECT_FALSE(Range(1, 2) < Range(1, 2));
}

TEST(Range, IntersectionMergeCoverage) {
    EXPECT_EQ(se(0, 10).getIntersection(se(5, 15)), se(5, 10));
    EXPECT_EQ(se(0, 5).getIntersection(se(5, 8)), Range(5, 0));
    EXPECT_EQ(se(0, 5).getIntersection(se(6, 8)), Range(0, 0));
    // The member form clips an intersection that starts below 0; the static one does not.
    EXPECT_EQ(raw(-4, 10).getIntersection(raw(-2, 10)), Range(0, 6));
    Range out(7, 7);
    Range::getIntersection(raw(-4, 10), raw(-2, 10), out);
    expectRange(out, -2, 8);
    Range::getIntersection(se(0, 5), se(6, 8), out);
    expectRange(out, 0, 0);

    EXPECT_EQ(Range::merge(se(0, 5), se(10, 12)), se(0, 12));
    Range m = se(10, 12);
    m.merge(se(0, 5));
    EXPECT_EQ(m, se(0, 12));
    EXPECT_EQ(Range::calcCoverage({Range(3, 2), Range(1, 1), Range(8, 1)}), Range(1, 8));
}

TEST(Range, HashCodeAndToString) {
    EXPECT_EQ(Range(5, 10).hashCode(), 16502);
    EXPECT_EQ(Range::NULL_RANGE.hashCode(), 16337 - 1);
    const Range r(3, 4);
    std::ostringstream addr;
    addr << static_cast<const void*>(&r);
    EXPECT_EQ(r.toString(), "Range: (3, 4) @ " + addr.str());
    EXPECT_EQ(addr.str().substr(0, 2), "0x");
}
