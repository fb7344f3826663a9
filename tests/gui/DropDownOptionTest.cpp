/*
 * Checks that options take their ids from one counter whatever their value type, so equal texts
 * still give different ids, and that typed values come out as copies and are destroyed through a
 * base pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/DropDownOption.h"

namespace {

TEST(DropDownOptionTest, IdsComeFromOneCounterAcrossAllValueTypes) {
    DropDownOption first;
    // Other tests may have drawn ids already, so the checks are relative to this one; a further
    // option created in between would shift them.
    const int base = first.getId();
    EXPECT_GE(base, 1);
    TypedDropDownOption<int> a("A", "", 1);
    TypedDropDownOption<wxString> b("B", "", "b");
    TypedDropDownOption<bool> c("C", "details", true);
    DropDownOption d("D");
    EXPECT_EQ(a.getId(), base + 1);
    EXPECT_EQ(b.getId(), base + 2);
    EXPECT_EQ(c.getId(), base + 3);
    EXPECT_EQ(d.getId(), base + 4);
    EXPECT_TRUE(first.getTitle().empty());
    EXPECT_TRUE(first.getDetails().empty());
    EXPECT_EQ(c.getDetails(), "details");
    EXPECT_TRUE(d.getDetails().empty());
}

TEST(DropDownOptionTest, EqualTextsAreStillDifferentOptions) {
    DropDownOption x("same", "same");
    DropDownOption y("same", "same");
    EXPECT_NE(x.getId(), y.getId());
}

TEST(DropDownOptionTest, ValueIsACopyAndDeletionThroughTheBaseIsComplete) {
    TypedDropDownOption<wxString> option("Title", "", "value");
    wxString v = option.getValue();
    v += "changed";
    EXPECT_EQ(option.getValue(), "value");

    // The vector gives the derived part heap memory, so a base destructor that skipped it would
    // leak.
    std::unique_ptr<DropDownOption> owned(new TypedDropDownOption<std::vector<int>>("T", "D", {1, 2, 3}));
    auto* typed = dynamic_cast<TypedDropDownOption<std::vector<int>>*>(owned.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getValue().size(), 3u);
    owned.reset();  // the leak checkers see the vector released
}

}  // namespace
