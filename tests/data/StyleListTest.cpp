#include <gtest/gtest.h>

#include <list>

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
