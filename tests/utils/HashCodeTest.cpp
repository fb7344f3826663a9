#include <gtest/gtest.h>

#include "data/DataItem.h"
#include "utils/HashCode.h"

namespace {
class FixedItem : public DataItem {
public:
    explicit FixedItem(int h) : h(h) {}
    int hashCode() override {
        ++calls;
        return h;
    }
    bool isMemoable() const override { return false; }
    std::wstring toString() override { return L"FixedItem"; }
    int h;
    int calls = 0;
};
}  // namespace

TEST(HashCode, KnownValues) {
    EXPECT_EQ(HashCode().getHashCode(), 17);
    EXPECT_EQ(HashCode().add(5).add(10).getHashCode(), 16502);
    EXPECT_EQ(HashCode().add(wxString("abc")).getHashCode(), 602801);
    EXPECT_EQ(HashCode().add(wxString::FromUTF8("\xC3\xA4")).getHashCode(), (17 * 31 - 61) * 31 - 92);
    EXPECT_EQ(HashCode().add(wxString::FromUTF8("\xC3\xA4")).getHashCode(), 14354);
    EXPECT_EQ(HashCode().add(wxString()).getHashCode(), 17);
    // A literal must not silently count as a bool.
    EXPECT_EQ(HashCode().add("abc").getHashCode(), 602801);
    EXPECT_EQ(HashCode().add(L"abc").getHashCode(), 602801);
}

TEST(HashCode, ValueKinds) {
    const int base = 17 * 31;
    EXPECT_EQ(HashCode().add((1L << 32) + 1).getHashCode(), 527);
    EXPECT_EQ(HashCode().add(-1L).getHashCode(), base);
    EXPECT_EQ(HashCode().add(7L).getHashCode(), base + 7);
    EXPECT_EQ(HashCode().add(true).getHashCode(), base + 1);
    EXPECT_EQ(HashCode().add(false).getHashCode(), base);
    EXPECT_EQ(HashCode().add(static_cast<char>(200)).getHashCode(), base - 56);
    EXPECT_EQ(HashCode().add('a').getHashCode(), base + 97);

    FixedItem item(1000);
    EXPECT_EQ(HashCode().add(&item).getHashCode(), base + 1000);
    EXPECT_EQ(item.calls, 1);
}

TEST(HashCode, WrapsAroundIn32Bits) {
    HashCode h;
    h.add(2147483647);
    // 17*31 + INT_MAX wraps to a negative number.
    EXPECT_EQ(h.getHashCode(), static_cast<int>(527u + 2147483647u));
    EXPECT_LT(h.getHashCode(), 0);
    h.add(123);
    EXPECT_EQ(h.getHashCode(), static_cast<int>(static_cast<unsigned>(static_cast<int>(527u + 2147483647u)) * 31u + 123u));
}
