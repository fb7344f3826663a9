#include <gtest/gtest.h>
#include <wx/image.h>

#include "gui/VnIconBundle.h"
#include "gui/VnImageResource.h"

namespace {
std::string square(const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><rect width="32" height="32" fill=")") +
           fill + R"("/></svg>)";
}
int redAt(const wxBitmap& bmp) { return bmp.ConvertToImage().GetRed(2, 2); }
}  // namespace

TEST(VnImageResource, CachesByExactSizeAndOpacity) {
    VnImageResource res(square("#ff0000"));
    const wxBitmap a = res.getBitmapWithAlpha(wxSize(16, 16), 100);
    const wxBitmap b = res.getBitmapWithAlpha(wxSize(16, 16), 100);
    EXPECT_EQ(res.getRenderCount(), 1);
    EXPECT_TRUE(a.IsSameAs(b));

    res.getBitmapWithAlpha(wxSize(16, 16), 40);
    res.getBitmapWithAlpha(wxSize(16, 32), 100);
    res.getBitmapWithAlpha(wxSize(32, 16), 100);
    EXPECT_EQ(res.getRenderCount(), 4);
    EXPECT_EQ(res.getBitmapWithAlpha(wxSize(32, 16), 100).GetSize(), wxSize(32, 16));
    EXPECT_EQ(res.getRenderCount(), 4);

    // The painting entry point ignores colour and flag.
    const wxBitmap c = res.getBitmap(wxSize(16, 16), 100, *wxBLUE, true);
    const wxBitmap d = res.getBitmap(wxSize(16, 16), 100, *wxGREEN, false);
    EXPECT_TRUE(c.IsSameAs(a));
    EXPECT_TRUE(d.IsSameAs(a));
    EXPECT_EQ(res.getRenderCount(), 4);
}

TEST(VnImageResource, OpaqueCacheKeysOnRgbOnly) {
    VnImageResource res(square("#ffffff"));
    const wxBitmap a = res.getBitmapWithoutAlpha(wxSize(8, 8), 100, wxColour(1, 2, 3, 255));
    const wxBitmap b = res.getBitmapWithoutAlpha(wxSize(8, 8), 100, wxColour(1, 2, 3, 10));
    EXPECT_TRUE(a.IsSameAs(b));
    res.getBitmapWithoutAlpha(wxSize(8, 8), 100, wxColour(1, 2, 4));
    EXPECT_EQ(res.getRenderCount(), 2);
}

TEST(VnImageResource, SetSvgRendersCachedKeysAgain) {
    VnImageResource res(square("#ff0000"));
    const wxBitmap oldRed = res.getBitmapWithAlpha(wxSize(16, 16), 100);
    res.getBitmapWithoutAlpha(wxSize(8, 8), 50, *wxWHITE);
    ASSERT_EQ(res.getRenderCount(), 2);

    res.setSvg(square("#0000ff"));
    EXPECT_EQ(res.getRenderCount(), 4);  // exactly the two keys asked for before
    const wxBitmap blue = res.getBitmapWithAlpha(wxSize(16, 16), 100);
    EXPECT_EQ(res.getRenderCount(), 4);
    EXPECT_EQ(redAt(blue), 0);
    EXPECT_EQ(redAt(oldRed), 255);  // bitmaps handed out before keep the old image
    EXPECT_EQ(res.getSvg(), square("#0000ff"));
}

TEST(VnIconBundle, HoldsSixIconsOnce) {
    const wxIconBundle& first = VnIconBundle::getInstance().getIcons();
    const wxIconBundle& second = VnIconBundle::getInstance().getIcons();
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.GetIconCount(), 6u);
    const int sizes[] = {16, 32, 48, 64, 128, 256};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(first.GetIconByIndex(i).IsOk());
        EXPECT_EQ(first.GetIconByIndex(i).GetWidth(), sizes[i]);
    }
}
