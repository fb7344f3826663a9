/*
 * Drives a number field through the text control inside it and checks what it shows, what number
 * it reads and what it records for undo. The fixture puts the field in a shown frame, and its
 * helpers send key, text and focus events straight to the inner control, so most tests need no
 * real keyboard. One test presses real keys instead, to see how a selected number reacts. Tests
 * that set a text with ChangeValue rely on it sending no text event, so the field's correction
 * starts only with the next typed text or loss of focus.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "GlobalEventManager.h"
#include "HotkeyManager.h"
#include "gui/VnNumberCtrl.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"
#include "utils/gui/FramePlace.h"

namespace {

class NumberCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        vntest::initHotkeysOnce();
        frame = new wxFrame(nullptr, wxID_ANY, "number", wxPoint(20, 20), wxSize(300, 120));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        field = new VnNumberCtrl(frame, 815, 5);
        sizer->Add(field, 0, wxEXPAND);
        frame->SetSizer(sizer);
        // Reads the number while the event is being handled, so a test can tell whether the
        // correction came before the parent was told.
        frame->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { enteredNumbers.push_back(field->getNumber()); });
        frame->Show();
        frame->Layout();
        vntest::pumpEvents(20);
    }
    wxTextCtrl* native() { return field->getTextCtrl(); }
    // A key press and the character it writes at the end.
    void type(const wxString& text) {
        // The key event comes before the text changes, as with a real key press. It carries just
        // the first character, so pass one character per call.
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = static_cast<int>(text.GetChar(0).GetValue());
        down.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(down);
        native()->SetInsertionPointEnd();
        native()->WriteText(text);
    }
    // Sends only the event; the real focus is not moved. Pumping afterwards lets queued work
    // finish before the checks.
    void loseFocus() {
        wxFocusEvent e(wxEVT_KILL_FOCUS, native()->GetId());
        e.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(e);
        vntest::pumpEvents(20);
    }

    wxFrame* frame = nullptr;
    VnNumberCtrl* field = nullptr;
    std::vector<int> enteredNumbers;
};

TEST_F(NumberCtrlTest, ConstructionShowsTheNumberInItsFormat) {
    EXPECT_EQ(field->GetValue(), "05");
    EXPECT_EQ(field->getMin(), 0);
    EXPECT_EQ(field->getMax(), 100);
    field->setFormat("%d");
    EXPECT_EQ(field->GetValue(), "5");
    field->setNumber(500);  // shown unchanged, no range check
    EXPECT_EQ(field->GetValue(), "500");
}

TEST_F(NumberCtrlTest, TypingIsClampedLooselyAndUndoSetsTheRecordedTexts) {
    native()->ChangeValue("");
    type("1");
    EXPECT_EQ(field->GetValue(), "1");
    type("5");
    EXPECT_EQ(field->GetValue(), "15");
    // Makes 150, which is over the maximum of 100 and is cut to it at once.
    type("0");
    EXPECT_EQ(field->GetValue(), "100");
    field->getCommandProcessor().Undo();
    EXPECT_EQ(field->GetValue(), "15");
    field->getCommandProcessor().Redo();
    EXPECT_EQ(field->GetValue(), "150");  // no correction until the next event
}

TEST_F(NumberCtrlTest, LowerBoundIsStrictOnlyWhenLeaving) {
    field->setNumberRange(10, 50);
    native()->ChangeValue("");
    // 5 is below 10 but may still grow to 50, so it stays until the field is left.
    type("5");
    EXPECT_EQ(field->GetValue(), "5");
    loseFocus();
    EXPECT_EQ(field->GetValue(), "10");
    ASSERT_EQ(enteredNumbers.size(), 1u);
    EXPECT_EQ(enteredNumbers[0], 10);  // the parent reads the corrected number
}

TEST_F(NumberCtrlTest, NegativeRangeAndReadingRules) {
    field->setNumberRange(-20, 20);
    native()->ChangeValue("");
    // The texts are "-", "-3" and "-30"; a lone minus has to survive for the number to be typed at
    // all, and -30 ends at the minimum.
    type("-");
    type("3");
    type("0");
    EXPECT_EQ(field->getNumber(), -20);

    // Reading does not clamp: the last entry gives INT_MAX although the range ends at 20.
    struct { const char* text; int number; } reads[] = {
        {"", 0}, {"12abc", 12}, {"abc", 0}, {"  7", 7}, {"99999999999999999999", INT_MAX},
    };
    for (const auto& r : reads) {
        native()->ChangeValue(r.text);
        EXPECT_EQ(field->getNumber(), r.number) << r.text;
    }

    field->setNumberRange(10, 50);
    native()->ChangeValue("");
    // An empty text reads as 0, which is below 10, so leaving writes the minimum.
    loseFocus();
    EXPECT_EQ(field->GetValue(), "10");
}

TEST_F(NumberCtrlTest, TypedCharactersAreFilteredAndTheTextIsRightAligned) {
    EXPECT_TRUE(native()->GetWindowStyleFlag() & wxTE_RIGHT);
    ASSERT_NE(native()->GetValidator(), nullptr);
    // A refused character never reaches the native control.
    auto reaches = [this](wxChar c) {
        wxKeyEvent e(wxEVT_CHAR);
        e.m_keyCode = static_cast<int>(c);
        e.m_uniChar = c;
        e.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(e);
        // A skipped event goes on to the native control; one that is not skipped ends in the
        // handler.
        return e.GetSkipped();
    };
    // The minus passes even though the range here is still 0 to 100.
    for (wxChar c : {wxChar('0'), wxChar('7'), wxChar('-')}) EXPECT_TRUE(reaches(c)) << static_cast<char>(c);
    for (wxChar c : {wxChar('x'), wxChar('#'), wxChar('/')}) EXPECT_FALSE(reaches(c)) << static_cast<char>(c);
}

// Real key presses with the whole number selected, as after Tab: a refused
// character changes nothing, an accepted one replaces the selection. Each
// check waits until the key has come back up in the field, so that a check
// never passes before its key has arrived.
TEST_F(NumberCtrlTest, RefusedKeyOnASelectedNumberChangesNothing) {
    vntest::PointerLock lock;
    vntest::RealKeys keys;
    field->setNumberRange(3, 50);
    int released = 0;
    native()->Bind(wxEVT_KEY_UP, [&](wxKeyEvent& e) {
        // Shift comes up as a key of its own, for example with 'X', and counting it would end the
        // wait too early.
        if (e.GetKeyCode() != WXK_SHIFT) ++released;
        e.Skip();
    });
    // The frame asks for the keyboard with a fresh time stamp (a raise alone
    // asks with the time of the last key, which the display may ignore).
    FramePlace::activateWhenMapped(frame);
    native()->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return vntest::hasDisplayFocus(frame) && wxWindow::FindFocus() == native(); }));
    for (wchar_t key : {L'a', L'X', L' ', L'/'}) {
        native()->SelectAll();
        const int before = released;
        ASSERT_TRUE(keys.type(key)) << static_cast<char>(key);
        ASSERT_TRUE(vntest::pumpUntil([&] { return released > before; })) << static_cast<char>(key);
        EXPECT_EQ(field->GetValue(), "05") << static_cast<char>(key);
        long from = 0, to = 0;
        native()->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 2) << static_cast<char>(key);  // still selected
    }
    // Refused keys leave no undo step behind.
    EXPECT_FALSE(field->getCommandProcessor().CanUndo());
    loseFocus();
    EXPECT_EQ(field->GetValue(), "05");

    native()->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == native(); }));
    native()->SelectAll();
    const int before = released;
    ASSERT_TRUE(keys.type(L'7'));
    ASSERT_TRUE(vntest::pumpUntil([&] { return released > before; }));
    // The 7 replaced both digits and stays without a leading zero while the field is being edited.
    EXPECT_EQ(field->GetValue(), "7");
}

TEST_F(NumberCtrlTest, DisabledFieldCorrectsNothing) {
    field->Enable(false);
    native()->ChangeValue("");
    // 999 is above the maximum of 100, yet it stays and no undo step is recorded.
    native()->WriteText("999");
    EXPECT_EQ(field->GetValue(), "999");
    EXPECT_FALSE(field->getCommandProcessor().CanUndo());
}

}  // namespace
