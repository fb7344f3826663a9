/*
 * Builds the tool bar and its menu once, then hands the same bar from row to row. Taking a row
 * connects the drag slots to its label and leaving it disconnects them, so one row at a time is
 * listened to. The assigned code is set separately and before the row, since enabling the
 * operations reads it. During a code drag, canReceiveDrag decides whether the bar switches to drag
 * mode or hides.
 */
#include "panels/CodeToolPopup.h"

#include <wx/utils.h>

#include "PreferenceManager.h"
#include "gui/PointerState.h"
#include "data/Code.h"
#include "dialogs/VnMenuPopup.h"
#include "gui/DragClipboard.h"
#include "gui/ScrollBar.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "style/SharedIcons.h"
#include "utils/gui/GuiUtils.h"

namespace {
// Without loaded language preferences the key itself is shown.
wxString interfaceText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(key); }
const wxColour PURE_RED(255, 0, 0);
}  // namespace

CodeToolPopup::CodeToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size)
    : ToolPopup(owner, id, position, size) {
    addShowPinBoardButton();
    addMenuItem(ICON_PLUS_32, NEW_SUBCODE_ID, interfaceText("NEW_SUBCODE"), false);
    addMenuItem(ICON_KEBAP_WHITE, MORE_ID, wxString(), false);

    editMenu = new VnMenuPopup(this);
    editMenu->addMenuItem(interfaceText("EDIT_CODE"), ICON_PENCIL_DARK, EDIT_ID, interfaceText("EDIT_CODE"));
    // Shares its id with the bar's own button, so both raise the same command.
    editMenu->addMenuItem(interfaceText("NEW_SUBCODE"), ICON_PLUS_DARK, NEW_SUBCODE_ID, interfaceText("NEW_SUBCODE"));
    editMenu->addMenuItem(interfaceText("COMMENT"), ICON_COMMENT_WHITE, COMMENT_ID, interfaceText("COMMENT_OF_CODE"));
    editMenu->addSeparator(SEPARATOR_ID);
    editMenu->addMenuItem(interfaceText("CLEAR_CODE"), ICON_ERASER_DARK, CLEAR_ID, interfaceText("CLEAR_CODE"));
    wxSizerItem* deleteItem =
        editMenu->addMenuItem(interfaceText("DELETE_CODE"), ICON_DELETE_RED, DELETE_CODE_ID, interfaceText("DELETE_CODE"));
    if (auto* button = dynamic_cast<VnButton*>(deleteItem->GetWindow())) {
        button->setLabelClr(PURE_RED);
        button->setLabelClrHovered(PURE_RED);
    }

    addLabelButton(interfaceText("FUSION"), FUSION_ID, wxString(), true);
    ScrollBar::addIgnorable(editMenu);
    // Bound to MORE_ID alone; button events of the other ids are not handled here.
    Bind(wxEVT_BUTTON, &CodeToolPopup::onPopupButton, this, MORE_ID);
}

CodeToolPopup::~CodeToolPopup() { disconnectActionSlots(); }

// Takes the bar's parent window as the target row, so it answers false while the bar sits on
// anything but a code row.
bool CodeToolPopup::canReceiveDrag() {
    auto* row = dynamic_cast<CodeLabel*>(GetParent());
    if (!row || !(row->getStyle() & EntityLabel::LABEL_DROP_TARGET)) return false;
    if (!DragClipboard::isDragingFor(DRAG_CODE)) return false;
    Dragable* dragged = DragClipboard::getDragObject();
    if (dragged == row) return false;
    auto* draggedRow = dynamic_cast<CodeLabel*>(dragged);
    if (!draggedRow) return false;
    auto target = row->getCode().lock();
    auto draggedCode = draggedRow->getCode().lock();
    if (!target || !draggedCode) return false;
    // The dragged code brings its whole subtree: a target at depth 3 and a dragged height of 2 add
    // up to 5, which may not exceed MAX_CODE_DEPTH.
    if (target->getDepth() + draggedCode->getHeight() > CodeManager::MAX_CODE_DEPTH) return false;
    // Merging a code into its own descendant would put the subtree inside itself.
    return !target->isDescendantOf(draggedCode.get());
}

void CodeToolPopup::autoEnableOperations() {
    auto code = assignedCode.lock();
    if (!code) return;
    if (EntityLabel* label = getAssignedLabel()) editMenu->enableItem(CLEAR_ID, label->getCurItemCount() > 0);
    // Strictly less, because the new subcode lies one level deeper.
    editMenu->enableItem(NEW_SUBCODE_ID, code->getDepth() < CodeManager::MAX_CODE_DEPTH);
    enableMenuItem(FUSION_ID, canReceiveDrag());
}

void CodeToolPopup::assignToEntityLabel(EntityLabel* label) {
    if (!label || label == GetParent()) return;
    if (getAssignedLabel()) removeAssignment();
    // The base assignment goes first, since the checks below read the assigned label and the
    // parent.
    ToolPopup::assignToEntityLabel(label);
    autoEnableOperations();
    auto* draggedRow = dynamic_cast<CodeLabel*>(DragClipboard::getDragObject());
    if (draggedRow && DragClipboard::isDragingFor(DRAG_CODE)) {
        if (draggedRow->getCode().lock() == assignedCode.lock())
            Hide();
        else if (!canReceiveDrag())
            Hide();
        else
            enableDragMode(true);
    } else {
        enableDragMode(false);
    }
    label->connectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &CodeToolPopup::onDragBegin, this);
    label->connectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &CodeToolPopup::onDragEnd, this);
}

void CodeToolPopup::removeAssignment() {
    if (EntityLabel* label = getAssignedLabel()) {
        // Disconnected before the base class lets go of the label, while it can still be reached.
        label->disconnectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &CodeToolPopup::onDragBegin, this);
        label->disconnectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &CodeToolPopup::onDragEnd, this);
    }
    ToolPopup::removeAssignment();
}

bool CodeToolPopup::handleEvent(wxEvent& event) {
    EntityLabel* label = getAssignedLabel();
    if (!label || editMenu->IsShown()) return true;
    // The pointer's current position decides, not the event's. An open menu keeps the bar in
    // place.
    if (!vn::screenRect(label).Contains(vn::pointerState().position)) removeAssignment();
    (void)event;
    return true;
}

void CodeToolPopup::onPopupButton(wxCommandEvent&) {
    if (editMenu->IsShown()) {
        editMenu->Hide();
        return;
    }
    const wxPoint at = GetScreenPosition();
    const wxSize size = GetSize();
    const wxSize menu = editMenu->GetBestSize();
    // Right-aligns the menu under the bar with one pixel of overlap: a bar at (100, 50) sized 60
    // by 20 and a menu 150 wide give (9, 69).
    editMenu->SetPosition(wxPoint(at.x + size.x - 1 - menu.x, at.y + size.y - 1));
    editMenu->open();
}

SlotResult CodeToolPopup::onDragBegin(ExtendedMouseActionSlotData) {
    Hide();
    return NEXT_SLOT;
}

SlotResult CodeToolPopup::onDragEnd(ExtendedMouseActionSlotData) {
    enableDragMode(false);
    Show();
    GuiUtils::ReLayoutParent(this, 1);
    return NEXT_SLOT;
}
