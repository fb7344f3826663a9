// The caret and the layout of the text view on the real main window, built
// by the real start-up and driven by real key, pointer and wheel events of
// the display: imported texts with blank lines, wrapped lines in texts and
// memo boxes, a drag while the wheel turns, memo boxes opened again and the
// comment markers.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "Constants.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "editor/VisibleComments.h"
#include "gui/BreakpointAwareness.h"
#include "mainframe/MainFrame.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/TestUtils.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

namespace fs = boost::filesystem;

// Turns the wheel of the display's pointer by whole notches (positive: down,
// towards the end of the text), as a mouse does. Defined at the end of the
// file, away from the window system's macros.
void turnWheelOfDisplay(int notches);

namespace {

constexpr int WAIT = 15000;

class LiveEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        styleBefore = ElementStyleAwarenessController::getInstance()->getElementStyle();
        program.writePreferences("LANGUAGE=" + LANG_CODE_EN.ToStdString() + "\n");
        ASSERT_TRUE(program.start());
        frame = program.frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        vntest::pumpEvents(100);
    }
    void TearDown() override {
        if (wxGetMouseState().LeftIsDown()) {
            sim.MouseUp();
            vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
        }
        vntest::FileAnswers::clear();
        vntest::ModalAnswers::clear();
        program.stop();
        // The main window chose the element style by its width; the editors
        // of the next tests start with the style they had before.
        auto* styles = ElementStyleAwarenessController::getInstance();
        if (styles->getElementStyle() != styleBefore) {
            const int width = styleBefore == ElementStyle::xsmall  ? 1000
                              : styleBefore == ElementStyle::small ? 1300
                                                                   : 100000;
            styles->onBreakpointChange(BreakpointEvent(true, width, 1.0, false, 0, 1.0, false));
        }
        EXPECT_EQ(styles->getElementStyle(), styleBefore);
    }

    Editor* editor() const {
        auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
        return view ? view->getEditor() : nullptr;
    }
    // Writes the file and imports it through the main window's import of
    // texts; waits until the text view shows it laid out.
    boost::shared_ptr<Text> import(const std::string& name, const std::string& bytes) {
        const fs::path file = work.file(name);
        vntest::writeFileBytes(file, bytes);
        vntest::FileAnswers::pushPaths({wxString::FromUTF8(file.string())});
        wxCommandEvent choose(wxEVT_BUTTON, MainFrame::ID_IMPORT_TEXT);
        frame->GetEventHandler()->ProcessEvent(choose);
        boost::shared_ptr<Text> text = DocumentRegistry::getRecentText(Project::getActiveProject());
        EXPECT_NE(text, nullptr) << name;
        if (!text) return text;
        EXPECT_TRUE(vntest::pumpUntil(
            [&] {
                Block* first = editor() ? editor()->getStartBlock() : nullptr;
                return first && first->getDocument() == text && !editor()->isDirty();
            },
            WAIT))
            << name;
        vntest::pumpEvents(100);
        return text;
    }
    // Gives the editor the keyboard focus with a click below its text.
    void focusEditor() {
        const wxRect r = editor()->GetScreenRect();
        click(wxPoint(r.GetRight() - 120, r.GetBottom() - 20));
        ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == editor(); }, WAIT));
    }
    void moveTo(const wxPoint& screen) {
        sim.MouseMove(screen);
        vntest::pumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        vntest::pumpEvents(30);
    }
    void click(const wxPoint& screen) {
        moveTo(screen);
        sim.MouseDown();
        vntest::pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 2000);
        sim.MouseUp();
        vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
        vntest::pumpEvents(50);
    }
    void key(int code, int modifiers = wxMOD_NONE) {
        sim.Char(code, modifiers);
        vntest::pumpEvents(40);
    }
    // The caret as the text view last painted it, in window coordinates,
    // once the key's repaint is through.
    wxRect paintedCaret() {
        vntest::pumpUntil([&] { return editor()->isCaretVisible(); }, 2000);
        editor()->Update();
        vntest::pumpEvents(30);
        return editor()->getCaretRect();
    }
    int caret() const {
        Block* b = editor()->getBlockWithCaret();
        return b ? b->getCaretPos() : -1;
    }
    // A block's rectangle in window coordinates (below the top margin of 20
    // pixels at the display scale of the tests).
    wxRect windowRect(Block* block) const {
        wxRect r = editor()->getBlockRect(block);
        r.y += 20 - editor()->getViewRect().y;
        return r;
    }
    // How many pixels of the caret's column are dark on the screen, taken
    // in the lit phase of its blink (another try when the blink went off
    // while the screen was read).
    int darkCaretPixels(const wxRect& c) {
        int dark = 0;
        for (int attempt = 0; attempt < 3 && dark == 0; ++attempt) {
            vntest::pumpUntil([&] { return editor()->isCaretVisible(); }, 2000);
            editor()->Update();
            const wxImage screen = vntest::grabScreen((work.path() / "screen.png").string());
            if (!editor()->isCaretVisible()) continue;
            for (int y = c.y; y <= c.y + c.height; ++y) {
                const wxColour p = vntest::colourOnScreen(screen, editor(), wxPoint(c.x, y));
                if (p.Red() < 100 && p.Green() < 100 && p.Blue() < 100) ++dark;
            }
        }
        return dark;
    }
    // The heights of the blocks, in chain order.
    std::vector<int> heights() const {
        std::vector<int> out;
        for (Block* b = editor()->getStartBlock(); b; b = b->getNextBlock()) out.push_back(b->getSize().GetHeight());
        return out;
    }
    boost::shared_ptr<Comment> addComment(const boost::shared_ptr<Document>& doc, Range range,
                                          const std::wstring& memoText) {
        auto comment = boost::make_shared<Comment>(doc, range, NullMemo::getShPtr());
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), std::list<std::wstring>{memoText});
        comment->setMemo(memo);
        PassageRegistry::insert(comment, false);
        return comment;
    }

    vntest::TempDir home;
    vntest::TempDir work;
    vntest::ProgramStart program{home.path()};
    MainFrame* frame = nullptr;
    ElementStyle styleBefore = ElementStyle::normal;
    vntest::PointerLock lock;
    wxUIActionSimulator sim;
};

// Blank lines of an imported file are empty paragraphs: each one empty line
// as high as a line of text, which the caret visits, visible and as high as
// in the text, while Up and Down keep its column; typing there and undoing
// it leaves the layout a fresh one would give.
TEST_F(LiveEditorTest, BlankLinesAreEmptyLinesTheCaretWalksThrough) {
    auto text = import("interview.txt",
                       "Interviewer asked about the garden\n\nShe answered with a story about it\n\n\n"
                       "Afterwards the neighbours came over\n");
    ASSERT_NE(text, nullptr);
    Block* first = editor()->getStartBlock();
    // A line of text, as the last line of the last paragraph has it.
    Block* last = Block::getLastBlock(first);
    ASSERT_EQ(last->getLineStarts().size(), 1u);
    const int lineHeight = last->getSize().GetHeight();
    const int caretHeight = last->getCaretRectOn(last->getStart()).height;
    int blanks = 0;
    for (Block* b = first; b; b = b->getNextBlock()) {
        if (!b->isEmpty()) continue;
        ++blanks;
        // 2 pixels more before the next paragraph that holds text.
        const int spacing = b->getNextBlock()->isEmpty() ? 0 : 2;
        EXPECT_EQ(b->getSize().GetHeight(), lineHeight + spacing) << "blank line at " << b->getStart();
    }
    EXPECT_EQ(blanks, 3);

    focusEditor();
    key(WXK_HOME, wxMOD_CONTROL);
    for (int i = 0; i < 9; ++i) key(WXK_RIGHT);
    ASSERT_EQ(caret(), 9);
    const int column = paintedCaret().x;
    // Down through the text and its blank lines (-1: a line of text, where
    // the caret keeps its column), and back up.
    for (int expected : {35, -1, 71, 72, -1}) {
        key(WXK_DOWN);
        const wxRect c = paintedCaret();
        Block* block = editor()->getBlockWithCaret();
        ASSERT_NE(block, nullptr);
        if (expected >= 0) {
            EXPECT_EQ(caret(), expected);
        } else {
            EXPECT_FALSE(block->isEmpty());
            EXPECT_NEAR(c.x, column, 6) << "at " << caret();
        }
        // The caret is as high as in the text and stands inside its line.
        EXPECT_EQ(c.height, caretHeight) << "at " << caret();
        const wxRect line = windowRect(block);
        EXPECT_GE(c.y, line.y) << "at " << caret();
        EXPECT_LE(c.y + c.height, line.y + line.height) << "at " << caret();
        EXPECT_GE(darkCaretPixels(c), c.height * 3 / 4) << "caret not seen at " << caret();
    }
    for (int i = 0; i < 5; ++i) key(WXK_UP);
    EXPECT_EQ(caret(), 9);
    EXPECT_EQ(paintedCaret().x, column);

    // A letter typed into the first blank line starts a paragraph there;
    // its undo takes the text back to the layout a full one gives.
    const std::vector<int> before = heights();
    key(WXK_DOWN);
    ASSERT_EQ(caret(), 35);
    sim.Text("x");
    ASSERT_TRUE(vntest::pumpUntil([&] { return text->getContent()[35] == L'x'; }, WAIT));
    vntest::pumpEvents(100);
    EXPECT_NE(heights(), before);  // the paragraph above is followed by text now
    key('Z', wxMOD_CONTROL);
    ASSERT_TRUE(vntest::pumpUntil([&] { return text->getContent()[35] == L'\u2029'; }, WAIT));
    vntest::pumpEvents(300);
    EXPECT_EQ(heights(), before);
    editor()->renderAll(false, wxString());
    EXPECT_EQ(heights(), before);
    EXPECT_EQ(caret(), 35);
    const wxRect c = paintedCaret();
    EXPECT_EQ(c.height, caretHeight);
    EXPECT_GE(darkCaretPixels(c), c.height * 3 / 4);
}

// A long paragraph in which every word is followed by a comma and a space:
// lines break at those spaces again and again.
std::string commaWords(int count) {
    static const char* const words[] = {"yes",  "for",   "I",      "think", "so",    "she",  "said",
                                        "and",  "then",  "again",  "we",    "went",  "home", "slowly",
                                        "after", "dinner", "quietly", "because", "it", "rained"};
    std::string out;
    unsigned seed = 7;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        out += std::string(words[(seed >> 16) % 20]) + ", ";
    }
    return out + "end";
}

// The document positions where a block's wrapped lines begin, after its first.
std::vector<int> wrappedLineStarts(Block* block) {
    std::vector<int> out;
    for (const auto& [key, rect] : block->getLineStarts())
        if (key > 0) out.push_back(block->getStart() + key);
    return out;
}

// A line that wraps at a space leaves the space at its own end: the next
// line starts with the word after it, in a text and in a comment's memo box.
TEST_F(LiveEditorTest, AWrappedLineNeverStartsWithTheSpaceItBrokeAt) {
    auto text = import("long.txt", "Comment here.\n" + commaWords(1200) + "\n");
    ASSERT_NE(text, nullptr);
    auto comment = addComment(text, Range(0, 12), wxString(commaWords(1200)).ToStdWstring());
    editor()->showComments({comment}, false);
    vntest::pumpUntil([&] { return !editor()->isDirty(); }, WAIT);
    ASSERT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor()->getStartBlock()));
    std::map<int, int> lines;  // by document type
    for (Block* b = editor()->getStartBlock(); b; b = b->getNextBlock()) {
        const std::wstring& content = b->getDocument()->getContent();
        for (int start : wrappedLineStarts(b)) {
            ++lines[b->getDocument()->getDocType()];
            EXPECT_NE(content[static_cast<size_t>(start)], L' ')
                << "a line of " << (b->getDocument()->getDocType() == Block::MEMO ? "the memo" : "the text")
                << " starts with a space at " << start;
        }
    }
    EXPECT_GT(lines[Block::TEXT], 50);
    EXPECT_GT(lines[Block::MEMO], 50);

    // End on a wrapped line puts the caret before the space it broke at,
    // beside the line's last word.
    focusEditor();
    Block* body = Block::getLastBlock(editor()->getStartBlock());
    ASSERT_EQ(body->getDocument(), text);
    editor()->setCaretPositionAndScroll(body->getStart(), text, 9);
    key(WXK_END);
    const int end = caret();
    EXPECT_EQ(text->getContent()[static_cast<size_t>(end)], L' ');
    EXPECT_EQ(text->getContent()[static_cast<size_t>(end) - 1], L',');
    const wxRect c = paintedCaret();
    EXPECT_LE(c.x, editor()->getViewRect().GetRight() + 1);
    key(WXK_RIGHT);
    key(WXK_RIGHT);
    EXPECT_EQ(caret(), end + 2);
    EXPECT_LT(paintedCaret().y, c.y + 2 * c.height);  // on the next line, after its first letter
    EXPECT_GT(paintedCaret().y, c.y);
}

// The wheel turned while a drag selects scrolls the text under the resting
// pointer, and the selection follows at once, not at the next motion.
TEST_F(LiveEditorTest, TheSelectionFollowsTheWheelDuringADrag) {
    std::string lines;
    for (int i = 0; i < 150; ++i) lines += "line of text number " + std::to_string(i) + "\n";
    auto text = import("lines.txt", lines);
    ASSERT_NE(text, nullptr);
    focusEditor();
    vntest::pumpEvents(700);  // no double click with the focusing one
    const wxRect view = editor()->GetScreenRect();
    const wxPoint from(view.x + 150, view.y + 40);
    const wxPoint to(view.x + 250, view.y + view.height / 2);
    moveTo(from);
    sim.MouseDown();
    ASSERT_TRUE(vntest::pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 2000));
    vntest::pumpEvents(50);
    for (int i = 1; i <= 8; ++i) moveTo(from + (to - from) * i / 8);
    auto selected = [&] {
        const auto& list = editor()->getSelections();
        return list.empty() ? Range::NULL_RANGE : list.back()->getRange();
    };
    ASSERT_TRUE(vntest::pumpUntil([&] { return selected().getLength() > 40; }, WAIT))
        << editor()->getSelections().size() << " selections, " << selected().getLength();
    const Range before = selected();
    const int scrolled = editor()->getScrollBar()->getScrollPosition();

    turnWheelOfDisplay(3);
    ASSERT_TRUE(vntest::pumpUntil([&] { return editor()->getScrollBar()->getScrollPosition() > scrolled; }, WAIT));
    vntest::pumpEvents(200);
    const Range afterWheel = selected();
    EXPECT_EQ(afterWheel.getStart(), before.getStart());
    EXPECT_GT(afterWheel.getEnd(), before.getEnd() + 40);
    // The next motion finds the selection where the wheel left it.
    moveTo(to + wxPoint(1, 0));
    vntest::pumpEvents(100);
    EXPECT_EQ(selected(), afterWheel);
    sim.MouseUp();
    ASSERT_TRUE(vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000));
    vntest::pumpEvents(100);
    EXPECT_EQ(selected(), afterWheel);
}

// A comment's memo box opened again by the list operation (as the drag
// merge of touching comments and a range pin's SHOW_MORE do) keeps a caret at
// the comment's end in front of the box; the markers of the comments stand in
// the column just left of the scroll bar, also those of a memo's comments.
TEST_F(LiveEditorTest, AReopenedBoxKeepsTheCaretInFrontAndMarkersStandByTheScrollBar) {
    auto text = import("commented.txt", "Commented words stand here and the text goes on.\nSecond paragraph.\n");
    ASSERT_NE(text, nullptr);
    auto comment = addComment(text, Range(0, 15), L"A note about the words");
    auto inner = addComment(comment->getMemo(), Range(2, 4), L"A note on the note");
    editor()->showComments({comment}, false);
    ASSERT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor()->getStartBlock()));
    editor()->Refresh();
    editor()->Update();
    vntest::pumpEvents(100);

    auto markerOf = [&](Comment* c) {
        for (const CommentMarker& m : editor()->getVisibleComments().getMarkers())
            if (m.comment == c) return m.rect;
        return wxRect(-1, -1, -1, -1);
    };
    const int column = editor()->GetClientSize().GetWidth() - editor()->getScrollBar()->GetSize().GetWidth() -
                       markerOf(comment.get()).width;
    const wxImage screen = vntest::grabScreen((work.path() / "markers.png").string());
    for (Comment* c : {comment.get(), inner.get()}) {
        const wxRect m = markerOf(c);
        ASSERT_NE(m, wxRect(-1, -1, -1, -1)) << (c == inner.get() ? "no marker for the memo's comment" : "no marker");
        EXPECT_EQ(m.x, column);
        // The bookmark's body is drawn there, on the editor's white.
        const wxColour body = vntest::colourOnScreen(screen, editor(), m.GetPosition() + m.GetSize() / 2);
        EXPECT_LT(body.Red(), 230) << "marker not painted";
    }

    // Closed by a click on its marker, the caret put at the comment's end
    // by keys, then opened again.
    const wxRect m = markerOf(comment.get());
    click(editor()->ClientToScreen(m.GetPosition() + m.GetSize() / 2));
    ASSERT_TRUE(vntest::pumpUntil(
        [&] { return !VisibleComments::isMemoVisible(comment.get(), editor()->getStartBlock()); }, WAIT));
    focusEditor();
    key(WXK_HOME, wxMOD_CONTROL);
    for (int i = 0; i < 15; ++i) key(WXK_RIGHT);
    ASSERT_EQ(caret(), 15);
    editor()->showComments({comment}, false);
    ASSERT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor()->getStartBlock()));
    editor()->Refresh();
    Block* caretBlock = editor()->getBlockWithCaret();
    ASSERT_NE(caretBlock, nullptr);
    EXPECT_EQ(caret(), 15);
    ASSERT_NE(caretBlock->getNextBlock(), nullptr);
    EXPECT_EQ(caretBlock->getNextBlock()->getDocument(), comment->getMemo()) << "the caret stands behind the box";
    Block* box = Block::findFirstBlockForDoc(editor()->getStartBlock(), comment->getMemo().get());
    ASSERT_NE(box, nullptr);
    const wxRect c = paintedCaret();
    EXPECT_LE(c.y + c.height, windowRect(box).y);
    EXPECT_GE(darkCaretPixels(c), c.height * 3 / 4);
}

}  // namespace

// ---------------------------------------------------------------- wheel

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

void turnWheelOfDisplay(int notches) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    // Buttons 4 and 5 are the wheel's two directions.
    const unsigned int button = notches > 0 ? 5 : 4;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XFlush(display);
    XCloseDisplay(display);
}
