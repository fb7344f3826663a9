/*
 * Checks a value that has one standard and optional overrides per element style. Reading a style
 * without an override gives the standard, and operators and conversions work style by style over
 * the overrides of both operands. The last two tests cover values linked to a shared set of sizer
 * items, where a value's destructor takes its own item out of the set and the link keeps the set
 * alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "style/BaseSize.h"

namespace {
constexpr ElementStyle XS = ElementStyle::xsmall;
constexpr ElementStyle S = ElementStyle::small;
constexpr ElementStyle N = ElementStyle::normal;
}  // namespace

TEST(BaseSize, LookupHasNoFallbackToNeighbouringStyles) {
    // Only small is overridden, so xsmall reads the standard 10 and not the nearer 8.
    BaseSize<int> a = BaseSize<int>(10).small(8);
    EXPECT_EQ(a.get(XS), 10);
    EXPECT_EQ(a.get(S), 8);
    EXPECT_EQ(a.get(N), 10);
    a.set(S, 7);
    EXPECT_EQ(a.get(S), 7);
    EXPECT_EQ(a.getStyles(), std::set<ElementStyle>{S});
    // A new standard reaches the styles without an override, while small keeps its 7.
    a.setStandard(12);
    EXPECT_EQ(a.get(N), 12);
    EXPECT_EQ(a.get(S), 7);
    EXPECT_FALSE(BaseSize<int>(3).isStyled());
    EXPECT_EQ(BaseSize<int>().getStandard(), 0);
    EXPECT_EQ(BaseSize<wxString>().getStandard(), "");
}

TEST(BaseSize, OperatorsCombineOverTheUnionOfStyles) {
    const BaseSize<int> a = BaseSize<int>(10).small(8);
    const BaseSize<int> b = BaseSize<int>(4).xsmall(2);
    struct Case {
        BaseSize<int> result;
        int standard, xsmall, small;
    };
    // An operand without an override joins in with its standard. For a + b, xsmall is 10 + 2 = 12
    // and small is 8 + 4 = 12. For a / b, xsmall is 10 / 2 = 5 and small is 8 / 4 = 2.
    const Case cases[] = {
        {a + b, 14, 12, 12},
        {a - b, 6, 8, 4},
        {a * b, 40, 20, 32},
        {a / b, 3, 5, 2},  // 10/4 = 2.5 rounds away from zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.getStandard(), c.standard);
        EXPECT_EQ(c.result.get(XS), c.xsmall);
        EXPECT_EQ(c.result.get(S), c.small);
        EXPECT_EQ(c.result.get(N), c.standard);
        EXPECT_EQ(c.result.getStyles(), (std::set<ElementStyle>{XS, S}));
    }
    EXPECT_FALSE((BaseSize<int>(1) + BaseSize<int>(2)).isStyled());
    EXPECT_EQ((BaseSize<int>(1) + b).getStyles(), std::set<ElementStyle>{XS});
}

TEST(BaseSize, DivisionRoundsHalfAwayFromZero) {
    // Plain int division would cut these to 3, -3 and 1. The expected results come from rounding
    // 3.5, -3.5 and 1.67.
    EXPECT_EQ((BaseSize<int>(7) / BaseSize<int>(2)).getStandard(), 4);
    EXPECT_EQ((BaseSize<int>(-7) / BaseSize<int>(2)).getStandard(), -4);
    EXPECT_EQ((BaseSize<int>(5) / BaseSize<int>(3)).getStandard(), 2);
    // A plain int divisor applies to the standard and to each override: 4.5 becomes 5 and 2.5
    // becomes 3.
    const BaseSize<int> half = BaseSize<int>(9).small(5) / 2;
    EXPECT_EQ(half.getStandard(), 5);
    EXPECT_EQ(half.get(S), 3);
    EXPECT_EQ(half.getStyles(), std::set<ElementStyle>{S});
    // A zero divisor gives 0 rather than undefined behaviour.
    EXPECT_EQ((BaseSize<int>(5) / 0).getStandard(), 0);
}

TEST(BaseSize, ConversionsBetweenIntsSizesPointsAndRects) {
    const BaseSize<int> w = BaseSize<int>(18).xsmall(14);
    const BaseSize<int> h = BaseSize<int>(20).small(16);
    const BaseSize<wxSize> size = toWxBaseSize(w, h);
    EXPECT_EQ(size.getStandard(), wxSize(18, 20));
    // Only the width overrides xsmall, so the height falls back to 20; for small it is the other
    // way round.
    EXPECT_EQ(size.get(XS), wxSize(14, 20));
    EXPECT_EQ(size.get(S), wxSize(18, 16));
    EXPECT_EQ(toWxBasePoint(w, h).get(XS), wxPoint(14, 20));
    const BaseSize<wxRect> rect = toWxBaseRect(BaseSize<int>(1), BaseSize<int>(2), w, h);
    EXPECT_EQ(rect.get(S), wxRect(1, 2, 18, 16));
    EXPECT_EQ(rect.getStyles(), (std::set<ElementStyle>{XS, S}));

    // getX / getY keep exactly the entries of the size.
    const BaseSize<wxSize> onlySmall = BaseSize<wxSize>(wxSize(30, 40)).small(wxSize(20, 25));
    EXPECT_EQ(getY(onlySmall).getStyles(), std::set<ElementStyle>{S});
    EXPECT_EQ(getY(onlySmall).get(S), 25);
    EXPECT_EQ(getX(onlySmall).getStandard(), 30);

    // The right operand has no xsmall entry, so its standard "cd" is appended to "a".
    const BaseSize<wxString> text = BaseSize<wxString>("ab").xsmall("a") + BaseSize<wxString>("cd");
    EXPECT_EQ(text.getStandard(), "abcd");
    EXPECT_EQ(text.get(XS), "acd");
}

TEST(BaseSize, CopiesAreIndependent) {
    const BaseSize<int> original = BaseSize<int>(44).xsmall(32);
    BaseSize<int> copy = original;
    // The setters change the copy in place and can be chained. The original must keep its xsmall
    // entry and still answer normal with its standard 44.
    copy.xsmall(1).normal(2);
    EXPECT_EQ(original.get(XS), 32);
    EXPECT_EQ(original.get(N), 44);
    EXPECT_EQ(copy.get(N), 2);
}

TEST(BaseSize, DestroyingALinkedValueLeavesItsItemSet) {
    auto items = std::make_shared<BaseSize<int>::ItemSet>();
    // Made-up addresses serve as set keys only. They point to no object, so nothing reached from
    // this test may dereference them.
    auto* item = reinterpret_cast<wxSizerItem*>(0x1000);
    auto* other = reinterpret_cast<wxSizerItem*>(0x2000);
    items->insert(item);
    items->insert(other);
    {
        BaseSize<int> linked(5);
        linked.addSpacerData(8, item, items);
        EXPECT_EQ(linked.getOrientation(), 8);
        // A value that was never linked is destroyed in the same scope and must leave the set
        // alone.
        BaseSize<int> unlinked(5);
    }
    EXPECT_EQ(*items, BaseSize<int>::ItemSet{other});
    {
        BaseSize<int> border(3);
        border.addBorderItemData(other, items);
        EXPECT_EQ(border.getOrientation(), 0);
    }
    EXPECT_TRUE(items->empty());
}

TEST(BaseSize, LinkedValueKeepsItsItemSetAliveAfterTheOwnerDropsIt) {
    auto items = std::make_shared<BaseSize<int>::ItemSet>();
    std::weak_ptr<BaseSize<int>::ItemSet> watch = items;
    auto* item = reinterpret_cast<wxSizerItem*>(0x1000);
    items->insert(item);
    auto linked = std::make_unique<BaseSize<int>>(5);
    linked->addSpacerData(0, item, items);
    // From here the linked value holds the only strong reference, so the set must outlive this
    // reset and end with the value.
    items.reset();  // the component goes first
    EXPECT_FALSE(watch.expired());
    linked.reset();  // the item's data goes last and frees the set
    EXPECT_TRUE(watch.expired());
}
