// Partial painting of the editor: a typed insert refreshes only the lines it
// may have changed, a paint renews only its area, and a paint that starts
// inside a long paragraph gives the pixels of one walked from its top.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/region.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "commands/CommandRegistry.h"
#include "commands/StylingCommand.h"
#include "commands/TimestampCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "editor/EditorInputFixture.h"
#include "utils/Timestamp.h"

namespace {

// An editor that paints into images and records the refreshes that reach
// the toolkit.
class RecordingEditor : public Editor {
public:
    using Editor::Editor;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override {
        if (rect)
            rects.push_back(*rect);
        else if (!isHoldingRefresh())
            ++whole;
        Editor::Refresh(eraseBackground, rect);
    }
    // The whole view, or only the region painted over an earlier image as
    // the toolkit renews an update region.
    wxImage paint(const wxImage* under = nullptr, const wxRegion* region = nullptr) {
        wxBitmap bitmap = under ? wxBitmap(*under, 24) : wxBitmap(GetClientSize(), 24);
        wxMemoryDC dc(bitmap);
        if (!under) {
            // The background leaves the corner pixels alone: no stale memory there.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
        }
        if (region) dc.SetDeviceClippingRegion(*region);
        currentDc = &dc;
        Editor::draw();
        currentDc = nullptr;
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    void forget() {
        rects.clear();
        whole = 0;
    }
    std::vector<wxRect> rects;
    int whole = 0;
};

// Points (at most a few) where the two images differ inside the area.
std::vector<wxPoint> differences(const wxImage& a, const wxImage& b, const wxRect& area, const wxRegion* outside) {
    std::vector<wxPoint> found;
    for (int y = area.y; y < area.GetBottom() + 1 && found.size() < 5; ++y)
        for (int x = area.x; x < area.GetRight() + 1 && found.size() < 5; ++x) {
            if (outside && outside->Contains(x, y) != wxOutRegion) continue;
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                found.emplace_back(x, y);
        }
    return found;
}

std::string describe(const std::vector<wxPoint>& points) {
    std::string out;
    for (const wxPoint& p : points) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return out;
}

// The union of the refreshes recorded since the insert was typed. Every
// pixel the insert changed must lie in it, and painting only it over the
// picture from before must give the picture from after.
wxRegion checkRefreshedRegion(RecordingEditor* recording, const wxImage& before, const wxImage& after) {
    wxRegion refreshed;
    for (const wxRect& r : recording->rects) refreshed.Union(r);
    const wxRect all(wxPoint(0, 0), after.GetSize());
    EXPECT_TRUE(differences(before, after, all, &refreshed).empty())
        << "changed outside the refreshed lines: " << describe(differences(before, after, all, &refreshed));
    const wxImage renewed = recording->paint(&before, &refreshed);
    EXPECT_TRUE(differences(renewed, after, all, nullptr).empty())
        << "the partial paint differs: " << describe(differences(renewed, after, all, nullptr));
    return refreshed;
}

class EditorRepaintTest : public vntest::EditorInputFixture {
protected:
    void SetUp() override {
        EditorInputFixture::SetUp();
        editor->Destroy();
        recording = new RecordingEditor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        editor = recording;
        frame->SendSizeEvent();
        vntest::pumpEvents(30);
    }
    // Codings of three codes, overlapping so that they take several
    // underline rows, every `step` characters of the text.
    void code(const boost::shared_ptr<Text>& text, int step) {
        const wxColour colours[] = {wxColour(232, 65, 24), wxColour(30, 144, 255), wxColour(50, 170, 60)};
        std::vector<boost::shared_ptr<Code>> codes;
        for (int i = 0; i < 3; ++i) {
            CodeRegistry::create(project->getRootCode(), L"C" + std::to_wstring(i), -1, false);
            codes.push_back(CodeRegistry::getRecent());
            codes.back()->setColour(colours[i]);
        }
        const int length = text->getContentLength();
        for (int at = 0, i = 0; at + 30 < length; at += step, ++i)
            PassageRegistry::insert(PassageRegistry::create(text, Range(at + 3 * (i % 3), 25), codes[i % 3]), false);
    }
    // The block's lines, size and tokens and the painted view are those a
    // fresh layout of all of it gives.
    void expectAsFreshLayout(Block* block, const char* step) {
        SCOPED_TRACE(step);
        const LineTable keptStarts = block->getLineStarts();
        const LineTable keptEnds = block->getLineEnds();
        const wxSize keptSize = block->getSize();
        const wxRect keptEnd = block->getLastRenderPos();
        const StyledText keptText = block->getCurrentStyledText();
        const wxImage keptImage = recording->paint();

        editor->renderAll(false, wxString());
        EXPECT_TRUE(keptStarts == block->getLineStarts());
        EXPECT_TRUE(keptEnds == block->getLineEnds());
        EXPECT_EQ(keptSize, block->getSize());
        EXPECT_EQ(keptEnd, block->getLastRenderPos());
        const StyledText whole = block->getCurrentStyledText();
        EXPECT_TRUE(keptText == whole);
        // The kept measurements too, not only the tokens' text.
        ASSERT_EQ(keptText.getTokens().size(), whole.getTokens().size());
        auto kept = keptText.getTokens().begin();
        int mismatched = 0;
        for (const auto& t : whole.getTokens()) {
            if (t->width != (*kept)->width || t->kerning != (*kept)->kerning || t->height != (*kept)->height)
                ++mismatched;
            ++kept;
        }
        EXPECT_EQ(mismatched, 0);
        const wxImage wholeImage = recording->paint();
        const wxRect all(wxPoint(0, 0), wholeImage.GetSize());
        EXPECT_TRUE(differences(wholeImage, keptImage, all, nullptr).empty())
            << describe(differences(wholeImage, keptImage, all, nullptr));
    }
    RecordingEditor* recording = nullptr;
};

std::wstring words(int count) {
    const std::wstring list[] = {L"neighbourhoodassociation ", L"market ", L"we ", L"doctor, ", L"morning ",
                                 L"bus-stop ", L"an ", L"interview "};
    std::wstring out;
    for (int i = 0; i < count; ++i) out += list[(i * 5 + i / 3) % 8];
    return out;
}

}  // namespace

// Each insert is typed, then the refreshes it made must hold every pixel that
// changed, and painting only them over the old picture must give the new one.
TEST_F(EditorRepaintTest, TypedInsertRepaintsOnlyChangedLinesWithTheFullPaintsPixels) {
    struct Case {
        const char* name;
        int paragraph;    // of the caret
        int lineOffset;   // from the start of the paragraph's line in it
        int line;         // that line's index in its paragraph
        std::wstring typed;
    };
    const Case cases[] = {
        {"a letter mid-line", 2, 5, 1, L"x"},
        {"a space cutting a line's first word", 2, 3, 2, L" "},
        {"a space cutting the first word of another line", 0, 4, 1, L" "},
        {"a word that adds a line", 1, 2, 1, L"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"},
        {"a letter in the first line", 0, 1, 0, L"q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring content;
        const std::wstring paragraph = words(24);
        for (int p = 0; p < 6; ++p) content += paragraph + (p < 5 ? L"\u2029" : L"");
        auto text = addText(L"T", content);
        code(text, 47);
        auto comment = PassageRegistry::create(text, Range(text->getContentLength() / 3, 10),
                                               DocumentRegistry::getNullMemo());
        PassageRegistry::insert(comment, false);
        editor->clear();
        show(text);
        // The caret in the wanted line of the wanted paragraph.
        const int paragraphStart = c.paragraph * static_cast<int>(paragraph.size() + 1);
        Block* block = Block::getBlockOnPos(paragraphStart, text.get(), editor->getStartBlock());
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->getStart(), paragraphStart);
        const auto& starts = block->getLineStarts();
        ASSERT_GT(static_cast<int>(starts.size()), c.line);
        const int position = block->getStart() + std::next(starts.begin(), c.line)->first + c.lineOffset;
        editor->setCaretPosition(position, text);
        ASSERT_EQ(caret(), position);
        const wxImage before = recording->paint();

        recording->forget();
        type(c.typed);
        editor->writeBuffer();
        ASSERT_EQ(text->getContentLength(), static_cast<int>(content.size() + c.typed.size()));
        EXPECT_EQ(recording->whole, 0);
        ASSERT_FALSE(recording->rects.empty());
        const wxImage after = recording->paint();
        const wxRegion refreshed = checkRefreshedRegion(recording, before, after);
        // Less than the whole window: only the lines from the insert's on.
        EXPECT_LT(refreshed.GetBox().GetHeight() * refreshed.GetBox().GetWidth(),
                  after.GetWidth() * after.GetHeight());
        editor->clear();
        ProjectRegistry::clearRegistries(project);
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
    }
}

TEST_F(EditorRepaintTest, InsertsThatChangeMoreRepaintTheWholeWindow) {
    auto text = addText(L"T", words(30) + L"\u2029" + words(30));
    show(text, 10);
    recording->forget();
    type(L"\u2029");
    editor->writeBuffer();
    EXPECT_GT(recording->whole, 0) << "a new paragraph moves everything below it";

    editor->addSelection(text, 40, 50);
    recording->forget();
    type(L"y");
    editor->writeBuffer();
    EXPECT_GT(recording->whole, 0) << "the replaced selection goes";
}

// Scrolled 200 pixels into one long coded paragraph, the view skips the
// lines above it and must show what the unscrolled view shows 200 pixels
// lower (paragraph numbers in the left margin aside).
TEST_F(EditorRepaintTest, PaintInsideALongParagraphMatchesThePaintFromItsTop) {
    auto text = addText(L"T", words(600));
    code(text, 41);
    editor->setSearchString(L"market", SearchMode::NONE);
    show(text);
    editor->activate(false);
    ASSERT_GT(editor->getRealSize().GetHeight(), 1200);
    const wxImage top = recording->paint();
    const int shift = 200;
    editor->scrollTo(shift, 0);
    editor->resetViewRect();
    ASSERT_EQ(editor->getViewRect().y, shift);
    const wxImage scrolled = recording->paint();
    const int left = editor->getViewRect().x;
    const wxImage expected = top.GetSubImage(wxRect(left, shift, top.GetWidth() - left, top.GetHeight() - shift));
    const wxImage shown = scrolled.GetSubImage(wxRect(left, 0, top.GetWidth() - left, top.GetHeight() - shift));
    const wxRect all(wxPoint(0, 0), expected.GetSize());
    EXPECT_TRUE(differences(expected, shown, all, nullptr).empty()) << describe(differences(expected, shown, all, nullptr));
}

// A paragraph far longer than the view is styled only around the lines in
// view; each scrolled view must show what a view tall enough for the whole
// paragraph shows there (paragraph numbers in the left margin aside).
TEST_F(EditorRepaintTest, PaintOfTheLinesInViewMatchesThePaintOfTheWholeParagraph) {
    auto text = addText(L"T", words(1500));
    code(text, 41);
    auto comment = PassageRegistry::create(text, Range(3000, 400), DocumentRegistry::getNullMemo());
    PassageRegistry::insert(comment, false);
    editor->setSearchString(L"market", SearchMode::NONE);
    show(text);
    editor->activate(false);
    editor->addSelection(text, Range(5000, 300));
    const int contentHeight = editor->getRealSize().GetHeight();
    ASSERT_GT(contentHeight, 4000);

    // Tall enough for every line: the whole paragraph is styled and drawn.
    const wxSize small = editor->GetClientSize();
    recording->SetSize(small.GetWidth(), contentHeight + 10);
    vntest::pumpEvents(20);
    editor->resetViewRect();
    ASSERT_EQ(editor->getViewRect().height, contentHeight + 10);
    const wxImage whole = recording->paint();
    recording->SetSize(small);
    vntest::pumpEvents(20);
    editor->resetViewRect();
    ASSERT_EQ(editor->GetClientSize(), small);

    const int left = editor->getViewRect().x;
    for (int scroll : {0, 1234, contentHeight / 2 + 7, contentHeight - small.GetHeight()}) {
        SCOPED_TRACE(scroll);
        editor->scrollTo(scroll, 0);
        editor->resetViewRect();
        ASSERT_EQ(editor->getViewRect().y, scroll);
        const wxImage shown = recording->paint();
        const wxRect area(left, 0, small.GetWidth() - left, small.GetHeight());
        const wxImage expected = whole.GetSubImage(wxRect(left, scroll, area.width, area.height));
        const wxImage got = shown.GetSubImage(area);
        const wxRect all(wxPoint(0, 0), expected.GetSize());
        EXPECT_TRUE(differences(expected, got, all, nullptr).empty())
            << describe(differences(expected, got, all, nullptr));
    }
}

// A letter typed inside a long paragraph moves the following lines only up
// to where the lines meet the old ones again: the refresh ends there, and
// the pixels below it are the old ones.
TEST_F(EditorRepaintTest, TypedInsertInALongParagraphRepaintsOnlyUpToTheUnchangedLines) {
    auto text = addText(L"T", words(1500));
    code(text, 41);
    show(text);
    editor->scrollTo(900, 0);
    editor->resetViewRect();
    Block* block = editor->getStartBlock();
    ASSERT_EQ(block->getNextBlock(), nullptr);
    // The caret in the second line of the view.
    const auto& starts = block->getLineStarts();
    auto line = starts.begin();
    while (line != starts.end() && line->second.y < editor->getViewRect().y - 7) ++line;
    std::advance(line, 1);
    ASSERT_NE(line, starts.end());
    const int position = line->first + 4;
    editor->setCaretPosition(position, text);
    const wxImage before = recording->paint();

    recording->forget();
    type(L"x");
    editor->writeBuffer();
    ASSERT_EQ(caret(), position + 1);
    EXPECT_EQ(recording->whole, 0);
    ASSERT_FALSE(recording->rects.empty());
    const wxImage after = recording->paint();
    const wxRegion refreshed = checkRefreshedRegion(recording, before, after);
    EXPECT_LT(refreshed.GetBox().GetBottom(), after.GetHeight() * 3 / 4) << "the lines below the insert are repainted";
}

// Typing into a long paragraph lays it out again from the changed line on;
// its lines, size, kept tokens and pixels must be those of a layout of all
// of it.
TEST_F(EditorRepaintTest, LayoutAfterTypingInALongParagraphMatchesAWholeLayout) {
    struct Case {
        const char* name;
        int line;    // index of the line; -1 the last one
        int offset;  // from that line's start; -1 before the last line's end
        std::wstring typed;
    };
    const Case cases[] = {
        {"a letter mid-line", 5, 7, L"x"},
        {"a space cutting a line's first word", 8, 3, L" "},
        {"a comma joining the word before a line's start", 10, -1, L","},
        {"a word longer than a line", 3, 2,
         L"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"},
        {"a letter at the paragraph's start", 0, 0, L"q"},
        {"words at the paragraph's end", -1, -1, L" and the end"},
    };
    auto text = addText(L"T", words(1500));
    code(text, 41);
    show(text);
    Block* block = editor->getStartBlock();
    ASSERT_EQ(block->getNextBlock(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& starts = block->getLineStarts();
        ASSERT_GT(static_cast<int>(starts.size()), 12);
        auto line = c.line < 0 ? std::prev(starts.end()) : std::next(starts.begin(), c.line);
        int position = line->first + c.offset;
        if (c.offset < 0) position = c.line < 0 ? block->getLength() : line->first - 1;
        editor->setCaretPosition(position, text);
        type(c.typed);
        editor->writeBuffer();
        ASSERT_EQ(caret(), position + static_cast<int>(c.typed.size()));
        ASSERT_EQ(editor->getStartBlock(), block);
        expectAsFreshLayout(block, "typed");
    }
}

// Typing, Backspace, Delete and a new timestamp next to a bold run and a
// timestamp inside a long paragraph: the runs and timestamps have moved along
// when the change is laid out, so the block shows what a fresh layout of all
// of it shows. Typing lays it out from the changed line on (the tokens before
// it stay).
TEST_F(EditorRepaintTest, EditingBesideBoldAndATimestampPaintsAsAFreshLayout) {
    struct Case {
        const char* name;
        int fromBold;       // caret from the bold run's start, or
        int fromTimestamp;  // from the timestamp (when fromBold is unset)
        std::wstring typed;
        int key;       // pressed when nothing is typed; 0: a new timestamp at the caret
        int caretBy;   // where the caret ends, from where it was
    };
    constexpr int UNSET = -100;
    constexpr int NEW_TIMESTAMP = 0;
    const Case cases[] = {
        {"a letter right before the bold run", 0, UNSET, L"x", 0, 1},
        {"a letter a word before the bold run", -4, UNSET, L"x", 0, 1},
        {"a letter inside the bold run", 2, UNSET, L"x", 0, 1},
        {"a word right before the timestamp", UNSET, 0, L"xyz ", 0, 4},
        {"a letter a word before the timestamp", UNSET, -5, L"x", 0, 1},
        {"backspace right before the bold run", 0, UNSET, L"", WXK_BACK, -1},
        {"backspace inside the bold run", 3, UNSET, L"", WXK_BACK, -1},
        {"delete right before the bold run", -1, UNSET, L"", WXK_DELETE, 0},
        {"backspace right before the timestamp", UNSET, 0, L"", WXK_BACK, -1},
        {"delete a letter a word before the timestamp", UNSET, -5, L"", WXK_DELETE, 0},
        {"a new timestamp before the bold run", -3, UNSET, L"", NEW_TIMESTAMP, 1},
    };
    auto text = addText(L"T", words(1500));
    code(text, 41);
    show(text);
    Block* block = editor->getStartBlock();
    ASSERT_EQ(block->getNextBlock(), nullptr);
    // Both in the seventh line, the timestamp behind the bold run.
    const int lineStart = std::next(block->getLineStarts().begin(), 6)->first;
    StylingCommand::createInsertCommand(text, Range(lineStart + 9, 14), Style::BOLD)->execute();
    TimestampCommand::createNewTimestampCommand(text, lineStart + 30, Timestamp(3723000))->execute();
    editor->renderAll(false, wxString());
    ASSERT_EQ(editor->getStartBlock(), block);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Range whole(0, text->getContentLength());
        const auto bold = text->getStylingsInRange(whole).getStyleRanges(Style::BOLD);
        const auto stamps = text->getTimestampsInRange(whole);
        ASSERT_EQ(bold.size(), 1u);
        ASSERT_FALSE(stamps.empty());
        // The first timestamp behind the bold run.
        int stamp = stamps.front().first;
        for (const auto& entry : stamps)
            if (entry.first > bold.front().getStart()) {
                stamp = entry.first;
                break;
            }
        const int position = c.fromBold != UNSET ? bold.front().getStart() + c.fromBold : stamp + c.fromTimestamp;
        editor->setCaretPosition(position, text);
        const StyledToken* firstToken = block->getCurrentStyledText().getTokens().front().get();
        const int length = text->getContentLength();
        if (!c.typed.empty())
            type(c.typed);
        else if (c.key != NEW_TIMESTAMP)
            press(c.key);
        else
            TimestampCommand::createNewTimestampCommand(text, position, Timestamp(7384000))->execute();
        editor->writeBuffer();
        ASSERT_EQ(caret(), position + c.caretBy);
        ASSERT_EQ(text->getContentLength() - length, c.typed.empty() ? (c.key == NEW_TIMESTAMP ? 1 : -1)
                                                                        : static_cast<int>(c.typed.size()));
        ASSERT_EQ(editor->getStartBlock(), block);
        if (!c.typed.empty())
            EXPECT_EQ(block->getCurrentStyledText().getTokens().front().get(), firstToken) << "laid out whole";
        expectAsFreshLayout(block, "edited");
        // Undo lays the text out on the removal's record (or the restored
        // text's), and redo on the edit's again.
        CommandRegistry::undo(project);
        ASSERT_EQ(text->getContentLength(), length);
        ASSERT_EQ(editor->getStartBlock(), block);
        expectAsFreshLayout(block, "undone");
        CommandRegistry::redo(project);
        ASSERT_EQ(editor->getStartBlock(), block);
        expectAsFreshLayout(block, "redone");
    }
}
