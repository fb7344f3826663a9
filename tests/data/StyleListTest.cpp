#include <gtest/gtest.h>

#include <list>
#include <random>
#include <vector>

#include "data/StyleList.h"

namespace {
using Runs = std::list<Range>;

StyleList boldRuns(const Runs& runs) {
    StyleList list;
    for (const Range& r : runs) list.insertStyling(r, Style::BOLD);
    return list;
}
}  // namespace

TEST(StyleList, AddStyleMergesOverlappingAndTouchingRuns) {
    StyleList list = boldRuns({Range(0, 5), Range(8, 2)});
    list.addStyle(Range(5, 3), Style::BOLD);
    EXPECT_EQ(list.getStyleRanges(Style::BOLD), Runs{Range(0, 10)});

    // A range reaching a run only after growing by another still joins both.
    StyleList unmerged = boldRuns({Range(0, 5), Range(3, 10)});
    unmerged.addStyle(Range(12, 4), Style::BOLD);
    EXPECT_EQ(unmerged.getStyleRanges(Style::BOLD), Runs{Range(0, 16)});

    // Other styles are untouched; insertStyling keeps start order unmerged.
    list.insertStyling(Range(20, 2), Style::ITALIC);
    list.insertStyling(Range(10, 2), Style::ITALIC);
    EXPECT_EQ(list.getStyleRanges(Style::ITALIC), (Runs{Range(10, 2), Range(20, 2)}));
    EXPECT_TRUE(list.getStyleRanges(Style::UNDERLINE).empty());
}

TEST(StyleList, RemoveStylingsCutsOnlyOverlappingRuns) {
    StyleList list = boldRuns({Range(0, 10)});
    list.removeStylings(Range(2, 2), Style::BOLD);
    EXPECT_EQ(list.getStyleRanges(Style::BOLD), (Runs{Range(0, 2), Range(4, 6)}));

    StyleList touching = boldRuns({Range(0, 5), Range(7, 3)});
    touching.removeStylings(Range(5, 2), Style::BOLD);
    EXPECT_EQ(touching.getStyleRanges(Style::BOLD), (Runs{Range(0, 5), Range(7, 3)}));

    StyleList covering = boldRuns({Range(3, 2)});
    covering.removeStylings(Range(0, 10), Style::BOLD);
    EXPECT_TRUE(covering.isEmpty());
}

TEST(StyleList, ExpandAndNarrow) {
    struct Case {
        Runs before;
        bool expand;
        Range edit;
        Runs after;
    };
    const Case cases[] = {
        {{Range(0, 5)}, true, Range(5, 3), {Range(0, 8)}},   // insertion at a run's end takes its style
        {{Range(5, 2)}, true, Range(5, 3), {Range(8, 2)}},   // insertion at a run's start does not
        {{Range(0, 4)}, true, Range(5, 3), {Range(0, 4)}},   // a run before the insertion stays
        {{Range(2, 6)}, true, Range(5, 3), {Range(2, 9)}},   // inside a run
        {{Range(0, 10)}, false, Range(4, 2), {Range(0, 8)}},
        {{Range(0, 4), Range(6, 3)}, false, Range(4, 2), {Range(0, 7)}},  // the gap closes: one run
        {{Range(4, 2)}, false, Range(4, 2), {}},
        {{Range(0, 2), Range(8, 2), Range(12, 2)}, false, Range(4, 2), {Range(0, 2), Range(6, 2), Range(10, 2)}},
    };
    for (const Case& c : cases) {
        StyleList list = boldRuns(c.before);
        if (c.expand)
            list.expandStylings(c.edit);
        else
            list.narrowStylings(c.edit);
        EXPECT_EQ(list.getStyleRanges(Style::BOLD), c.after)
            << (c.expand ? "expand " : "narrow ") << c.edit.getStart() << "," << c.edit.getLength();
    }
}

TEST(StyleList, QueriesSpanAndSubLists) {
    StyleList list = boldRuns({Range(0, 5), Range(9, 3)});
    list.insertStyling(Range(3, 4), Style::ITALIC);

    // Touching is not enough for getStylingsInRange.
    EXPECT_TRUE(list.getStylingsInRange(Range(5, 2), Style::BOLD).empty());
    EXPECT_EQ(list.getStylingsInRange(Range(4, 6), Style::BOLD), (Runs{Range(0, 5), Range(9, 3)}));

    StyleList sub = list.subStyleList(Range(4, 6));
    EXPECT_EQ(sub.getStyleRanges(Style::BOLD), (Runs{Range(4, 1), Range(9, 1)}));
    EXPECT_EQ(sub.getStyleRanges(Style::ITALIC), Runs{Range(4, 3)});

    EXPECT_EQ(list.getRange(), Range(0, 12));
    EXPECT_EQ(StyleList().getRange(), Range::NULL_RANGE);
    EXPECT_TRUE(StyleList().isEmpty());
    EXPECT_EQ(list.getRangeStarts(Style::BOLD), (std::set<int>{0, 9}));
    EXPECT_EQ(list.getRangeEnds(Style::BOLD), (std::set<int>{5, 12}));

    list.shiftAll(2);
    EXPECT_EQ(list.getStyleRanges(Style::ITALIC), Runs{Range(5, 4)});
}

TEST(StyleList, OverrideAndUnion) {
    StyleList list = boldRuns({Range(0, 20)});
    list.insertStyling(Range(0, 3), Style::ITALIC);
    StyleList other;
    other.insertStyling(Range(5, 2), Style::ITALIC);
    other.insertStyling(Range(8, 2), Style::UNDERLINE);
    // Inside the span 5..10 only the other list's styling remains.
    list.overrideStyles(other);
    EXPECT_EQ(list.getStyleRanges(Style::BOLD), (Runs{Range(0, 5), Range(10, 10)}));
    EXPECT_EQ(list.getStyleRanges(Style::ITALIC), (Runs{Range(0, 3), Range(5, 2)}));
    EXPECT_EQ(list.getStyleRanges(Style::UNDERLINE), Runs{Range(8, 2)});

    // Overriding with an empty list changes nothing.
    const int before = list.hashCode();
    list.overrideStyles(StyleList());
    EXPECT_EQ(list.hashCode(), before);

    StyleList joined = boldRuns({Range(0, 2)}) | boldRuns({Range(2, 2), Range(6, 1)});
    EXPECT_EQ(joined.getStyleRanges(Style::BOLD), (Runs{Range(0, 4), Range(6, 1)}));
}

TEST(StyleList, HashAndText) {
    StyleList list = boldRuns({Range(3, 4)});
    EXPECT_EQ(list.toString(), L"---------------\n\t3 7\n---------------\n---------------\n---------------\n");
    EXPECT_EQ(list.hashCode(), (17 * 31 + 3) * 31 + 4);
    EXPECT_EQ(StyleList().hashCode(), 17);
    EXPECT_FALSE(list.isMemoable());
}

namespace {

// The runs of one style kept as a plain list, changed and asked by walking
// every run: what the list must answer however many runs it holds.
struct PlainRuns {
    Runs runs;
    void insert(const Range& range) {
        auto it = runs.begin();
        while (it != runs.end() && it->getStart() <= range.getStart()) ++it;
        runs.insert(it, range);
    }
    void add(Range range) {
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = runs.begin(); it != runs.end();) {
                if (!range.mergeable(*it)) {
                    ++it;
                    continue;
                }
                range.merge(*it);
                it = runs.erase(it);
                merged = true;
            }
        }
        insert(range);
    }
    void remove(const Range& range) {
        if (range.getLength() <= 0) return;
        std::vector<Range> pieces;
        for (auto it = runs.begin(); it != runs.end();) {
            if (!it->intersects(range)) {
                ++it;
                continue;
            }
            if (it->getStart() < range.getStart()) pieces.emplace_back(it->getStart(), range.getStart() - it->getStart());
            if (it->getEnd() > range.getEnd()) pieces.emplace_back(range.getEnd(), it->getEnd() - range.getEnd());
            it = runs.erase(it);
        }
        for (const Range& piece : pieces) insert(piece);
    }
    Runs meeting(const Range& range) const {
        Runs found;
        for (const Range& r : runs)
            if (r.intersects(range)) found.push_back(r);
        return found;
    }
};

}  // namespace

// Random changes (raw and merging inserts, also overlapping runs and empty
// ranges, cuts, overrides by other lists, insertions and removals of text)
// leave the same runs as the plain list, and the runs meeting a range, also
// the sub-list, are the ones a walk over all runs finds: the look-ups near a
// range skip none.
TEST(StyleList, ChangesAndLookUpsAgreeWithAWalkOverAllRuns) {
    std::mt19937 random(7);
    const auto draw = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int round = 0; round < 40; ++round) {
        StyleList list;
        PlainRuns plain;
        for (int step = 0; step < 200; ++step) {
            const Range range(draw(0, 400), draw(0, step % 10 == 0 ? 120 : 12));
            switch (draw(0, 6)) {
                case 0: list.insertStyling(range, Style::BOLD); plain.insert(range); break;
                case 1: case 2: list.addStyle(range, Style::BOLD); plain.add(range); break;
                case 3: list.removeStylings(range, Style::BOLD); plain.remove(range); break;
                case 4:
                    list.expandStylings(range);
                    for (Range& r : plain.runs) {
                        if (r.getStart() < range.getStart() && r.getEnd() >= range.getStart())
                            r.append(range.getLength());
                        else if (r.getStart() >= range.getStart())
                            r.move(range.getLength());
                    }
                    break;
                case 6: {
                    // Another list's runs, any number, entered in any order
                    // and overlapping, some under another style that widens
                    // the span: cut out of the span, then added one by one.
                    StyleList other;
                    const int count = draw(0, step % 7 == 0 ? 40 : 4);
                    for (int i = 0; i < count; ++i)
                        other.insertStyling(Range(draw(0, 400), draw(0, 20)), draw(0, 4) == 0 ? Style::ITALIC : Style::BOLD);
                    const Range span = other.getRange();
                    list.overrideStyles(other);
                    plain.remove(span);
                    for (const Range& r : other.getStyleRanges(Style::BOLD)) plain.add(r);
                    break;
                }
                default: {
                    // The same narrowing on a copy made of the plain runs.
                    StyleList copy;
                    for (const Range& r : plain.runs) copy.insertStyling(r, Style::BOLD);
                    copy.narrowStylings(range);
                    list.narrowStylings(range);
                    plain.runs = copy.getStyleRanges(Style::BOLD);
                }
            }
            ASSERT_EQ(list.getStyleRanges(Style::BOLD), plain.runs) << round << " " << step;
            const Range asked(draw(0, 450), draw(0, 60));
            ASSERT_EQ(list.getStylingsInRange(asked, Style::BOLD), plain.meeting(asked)) << round << " " << step;
            PlainRuns sub;
            for (const Range& r : plain.meeting(asked)) sub.add(r.getIntersection(asked));
            ASSERT_EQ(list.subStyleList(asked).getStyleRanges(Style::BOLD), sub.runs) << round << " " << step;
        }
    }
}

// Overriding a part of a long list (raw runs that overlap and touch, runs of
// the other list that touch the runs around its span, overlap each other or
// reach beyond its last run's end) leaves the runs that removing the span
// and adding the other list's runs one by one leaves, in the same order.
TEST(StyleList, OverrideAgreesWithAddingEachRunInTurn) {
    std::mt19937 random(93);
    const auto draw = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int round = 0; round < 300; ++round) {
        StyleList list;
        PlainRuns plain;
        for (int i = 0; i < 60; ++i) {
            const Range r(draw(0, 400), draw(0, round % 3 == 0 ? 30 : 6));
            if (draw(0, 2) == 0) {
                list.insertStyling(r, Style::BOLD);
                plain.insert(r);
            } else {
                list.addStyle(r, Style::BOLD);
                plain.add(r);
            }
        }
        StyleList other;
        const int from = draw(0, 380);
        for (int i = draw(0, 8); i > 0; --i)
            other.insertStyling(Range(from + draw(0, 40), draw(0, round % 4 == 0 ? 60 : 8)), Style::BOLD);
        const Runs added = other.getStyleRanges(Style::BOLD);
        plain.remove(other.getRange());
        for (const Range& r : added) plain.add(r);
        list.overrideStyles(other);
        ASSERT_EQ(list.getStyleRanges(Style::BOLD), plain.runs) << round;
        const Range asked(draw(0, 450), draw(0, 60));
        ASSERT_EQ(list.getStylingsInRange(asked, Style::BOLD), plain.meeting(asked)) << round;
    }
}
