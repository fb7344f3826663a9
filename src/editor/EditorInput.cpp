// Keyboard input of the editor: the hotkeys, the editing and navigation
// keys, the typing buffer that turns a burst of characters into one insert,
// and the deleting and styling operations the keys start.
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "PreferenceManager.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/EditorCommand.h"
#include "commands/PassageCommand.h"
#include "commands/StylingCommand.h"
#include "commands/TimestampCommand.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Project.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MediaPlayer.h"
#include "pins/CodeAssignmentDlg.h"
#include "utils/gui/GuiUtils.h"

namespace {

constexpr int BLINK_MILLIS = 500;
// The largest code isStorableCharacter accepts, 0x10FFFF, is 1114111 in decimal, which has seven
// digits. A longer run on the numeric pad is dropped by its length.
constexpr int MAX_ALT_DIGITS = 7;

// Without a hotkey manager nothing matches, so onKeyDown goes on to its fixed keys.
bool isHotkey(const wxKeyEvent& event, const wxString& name) {
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    return hotkeys && hotkeys->isHotkeyEvent(event, name);
}

// The copy type preference: 1 (default) makes the reference pair quote.
long copyType() {
    if (!mainPrefs) return 1;
    const wxString value = mainPrefs->GetPref("COPY_TYPE");
    long n = 1;
    // A missing, empty or non-numeric preference counts as 1. Other numbers come back as they are,
    // and callers only tell 0 from the rest.
    if (value.empty() || !value.ToLong(&n)) return 1;
    return n;
}

// A character a document can keep (and a project file can hold).
bool isStorableCharacter(long code) {
    if (code == 0x9 || code == 0xA || code == 0xD) return true;
    // Tab, line feed and carriage return have passed above, so this refuses the remaining controls
    // and also negative codes.
    if (code < 0x20) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    if (code == 0xFFFE || code == 0xFFFF) return false;
    return code <= 0x10FFFF;
}

// A key that only modifies others; it may be held through a click series.
bool isModifierKey(int code) {
    return code == WXK_NONE || code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT ||
           code == WXK_RAW_CONTROL || code == WXK_WINDOWS_LEFT || code == WXK_WINDOWS_RIGHT;
}

// The text key serves twice: it finds the message in the language preferences and is handed to the
// dialog along with the text. Without a hotkey manager the placeholder is replaced by nothing.
void hint(wxWindow* parent, const wxString& textKey, const wxString& hotkey) {
    if (!languagePrefs) return;
    wxString text = languagePrefs->GetPref(textKey);
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    text.Replace("%hotkey%", hotkeys ? hotkeys->getLabel(hotkey) : wxString());
    MessageDlg::displayNotificationDlg(parent, text, textKey);
}

}  // namespace

// Hotkeys are tested first, in this order, and the fixed keys of the switch come last, so a hotkey
// bound to Delete, say, wins over the plain key. A branch that returns without Skip() uses the key
// up, and the toolkit then sends no character event for it. Keys that type must therefore reach
// the Skip() at the end to arrive in onChar.
void Editor::onKeyDown(wxKeyEvent& event) {
    // A key pressed right after a click comes after it: the click series it
    // ends does the click's work first (which clears the selections or
    // selects a word), so that the key's caret move and selection stay.
    const int pressed = event.GetKeyCode();
    if (isClicked() && !isModifierKey(pressed) && !wxGetMouseState().LeftIsDown()) endClick();
    // The caret stays lit while a key is down; onKeyUp starts the blinking again. Its row is
    // repainted only if the blink had just hidden it.
    caretTimer.Stop();
    if (!caretVisible) {
        caretVisible = true;
        refreshCaretRow();
    }
    if (codeAssignmentDlg && codeAssignmentDlg->IsShown()) codeAssignmentDlg->Hide();
    const int code = event.GetKeyCode();
    // The no-break space has to be typed here: onChar refuses a key held with Control but without
    // Alt.
    if (code == WXK_SPACE && event.ControlDown() && event.ShiftDown()) {
        addTyped(wxUniChar(0x00A0));
        return;
    }
    // The rectangle outlives a key press only if that key is up or down. Any other code that gets
    // here resets it to the -1 values.
    if (code != WXK_UP && code != WXK_DOWN) verticalMoveRect = wxRect(-1, -1, -1, -1);

    // Style 0 is no style to set: it makes styleSelections remove them all.
    if (isHotkey(event, NO_STYLE_KEY)) return styleSelections(0);
    if (isHotkey(event, BOLD_KEY)) return styleSelections(static_cast<int>(Style::BOLD));
    if (isHotkey(event, ITALIC_KEY)) return styleSelections(static_cast<int>(Style::ITALIC));
    if (isHotkey(event, UNDERLINE_KEY)) return styleSelections(static_cast<int>(Style::UNDERLINE));
    if (isHotkey(event, STRIKETHROUGH_KEY)) return styleSelections(static_cast<int>(Style::STRIKETHROUGH));
    if (isHotkey(event, DELETE_WORD_FORWARD_KEY)) return deleteWord(true);
    if (isHotkey(event, DELETE_WORD_BACKWARD_KEY)) return deleteWord(false);
    if (isHotkey(event, SELECT_ALL_KEY)) {
        hint(this, "SELECT_MEMO_HINT", SELECT_MEMO_OR_QUOTE_KEY);
        selectAll(startBlock, nullptr, false);
        return;
    }
    if (isHotkey(event, SELECT_MEMO_OR_QUOTE_KEY)) return selectCommentMemoOrQuote();
    // With nothing selected, the cut and copy keys are not taken here and run on through the tests
    // below.
    if (!selections.empty()) {
        if (isHotkey(event, CUT_KEY) || isHotkey(event, CUT_KEY2)) {
            writeBuffer();
            copySelectionsToClipboard(false);
            deleteTextInSelections();
            return;
        }
        // The two copy pairs pass opposite flags for any preference value. With 0 the plain pair
        // passes true and the reference pair false; with 1 it is the other way round.
        if (isHotkey(event, KEY_COPY) || isHotkey(event, KEY_COPY2)) return copySelectionsToClipboard(copyType() == 0);
        if (isHotkey(event, KEY_COPY_WITH_REFERENCE) || isHotkey(event, KEY_COPY_WITH_REFERENCE2)) {
            if (copyType() != 0) hint(this, "COPY_HINT", KEY_COPY);
            return copySelectionsToClipboard(copyType() != 0);
        }
    }
    if (isHotkey(event, PASTE_KEY) || isHotkey(event, KEY_PASTE2)) return pasteClipboard();
    if (isHotkey(event, ZOOM_IN_KEY)) return doZoom(0.2);
    if (isHotkey(event, ZOOM_OUT_KEY)) return doZoom(-0.2);
    if (isHotkey(event, CODE_WITH_LASTCODE_KEY)) {
        writeBuffer();
        codeWithLastCode();
        return;
    }
    if (isHotkey(event, MEMO_KEY)) {
        writeBuffer();
        return onMemoKey();
    }
    if (isHotkey(event, SHOW_HIDE_CODINGS_KEY)) return setShowUnderlines(!state.showUnderlines);
    if (isHotkey(event, TIMESTAMP_HOTKEY)) {
        // Waiting characters go in before the caret is read; otherwise the timestamp would land
        // ahead of text typed just before it.
        writeBuffer();
        Block* block = getBlockWithCaret();
        if (!block) return;
        const int p = block->getCaretPos();
        auto text = boost::dynamic_pointer_cast<Text>(block->getDocument());
        if (!text || p > text->getContentLength()) return;
        MediaPlayer* player = MainFrame::getMediaPlayer();
        if (!player) return;
        // Media that is already open is not opened again. If it cannot be opened, or the position
        // below is negative, no timestamp is made.
        if (!player->isOpen(text->getMediaFile()) && !player->open(text->getMediaFile())) return;
        const long millis = player->getPosition();
        if (millis < 0) return;
        TimestampCommand::createNewTimestampCommand(text, p, Timestamp(millis))->execute();
        return;
    }

    // Digits typed with Alt held are only collected; onKeyUp turns them into one character when
    // Alt is released. A digit without Alt discards the collected ones and then goes on to onChar
    // as an ordinary character.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
        if (event.AltDown()) {
            altCodeDigits.push_back(code);
            return;
        }
        altCodeDigits.clear();
    }

    switch (code) {
        case WXK_BACK: {
            writeBuffer();
            if (!selections.empty()) {
                deleteTextInSelections();
                return;
            }
            Block* block = getBlockWithCaret();
            if (!block) return;
            const int p = block->getCaretPos();
            // Backspace stops at the document's start and at the start of a group's first block.
            // At the start of a later block of the group it still deletes, reaching into the text
            // before that block.
            if (p < 1 || (block->getGroupLeader() == block && p == block->getStart())) return;
            const auto doc = block->getDocument();
            // With the caret at 5 the chain is: caret to 5, delete the character at 4, caret to 4.
            // Each command is bundled with the one before it ahead of its own execution.
            Command* first = EditorCommand::createSetCaretCommand(doc, p);
            first->execute();
            Command* remove = DocumentCommand::createDeleteContentCommand(doc, Range(p - 1, 1));
            first->bundleWith(remove);
            remove->execute();
            Command* last = EditorCommand::createSetCaretCommand(doc, p - 1);
            remove->bundleWith(last);
            last->execute();
            return;
        }
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // Enter without Control leaves the switch and reaches onChar, which types the break.
            // With Control it moves the focus to the next control, or to the previous one if Shift
            // is held too.
            if (!event.ControlDown()) break;
            if (GetParent())
                Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
            return;
        case WXK_ESCAPE:
            clearSelections();
            Refresh();
            return;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE: {
            writeBuffer();
            // A coding or comment held by the passage handler takes precedence: it is deleted
            // itself, and selections and text stay as they are.
            auto held = passageHandler.getPassage();
            if (boost::dynamic_pointer_cast<Coding>(held) || boost::dynamic_pointer_cast<Comment>(held)) {
                PassageCommand::createDeletePassageCommand(held)->execute();
                return;
            }
            if (!selections.empty()) {
                deleteTextInSelections();
                return;
            }
            Block* block = getBlockWithCaret();
            if (!block) return;
            const int p = block->getCaretPos();
            const auto doc = block->getDocument();
            // The counterpart of the Backspace limit: nothing is deleted at the document's end or
            // at the end of the group's last block of this document.
            if (p >= doc->getContentLength() || (block->isLastDocBlockOfGroup() && p == block->getEnd())) return;
            Command* first = EditorCommand::createSetCaretCommand(doc, p);
            first->execute();
            // With the caret at 5 the character at 5 goes, and 5 is still the right caret
            // position. So no closing caret command follows, unlike with Backspace.
            Command* remove = DocumentCommand::createDeleteContentCommand(doc, Range(p, 1));
            first->bundleWith(remove);
            remove->execute();
            return;
        }
        case WXK_END:
        case WXK_NUMPAD_END:
            if (event.ControlDown())
                moveCaretToEndOfEditor(event);
            else
                moveCaretToEndOfLine(event);
            return;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            if (event.ControlDown())
                moveCaretToBeginOfEditor(event);
            else
                moveCaretToBeginOfLine(event);
            return;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT: return moveCaret(event, wxLEFT);
        case WXK_UP:
        case WXK_NUMPAD_UP: return moveCaret(event, wxUP);
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT: return moveCaret(event, wxRIGHT);
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN: return moveCaret(event, wxDOWN);
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP: return moveCaretPageUp(event);
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN: return moveCaretPageDown(event);
        default: break;
    }
    event.Skip();
}

// Turns what onKeyDown let through into typed text. Tab is the one key not passed on, whether or
// not it types something.
void Editor::onChar(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (code != WXK_TAB) event.Skip();
    // A key held with Control or Alt is a command, never a character, also
    // where no hotkey takes it. The toolkit reports AltGr as Control and Alt
    // together: the characters it types are typed.
    if (event.ControlDown() != event.AltDown()) return;
    Block* block = getBlockWithCaret();
    if (!block) return;
    const int c = static_cast<int>(event.GetUnicodeKey());
    if (code == WXK_TAB && event.GetModifiers() == wxMOD_NONE && !event.MetaDown() && monoEnabled) {
        // In monospaced mode Tab fills up to the next multiple of four with spaces: column 6 gets
        // two, column 8 gets four.
        const int i = block->getCaretPos() - block->getStart();
        const int column = block->getRelativePosToLineStart(i);
        addTyped(wxString(' ', 4 - column % 4));
        return;
    }
    // Keys without a character report 0 and are left out here. Enter, being 13, is left out too
    // and gets its own treatment below.
    if (c >= 32 || c == 9) {
        addTyped(wxUniChar(static_cast<unsigned>(c)));
        return;
    }
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
        const int modifiers = event.GetModifiers();
        // Shift+Enter breaks the line inside the paragraph, Enter alone ends the paragraph.
        // writeBuffer finds the paragraph starts by the second character, so the two must stay
        // distinct.
        if (modifiers == wxMOD_SHIFT)
            addTyped(wxUniChar(0x000A));
        else if (modifiers == wxMOD_NONE)
            addTyped(wxUniChar(0x2029));
    }
}

void Editor::onKeyUp(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (code == WXK_HOME || code == WXK_END || code == WXK_NUMPAD_HOME || code == WXK_NUMPAD_END) {
        caretVisible = true;
        caretTimer.Start(BLINK_MILLIS);
        Refresh();
    } else {
        caretTimer.Start(BLINK_MILLIS);
    }
    if (code == WXK_SHIFT) {
        // Releasing Shift ends a selection made with the keyboard. Update() paints it at once,
        // before the memo button is shown.
        if (!selections.empty()) {
            selectCurrentSelection();
            Refresh();
            Update();
            showMemoBut(true);
            startCaretTimer();
        }
        event.Skip();
        return;
    }
    if (code == WXK_ALT) {
        if (altCodeDigits.size() < 2) {
            event.Skip();
            return;
        }
        // Codes a document cannot keep (controls, surrogates, non-characters,
        // beyond Unicode, overlong digit runs) are dropped.
        const bool tooLong = altCodeDigits.size() > MAX_ALT_DIGITS;
        // The length was judged before this point because the digits are cleared next. Alt's
        // release is not passed on once a code was entered, even if the character is refused.
        const int value = GuiUtils::createKeyCodeOfNumpadCombination(altCodeDigits);
        altCodeDigits.clear();
        if (!tooLong && isStorableCharacter(value)) GuiUtils::emulateKeyPressed(this, value);
        return;
    }
    event.Skip();
}

// The timer only runs while typed characters wait: an idle editor wakes
// nobody up.
void Editor::onWriteBufferTimer(wxTimerEvent&) {
    writeBuffer();
    if (typingBuffer.empty()) writeBufferTimer.Stop();
}

// Puts the waiting characters into the document at the caret, replacing any selection. Operations
// that depend on the caret or the text call it first. If no block holds the caret, the waiting
// text is dropped.
void Editor::writeBuffer() {
    if (typingBuffer.empty()) return;
    const std::wstring text = typingBuffer.ToStdWstring();
    // The buffer must be empty before anything else runs: deleteTextInSelections calls writeBuffer
    // again, and with the text still waiting the two would call each other without end.
    typingBuffer.clear();
    Block* block = getBlockWithCaret();
    if (!block || block->getCaretPos() < 0) return;
    // Offsets into the inserted text, each just behind a paragraph separator: for "ab", separator,
    // "cd" the list holds 3.
    std::vector<int> paragraphStarts;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == L'\u2029') paragraphStarts.push_back(static_cast<int>(i) + 1);
    Command* before = nullptr;
    if (!selections.empty()) {
        before = deleteTextInSelections();
        // The deletion can move the caret and change the block chain, so the block found before it
        // must not be used any more.
        block = getBlockWithCaret();
        if (!block) return;
    }
    Command* insert =
        DocumentCommand::createInsertTextCommand(block->getDocument(), block->getCaretPos(), text, paragraphStarts);
    if (before) insert->bundleWith(before);
    // Only the touched lines are repainted when nothing else changed.
    beginTypedRepaint(before ? nullptr : block, block->getCaretPos(), text);
    try {
        insert->execute();
    } catch (...) {
        // The typed repaint has to be closed on failure too, before the exception travels on.
        endTypedRepaint();
        throw;
    }
    endTypedRepaint();
}

// Deletes from the caret to the end of the word, or back to its start; the part of the word on the
// other side of the caret stays. Here b is the character looked at: with the caret at 5 that is 5
// going forward and 4 going backward.
void Editor::deleteWord(bool forward) {
    writeBuffer();
    Block* block = getBlockWithCaret();
    if (!block) return;
    const auto doc = block->getDocument();
    const int p = block->getCaretPos();
    Range r(p, 1);
    int b = p;
    if (!forward) {
        if (p <= 1) return;
        r.setStart(p - 1);
        b = p - 1;
    }
    Range word(0, 0);
    // At an invisible position the nearest word in the direction of deletion is taken instead. If
    // no word is found, nothing is deleted.
    if (doc->isInvisiblePosition(b))
        word = forward ? doc->getWordAfter(b) : doc->getWordBefore(b);
    else
        word = doc->getWordRange(b);
    if (word.getLength() <= 0) return;
    r.extend(forward ? word.getEnd() : word.getStart());
    CommandBundle bundle(doc->getProject());
    bundle.addCommand(EditorCommand::createSetCaretCommand(doc, b));
    bundle.addCommand(DocumentCommand::createDeleteContentCommand(doc, r));
    bundle.executeCommands();
}

// Runs one chain of commands: caret, context start, deletions, context end, caret. The caret
// commands are left out when no block holds the caret. The last command is returned so that
// writeBuffer can bundle its insert with it; it is never null, as the context end is always made.
Command* Editor::deleteTextInSelections() {
    writeBuffer();
    correctCurrentSelection();
    // The loops need a copy: afterUpdateDocument clears the selections when a document's content
    // changes, which would empty the list during the deletions.
    std::list<boost::shared_ptr<Selection>> sorted = selections;
    sorted.sort([](const auto& a, const auto& b) { return Passage::compare(a, b); });
    const auto project = Project::getActiveProject();
    boost::shared_ptr<Document> caretDoc;
    int q = -1;
    Command* last = nullptr;
    if (Block* block = getBlockWithCaret()) {
        caretDoc = block->getDocument();
        q = block->getCaretPos();
        last = EditorCommand::createSetCaretCommand(caretDoc, q);
        last->execute();
    }
    Command* start = ContextCommand::createStartCommand(CommandContext::DELETE_SELECTIONS, project);
    if (last) last->bundleWith(start);
    start->execute();
    last = start;
    // Counts the selected characters ahead of the caret in its own document. With the caret at 20
    // and selections from 2 to 6 and from 15 to 25, that is 4 plus 5, so the caret ends at 11. A
    // selection around the caret counts only up to it.
    int caretShift = 0;
    for (const auto& s : sorted)
        if (caretDoc && s->getDocument() == caretDoc && s->getStart() < q)
            caretShift += (q < s->getEnd()) ? q - s->getStart() : s->getLength();
    // Each deletion removes exactly the text its selection covered when it
    // was made: working from the last selection to the first keeps the
    // ranges of the ones still to come valid.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        Command* remove = DocumentCommand::createDeleteContentCommand((*it)->getDocument(), (*it)->getRange());
        last->bundleWith(remove);
        remove->execute();
        last = remove;
    }
    Command* end = ContextCommand::createEndCommand(CommandContext::DELETE_SELECTIONS, project);
    last->bundleWith(end);
    end->execute();
    last = end;
    // This has to follow the deletions, since afterUpdateDocument sets the caret to the start of a
    // removed range.
    if (caretDoc) {
        Command* caret = EditorCommand::createSetCaretCommand(caretDoc, q - caretShift);
        last->bundleWith(caret);
        caret->execute();
        last = caret;
    }
    clearSelections();
    Refresh();
    showMemoBut(true);
    return last;
}

void Editor::styleSelections(int style) {
    writeBuffer();
    correctCurrentSelection();
    // Commands are collected first and executed after the loop, so the selections are not walked
    // while documents change.
    CommandBundle bundle(Project::getActiveProject());
    for (const auto& s : selections) {
        if (style != 0) {
            bundle.addCommand(StylingCommand::createInsertCommand(s->getDocument(), s->getRange(), Style(style)));
        } else {
            // A removal names one style type, so clearing takes a command per type for each
            // selection.
            for (Style each : StyleList::styleTypes)
                bundle.addCommand(StylingCommand::createDeleteCommand(s->getDocument(), s->getRange(), each));
        }
    }
    bundle.executeCommands();
    Refresh();
}
