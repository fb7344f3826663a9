// Coding from the editor: code clicks, the code-with-last-code hotkey, code
// rows dropped on the text, the coding pop-up's reports and the hint shown
// when a new coding cannot be seen.
#include <wx/utils.h>

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/PassageCommand.h"
#include "commands/PassageHandlerCommand.h"
#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "dialogs/MessageDlg.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "pins/CodeAssignmentDlg.h"

namespace {

// This one string is the key for the hasToAbort check, the key of the translated text in
// languagePrefs, and the text itself when languagePrefs is null.
const wxString CODING_NOT_VISIBLE_HINT = "CODING_NOT_VISIBLE_HINT";
constexpr int CARET_SCROLL_FLAGS = 9;

// A single function shared by all callers, created on first use and empty until setModifierSource
// fills it. While it is empty, isModifierDown reads the real keyboard, so setting an empty
// function returns to that.
std::function<bool()>& modifierSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

void Editor::setModifierSource(std::function<bool()> source) { modifierSource() = std::move(source); }

bool Editor::isModifierDown() {
    if (modifierSource()) return modifierSource()();
    return wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
}

// Call this after the coding command has run, because it counts the codings registered on the
// range, the new one included. With maxUnderlines at 3, a third coding still has a row and a
// fourth brings the hint; with underlines switched off there are 0 rows, so a single coding is
// enough. True means the hint was displayed.
bool Editor::showCodingNotVisibleHint(const boost::shared_ptr<Document>& document, const Range& range) {
    if (MessageDlg::hasToAbort(CODING_NOT_VISIBLE_HINT)) return false;
    const auto codings = PassageRegistry::getCodings(document, range);
    const int rows = state.showUnderlines ? maxUnderlines : 0;
    if (rows >= static_cast<int>(codings.size())) return false;
    const wxString text = languagePrefs ? languagePrefs->GetPref(CODING_NOT_VISIBLE_HINT) : CODING_NOT_VISIBLE_HINT;
    MessageDlg::displayNotificationDlg(this, text, CODING_NOT_VISIBLE_HINT);
    return true;
}

void Editor::codeSelections(const boost::shared_ptr<Code>& code) {
    if (!code) return;
    // The list is copied because clearSelections may empty the member before the hint loop below
    // runs. Only the pointers are copied, so trim changes the same Selection objects that the
    // member holds.
    const auto copy = selections;
    CommandBundle bundle(code->getProject());
    if (copy.size() > 1) bundle.setCommandContext(CommandContext::CODE_SELECTIONS);
    for (const auto& selection : copy) {
        // Trimming comes first so that the coding, the length test and the later hint all use the
        // trimmed range. A selection with no length left gets no coding.
        selection->trim();
        if (selection->getLength() > 0)
            bundle.addCommand(
                PassageCommand::createNewCodingCommand(selection->getDocument(), selection->getRange(), code));
    }
    bundle.executeCommands();
    // With Ctrl or Shift held the same text can be given further codes.
    if (!isModifierDown()) clearSelections();
    // Stops at the first hint shown, so coding many selections at once brings up one message at
    // most.
    for (const auto& selection : copy)
        if (selection->getLength() > 0 && showCodingNotVisibleHint(selection->getDocument(), selection->getRange()))
            break;
}

// False means the click had no target or the code was refused. The project's memo code is turned
// away before it can become lastCodingCode, while any other code is remembered even when there is
// nothing to code yet.
bool Editor::onCodeClick(const boost::shared_ptr<Code>& code) {
    if (!code) return false;
    const auto project = code->getProject();
    if (project && project->getMemoCode() && project->getMemoCode().get() == code.get()) return false;
    lastCodingCode = code;
    if (!selections.empty()) {
        codeSelections(code);
        SetFocus();
        return true;
    }
    const auto passage = passageHandler.getPassage();
    if (!passage) return false;
    if (auto coding = boost::dynamic_pointer_cast<Coding>(passage)) {
        if (coding->getCode().get() != code.get()) {
            if (isModifierDown()) {
                // A second coding over the same range; undo returns the handle.
                Command* first = PassageHandlerCommand::createSetPassageCommand(&passageHandler, coding);
                first->execute();
                Command* create =
                    PassageCommand::createNewCodingCommand(coding->getDocument(), coding->getRange(), code);
                create->execute();
                first->bundleWith(create);
                // Built only after create has run, since getRecent is evaluated here and has to
                // return the new coding.
                Command* move = PassageHandlerCommand::createSetPassageCommand(&passageHandler,
                                                                              PassageRegistry::getRecent());
                move->execute();
                first->bundleWith(move);
                showCodingNotVisibleHint(coding->getDocument(), coding->getRange());
            } else {
                PassageCommand::createSetCodeCommand(coding, code)->execute();
            }
        }
    } else if (auto comment = boost::dynamic_pointer_cast<Comment>(passage)) {
        PassageCommand::createNewCodingCommand(comment->getDocument(), comment->getRange(), code)->execute();
        showCodingNotVisibleHint(comment->getDocument(), comment->getRange());
    }
    if (codeAssignmentDlg) codeAssignmentDlg->Hide();
    return true;
}

// Works on selections alone: unlike onCodeClick, it does not fall back to the handled passage.
bool Editor::codeWithLastCode() {
    if (!lastCodingCode || selections.empty()) return false;
    codeSelections(lastCodingCode);
    return true;
}

// Leaves lastCodingCode as it was, so a drop does not change what codeWithLastCode applies.
void Editor::dropCodeRow(const boost::shared_ptr<Code>& code) {
    if (code && !selections.empty()) codeSelections(code);
}

void Editor::onCodeAssignmentDlg(wxCommandEvent&) {
    commentMarkersDirty = true;
    if (!codeAssignmentDlg) return;
    // The text of a deleted coding stays selected, ready to be coded again.
    const auto deleted = codeAssignmentDlg->getLastDeletedCoding();
    if (deleted && deleted->getDocument()) {
        if (Block* block = Block::getBlockOnPos(deleted->getStart(), deleted->getDocument().get(), startBlock)) {
            addSelection(boost::make_shared<Selection>(block->getDocument(), deleted->getRange()));
            selectCurrentSelection();
            setCaretPositionAndScroll(deleted->getEnd(), block->getDocument(), CARET_SCROLL_FLAGS);
        }
    }
    if (const auto picked = codeAssignmentDlg->getSelection()) {
        // The picked passage becomes the handle only if the registry still knows it; otherwise the
        // pop-up stays open.
        if (const auto registered = PassageRegistry::getPassage(picked.get())) {
            passageHandler.setPassage(registered);
            codeAssignmentDlg->Hide();
            if (!boost::dynamic_pointer_cast<Comment>(registered)) showMemoBut();
            notifyEditorAction(EditorAction::CODING_SELECTED);
        }
    }
    Refresh();
}
