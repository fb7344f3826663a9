// The code tree's editing: new codes, the code edit dialog, the tool bar's
// commands, merging and moving codes by dragging their rows.
#include "Constants.h"
#include "PreferenceManager.h"
#include "commands/CodeCommand.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "controllers/CodeManagerEditorController.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "dialogs/CodeEditDlg.h"
#include "gui/DragClipboard.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "mainframe/MainFrame.h"
#include "panels/CodeLabel.h"
#include "panels/CodeLabelReceiver.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/CodeTreeRow.h"
#include "panels/PanelUtils.h"
#include "pins/PinBoard.h"
#include "utils/gui/GuiUtils.h"

namespace {

using panels::anyButtonDown;
using panels::uiText;

// Null when nothing is dragged or when the dragged object is no code row; callers must test the
// result.
CodeLabel* draggedCodeRow() { return dynamic_cast<CodeLabel*>(DragClipboard::getDragObject()); }

}  // namespace

// Creates a code and its memo under a parent, without opening the dialog or reporting a click. A
// null parent, or no recent code in the registry afterwards, gives a null result. An empty name is
// replaced by the translated default before the title is tested against the parent.
boost::shared_ptr<Code> CodeManager::createCode(const boost::shared_ptr<Code>& parent, const wxString& name) const {
    if (!parent) return {};
    const std::wstring base = name.IsEmpty() ? uiText("UNNAMED_CODE").ToStdWstring() : name.ToStdWstring();
    const std::wstring unique = CodeRegistry::testTitle(base, parent);
    // With the preference set, the child count serves as the insert position: under a parent with
    // three children the new code gets index 3, behind the last one.
    const bool atBottom = mainPrefs && mainPrefs->GetPrefInt(CODEMANAGER_INSERT_BOTTOM) != 0;
    CodeCommand* create = atBottom ? CodeCommand::createNewCodeCommand(unique, parent, parent->getChildCount())
                                   : CodeCommand::createNewCodeCommand(unique, parent);
    create->execute();
    // The command hands back no code, so the result is fetched as the registry's most recent one.
    // It must be read before anything else creates a code.
    auto code = CodeRegistry::getRecent();
    if (!code) return {};
    DocumentCommand* memo = DocumentCommand::createNewMemoCommand(code);
    create->bundleWith(memo);
    memo->execute();
    if (auto recent = boost::dynamic_pointer_cast<Memo>(DocumentRegistry::getRecent())) code->setMemo(recent);
    scrollPanel->setForceNextLayout(true);
    return code;
}

// A coordinate of -1 on either axis counts as no point, so (-1, 300) also gets the default place
// beside the new-code button. A real point has the dialog centred on its x.
void CodeManager::newCode(const boost::shared_ptr<Code>& parent, const wxString& name, wxPoint point) {
    auto code = createCode(parent, name);
    if (!code) return;
    if (point.x == -1 || point.y == -1)
        showCodeEditDlg(code, nullptr, wxDefaultPosition, DLG_RIGHT_EDGE_ON_X);
    else
        showCodeEditDlg(code, nullptr, point, DLG_CENTRE_ON_X);
    notifyCodeClick(code);
}

void CodeManager::newCode(const boost::shared_ptr<Code>& parent, const wxString& name) {
    auto code = createCode(parent, name);
    if (!code) return;
    showCodeEditDlgBesideRow(code);
    notifyCodeClick(code);
}

void CodeManager::showCodeEditDlg(const boost::shared_ptr<Code>& code, CodeLabel* label) {
    showCodeEditDlg(code, label, wxDefaultPosition, DLG_RIGHT_EDGE_ON_X);
}

void CodeManager::showCodeEditDlg(const boost::shared_ptr<Code>& code, CodeLabel* label, wxPoint point, int flags) {
    std::optional<int> rowCentre;
    if (label) rowCentre = label->GetScreenPosition().y + label->GetSize().y / 2;
    placeCodeEditDlg(code, rowCentre, point, flags);
}

// Tries three places in turn: the existing label, the computed place of a row without windows, and
// the new-code button for a code without a placed row. The row's top is only used once a layout
// has set it.
void CodeManager::showCodeEditDlgBesideRow(const boost::shared_ptr<Code>& code) {
    if (CodeLabel* label = findLabel(code)) return showCodeEditDlg(code, label);
    CodeTreeRow* row = rowOf(code);
    if (!row || !row->placed) return showCodeEditDlg(code, nullptr);
    // A row without windows: the dialog stands where its label would.
    const int labelHeight = row->GetItem(static_cast<size_t>(2))->GetMinSize().y;
    // Turns the row's place in the tree into a screen position. With the code panel at y 200, the
    // tree scrolled to -500, a row top of 640 and a label height of 24, the centre is 200 - 500 +
    // 640 + 12 = 352.
    const int centre = codePanel->GetScreenPosition().y + scrolledOrigin() + row->top + labelHeight / 2;
    placeCodeEditDlg(code, centre, wxDefaultPosition, DLG_RIGHT_EDGE_ON_X);
}

// Common end of all the ways to open the dialog. A row centre takes precedence over a passed
// point, and the flags then shift x by the dialog's width.
void CodeManager::placeCodeEditDlg(const boost::shared_ptr<Code>& code, std::optional<int> rowCentre, wxPoint point,
                                   int flags) {
    if (!codeDlg || !code) return;
    codeDlg->Hide();
    // When the dialog's scale differs from the panel's, it is first moved onto the main window.
    // This comes before the offset and the size are read, as both enter the position below.
    if (determineScale() != codeDlg->determineScale())
        codeDlg->centreOn(wxWindow::FindWindowById(MainFrame::WINDOW_ID));
    codeDlg->setCode(code);
    const int offset = codeDlg->getDefaultPositionOffset();
    if (rowCentre) {
        point.x = titleLabel->GetScreenPosition().x + 10;
        point.y = *rowCentre - offset;
    } else if (point.x == -1 || point.y == -1) {
        point.x = GetScreenPosition().x + 10;
        point.y = newCodeButton->GetScreenPosition().y + newCodeButton->GetSize().y / 2 - offset;
    }
    // If both flags are set, centring wins. With x at 510 and a dialog 400 wide, centring gives
    // 310 and the right-edge flag gives 110.
    if (flags & DLG_CENTRE_ON_X)
        point.x -= codeDlg->GetSize().x / 2;
    else if (flags & DLG_RIGHT_EDGE_ON_X)
        point.x -= codeDlg->GetSize().x;
    codeDlg->SetPosition(point);
    codeDlg->Show();
}

void CodeManager::onNewCodeButton(wxCommandEvent&) { notifyCodeManagerAction(CodeManagerAction::NEW_CODE); }

void CodeManager::onToolBarEvent(wxCommandEvent& event) {
    toolPopup->removeAssignment();
    auto code = toolPopup->getAssignedCode().lock();
    // The popup holds its code weakly, so a code that no longer exists ends the command here.
    if (!code) return;
    switch (event.GetId()) {
        case 167:
        case CodeToolPopup::COMMENT_ID:
            PinBoard::getInstance(nullptr)->addPinable(Pinable(code));
            break;
        case CodeToolPopup::NEW_SUBCODE_ID:
            // A child lies one level below its parent. With a limit of 8, a code at depth 7 can
            // still get a subcode, while one at depth 8 gets none.
            if (code->getDepth() < MAX_CODE_DEPTH)
                newCode(code, CodeManagerEditorController::getInstance().getInvivoName());
            break;
        case CodeToolPopup::CLEAR_ID:
            deleteCodings(code);
            break;
        case CodeToolPopup::EDIT_ID:
            // Without this test a code that has no row would open the dialog beside the new-code
            // button.
            if (rowOf(code)) showCodeEditDlgBesideRow(code);
            break;
        case CodeToolPopup::DELETE_CODE_ID: {
            // The layout stays locked until the whole bracket has run, and each lock needs its
            // matching release.
            lockLayout(true);
            panels::executeInBracket(CommandContext::CODE_PANEL_ACTION, code->getProject(),
                                     CodeCommand::createDeleteCodeCommand(code));
            lockLayout(false);
            break;
        }
        case CodeToolPopup::FUSION_ID:
            fusionCodes(code);
            break;
        default:
            break;
    }
}

void CodeManager::deleteCodings(const boost::shared_ptr<Code>& code) {
    if (!code) return;
    CommandBundle bundle(CommandContext::DELETE_CODINGS, code->getProject());
    {
        const auto codings = PassageRegistry::getCodingsInOrder(code);
        // With no codings the bundle is dropped without being executed.
        if (codings.empty()) return;
        bundle.reserve(codings.size());
        for (const auto& coding : codings) bundle.addCommand(PassageCommand::createDeletePassageCommand(coding));
    }
    // The list goes first: the inverses the bundle makes take its memory.
    bundle.executeCommands();
}

// Merges the dragged code into the target and opens the dialog on the result. It needs a running
// drag of a code row, since the second code comes from the drag clipboard.
void CodeManager::fusionCodes(const boost::shared_ptr<Code>& target) {
    CodeLabel* row = draggedCodeRow();
    auto dragged = row ? row->getCode().lock() : boost::shared_ptr<Code>();
    if (!dragged || !target) return;
    auto endDrag = [row] {
        row->cancelDrag();
        DragClipboard::clear();
    };
    // The dragged code's subcodes end up below the target, so the deepest of them lies at the
    // target's depth plus the dragged height. With a limit of 8, a target at depth 6 takes a code
    // of height 2 but not one of height 3.
    if (dragged == target || dragged->getHeight() + target->getDepth() > MAX_CODE_DEPTH) {
        endDrag();
        return;
    }
    {
        MainFrame::MainLocker locker;
        lockLayout(true);
        const std::wstring name = target->getName() + L"/" + dragged->getName();
        CommandBundle bundle(CommandContext::MERGE_CODES, target->getProject());
        bundle.addCommand(CodeCommand::createMergeCodesCommand(name, target, dragged));
        bundle.executeCommands();
        // Released before the dialog is shown, because its placement reads the row's position.
        lockLayout(false);
        auto merged = CodeRegistry::getRecent();
        showCodeEditDlgBesideRow(merged);
    }
    endDrag();
}

// Moves the drop marker while a code is dragged. It finds the last shown row above the pointer,
// then climbs from that code to a parent that suits the pointer's x and the depth limit. The
// resulting parent and index are stored in the marker, where moveCode reads them on release.
void CodeManager::onMove(wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_MOTION || !anyButtonDown(event) || !DragClipboard::isDragingFor(DRAG_CODE))
        return;
    Dragable* dragObject = DragClipboard::getDragObject();
    // The marker follows the first drag object it meets; motion with a different one is ignored.
    if (!markerDragObject)
        markerDragObject = dragObject;
    else if (markerDragObject != dragObject)
        return;
    auto* row = dynamic_cast<CodeLabel*>(dragObject);
    auto dragged = row ? row->getCode().lock() : boost::shared_ptr<Code>();
    auto project = Project::getActiveProject();
    if (!dragged || !project || !treeSizer) return;
    const auto root = project->getRootCode();

    int oldIndex = -1;
    // The marker leaves the sizer before the rows are walked, so that the row count below can
    // serve as an insert position. Its old index is kept for putting it back.
    if (codeReceiver->GetContainingSizer() == treeSizer) {
        int i = 0;
        for (wxSizerItem* item : treeSizer->GetChildren()) {
            if (item->GetWindow() == codeReceiver) oldIndex = i;
            ++i;
        }
        treeSizer->Detach(codeReceiver);
    }

    const wxPoint pointer = wxGetMousePosition();
    const wxPoint origin = codePanel->GetScreenPosition();
    const int rx = pointer.x - origin.x;
    const int ry = pointer.y - origin.y;
    int count = 0;
    boost::shared_ptr<Code> candidate = root;
    // The rows' places of the last layout, moved by the scrolling since.
    const int scrolled = scrolledOrigin();
    for (wxSizerItem* item : treeSizer->GetChildren()) {
        CodeTreeRow* row = rowOfItem(item);
        if (!row) continue;
        // Hidden rows are counted but never become the candidate, so the marker lands behind a
        // collapsed branch and not inside it. With row tops 0, 24 and 48, scrolled by -10, a
        // pointer at y 20 passes the first two rows: the second is the candidate and the count is
        // 2. Above the first row the root stays the candidate.
        if (item->IsShown()) {
            if (ry <= row->top + scrolled) break;
            candidate = row->code.lock();
        }
        ++count;
    }
    if (!candidate) return;
    // A code cannot be moved below itself or one of its own descendants, so no drop place is
    // offered there.
    if (candidate == dragged || candidate->isDescendantOf(dragged.get())) {
        detachCodeReceiver();
        return;
    }

    boost::shared_ptr<Code> parent = candidate;
    int index = 0;
    const int height = dragged->getHeight();
    // A parent is unsuitable when the pointer is too far left or the moved branch would get too
    // deep. At depth 2 with 20 pixels per level, x must exceed 2 * 20 + 29 = 69. The branch starts
    // one level below the parent, hence >= here: with a limit of 8, a parent at depth 6 refuses a
    // branch of height 2. The root always suits, which ends the climb.
    auto unsuitable = [&](const boost::shared_ptr<Code>& p) {
        if (p == root) return false;
        return rx <= p->getDepth() * *indentPerLevel + DROP_THRESHOLD || p->getDepth() + height >= MAX_CODE_DEPTH;
    };
    while (unsuitable(parent)) {
        auto up = parent->getParent().lock();
        if (!up) break;
        const int i = up->getIndexOfChild(parent);
        const int j = up->getIndexOfChild(dragged);
        // The index counts the siblings without the dragged code. Among A, B, C, D, moving A
        // behind C gives 2, as C slips to 1 once A is gone; moving D behind A gives 1, as A keeps
        // its place.
        index = (0 <= j && j <= i) ? i : i + 1;
        parent = up;
    }

    if (parent->getIndexOfChild(dragged) == index) {
        // The drop would change nothing: the marker stays where it was.
        if (oldIndex >= 0) treeSizer->Insert(static_cast<size_t>(oldIndex), codeReceiver, 0, wxEXPAND);
        return;
    }
    codeReceiver->setInsPos(parent, index);
    treeSizer->Insert(static_cast<size_t>(count), codeReceiver, 0, wxEXPAND);
    codeReceiver->Show();
    GuiUtils::ReLayoutParent(codeReceiver, 2);
    codeReceiver->Refresh();
    codeReceiver->Update();
}

// Moves the dragged code to the place stored in the marker, so it must run before the marker is
// detached. Returns 0 after the move and 1 when no code row is dragged.
int CodeManager::moveCode() {
    CodeLabel* row = draggedCodeRow();
    auto dragged = row ? row->getCode().lock() : boost::shared_ptr<Code>();
    if (!dragged) return 1;
    MainFrame::MainLocker locker;
    lockLayout(true);
    CommandBundle bundle(CommandContext::MOVE_CODE, dragged->getProject());
    bundle.addCommand(
        CodeCommand::createMoveCodeCommand(dragged, codeReceiver->getInsCode(), codeReceiver->getInsPos()));
    bundle.executeCommands();
    DragClipboard::clear();
    row->cancelDrag();
    lockLayout(false);
    return 0;
}

// Passes drag motion on to onMove and acts only on the release that ends a row drag. The result is
// false only when a code was moved.
bool CodeManager::handleEvent(wxEvent& event) {
    panels::PointerPlace where;
    if (!panels::isRowDragRelease(
            event, this, toolPopup, dragCatcher, [this](wxMouseEvent& e) { onMove(e); }, [this] { detachCodeReceiver(); }, where))
        return true;
    const bool inside = where.inside;
    const bool overPopup = where.overToolBar;
    bool goOn = true;
    // A drop counts only inside the panel and off the tool popup, with a target stored in the
    // marker, and for the same drag object the marker has been following.
    if (inside && !overPopup && codeReceiver->getInsCode() && DragClipboard::isDragObjectSet(DRAG_CODE) &&
        DragClipboard::getDragObject() == markerDragObject)
        goOn = moveCode() != 0;
    detachCodeReceiver();
    dragCatcher.disarm();
    return goOn;
}
