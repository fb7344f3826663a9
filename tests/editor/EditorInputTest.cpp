// Typing, the typing buffer and the editing keys.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "commands/DocumentCommand.h"
#include "commands/StylingCommand.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/StyleList.h"
#include "editor/EditorInputFixture.h"
#include "support/PointerLock.h"

namespace {

using EditorInputTest = vntest::EditorInputFixture;

std::wstring content(const boost::shared_ptr<Text>& text) { return text->getContent(); }

}  // namespace

TEST_F(EditorInputTest, ABurstOfTypingIsOneInsertWithItsParagraph) {
    auto text = addText(L"T", L"hello world");
    show(text, 5);
    type(L"ab\u2029c");
    // Nothing is written before the tick.
    EXPECT_EQ(content(text), L"hello world");
    EXPECT_EQ(editor->getTypingBuffer(), wxString(L"ab\u2029c"));
    editor->writeBuffer();
    EXPECT_EQ(content(text), L"helloab\u2029c world");
    EXPECT_TRUE(editor->getTypingBuffer().empty());
    // The separator starts a paragraph 3 characters into the insert, and
    // the block was extended and split there.
    EXPECT_EQ(text->getParaStartForIndex(9), 8);
    // The document is now 15 characters long. The first block holds "helloab" (0 to 7), the
    // separator at 7 belongs to neither range, and the second block holds "c world" from 8 on.
    Block* first = editor->getStartBlock();
    ASSERT_NE(first->getNextBlock(), nullptr);
    EXPECT_EQ(first->getRange(), Range(0, 7));
    EXPECT_EQ(first->getNextBlock()->getRange(), Range(8, 7));
    EXPECT_EQ(caret(), 9);
    // One undo step takes it all back.
    CommandRegistry::undo(project);
    EXPECT_EQ(content(text), L"hello world");
}

TEST_F(EditorInputTest, TheCaretStaysBehindEachWrite) {
    auto text = addText(L"T", L"[]");
    show(text, 1);
    const std::wstring typed = L"a\u2029b\n\u00A0C";
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == L'\n')
            press(WXK_RETURN, wxMOD_SHIFT);
        else
            type(typed.substr(i, 1));
        // Writing after each character sends every kind through a write of its own: letter,
        // paragraph separator, line feed and no-break space. The caret starts at 1, so after
        // character i it has to stand at i + 2.
        editor->writeBuffer();
        EXPECT_EQ(caret(), static_cast<int>(i) + 2) << i;
    }
    EXPECT_EQ(content(text), L"[a\u2029b\n\u00A0C]");
}

TEST_F(EditorInputTest, TheTickWritesTheBuffer) {
    auto text = addText(L"T", L"xy");
    show(text, 1);
    type(L"ab");
    // Nothing here calls writeBuffer, so the text can only change through the timer while events
    // are pumped.
    EXPECT_TRUE(vntest::pumpUntil([&] { return content(text) == L"xaby"; }));
}

TEST_F(EditorInputTest, EnterSpaceAndTabWithModifiers) {
    auto text = addText(L"T", L"abcdefghij");
    show(text, 6);
    // The typed string is what the key leaves in the buffer; an empty one means that the
    // combination types nothing.
    struct Case {
        const char* name;
        int code;
        int modifiers;
        std::wstring typed;
    };
    const Case cases[] = {
        {"Enter", WXK_RETURN, wxMOD_NONE, L"\u2029"},
        {"keypad Enter", WXK_NUMPAD_ENTER, wxMOD_NONE, L"\u2029"},
        {"Shift+Enter", WXK_RETURN, wxMOD_SHIFT, L"\n"},
        {"Shift+Alt+Enter", WXK_RETURN, wxMOD_SHIFT | wxMOD_ALT, L""},
        {"Ctrl+Enter", WXK_RETURN, wxMOD_CONTROL, L""},
        {"Ctrl+Alt+Enter", WXK_RETURN, wxMOD_CONTROL | wxMOD_ALT, L""},
        {"Ctrl+Shift+Space", WXK_SPACE, wxMOD_CONTROL | wxMOD_SHIFT, L"\u00A0"},
        {"Ctrl+Space (no style)", WXK_SPACE, wxMOD_CONTROL, L""},
        {"Tab", WXK_TAB, wxMOD_NONE, L"\t"},
        {"Shift+Tab", WXK_TAB, wxMOD_SHIFT, L"\t"},
    };
    for (const Case& c : cases) {
        press(c.code, c.modifiers);
        EXPECT_EQ(editor->getTypingBuffer().ToStdWstring(), c.typed) << c.name;
        // Writing empties the buffer for the next case, and the caret goes back to 6. The text
        // grows from case to case, which is why only the buffer is compared.
        editor->writeBuffer();
        editor->setCaretPosition(6, text);
    }
}

TEST_F(EditorInputTest, TabInTheFixedWidthFontFillsToTheNextStop) {
    wxFont* mono = Fonts::getFont(FontName::EDITOR_MONO_FONT);
    ASSERT_NE(mono, nullptr);
    auto text = addText(L"T", L"abcdefghij");
    show(text, 6);
    editor->setFont(*mono);
    ASSERT_TRUE(editor->isMonoEnabled());
    editor->setCaretPosition(6, text);
    // From column 6 the key adds two spaces up to 8, and from 8 four more up to 12. Shift+Tab
    // still types a real tab character in this font.
    press(WXK_TAB);
    EXPECT_EQ(editor->getTypingBuffer(), wxString("  "));
    editor->writeBuffer();
    editor->setCaretPosition(8, text);
    press(WXK_TAB);
    EXPECT_EQ(editor->getTypingBuffer(), wxString("    "));
    editor->writeBuffer();
    press(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(editor->getTypingBuffer(), wxString("\t"));
}

TEST_F(EditorInputTest, AltWithKeypadDigitsTypesTheCharacter) {
    auto text = addText(L"T", L"x");
    show(text, 1);
    // Each digit is a full key press with Alt held; the character is made only when Alt is
    // released.
    auto altCode = [&](std::initializer_list<int> digits) {
        for (int d : digits) press(WXK_NUMPAD0 + d, wxMOD_ALT);
        releaseModifier(WXK_ALT);
    };
    // The digits are read as a decimal number: 0233 is 233, or U+00E9, whose UTF-8 bytes are C3
    // A9.
    altCode({0, 2, 3, 3});
    EXPECT_EQ(editor->getTypingBuffer(), wxString::FromUTF8("\xC3\xA9"));
    editor->writeBuffer();
    // One digit types nothing; it stays collected for the next release.
    altCode({6});
    EXPECT_TRUE(editor->getTypingBuffer().empty());
    // The 6 kept from the release before and this 5 make 65, the code of "A".
    altCode({5});
    EXPECT_EQ(editor->getTypingBuffer(), wxString("A"));
    editor->writeBuffer();
    // Codes a document cannot keep are dropped: a control character, a
    // surrogate, a non-character, beyond Unicode, too many digits.
    for (auto digits : {std::initializer_list<int>{0, 3, 1}, {5, 5, 2, 9, 6}, {6, 5, 5, 3, 5},
                        {1, 1, 1, 4, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 6, 5}, {0, 0}}) {
        // In the order of the list: 31; 55296, the first surrogate (0xD800); 65535 (0xFFFF);
        // 1114112, one past the last code point 0x10FFFF; 65 written with eight digits; and 0.
        altCode(digits);
        EXPECT_TRUE(editor->getTypingBuffer().empty()) << editor->getTypingBuffer();
    }
    // A keypad digit without Alt forgets the collected ones.
    press(WXK_NUMPAD0 + 6, wxMOD_ALT);
    press(WXK_NUMPAD0 + 7);
    // If the 6 were still collected, this 5 would complete 65 and type "A". Alone it is a single
    // digit and types nothing.
    altCode({5});
    EXPECT_EQ(editor->getTypingBuffer(), wxString());
}

TEST_F(EditorInputTest, BackspaceAndDeleteAtTheEdgesAndUndoRestoresTheCaret) {
    auto text = addText(L"T", L"abc\u2029def");
    show(text, 0);
    press(WXK_BACK);
    EXPECT_EQ(content(text), L"abc\u2029def");
    editor->setCaretPosition(8, text);
    press(WXK_DELETE);
    EXPECT_EQ(content(text), L"abc\u2029def");

    // Backspace at 2 and Delete at 1 both remove the "b", but only Backspace moves the caret. Undo
    // has to put the caret back at 2 along with the text.
    editor->setCaretPosition(2, text);
    press(WXK_BACK);
    EXPECT_EQ(content(text), L"ac\u2029def");
    EXPECT_EQ(caret(), 1);
    CommandRegistry::undo(project);
    EXPECT_EQ(content(text), L"abc\u2029def");
    EXPECT_EQ(caret(), 2);

    editor->setCaretPosition(1, text);
    press(WXK_DELETE);
    EXPECT_EQ(content(text), L"ac\u2029def");
    EXPECT_EQ(caret(), 1);
    CommandRegistry::undo(project);
    EXPECT_EQ(content(text), L"abc\u2029def");
}

TEST_F(EditorInputTest, EditingKeysWriteTheBufferFirst) {
    auto text = addText(L"T", L"xyz");
    show(text, 0);
    type(L"ab");
    // The waiting "ab" is written first, giving "abxyz" with the caret at 2, so Backspace takes
    // the "b". In the same way "q" is written before Delete removes the "x" behind it.
    press(WXK_BACK);
    EXPECT_EQ(content(text), L"axyz");
    type(L"q");
    press(WXK_DELETE);
    EXPECT_EQ(content(text), L"aqyz");
}

TEST_F(EditorInputTest, WordDeletion) {
    struct Case {
        int caret;
        bool forward;
        std::wstring result;
    };
    const Case cases[] = {
        {2, true, L"he world"},     // the rest of the word
        {5, true, L"hello"},        // on the space: the space and the next word
        {1, false, L"hello world"}, // backward needs two characters before it
        {8, false, L"hello rld"},   // the word start up to the caret
        {6, false, L"world"},       // after the space: the space and the word before it
    };
    for (const Case& c : cases) {
        auto text = addText(L"T", L"hello world");
        // Each case registers a new text, so the blocks of the one before are cleared first and
        // the key meets only the new text.
        editor->clear();
        show(text, c.caret);
        press(c.forward ? WXK_DELETE : WXK_BACK, wxMOD_CONTROL);
        EXPECT_EQ(content(text), c.result) << c.caret << (c.forward ? " forward" : " backward");
    }
}

TEST_F(EditorInputTest, DeleteOnAHandledCodingRemovesTheCoding) {
    auto text = addText(L"T", L"coded text");
    CodeRegistry::create(project->getRootCode(), L"C", -1, false);
    auto code = CodeRegistry::getRecent();
    PassageRegistry::insert(PassageRegistry::create(text, Range(0, 5), code), false);
    show(text, 2);
    auto coding = PassageRegistry::getCodings(text).front();
    // The caret stands at 2 inside the word, where Delete would otherwise remove a character. The
    // coding set in the handler takes precedence, and the handler has to let go of it once it is
    // removed.
    editor->getPassageHandler().setPassage(coding);
    press(WXK_DELETE);
    EXPECT_TRUE(PassageRegistry::getCodings(text).empty());
    EXPECT_EQ(content(text), L"coded text");
    EXPECT_FALSE(editor->getPassageHandler().isPassageSet());
}

TEST_F(EditorInputTest, TypingAndDeletingOverSeveralSelections) {
    auto text = addText(L"T", L"0123456789");
    show(text, 8);
    editor->addSelection(text, 2, 4);
    editor->addSelection(text, 6, 8);
    type(L"X");
    editor->writeBuffer();
    // Each selection's own text went; the typed text stands where the
    // caret's selection was.
    EXPECT_EQ(content(text), L"0145X89");
    EXPECT_EQ(caret(), 5);
    EXPECT_TRUE(editor->getSelections().empty());
    CommandRegistry::undo(project);
    EXPECT_EQ(content(text), L"0123456789");

    editor->setCaretPosition(0, text);
    // The later range is selected first, so the deletion must not rely on the selections being in
    // text order. "678" and "12" go and "03459" stays; the caret at 0 lies before both and does
    // not move.
    editor->addSelection(text, 6, 9);
    editor->addSelection(text, 1, 3);
    press(WXK_BACK);
    EXPECT_EQ(content(text), L"03459");
    EXPECT_EQ(caret(), 0);
    CommandRegistry::undo(project);
    EXPECT_EQ(content(text), L"0123456789");
    EXPECT_EQ(caret(), 0);
}

TEST_F(EditorInputTest, StylingAndRemovingAllStylesAreOneStepEach) {
    auto text = addText(L"T", L"plain words here");
    show(text, 0);
    editor->addSelection(text, 0, 5);
    editor->addSelection(text, 6, 11);
    press('B', wxMOD_CONTROL);
    // Reads the stylings afresh at each call; 16 is the length of the whole text.
    auto bold = [&] { return text->getStylingsInRange(Range(0, 16)).getStyleRanges(Style::BOLD); };
    ASSERT_EQ(bold().size(), 2u);
    StylingCommand::createInsertCommand(text, Range(0, 5), Style::ITALIC)->execute();
    editor->clearSelections();
    editor->addSelection(text, 0, 5);
    editor->addSelection(text, 6, 11);
    press(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_TRUE(bold().empty());
    EXPECT_TRUE(text->getStylingsInRange(Range(0, 16)).getStyleRanges(Style::ITALIC).empty());
    // A single undo has to bring back the bold of both selections, so removing the styles may not
    // be split into one step per selection.
    CommandRegistry::undo(project);
    EXPECT_EQ(bold().size(), 2u);
}

TEST_F(EditorInputTest, KeysWithoutCaretOrSelectionDoNothing) {
    auto text = addText(L"T", L"abc");
    // Copy with no selection goes on to the later keys and is skipped.
    show(text, 1);
    wxKeyEvent copy = keyEvent(wxEVT_KEY_DOWN, 'C', wxMOD_CONTROL, 'C');
    // The handler is called directly rather than through press, so the test keeps the event and
    // can see whether it was skipped.
    editor->onKeyDown(copy);
    EXPECT_TRUE(copy.GetSkipped());
    // Esc clears the selections.
    editor->addSelection(text, 0, 2);
    press(WXK_ESCAPE);
    EXPECT_TRUE(editor->getSelections().empty());
    // After this no text is shown and there is no caret, so typed characters have nowhere to go
    // and the registered text stays as it is.
    editor->clear();
    type(L"zz");
    editor->writeBuffer();
    EXPECT_EQ(content(text), L"abc");
}

TEST_F(EditorInputTest, TheTimestampKeyOnlyWritesTheBuffer) {
    auto text = addText(L"T", L"abc");
    show(text, 1);
    type(L"x");
    press(WXK_F8);
    // No events are pumped between typing and this check, so the timer cannot have written the
    // "x"; the key did.
    EXPECT_EQ(content(text), L"axbc");
}

// Real key presses through the display: characters, Shift+Enter and the
// Ctrl+Shift+Space chord reach the document.
TEST_F(EditorInputTest, LiveKeysReachTheDocument) {
    vntest::PointerLock lock;
    auto text = addText(L"T", L"[]");
    show(text, 1);
    frame->Raise();
    editor->SetFocus();
    // Simulated keys go to whichever window has the focus, so none may be sent before the editor
    // has it.
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    wxUIActionSimulator sim;
    sim.Char('a');
    sim.Char(WXK_RETURN);
    sim.Char('b');
    sim.Char(WXK_RETURN, wxMOD_SHIFT);
    sim.Char(WXK_SPACE, wxMOD_CONTROL | wxMOD_SHIFT);
    sim.Char('c', wxMOD_SHIFT);
    EXPECT_TRUE(vntest::pumpUntil([&] { return content(text) == L"[a\u2029b\n\u00A0C]"; }, 4000))
        << wxString(content(text));
    // Shift+Left twice selects; Backspace deletes the selected text.
    editor->setCaretPosition(7, text);
    // Position 7 is just behind the "C". Two steps left select 5 to 7, the no-break space and the
    // "C", so Backspace leaves the line feed in front of "]".
    sim.Char(WXK_LEFT, wxMOD_SHIFT);
    sim.Char(WXK_LEFT, wxMOD_SHIFT);
    ASSERT_TRUE(vntest::pumpUntil([&] {
        return editor->getSelections().size() == 1 && editor->getSelections().back()->getLength() == 2;
    })) << editor->getSelections().size() << " selections, caret " << caret() << " "
        << (editor->getSelections().empty() ? wxString() : wxString(editor->getSelections().back()->toString()));
    sim.Char(WXK_BACK);
    EXPECT_TRUE(vntest::pumpUntil([&] { return content(text) == L"[a\u2029b\n]"; }, 4000)) << wxString(content(text));
}

// The typing buffer's timer runs only while typed characters wait: an
// editor nobody types in wakes the program up no more.
TEST_F(EditorInputTest, TheTypingBuffersTimerRunsOnlyWhileCharactersWait) {
    auto text = addText(L"T", L"abc");
    show(text, 1);
    // The timer may still be running after the editor was set up, so the test first waits for it
    // to rest. Only then does the check after the key press show that typing started it.
    ASSERT_TRUE(vntest::pumpUntil([&] { return !editor->isWriteBufferTimerRunning(); }, 2000));
    press('x');
    EXPECT_TRUE(editor->isWriteBufferTimerRunning());
    EXPECT_TRUE(vntest::pumpUntil([&] { return content(text) == L"axbc"; }, 2000)) << wxString(content(text));
    EXPECT_TRUE(vntest::pumpUntil([&] { return !editor->isWriteBufferTimerRunning(); }, 2000));
    EXPECT_TRUE(editor->getTypingBuffer().empty());
}

// Only the focused editor blinks, and a blink repaints the caret's row, not
// the window; an editor without the focus is not repainted by its caret
// timer, which stops.
TEST_F(EditorInputTest, TheBlinkRepaintsOnlyTheFocusedEditorsCaretRow) {
    vntest::PointerLock lock;
    auto text = addText(L"T", L"first line\u2029second line\u2029third line");
    show(text, 3);
    auto* other = new Editor(frame, wxID_ANY, wxPoint(0, 405), wxSize(600, 90));
    other->addText(addText(L"U", L"another text"), 0, 0, false, nullptr);
    other->renderAll(false, wxString());
    frame->Raise();
    editor->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == editor; }));
    // Lets the paints caused by showing the window and moving the focus pass before the counting
    // starts.
    vntest::pumpEvents(100);
    std::vector<wxRect> focusedPaints;
    int otherPaints = 0;
    // Handlers bound later run first, so the update region is read before the editor paints.
    // Skip() is needed to pass the event on to the editor's own paint handler.
    editor->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        focusedPaints.push_back(editor->GetUpdateRegion().GetBox());
        event.Skip();
    });
    other->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++otherPaints;
        event.Skip();
    });
    vntest::pumpEvents(1300);
    EXPECT_EQ(otherPaints, 0);
    EXPECT_FALSE(other->isCaretTimerRunning());
    EXPECT_FALSE(other->isCaretVisible());
    // Two blinks at least, each within a strip of the caret's line.
    EXPECT_GE(focusedPaints.size(), 2u);
    const int lineHeight = editor->getStartBlock()->getCaretRectOn(0).height;
    // The 8 pixels allow for a small margin around the caret; a repaint of the 400-pixel window
    // would be far higher.
    for (const wxRect& box : focusedPaints) EXPECT_LE(box.height, lineHeight + 8) << box.y << " " << box.height;
    EXPECT_TRUE(editor->isCaretTimerRunning());
}
