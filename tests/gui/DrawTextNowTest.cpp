/*
 * Compares vn::drawText with the DC's own DrawText. Each text is drawn both ways on equal white
 * bitmaps with the same font, colour and position, and the two images must match byte for byte. A
 * separate check for ink keeps two blank images from passing as equal.
 */
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>

#include "gui/DrawTextNow.h"

namespace {

// The text drawn on a white bitmap through a graphics-context DC, by the DC
// itself or by vn::drawText.
wxImage drawn(const wxString& text, const wxFont& font, const wxColour& colour, bool direct) {
    wxBitmap bitmap(220, 40, 32);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        // The inner block ends the graphics context, so that its drawing has reached the bitmap
        // before that is read.
        wxGCDC dc(memory);
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        if (direct)
            vn::drawText(dc, text, 7, 5);
        else
            dc.DrawText(text, 7, 5);
    }
    // A bitmap must be released from its memory DC before it is used elsewhere.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

}  // namespace

TEST(DrawTextNow, DrawsTheSamePixelsAsTheDc) {
    const wxFont plain(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    const wxFont bold(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().Italic());
    struct Case {
        wxString text;
        wxFont font;
        wxColour colour;
    };
    const Case cases[] = {
        {"interview", plain, *wxBLACK},
        {wxString::FromUTF8("Gespr\xC3\xA4" "ch \xE2\x80\x93 \xC5\x9F"), bold, wxColour(4, 75, 155)},
        {"two\nlines", plain, *wxRED},  // several lines go through the DC
        {"", plain, *wxBLACK},
    };
    for (const Case& c : cases) {
        const wxImage expected = drawn(c.text, c.font, c.colour, false);
        const wxImage actual = drawn(c.text, c.font, c.colour, true);
        ASSERT_EQ(expected.GetSize(), actual.GetSize());
        bool inked = false;
        // Three bytes per pixel, 255 in white; the search stops at the first other value.
        for (int i = 0; i < expected.GetWidth() * expected.GetHeight() * 3 && !inked; ++i)
            inked = expected.GetData()[i] != 255;
        // The empty text must leave the bitmap white.
        EXPECT_EQ(inked, !c.text.empty()) << c.text;
        EXPECT_EQ(0, std::memcmp(expected.GetData(), actual.GetData(),
                            static_cast<size_t>(expected.GetWidth()) * expected.GetHeight() * 3))
            << c.text;
    }
}
