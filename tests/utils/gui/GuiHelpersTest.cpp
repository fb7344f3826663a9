/*
 * Checks the GUI helpers against real wxWidgets windows, bitmaps and device contexts, so a display
 * is needed. The first tests cover colours, key codes, positions, window trees, drawing and the
 * error dialogs for chosen files; they build what they need themselves. The tests on code labels
 * and comment tool tips share a fixture with a project, a memory DC and a known font, because the
 * expected widths are measured with the same DC that the helper gets. Frames are made with new and
 * end with Destroy, which takes their child windows along.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <unistd.h>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/Memo.h"
#include "data/RegistryTestSupport.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"
#include "utils/gui/GuiUtils.h"

namespace {
wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
}  // namespace

TEST(GuiHelpers, ColourArithmetic) {
    EXPECT_TRUE(GuiUtils::isDarkClr(*wxBLACK));
    EXPECT_FALSE(GuiUtils::isDarkClr(*wxWHITE));
    // The border lies between grey 127, which is dark, and 128, which is not.
    EXPECT_FALSE(GuiUtils::isDarkClr(wxColour(128, 128, 128)));
    EXPECT_TRUE(GuiUtils::isDarkClr(wxColour(127, 127, 127)));
    // The channels go in as 0 to 255 and the result is not scaled to 1: here 21.26 + 143.04 + 3.61
    // = 167.91.
    EXPECT_DOUBLE_EQ(GuiUtils::calcRealtiveLuminance(100, 200, 50), 0.2126 * 100 + 0.7152 * 200 + 0.0722 * 50);

    struct Case {
        wxColour in, out;
    };
    // White and the mixed colour are scaled to 80 percent, 255 to 204 and 100 to 80. Black would
    // stay black under that rule and gets a grey of 153 instead.
    for (const Case& c : {Case{*wxBLACK, wxColour(153, 153, 153)}, Case{*wxWHITE, wxColour(204, 204, 204)},
                          Case{wxColour(100, 200, 50), wxColour(80, 160, 40)}})
        EXPECT_EQ(GuiUtils::getHoverClr(c.in), c.out) << c.in.GetAsString();
    EXPECT_EQ(GuiUtils::makeDarker(wxColour(247, 107, 50), 40), wxColour(207, 67, 10));
    // The channels wrap at 256 and are not clamped: 30 - 40 = -10 becomes 246. In the lighter case
    // below, 250 + 10 = 260 becomes 4.
    EXPECT_EQ(GuiUtils::makeDarker(wxColour(200, 30, 100), 40), wxColour(160, 246, 60));
    EXPECT_EQ(GuiUtils::makeLighter(wxColour(250, 0, 10), 10), wxColour(4, 10, 20));
    // Even a change by 0 does not keep the alpha value: 9 comes back as fully opaque.
    EXPECT_EQ(GuiUtils::makeDarker(wxColour(1, 2, 3, 9), 0).Alpha(), 255);
    // Red is the highest byte: 4 * 65536 + 75 * 256 + 155 = 281499.
    EXPECT_EQ(GuiUtils::wxColourToInt(wxColour(4, 75, 155)), 281499);
}

TEST(GuiHelpers, NumpadCombinations) {
    struct Case {
        std::list<int> keys;
        int value;
    };
    // WXK_NUMPAD0 is 324, so 326, 328, 324 are the digits 2, 4, 0, read as the decimal number 240.
    // Keys that are not numpad digits are skipped, as the 'x' between 1 and 2 shows; with no digit
    // at all the value is 0.
    for (Case c : {Case{{326, 328, 324}, 240}, Case{{324, 330, 329}, 65}, Case{{65, WXK_ALT, 13}, 0},
                   Case{{}, 0}, Case{{WXK_NUMPAD1, 'x', WXK_NUMPAD2}, 12}}) {
        // The helper must leave the caller's list as it was.
        const std::list<int> before = c.keys;
        EXPECT_EQ(GuiUtils::createKeyCodeOfNumpadCombination(c.keys), c.value);
        EXPECT_EQ(c.keys, before);
    }
}

TEST(GuiHelpers, DisplayCentre) {
    const wxRect geometry = wxDisplay(0u).GetGeometry();
    const wxPoint centre(geometry.x + geometry.width / 2, geometry.y + geometry.height / 2);
    EXPECT_EQ(GuiUtils::getDisplayCentre(true), centre);
    // With a size given, the result is the top left corner that centres a window of that size.
    // Halves are cut to whole pixels: 301 / 2 = 150.
    EXPECT_EQ(GuiUtils::getDisplayCentre(wxSize(301, 200), true), wxPoint(centre.x - 150, centre.y - 100));
    // The display under the pointer: the only one here.
    EXPECT_EQ(GuiUtils::getDisplayCentre(wxSize(301, 200), false), wxPoint(centre.x - 150, centre.y - 100));
}

TEST(GuiHelpers, WindowTreeQueriesAndBindings) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* panel = new wxPanel(frame);
    auto* inner = new wxPanel(panel);
    auto* leaf = new wxPanel(inner, 5);
    frame->Show();
    EXPECT_TRUE(GuiUtils::isHierarchicalVisible(leaf));
    panel->Hide();
    // The leaf itself was never hidden; one hidden ancestor is enough.
    EXPECT_FALSE(GuiUtils::isHierarchicalVisible(leaf));
    panel->Show();

    // Bound on the root and on every window below it.
    struct SinkWindow : wxPanel {
        explicit SinkWindow(wxWindow* p) : wxPanel(p) {}
        // Skip is not called, so each event ends at the first handler that gets it and is recorded
        // once, although command events otherwise travel on to the parent.
        void onEvent(wxEvent& e) { seen.push_back(e.GetEventObject()); }
        std::vector<wxObject*> seen;
    };
    auto* target = new SinkWindow(frame);
    // A fresh event type, so that no handler of wxWidgets itself reacts to it.
    const wxEventType type = wxNewEventType();
    // wxID_ANY accepts events from windows of any id, including the leaf with its id 5.
    GuiUtils::connectRecursive(target, panel, wxID_ANY, type,
                               static_cast<void (wxEvtHandler::*)(wxEvent&)>(&SinkWindow::onEvent));
    for (wxWindow* w : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(inner), static_cast<wxWindow*>(leaf)}) {
        wxCommandEvent event(type, w->GetId());
        event.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(target->seen.size(), 3u);
    frame->Destroy();
}

TEST(GuiHelpers, ReLayoutParentLaysOutTheGivenLevels) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "layout");
    // Counts the calls and still performs the layout, so the panel behaves as usual.
    struct Counting : wxPanel {
        explicit Counting(wxWindow* p) : wxPanel(p) {}
        bool Layout() override {
            ++layouts;
            return wxPanel::Layout();
        }
        int layouts = 0;
    };
    auto* outer = new Counting(frame);
    auto* middle = new Counting(outer);
    auto* leaf = new wxPanel(middle);
    // The number says how many ancestors are laid out, starting with the direct parent; 0 lays out
    // none.
    GuiUtils::ReLayoutParent(leaf, 0);
    EXPECT_EQ(middle->layouts + outer->layouts, 0);
    GuiUtils::ReLayoutParent(leaf, 1);
    EXPECT_EQ(middle->layouts, 1);
    EXPECT_EQ(outer->layouts, 0);
    GuiUtils::ReLayoutParent(leaf, 5);  // the top-level window is never laid out here
    // The counters run on from the calls before: middle has 1 + 1 = 2, while outer is reached for
    // the first time.
    EXPECT_EQ(middle->layouts, 2);
    EXPECT_EQ(outer->layouts, 1);
    frame->Destroy();
}

TEST(GuiHelpers, EmulatedKeyIsACharacterEventProcessedAtOnce) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys");
    int received = 0;
    frame->Bind(wxEVT_CHAR, [&](wxKeyEvent& e) { received = e.GetUnicodeKey(); });
    GuiUtils::emulateKeyPressed(frame, 0x20AC);
    // No event loop runs between the call and this check, so the handler must have been called
    // directly and not through a queued event.
    EXPECT_EQ(received, 0x20AC);
    frame->Destroy();
}

TEST(GuiHelpers, BorderedRectangleFillsAndDrawsTheChosenSides) {
    wxBitmap bitmap(20, 10, 24);
    // Each call starts again from a white bitmap, so no picture shows traces of the one before.
    auto draw = [&](const wxColour& fill, int sides, const wxColour& border) {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        GuiUtils::drawBorderedRectangle(&dc, wxRect(2, 2, 16, 6), fill, sides, border, 1);
        // The bitmap must be released from the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxColour fill(10, 200, 30), border(200, 0, 0);
    // The rectangle covers x from 2 to 17 and y from 2 to 7, since 2 + 16 - 1 = 17 and 2 + 6 - 1 =
    // 7. The border lies on these outermost pixels, inside the rectangle.
    wxImage image = draw(fill, wxTOP | wxRIGHT, border);
    EXPECT_EQ(pixel(image, 8, 2), border);     // top row
    EXPECT_EQ(pixel(image, 17, 5), border);    // right column x + width - 1
    EXPECT_EQ(pixel(image, 8, 7), fill);       // no bottom line
    EXPECT_EQ(pixel(image, 2, 5), fill);       // no left line
    EXPECT_EQ(pixel(image, 8, 5), fill);
    EXPECT_EQ(pixel(image, 1, 1), *wxWHITE);
    image = draw(fill, 0, border);
    EXPECT_EQ(pixel(image, 8, 2), fill);
    image = draw(wxNullColour, wxBOTTOM, border);  // no fill at all
    EXPECT_EQ(pixel(image, 8, 5), *wxWHITE);
    EXPECT_EQ(pixel(image, 8, 7), border);
    image = draw(fill, wxALL, wxNullColour);  // an invalid border colour draws no line
    EXPECT_EQ(pixel(image, 8, 2), fill);
}

TEST(GuiHelpers, CheckingAChosenFileReportsWhatIsWrong) {
    vntest::UiTextsAndPrefs texts;
    vntest::TempDir dir;
    const wxString existing = wxString::FromUTF8(dir.file("here.txt").string());
    vntest::writeFileBytes(dir.file("here.txt"), "x");
    EXPECT_TRUE(GuiUtils::checkFileExistenceWithGuiErrorNotification(nullptr, existing));
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);

    const wxString missing = wxString::FromUTF8(dir.file("gone.docx").string());
    EXPECT_FALSE(GuiUtils::checkFileExistenceWithGuiErrorNotification(nullptr, missing));
    // Stops the test here if no dialog came up, because back() on an empty list is undefined.
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    // The message names only the file, not its directory.
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(), "File gone.docx does not exist at specified location!");

    if (geteuid() != 0) {  // the superuser reads every file
        const wxString locked = wxString::FromUTF8(dir.file("locked.txt").string());
        vntest::writeFileBytes(dir.file("locked.txt"), "x");
        // With all permissions removed the file still exists, so this reaches the message about
        // reading and not the one about a missing file.
        wxFileName::FileName(locked).SetPermissions(0);
        EXPECT_FALSE(GuiUtils::checkFileExistenceWithGuiErrorNotification(nullptr, locked));
        EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(),
                  "The file locked.txt is not readable. Please check the file permissions.");
    }
}

// --- Code labels and comment tool tips ------------------------------------------

namespace {
// Provides a DC for measuring text, set to the same font that the tests hand to the label helper.
// Expected widths and the helper's widths can therefore be compared exactly.
class GuiTextHelpers : public vntest::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        languagePrefs->ChangePref("COMMENT", "Comment");
        // The bitmap only makes the DC usable. Its size does not matter, as text is measured here
        // and not drawn.
        bitmap.Create(10, 10);
        dc.SelectObject(bitmap);
        font = *wxNORMAL_FONT;
        dc.SetFont(font);
    }
    void TearDown() override {
        // Releases the bitmap while both it and the DC still exist.
        dc.SelectObject(wxNullBitmap);
        ProjectFixture::TearDown();
    }
    int w(const wxString& text) { return dc.GetTextExtent(text).x; }
    // Gives the item a memo of the given length.
    void giveMemo(const boost::shared_ptr<Memoable>& item, int length) {
        // The alphabet repeats after 26 letters, so a wrong start or length shows in the compared
        // text.
        std::wstring content;
        for (int i = 0; i < length; ++i) content += static_cast<wchar_t>(L'a' + i % 26);
        item->setMemo(boost::shared_ptr<Memo>(new Memo(boost::weak_ptr<Memoable>(item), content, {0})));
    }

    wxBitmap bitmap;
    wxMemoryDC dc;
    wxFont font;
};
}  // namespace

TEST_F(GuiTextHelpers, SnippedCodeLabelKeepsTheWholeNameBehindAsMuchPathAsFits) {
    const auto alpha = addCode(L"Alpha");
    const auto beta = addCode(L"Beta", alpha);
    const wxString separator(CODE_PATH_SEPARATOR);
    const wxString prefix = wxString("Alpha") + separator;
    wxSize size;

    // Room for everything: the whole path, measured in its two parts.
    EXPECT_EQ(GuiUtils::getSnippedCodeLabel(&dc, beta, font, 1000, size), prefix + "Beta");
    // The expected width is the sum of two measurements. Measuring the whole label at once could
    // differ, for example through kerning where the parts meet.
    EXPECT_EQ(size, wxSize(w("Beta") + w(prefix), dc.GetCharHeight()));
    // Room for the name and a little more: the path shrinks to the ellipsis.
    EXPECT_EQ(GuiUtils::getSnippedCodeLabel(&dc, beta, font, w("Beta") + w(ELLIPSIS) + 1, size), ELLIPSIS + "Beta");
    // The name alone is too wide: only the cut name.
    const wxString cut = GuiUtils::getSnippedCodeLabel(&dc, beta, font, w("Beta") - 1, size);
    EXPECT_TRUE(cut.EndsWith(ELLIPSIS)) << cut;
    // Without its ellipsis, the rest must be a beginning of the name, so no part of the path may
    // appear.
    EXPECT_TRUE(wxString("Beta").StartsWith(cut.BeforeLast(ELLIPSIS[0]))) << cut;
    // The reported width has to respect the limit too, one pixel less than the name needs.
    EXPECT_LE(size.x, w("Beta") - 1);
    // A top-level code has no path in front of its name.
    EXPECT_EQ(GuiUtils::getSnippedCodeLabel(&dc, alpha, font, 1000, size), "Alpha");
    EXPECT_EQ(size.x, w("Alpha"));
    // Without a code the label is empty.
    EXPECT_EQ(GuiUtils::getSnippedCodeLabel(&dc, nullptr, font, 1000, size), "");
}

TEST_F(GuiTextHelpers, CommentToolTipNamesTheOwnerAndShowsTheMemoStart) {
    // Without an item only the translated word remains, which the fixture sets to "Comment".
    EXPECT_EQ(GuiUtils::getCommentToolTip(nullptr), "Comment");

    const auto text = addText(L"Interview");
    // An item without a memo gets no colon and no content.
    EXPECT_EQ(GuiUtils::getCommentToolTip(text), "Text comment");
    giveMemo(text, 200);
    const wxString tip = GuiUtils::getCommentToolTip(text);
    // Of the 200 letters the first 160 are shown, and the ellipsis marks the cut.
    EXPECT_EQ(tip, "Text comment: " + wxString(text->getMemo()->getContent().substr(0, 160)) + ELLIPSIS);

    const auto code = addCode(L"Trust");
    giveMemo(code, 160);  // exactly 160 characters: no ellipsis
    EXPECT_EQ(GuiUtils::getCommentToolTip(code), "Code comment: " + wxString(code->getMemo()->getContent()));

    // The memo's start ends between visible characters: not inside a flag,
    // nor between the 160th letter and the accent that follows it.
    const std::wstring letters(159, L'x');
    struct Case {
        std::wstring memo;
        std::wstring shown;
    };
    // The flag takes two characters, 160 and 161, so it is dropped whole. In the second case the
    // accent at 161 belongs to the e at 160, and both go. In the third the accent belongs to the
    // second e, so the first e stays and all 160 characters are shown.
    for (const Case& c : {Case{letters + L"\U0001F1E9\U0001F1EAyz", letters},
                          Case{letters + L"e\u0301yz", letters}, Case{letters + L"ee\u0301z", letters + L"e"}}) {
        code->setMemo(boost::shared_ptr<Memo>(new Memo(boost::weak_ptr<Memoable>(code), c.memo, {0})));
        EXPECT_EQ(GuiUtils::getCommentToolTip(code), "Code comment: " + wxString(c.shown) + ELLIPSIS);
    }

    const auto memoCode = project->getMemoCode();
    ASSERT_TRUE(memoCode);
    // The project's memo code is named by its path in quotes instead of by the kind of item.
    EXPECT_EQ(GuiUtils::getCommentToolTip(memoCode), "Comment of '" + wxString(memoCode->getPath()) + "'");
}
