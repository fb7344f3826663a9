/*
 * Drives a real VnTextCtrl in a shown frame, mostly with synthetic key and focus events, and
 * checks its undo history, Alt codes, Enter on leaving, disabling, tooltip, border and delayed
 * focus. Key presses go to the native control's handler, while undo, redo and focus changes go
 * through GlobalEventManager. Both sides depend on the shared pointer focused, which stands in for
 * the keyboard focus and has to be set before a hotkey is offered. The frame's handlers collect
 * what the field reports, and posted events arrive there only after the event loop has been
 * pumped. The last test uses the real focus instead and counts paint events.
 */
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include "GlobalEventManager.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "gui/VnTextCtrl.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

// The window the fields take for the focused one (a display without a
// window manager gives no reliable keyboard focus).
wxWindow* focused = nullptr;

class TextCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        vntest::initHotkeysOnce();
        focused = nullptr;
        // The lambda reads the variable at each call, so a test can reassign focused later and the
        // fields see the new value at once.
        VnTextCtrl::setFocusSource([] { return focused; });
        frame = new wxFrame(nullptr, wxID_ANY, "text", wxPoint(20, 20), wxSize(400, 200));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        field = new VnTextCtrl(frame, 4711, "", false);
        other = new wxTextCtrl(frame, wxID_ANY, "other");
        sizer->Add(field, 0, wxEXPAND);
        sizer->Add(other, 0, wxEXPAND);
        frame->SetSizer(sizer);
        // The id and the event object are both kept because they tell the two kinds of Enter
        // apart: the one posted when the field is left carries the field's id 4711 and a null
        // object.
        frame->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) {
            enters.push_back(e.GetId());
            enterObjects.push_back(e.GetEventObject());
        });
        frame->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++texts; });
        frame->Show();
        frame->Layout();
        vntest::pumpEvents(30);
    }

    void TearDown() override { VnTextCtrl::setFocusSource(nullptr); }
    wxTextCtrl* native() { return field->getTextCtrl(); }
    // Moves the real focus and the substituted one together. The hotkey tests need the second,
    // since globalKey() also uses it as the event's object.
    void focusField() {
        native()->SetFocus();
        focused = native();
    }
    static wxKeyEvent key(wxEventType type, int code, int modifiers = 0, wxChar uni = 0) {
        wxKeyEvent e(type);
        e.m_keyCode = code;
        // Without an explicit character, codes below 128 stand for themselves and higher ones such
        // as WXK_NUMPAD6 get 0, as they have no character of their own.
        e.m_uniChar = uni ? uni : (code < 128 ? static_cast<wxChar>(code) : 0);
        e.SetControlDown(modifiers & wxMOD_CONTROL);
        e.SetAltDown(modifiers & wxMOD_ALT);
        e.SetShiftDown(modifiers & wxMOD_SHIFT);
        return e;
    }
    // A key press reaching the native control, followed by the change it makes.
    void type(const wxString& text) {
        // Only the first character makes the key press, but the whole text is written, so a longer
        // text would still be one step. The press has to come first, because a change without one
        // is not recorded.
        wxKeyEvent down = key(wxEVT_KEY_DOWN, static_cast<int>(text.GetChar(0).GetValue()));
        down.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(down);
        native()->WriteText(text);
    }
    void press(int code, int modifiers) {
        wxKeyEvent down = key(wxEVT_KEY_DOWN, code, modifiers);
        down.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(down);
    }
    void release(int code) {
        wxKeyEvent up = key(wxEVT_KEY_UP, code);
        up.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(up);
    }
    // Offers a hotkey to the global catchers; true when it was let through.
    bool globalKey(int code, int modifiers) {
        wxKeyEvent e = key(wxEVT_KEY_DOWN, code, modifiers);
        e.SetEventObject(focused);
        return GlobalEventManager::handleEvent(e);
    }
    bool undo() { return globalKey('Z', wxMOD_CONTROL); }
    bool redo() { return globalKey('Y', wxMOD_CONTROL); }
    // Reports the focus change through the global handler without touching focused. The pump
    // afterwards delivers the Enter that the field may have posted.
    void focusMovesTo(wxWindow* window) {
        wxFocusEvent e(wxEVT_SET_FOCUS, window->GetId());
        e.SetEventObject(window);
        GlobalEventManager::handleEvent(e);
        vntest::pumpEvents(20);
    }

    wxFrame* frame = nullptr;
    VnTextCtrl* field = nullptr;
    wxTextCtrl* other = nullptr;
    std::vector<int> enters;
    std::vector<wxObject*> enterObjects;
    int texts = 0;
};

TEST_F(TextCtrlTest, UndoAndRedoWalkTheOwnHistory) {
    focusField();
    type("a");
    type("b");
    type("c");
    EXPECT_EQ(field->GetValue(), "abc");
    EXPECT_FALSE(undo());  // consumed: the project's undo never sees it
    EXPECT_EQ(field->GetValue(), "ab");
    EXPECT_EQ(native()->GetInsertionPoint(), 2);
    undo();
    EXPECT_EQ(field->GetValue(), "a");
    undo();
    EXPECT_EQ(field->GetValue(), "");
    EXPECT_FALSE(undo());  // nothing left: still consumed, nothing changes
    // The check itself performs the first redo; with the two calls below the text goes through "a"
    // and "ab" back to "abc".
    EXPECT_FALSE(redo());
    redo();
    redo();
    EXPECT_EQ(field->GetValue(), "abc");

    // Two undos and a new step drop what could have been redone.
    undo();
    undo();
    // The text is "a" here, with "ab" and "abc" still to be redone. The new step is written at the
    // caret behind the "a" and empties that list.
    type("x");
    EXPECT_EQ(field->GetValue(), "ax");
    EXPECT_FALSE(field->getCommandProcessor().CanRedo());
}

TEST_F(TextCtrlTest, UndoKeyPassesWhenTheFocusIsElsewhere) {
    focusField();
    type("a");
    focused = other;
    EXPECT_TRUE(undo());
    EXPECT_EQ(field->GetValue(), "a");
}

TEST_F(TextCtrlTest, AReadOnlyFieldLeavesUndoAndRedoToTheProgram) {
    focusField();
    native()->SetEditable(false);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(redo());
}

TEST_F(TextCtrlTest, OnlyTheFirstChangeAfterAKeyPressIsAStep) {
    focusField();
    // The arrow key changes no text but still counts as the key press that lets the next change
    // become a step.
    press(WXK_LEFT, 0);
    native()->WriteText("pasted");
    native()->WriteText("more");  // no key press before it: no step
    EXPECT_EQ(field->getCommandProcessor().GetCommands().GetCount(), 1u);
    // The step restores the text from before "pasted", which is empty, so the unrecorded "more"
    // disappears with it.
    undo();
    EXPECT_EQ(field->GetValue(), "");
}

TEST_F(TextCtrlTest, ChangeValueAndResetRecordNothing) {
    texts = 0;
    field->changeValue("hello");
    EXPECT_EQ(field->GetValue(), "hello");
    EXPECT_EQ(field->getCommandProcessor().GetCommands().GetCount(), 0u);
    focusField();
    type("!");
    // Clears the text and the history together without a text event, which is why the count below
    // stays at 1.
    field->reset();
    EXPECT_EQ(field->GetValue(), "");
    EXPECT_FALSE(field->getCommandProcessor().CanUndo());
    vntest::pumpEvents(10);
    EXPECT_EQ(texts, 1);  // only the typed character
}

TEST_F(TextCtrlTest, AltAndKeypadWriteACharacterByItsCode) {
    focusField();
    press(WXK_ALT, wxMOD_ALT);
    press(WXK_NUMPAD6, wxMOD_ALT);
    press(WXK_NUMPAD5, wxMOD_ALT);
    // The digits are only collected while Alt is down; its release writes the character. 6 and 5
    // make 65, the code of "A", and the write is one undo step.
    release(WXK_ALT);
    EXPECT_EQ(field->GetValue(), "A");
    undo();
    EXPECT_EQ(field->GetValue(), "");

    // One digit writes nothing, and the next combination starts afresh.
    press(WXK_NUMPAD6, wxMOD_ALT);
    release(WXK_ALT);
    EXPECT_EQ(field->GetValue(), "");
    // The leading zero adds nothing to the value: 0233 is read as 233, an e with an acute accent.
    // The field is empty before this, so the comparison sees that character alone.
    for (int d : {0, 2, 3, 3}) press(WXK_NUMPAD0 + d, wxMOD_ALT);
    release(WXK_ALT);
    EXPECT_EQ(field->GetValue(), wxString(wxUniChar(233)));
}

TEST_F(TextCtrlTest, AltWithAnotherKeyDropsTheDigits) {
    focusField();
    press(WXK_NUMPAD2, wxMOD_ALT);
    press('X', wxMOD_ALT);
    press(WXK_NUMPAD6, wxMOD_ALT);
    press(WXK_NUMPAD5, wxMOD_ALT);
    release(WXK_ALT);
    EXPECT_EQ(field->GetValue(), "A");  // 65, not 265
}

TEST_F(TextCtrlTest, AltCodesThatXmlCannotHoldAreIgnored) {
    focusField();
    const std::vector<std::vector<int>> codes = {
        {0, 0},                    // 0
        {0, 8},                    // a control character
        {5, 5, 2, 9, 6},           // U+D800, a surrogate
        {6, 5, 5, 3, 5},           // U+FFFF
        {1, 1, 1, 4, 1, 1, 2},     // above U+10FFFF
        {4, 2, 9, 4, 9, 6, 7, 3, 6, 1},  // 2^32 + 65: too long, not a wrapped "A"
    };
    // Each release ends one combination, so no digits carry over to the next row. A character
    // written by any row would remain in the field, so one check after the loop covers them all.
    for (const auto& digits : codes) {
        for (int d : digits) press(WXK_NUMPAD0 + d, wxMOD_ALT);
        release(WXK_ALT);
    }
    EXPECT_EQ(field->GetValue(), "");
    EXPECT_TRUE(VnTextCtrl::isWritableCode(0x1F600));
    EXPECT_TRUE(VnTextCtrl::isWritableCode('\t'));
    EXPECT_FALSE(VnTextCtrl::isWritableCode(0xFFFE));
}

TEST_F(TextCtrlTest, LeavingAnEditedFieldPostsOneEnter) {
    focusField();
    type("a");
    focusMovesTo(other);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0], 4711);
    EXPECT_EQ(enterObjects[0], nullptr);

    // Enter first, then leaving: one Enter only (the native control's).
    enters.clear();
    // The native Enter reaches the frame as the one counted event and closes the edit, so the
    // focus change after it has nothing left to report.
    type("b");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, native()->GetId());
    enter.SetEventObject(native());
    native()->GetEventHandler()->ProcessEvent(enter);
    focusMovesTo(other);
    EXPECT_EQ(enters.size(), 1u);

    // Leaving without a change posts nothing.
    enters.clear();
    focusMovesTo(other);
    EXPECT_TRUE(enters.empty());

    // Switched off.
    field->setEnterOnFocusLost(false);
    // This opens a new edit, so the silence that follows comes from the switch and not from an
    // unchanged field.
    type("c");
    focusMovesTo(other);
    EXPECT_TRUE(enters.empty());
}

TEST_F(TextCtrlTest, FocusInsideTheFieldKeepsTheEditOpen) {
    focusField();
    type("a");
    wxFocusEvent e(wxEVT_SET_FOCUS);
    e.SetEventObject(native());
    // False means the event was consumed: focus arriving at the field's own native control does
    // not count as leaving it.
    EXPECT_FALSE(GlobalEventManager::handleEvent(e));
    EXPECT_TRUE(field->isEdited());
}

TEST_F(TextCtrlTest, DisablingEndsTheEditAndSwallowsInput) {
    focusField();
    type("a");
    field->Enable(false);
    vntest::pumpEvents(20);
    EXPECT_EQ(enters.size(), 1u);
    EXPECT_FALSE(field->IsThisEnabled());
    // The native control itself stays enabled (only read-only).
    EXPECT_TRUE(native()->IsThisEnabled());
    EXPECT_FALSE(native()->IsEditable());
    texts = 0;
    // Empties the control without a text event, so the count stays at 0 until type() tries its key
    // press and write.
    native()->ChangeValue("");
    type("z");
    vntest::pumpEvents(10);
    EXPECT_EQ(texts, 0);
    EXPECT_FALSE(field->isEdited());
}

TEST_F(TextCtrlTest, ToolTipShowsATextThatDoesNotFit) {
    // 300 letters cannot fit into a frame 400 pixels wide, so the full text becomes the tooltip. A
    // short text removes it again, and one set through SetToolTip() is not replaced by the
    // automatic one.
    field->changeValue(wxString('w', 300));
    ASSERT_NE(native()->GetToolTip(), nullptr);
    EXPECT_EQ(native()->GetToolTip()->GetTip(), wxString('w', 300));
    field->changeValue("w");
    EXPECT_EQ(native()->GetToolTip(), nullptr);
    field->SetToolTip("fixed");
    field->changeValue(wxString('w', 300));
    EXPECT_EQ(native()->GetToolTip()->GetTip(), "fixed");
}

TEST_F(TextCtrlTest, BorderBindsPaintingOnlyWhenSidesAreSet) {
    field->setBorder(0);
    EXPECT_FALSE(field->isPaintBound());
    field->setBorder(wxTOP | wxBOTTOM | wxLEFT);
    EXPECT_TRUE(field->isPaintBound());
    // The sides are kept as a sum of wx direction flags: wxTOP 64, wxBOTTOM 128 and wxLEFT 16 give
    // 208.
    EXPECT_EQ(field->getBorderSides(), 208);
    // Paint into a bitmap and look at the lines.
    const wxSize size = field->GetSize();
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    field->drawNormalBackground(dc, wxRect(wxPoint(0, 0), size));
    // The bitmap has to be released from the DC before it is converted and its pixels are read.
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    const wxColour border = field->getBorderColour();
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(at(size.x / 2, 0), border);
    EXPECT_EQ(at(size.x / 2, size.y - 1), border);
    EXPECT_EQ(at(0, size.y / 2), border);
    // wxRIGHT was not among the sides, so the rightmost column shows plain background.
    EXPECT_EQ(at(size.x - 1, size.y / 2), field->GetBackgroundColour());
}

TEST_F(TextCtrlTest, DelayedFocusSelectsAllOnce) {
    other->SetFocus();
    field->changeValue("select me");
    field->SetFocus();
    field->SetFocus();
    EXPECT_TRUE(field->isFocusTimerRunning());
    // The selection is made when the timer fires, not in SetFocus(). Two calls still end in one
    // selection of all 9 characters.
    vntest::pumpUntil([this] { return !field->isFocusTimerRunning(); }, 1000);
    vntest::pumpEvents(20);
    long from = 0, to = 0;
    native()->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 9);

    // setDelayedFocus(false) while the timer runs drops the selection request.
    other->SetFocus();
    // Removes the selection left by the first half, which would otherwise still measure 9 at the
    // end.
    native()->SetSelection(0, 0);
    field->SetFocus();
    field->setDelayedFocus(false);
    vntest::pumpUntil([this] { return !field->isFocusTimerRunning(); }, 1000);
    vntest::pumpEvents(20);
    native()->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 0);
}

TEST_F(TextCtrlTest, HeightBaseRaisesTheBestHeight) {
    field->setHeightBase(BaseSize<int>(80));
    EXPECT_EQ(field->GetBestSize().y, 80);
}

}  // namespace

namespace {

// Counts the paint events of every window while it lives.
struct AllPaints : wxEventFilter {
    int count = 0;
    AllPaints() { wxEvtHandler::AddFilter(this); }
    ~AllPaints() override { wxEvtHandler::RemoveFilter(this); }
    // A copy would not have been registered by the constructor, yet its destructor would try to
    // remove it from the filter list.
    AllPaints(const AllPaints&) = delete;
    AllPaints& operator=(const AllPaints&) = delete;
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT) ++count;
        // Event_Skip lets the event go on to its normal handling, so counting does not change what
        // is painted.
        return Event_Skip;
    }
};

}  // namespace

// The field shows the keyboard focus at once: its native entry does not fade
// the focus in over many frames, each of which repainted the windows around it.
TEST_F(TextCtrlTest, TakingTheFocusRepaintsTheFieldOnlyOnce) {
    // The focus comes from a window the toolkit does not style.
    auto* plain = new wxWindow(frame, wxID_ANY, wxPoint(0, 150), wxSize(50, 20));
    frame->Raise();
    plain->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == plain; }));
    // Lets the paints caused by showing and raising the frame die down before the counter starts.
    vntest::pumpEvents(400);
    AllPaints paints;
    native()->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == native(); }));
    vntest::pumpEvents(400);
    // The filter sees paints of all windows, so the bound leaves room for a few neighbours but not
    // for an animation that repaints frame by frame.
    EXPECT_LE(paints.count, 6);
}
