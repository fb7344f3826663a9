// Wheel zoom, scroll targets, progress reports, timestamp and quote queries
// of the editor on a shown window.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "controllers/StatusController.h"
#include "editor/Block.h"
#include "editor/EditorFixture.h"
#include "gui/StatusCtrl.h"
#include "support/PointerLock.h"

namespace {

// A text of n one-line paragraphs.
std::wstring lines(int n) {
    std::wstring content;
    for (int i = 0; i < n; ++i) content += L"line of text number " + std::to_wstring(i) + L"\u2029";
    return content;
}

// Holds a key on the shared virtual keyboard until destroyed.
class HeldKey {
public:
    explicit HeldKey(int key) : key(key) {
        sim.KeyDown(key);
        held = vntest::pumpUntil([key] { return wxGetKeyState(static_cast<wxKeyCode>(key)); }, 2000);
    }
    ~HeldKey() {
        sim.KeyUp(key);
        vntest::pumpUntil([this] { return !wxGetKeyState(static_cast<wxKeyCode>(this->key)); }, 2000);
    }
    bool isHeld() const { return held; }

private:
    wxUIActionSimulator sim;
    int key;
    bool held = false;
};

void turnWheel(Editor* editor, int rotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    editor->onWheel(event);
}

// Hands its memory context to a block's painting.
struct Canvas : DrawingSupport {
    wxBitmap bitmap;
    wxMemoryDC dc;
    explicit Canvas(wxSize size) : bitmap(size, 24), dc(bitmap) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        currentDc = &dc;
    }
    void draw() override {}
    wxImage image() {
        dc.SelectObject(wxNullBitmap);
        wxImage out = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return out;
    }
};

}  // namespace

TEST_F(EditorTest, ControlWheelZoomsOneStepPerEvent) {
    auto a = text(L"zoom me");
    editor->setData(data({DocRange(a, Range(0, 7))}));
    editor->renderAll(false, wxString());
    // Without Ctrl the wheel leaves the zoom alone (the scroll bar scrolls).
    turnWheel(editor, 120);
    EXPECT_DOUBLE_EQ(editor->getZoom(), 1.4);

    vntest::PointerLock lock;
    HeldKey control(WXK_CONTROL);
    ASSERT_TRUE(control.isHeld());
    struct Step {
        int rotation;
        double zoom;
    };
    // 0.2 per event whatever the rotation's size; no rotation, no step.
    for (const Step s : {Step{120, 1.6}, Step{1, 1.8}, Step{-600, 1.6}, Step{0, 1.6}, Step{-1, 1.4}}) {
        turnWheel(editor, s.rotation);
        EXPECT_NEAR(editor->getZoom(), s.zoom, 1e-9) << s.rotation;
    }
    // The preference switches the wheel zoom off, Ctrl or not.
    mainPrefs->ChangePref("DISABLE_ON_WHEEL_ZOOM", "1");
    turnWheel(editor, 120);
    EXPECT_NEAR(editor->getZoom(), 1.4, 1e-9);
    mainPrefs->ChangePref("DISABLE_ON_WHEEL_ZOOM", "0");
    turnWheel(editor, 120);
    EXPECT_NEAR(editor->getZoom(), 1.6, 1e-9);
}

TEST_F(EditorTest, ScrollFlagsPlaceTheTarget) {
    auto a = text(lines(80));
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString());
    const int viewHeight = editor->GetClientSize().GetHeight();
    ASSERT_GT(editor->getRealSize().GetHeight(), 3 * viewHeight);
    // The caret line at the start of paragraph 40, in content coordinates.
    const int position = static_cast<int>(a->getContent().find(L"line of text number 40"));
    Block* target = Block::getBlockOnPos(position, a.get(), editor->getStartBlock());
    ASSERT_NE(target, nullptr);
    const int blockTop = editor->getBlockRect(target).y + 20;
    const wxRect c = target->getCaretRectOn(position);
    const int caretTop = blockTop + c.y;

    struct Case {
        const char* what;
        int from;   // scroll position before
        int flags;
        int expected;
    };
    const int endGoal = caretTop + c.height - 1 + 20 - viewHeight;
    const Case cases[] = {
        {"top at the caret line", 0, 0, caretTop},
        {"centred", 0, Editor::SCROLL_CENTRE, caretTop + c.height / 2 - viewHeight / 2},
        {"line end at the bottom", 0, Editor::SCROLL_END, endGoal},
        {"centre wins over end", 0, Editor::SCROLL_CENTRE | Editor::SCROLL_END,
         caretTop + c.height / 2 - viewHeight / 2},
        {"as needed from above: the line just comes in at the bottom", 0, Editor::SCROLL_AS_NEEDED, endGoal},
        {"as needed from below: the block's top at the top", caretTop + 2 * viewHeight, Editor::SCROLL_AS_NEEDED,
         blockTop},
        {"as needed and already in view: no move", caretTop - 50, Editor::SCROLL_AS_NEEDED, caretTop - 50},
        {"centre only if outside, inside: no move", caretTop - 50, Editor::SCROLL_CENTRE | Editor::SCROLL_IF_OUTSIDE,
         caretTop - 50},
        {"centre only if outside, outside: centred", 0, Editor::SCROLL_CENTRE | Editor::SCROLL_IF_OUTSIDE,
         caretTop + c.height / 2 - viewHeight / 2},
    };
    for (const Case& k : cases) {
        editor->scrollTo(k.from, 0);
        editor->resetViewRect();
        ASSERT_EQ(editor->getScrollBar()->getScrollPosition(), k.from) << k.what;
        editor->scrollForwardToCaret(editor->getStartBlock(), position, a.get(), 0, k.flags);
        EXPECT_EQ(editor->getScrollBar()->getScrollPosition(), k.expected) << k.what;
        EXPECT_EQ(editor->getViewRect().y, k.expected) << k.what;
    }
    // With flag 16 a block taller than the view is never scrolled to.
    std::wstring tall;
    for (int i = 0; i < 400; ++i) tall += L"word ";
    auto t = text(lines(30) + tall);
    editor->setData(data({DocRange(t, Range(0, t->getContentLength()))}));
    editor->renderAll(false, wxString());
    Block* last = Block::getLastBlock(editor->getStartBlock());
    ASSERT_GT(last->getSize().GetHeight(), viewHeight);
    editor->scrollTo(0, 0);
    editor->resetViewRect();
    editor->scrollForwardToCaret(editor->getStartBlock(), t->getContentLength(), t.get(), 0, Editor::SCROLL_AS_NEEDED);
    EXPECT_EQ(editor->getScrollBar()->getScrollPosition(), 0);
}

TEST_F(EditorTest, LayoutWithAStatusTextReportsProgress) {
    auto* status = new StatusCtrl(frame, wxID_ANY, 300);
    StatusController::getInstance().addStatusCtrl(status);
    auto a = text(lines(50));
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString::FromUTF8("Laying out…"));
    EXPECT_EQ(status->getText(), wxString::FromUTF8("Laying out…"));
    EXPECT_EQ(status->getProgress(), 100);
    // Without a status text nothing is reported.
    status->setStatusText("before", 0, -1, wxNullColour);
    editor->renderAll(false, wxString());
    EXPECT_EQ(status->getText(), "before");
    // Nothing to lay out: no total, no report.
    editor->setData(EditorData());
    editor->renderAll(false, "empty");
    EXPECT_EQ(status->getText(), "before");
    StatusController::getInstance().removeStatusCtrl(status);
}

TEST_F(EditorTest, TimestampUnderThePointer) {
    // "ab " then a timestamp mark, then " cd".
    auto a = text(L"ab \uF475 cd");
    a->insertTimestamp(3, 61000);
    editor->setData(data({DocRange(a, Range(0, a->getContentLength()))}));
    editor->renderAll(false, wxString());
    Block* b = editor->getStartBlock();
    ASSERT_NE(b, nullptr);
    const wxRect before = b->getCaretRectOn(3);
    const wxRect after = b->getCaretRectOn(4);
    ASSERT_GT(after.x - before.x, 20);  // the label is wider than a character
    const int y = before.y + before.height / 2;
    EXPECT_EQ(b->getTimestampOn(wxPoint((before.x + after.x) / 2, y)).getMillis(), 61000);
    EXPECT_EQ(b->getTimestampOn(wxPoint(before.x + 1, y)).getMillis(), 61000);
    EXPECT_EQ(b->getTimestampOn(wxPoint(1, y)), Timestamp());           // over "ab"
    EXPECT_EQ(b->getTimestampOn(wxPoint(after.x + 12, y)), Timestamp());  // over "cd"
    // A click on it puts the caret after the whole label, never inside it.
    wxRect r;
    EXPECT_EQ(b->getCaret(wxPoint(after.x - 2, y), r), 4);
}

TEST_F(EditorTest, QuoteTurnsBlackWithThePinUnderThePointer) {
    auto first = text(L"The neighbours were the first to help.");
    auto second = text(L"We cooked together and talked.");
    editor->setEditorStyle(44);
    editor->addText(first, 0, 0, false, nullptr);
    editor->addText(second, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    Block* quoted = nullptr;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock())
        if (b->getQouteRect() != NULL_RECT) quoted = b;
    ASSERT_NE(quoted, nullptr);
    const wxRect q = quoted->getQouteRect();
    EXPECT_TRUE(quoted->isQuoteOn(wxPoint(q.x + 1, q.GetBottom())));
    EXPECT_FALSE(quoted->isQuoteOn(wxPoint(q.x - 1, q.GetBottom())));
    EXPECT_FALSE(quoted->isQuoteOn(wxPoint(q.x + 1, q.y - 1)));

    const int width = quoted->getSize().GetWidth();
    auto paint = [&](wxPoint pointer) {
        Canvas canvas(wxSize(width + 80, quoted->getSize().GetHeight()));
        quoted->draw(editor->getStyledTextForBlock(quoted, width), width, &canvas, wxPoint(0, 0), pointer,
                     wxRect(0, 0, width + 80, quoted->getSize().GetHeight()));
        return canvas.image();
    };
    const wxImage away = paint(wxPoint(-100, -100));
    const wxImage over = paint(wxPoint(q.x + 2, q.GetBottom() - 2));
    // Grey text away from it, black text over it.
    EXPECT_TRUE(hasColour(away, wxColour(131, 136, 139), q));
    EXPECT_FALSE(hasColour(away, wxColour(0, 0, 0), q));
    EXPECT_TRUE(hasColour(over, wxColour(0, 0, 0), q));
    // The pin stands after the text only while hovered: the last pin-wide
    // strip of the quote area.
    const int pin = q.height / 3;
    const wxRect pinArea(q.GetRight() - pin, q.y, pin + 1, q.height);
    EXPECT_FALSE(hasInk(away, pinArea));
    EXPECT_TRUE(hasInk(over, pinArea));
}
