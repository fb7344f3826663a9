#include <malloc.h>

#include <memory>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <boost/make_shared.hpp>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "commands/EditorCommand.h"
#include "controllers/CodeManagerEditorController.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/EditorFixture.h"
#include "editor/Selection.h"
#include "pins/EditorSyncController.h"
#include "support/GuiTestUtils.h"

TEST_F(EditorTest, NewEditorIsEmptyDisabledAndTicking) {
    EXPECT_FALSE(editor->IsEnabled());
    EXPECT_EQ(editor->getStartBlock(), nullptr);
    EXPECT_FALSE(editor->hasNoDocument());
    EXPECT_TRUE(editor->getData().ranges.empty());
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.4);
    EXPECT_EQ(editor->getMaxUnderlines(), 4);
    EXPECT_EQ(editor->getFixedWidth(), -1);
    EXPECT_TRUE(editor->isShowMemos());
    EXPECT_TRUE(editor->isShowUnderlines());
    // Straight out of construction both timers run (a layout without focus
    // stops the blink again).
    auto* fresh = new PaintedEditor(frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    EXPECT_TRUE(fresh->isCaretTimerRunning());
    EXPECT_TRUE(fresh->isWriteBufferTimerRunning());
    editor->setShowUnderlines(false);
    EXPECT_EQ(editor->getLineSpace(), 0);
}

TEST_F(EditorTest, SetDataShowsRangesAsBlocks) {
    auto a = text(L"abcdef");
    auto b = text(L"other");
    // Touching ranges of one text make one block.
    editor->setData(data({DocRange(a, Range(0, 3)), DocRange(a, Range(3, 3))}));
    ASSERT_EQ(editor->getData().ranges.size(), 1u);
    EXPECT_EQ(editor->getData().ranges.front().getRange(), Range(0, 6));
    EXPECT_TRUE(editor->IsEnabled());
    // A range of another text goes in front.
    editor->setData(data({DocRange(a, Range(0, 6)), DocRange(b, Range(0, 5))}));
    EXPECT_EQ(editor->getStartBlock()->getDocument().get(), b.get());
    // The whole document with the caret at its start.
    editor->clear();
    editor->addText(a, 0, 0, false, nullptr);
    EXPECT_EQ(editor->getData().ranges.front().getRange(), Range(0, 6));
    EXPECT_EQ(editor->getCaretPosition().getPos(), 0);
    EXPECT_EQ(editor->getCaretPosition().getDocument().get(), a.get());
    // Cleared: nothing, disabled, scrolled to the top.
    editor->setData(EditorData());
    EXPECT_EQ(editor->getStartBlock(), nullptr);
    EXPECT_FALSE(editor->IsEnabled());
    EXPECT_EQ(editor->getScrollBar()->getScrollPosition(), 0);
}

// Every addition in front of the chain or behind its start leaves the caret
// at the start of the first block and in no other block, whoever held it
// before: the addition before, a caret moved by hand, or a block now gone.
TEST_F(EditorTest, EachAdditionLeavesTheCaretAloneAtTheFirstBlocksStart) {
    auto a = text(L"one two\u2029three four\u2029five");
    auto b = text(L"other text");
    using Carets = std::vector<std::pair<Document*, int>>;
    const auto carets = [this] {
        Carets held;
        for (Block* block = editor->getStartBlock(); block; block = block->getNextBlock())
            if (block->hasCaret()) held.emplace_back(block->getDocument().get(), block->getCaretPos());
        return held;
    };
    editor->addText(a, 8, 10, false, nullptr);
    EXPECT_EQ(carets(), (Carets{{a.get(), 8}}));
    editor->addText(a, 19, 4, false, nullptr);
    EXPECT_EQ(carets(), (Carets{{a.get(), 8}}));
    editor->addText(a, 0, 3, false, nullptr);
    EXPECT_EQ(carets(), (Carets{{a.get(), 0}}));
    // Moved by hand to a later block.
    editor->setCaretPosition(20, a);
    ASSERT_EQ(carets(), (Carets{{a.get(), 20}}));
    editor->addText(b, 0, 5, false, nullptr);
    EXPECT_EQ(carets(), (Carets{{b.get(), 0}}));
    // Set on a block directly, as a click does.
    Block* last = Block::getLastBlock(editor->getStartBlock());
    last->setCaret(last->getStart() + 1, false);
    editor->addText(b, 6, 4, false, nullptr);
    EXPECT_EQ(carets(), (Carets{{b.get(), 0}}));
    // The holder gone with the blocks of its document.
    editor->setData(data({DocRange(a, Range(0, 7))}));
    editor->addText(b, 0, 5, false, nullptr);
    EXPECT_EQ(carets(), (Carets{{b.get(), 0}}));
}

TEST_F(EditorTest, OneActiveEditorAndNoDanglingRegistration) {
    auto a = text(L"abc");
    auto* second = new PaintedEditor(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    editor->setData(data({DocRange(a, Range(0, 3))}));
    editor->activate(true);
    editor->addSelection(boost::make_shared<Selection>(a, Range(0, 2)));
    EXPECT_EQ(Editor::getActiveEditor(), editor);
    second->activate(true);
    EXPECT_EQ(Editor::getActiveEditor(), second);
    EXPECT_TRUE(editor->getSelections().empty());  // deactivated by the sync controller
    EXPECT_FALSE(editor->isCaretTimerRunning());
    EXPECT_EQ(EditorSyncController::getInstance().getCurrentEditor(), second);
    // Destroying the active editor leaves none behind.
    second->Destroy();
    vntest::pumpEvents(10);
    EXPECT_EQ(Editor::getActiveEditor(), nullptr);
    EXPECT_EQ(EditorCommand::getActiveEditor(), nullptr);
    EXPECT_EQ(EditorSyncController::getInstance().getCurrentEditor(), nullptr);
    EXPECT_EQ(CodeManagerEditorController::getInstance().getCurrentEditor(), nullptr);
    // The set-caret command then finds no editor and does nothing.
    std::unique_ptr<EditorCommand> setCaret(EditorCommand::createSetCaretCommand(a, 1));
    std::unique_ptr<Command> inverse(setCaret->doStuff());
}

TEST_F(EditorTest, LayoutIsCoalescedAndPaintingWaitsForIt) {
    auto a = text(L"one two three\u2029four five");
    editor->setData(data({DocRange(a, Range(0, 23))}));
    ASSERT_TRUE(editor->isDirty());
    // A dirty chain paints nothing, not even the background.
    const wxImage untouched = editor->paint();
    EXPECT_NE(pixel(untouched, 5, 5), wxColour(255, 255, 255));
    const int before = editor->getLayoutCount();
    for (int i = 0; i < 10; ++i) editor->delayedRenderAll(i % 2 == 0, wxString());
    EXPECT_EQ(editor->getLayoutCount(), before + 1);
    EXPECT_TRUE(vntest::pumpUntil([&] { return editor->getLayoutCount() == before + 2; }, 2000));
    vntest::pumpEvents(300);
    EXPECT_EQ(editor->getLayoutCount(), before + 2);
    EXPECT_FALSE(editor->isDirty());
    EXPECT_GT(editor->getRealSize().GetHeight(), 40);
    const wxImage painted = editor->paint();
    EXPECT_EQ(pixel(painted, 5, 5), wxColour(255, 255, 255));
}

namespace {

// The bytes of heap in use now.
double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

}  // namespace

// The heap a long text's layout takes, per character: the blocks keep their
// lines, and tokens only for a few blocks (a token takes about 200 bytes,
// and there is one for every word and blank of the text). The layout pass
// keeps those of the first blocks and lets every later block's go as soon
// as it is laid out.
TEST_F(EditorTest, LayoutOfALongTextTakesAFewBytesPerCharacter) {
    const std::wstring words[] = {L"Wave ", L"to ", L"the ", L"interviewer, ", L"said ", L"she. "};
    std::wstring content;
    for (int paragraph = 0; content.size() < 3000000; ++paragraph) {
        if (paragraph > 0) content += L'\u2029';
        for (int w = 0; w < 50; ++w) content += words[(paragraph + w * 5) % 6];
    }
    auto a = text(content);
    const double before = heapInUse();
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString());
    EXPECT_LE(Block::getKeptTokens(), Block::KEPT_TOKENS);
    EXPECT_GT(Block::getKeptTokens(), Block::KEPT_TOKENS / 2);
    EXPECT_FALSE(editor->getStartBlock()->hasLetGoTokens());
    EXPECT_TRUE(Block::getLastBlock(editor->getStartBlock())->hasLetGoTokens());
    editor->paint();
    const double perCharacter = (heapInUse() - before) / static_cast<double>(content.size());
    EXPECT_LT(perCharacter, 24.0);
    EXPECT_LE(Block::getKeptTokens(), Block::KEPT_TOKENS);
    EXPECT_FALSE(editor->getStartBlock()->hasLetGoTokens());
}

// The same for a long text of short paragraphs, per paragraph: one block
// each, with its one line, and nothing else that every block holds.
TEST_F(EditorTest, LayoutOfManyShortParagraphsTakesLittleHeapPerParagraph) {
    constexpr int PARAGRAPHS = 200000;
    const std::wstring words[] = {L"Wave ", L"to ", L"the ", L"interviewer, ", L"said ", L"she. "};
    std::wstring content;
    for (int paragraph = 0; paragraph < PARAGRAPHS; ++paragraph) {
        if (paragraph > 0) content += L'\u2029';
        for (int w = 0; w < 3 + paragraph % 3; ++w) content += words[(paragraph + w * 5) % 6];
    }
    auto a = text(content);
    const double before = heapInUse();
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString());
    editor->paint();
    const Block* last = Block::getLastBlock(editor->getStartBlock());
    ASSERT_EQ(last->getLineStarts().size(), 1u);
    ASSERT_EQ(last->getLineEnds().size(), 1u);
    const double perParagraph = (heapInUse() - before) / PARAGRAPHS;
    EXPECT_LT(perParagraph, 260.0);
}

TEST_F(EditorTest, ColoursAndTheirPrecedence) {
    auto a = text(L"coded commented searched selected plain");
    auto code = boost::make_shared<Code>(L"c", project->getRootCode());
    code->setColour(wxColour(0, 0, 200));
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    auto coding = boost::make_shared<Coding>(a, Range(0, 5), code);
    auto comment = boost::make_shared<Comment>(a, Range(6, 9), NullMemo::getShPtr());
    PassageRegistry::insert(coding, false);
    PassageRegistry::insert(comment, false);
    editor->setSearchString(L"searched", SearchMode::NONE);
    editor->addSelection(boost::make_shared<Selection>(a, Range(25, 8)));
    editor->renderAll(false, wxString());
    const wxImage image = editor->paint();
    const wxRect all(0, 0, image.GetWidth(), image.GetHeight());
    EXPECT_TRUE(hasColour(image, wxColour(0, 0, 200), all));         // coding underline
    EXPECT_TRUE(hasColour(image, wxColour(237, 237, 237), all));     // comment
    EXPECT_TRUE(hasColour(image, wxColour(255, 230, 30), all));      // search hit
    EXPECT_TRUE(hasColour(image, wxColour(255, 90, 30), all));       // selection
    // The selection wins over a search hit in the same place.
    editor->setSearchString(L"selected", SearchMode::NONE);
    const wxImage over = editor->paint();
    EXPECT_FALSE(hasColour(over, wxColour(255, 230, 30), all));
    PassageRegistry::remove(coding);
    PassageRegistry::remove(comment);
}

TEST_F(EditorTest, ParagraphNumbersFollowTheStyle) {
    auto a = text(L"first\u2029second");
    struct Case {
        int style;
        bool numbers;
    };
    for (const Case c : {Case{0, true}, Case{4, false}, Case{16, true}}) {
        editor->setEditorStyle(c.style);
        editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
        editor->renderAll(false, wxString());
        const wxImage image = editor->paint();
        EXPECT_EQ(hasInk(image, wxRect(0, 0, 45, 200)), c.numbers) << c.style;
    }
}

namespace {
// The columns from the leftmost to the rightmost pixel that is not white in
// the rows and columns given; (-1, -1) without any.
std::pair<int, int> inkColumns(const wxImage& image, int top, int bottom, int left, int right) {
    std::pair<int, int> found(-1, -1);
    for (int y = std::max(0, top); y < std::min(image.GetHeight(), bottom); ++y)
        for (int x = std::max(0, left); x < std::min(image.GetWidth(), right); ++x)
            if (pixel(image, x, y) != wxColour(255, 255, 255)) {
                if (found.first < 0 || x < found.first) found.first = x;
                found.second = std::max(found.second, x);
            }
    return found;
}
}  // namespace

TEST_F(EditorTest, SixDigitParagraphNumbersAreDrawnWhole) {
    // 100,005 paragraphs of one word: the last one shows "100005".
    std::wstring content;
    for (int i = 0; i < 100004; ++i) content += L"word\u2029";
    content += L"word";
    auto a = text(content);
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString());
    editor->scrollTo(editor->getRealSize().GetHeight(), 0);
    editor->resetViewRect();
    const wxImage image = editor->paint();
    const int textLeft = editor->getViewRect().x;

    // The same number drawn alone, with room on both sides.
    wxFont* numberFont = Fonts::getFont(FontName::EDITOR_PARAGRAPH_FONT);
    ASSERT_NE(numberFont, nullptr);
    wxBitmap alone(300, 100, 24);
    {
        wxMemoryDC dc(alone);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(*numberFont);
        dc.SetTextForeground(wxColour(128, 132, 135));
        dc.DrawText("100005", 50, 20);
    }
    const std::pair<int, int> whole = inkColumns(alone.ConvertToImage(), 0, 100, 0, 300);
    ASSERT_GE(whole.first, 0);

    // The last number: the lowest band of rows with ink in the left margin.
    int bottom = -1;
    for (int y = image.GetHeight() - 1; y >= 0 && bottom < 0; --y)
        if (inkColumns(image, y, y + 1, 0, textLeft).first >= 0) bottom = y;
    ASSERT_GE(bottom, 0);
    int top = bottom;
    while (top > 0 && inkColumns(image, top - 1, top, 0, textLeft).first >= 0) --top;
    const std::pair<int, int> drawn = inkColumns(image, top, bottom + 1, 0, textLeft);
    EXPECT_GT(drawn.first, 0) << "the number touches the window's left edge";
    EXPECT_EQ(drawn.second - drawn.first, whole.second - whole.first) << "the number is cut";
    // It still ends before the text.
    EXPECT_LT(drawn.second, textLeft);
}

TEST_F(EditorTest, ZoomStaysInItsRange) {
    auto a = text(L"zoom me");
    editor->setData(data({DocRange(a, Range(0, 7))}));
    editor->renderAll(false, wxString());
    const int height = editor->getRealSize().GetHeight();
    editor->doZoom(0.2);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.6);
    EXPECT_GT(editor->getRealSize().GetHeight(), height);
    const int layouts = editor->getLayoutCount();
    for (int i = 0; i < 10; ++i) editor->doZoom(0.2);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 2.5);
    editor->doZoom(0.2);
    EXPECT_EQ(editor->getLayoutCount(), layouts + 5);  // 1.8 2.0 2.2 2.4 2.5, then none
    for (int i = 0; i < 20; ++i) editor->doZoom(-0.2);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.0);
    // With the preference set the wheel never zooms.
    mainPrefs->ChangePref("DISABLE_ON_WHEEL_ZOOM", "1");
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    editor->onWheel(wheel);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.0);
}

TEST_F(EditorTest, ScrollAnchorSurvivesRelayout) {
    std::wstring content;
    for (int i = 0; i < 80; ++i) content += L"line of text number " + std::to_wstring(i) + L"\u2029";
    auto a = text(content);
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString());
    ASSERT_GT(editor->getRealSize().GetHeight(), 800);
    editor->scrollTo(500, 0);
    editor->resetViewRect();
    const Editor::ScrollPos before = editor->getScrollPosPair();
    ASSERT_NE(before.document, nullptr);
    editor->doZoom(0.4);
    const Editor::ScrollPos after = editor->getScrollPosPair();
    EXPECT_EQ(after.position, before.position);
    EXPECT_NEAR(after.offset, before.offset, 1);
    // Beyond the end: clamped.
    editor->scrollTo(1000000, 0);
    EXPECT_EQ(editor->getScrollBar()->getScrollPosition(),
              editor->getRealSize().GetHeight() - editor->GetClientSize().GetHeight());
    // "Only if outside" leaves a visible target alone.
    editor->scrollTo(editor->getScrollBar()->getScrollPosition() + 10, 8);
    EXPECT_EQ(editor->getScrollBar()->getScrollPosition(),
              editor->getRealSize().GetHeight() - editor->GetClientSize().GetHeight());
}

namespace {

// Hands its memory context to painted elements.
struct Canvas : DrawingSupport {
    wxBitmap bitmap{60, 60, 24};
    wxMemoryDC dc{bitmap};
    Canvas() {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        currentDc = &dc;
    }
    void draw() override {}
    int darkness(const wxRect& area) {
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        int sum = 0;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x) sum += 255 - image.GetRed(x, y);
        return sum;
    }
};

}  // namespace

TEST(CommentMarkers, HoveredMarkerIsDarkerAndHitTestingExcludesTheFarEdges) {
    int drawn[2] = {0, 0};
    for (int hovered = 0; hovered < 2; ++hovered) {
        Canvas canvas;
        VisibleComments markers;
        markers.setSize(24);
        Comment* comment = reinterpret_cast<Comment*>(0x10);
        markers.addComment(wxPoint(10, 10), nullptr, comment);
        markers.setMousePos(hovered ? wxPoint(20, 20) : wxPoint(50, 50));
        markers.DrawingSupport::draw(&canvas, wxPoint(0, 0));
        drawn[hovered] = canvas.darkness(wxRect(10, 10, 24, 24));
        EXPECT_TRUE(markers.isCommentMarkerSet(comment));
        EXPECT_FALSE(markers.getCommentMarkerOn(wxPoint(33, 20)).isEmpty());
        EXPECT_TRUE(markers.getCommentMarkerOn(wxPoint(34, 20)).isEmpty());
        EXPECT_EQ(markers.getCommentMarkerOn(wxPoint(0, 0)).rect, wxRect(-1, -1, -1, -1));
    }
    EXPECT_GT(drawn[0], 0);
    // 80 against 40 per cent: about twice the ink.
    EXPECT_GT(drawn[1], drawn[0] * 3 / 2);
}

TEST_F(EditorTest, CommentMemoBoxKnobsAndMarker) {
    auto a = text(L"commented words here\u2029next paragraph");
    auto comment = boost::make_shared<Comment>(a, Range(0, 9), NullMemo::getShPtr());
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{L"memo"});
    comment->setMemo(memo);
    PassageRegistry::insert(comment, false);
    editor->addText(a, 0, 0, false, nullptr);
    editor->addText(memo, 0, 0, false, nullptr);
    // The memo box stands right after the comment's passage.
    Block* first = editor->getStartBlock();
    ASSERT_EQ(first->getRange(), Range(0, 9));
    ASSERT_EQ(first->getNextBlock()->getDocument().get(), memo.get());
    EXPECT_TRUE(VisibleComments::isMemoVisible(comment.get(), first));
    editor->getPassageHandler().setPassage(comment);
    editor->renderAll(false, wxString());
    const wxImage image = editor->paint();
    // 95 % wide and right-aligned: it starts 5 % in, less its padding.
    Block* box = first->getNextBlock();
    const wxRect viewRect = editor->getViewRect();
    const wxRect boxRect = editor->getBlockRect(box);
    EXPECT_EQ(boxRect.width, static_cast<int>(viewRect.width * 0.95));
    const int y = boxRect.y + 20 + boxRect.height / 2 - viewRect.y;
    const int left = viewRect.x + viewRect.width - boxRect.width - 14;
    EXPECT_EQ(pixel(image, left + 1, y), wxColour(255, 252, 206));
    EXPECT_EQ(pixel(image, left - 2, y), wxColour(255, 255, 255));
    // The comment's handle: grey knobs above and below the passage.
    EXPECT_TRUE(editor->getPassageHandler().hasRects());
    EXPECT_TRUE(hasColour(image, wxColour(190, 190, 190), wxRect(0, 0, image.GetWidth(), 20)));
    // One marker for the comment in view.
    ASSERT_EQ(editor->getVisibleComments().getMarkers().size(), 1u);
    EXPECT_EQ(editor->getVisibleComments().getMarkers().front().comment, comment.get());
    editor->getPassageHandler().clear();
    editor->clear();
    EXPECT_TRUE(editor->getVisibleComments().getMarkers().empty());
    PassageRegistry::remove(comment);
}
