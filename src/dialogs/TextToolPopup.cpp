/*
 * Keeps the hover bar in step with text dragging. On attachment it becomes hidden, drag row or
 * normal row according to the drag in progress, and it listens for the start and end of a drag on
 * that row. The remembered text is compared only at that moment, so it must be set before the bar
 * is attached.
 */
#include "dialogs/TextToolPopup.h"

#include "data/Text.h"
#include "gui/DragClipboard.h"
#include "gui/EntityLabel.h"
#include "panels/TextLabel.h"
#include "utils/gui/GuiUtils.h"

TextToolPopup::TextToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size)
    : ToolPopup(owner, id, position, size) {}

TextToolPopup::~TextToolPopup() { disconnectActionSlots(); }

void TextToolPopup::assignToEntityLabel(EntityLabel* label) {
    // A repeated call for the current row stops here, so the two slots are not connected twice.
    if (!label || label == GetParent()) return;
    if (getAssignedLabel()) removeAssignment();
    ToolPopup::assignToEntityLabel(label);
    auto* draggedRow = dynamic_cast<TextLabel*>(DragClipboard::getDragObject());
    if (draggedRow && DragClipboard::isDragingFor(DRAG_TEXT)) {
        // The base class has just shown the bar, so hiding has to come after it.
        if (draggedRow->getText().lock() == assignedText.lock())
            Hide();
        else
            enableDragMode(true);
    } else {
        enableDragMode(false);
    }
    label->connectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &TextToolPopup::onDragBegin, this);
    label->connectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &TextToolPopup::onDragEnd, this);
}

void TextToolPopup::removeAssignment() {
    // The row is found through the window parent, which the base class changes; the slots must
    // therefore go first.
    if (EntityLabel* label = getAssignedLabel()) {
        label->disconnectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &TextToolPopup::onDragBegin, this);
        label->disconnectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &TextToolPopup::onDragEnd, this);
    }
    ToolPopup::removeAssignment();
}

SlotResult TextToolPopup::onDragBegin(ExtendedMouseActionSlotData) {
    Hide();
    return NEXT_SLOT;
}

SlotResult TextToolPopup::onDragEnd(ExtendedMouseActionSlotData) {
    enableDragMode(false);
    Show();
    GuiUtils::ReLayoutParent(this, 1);
    return NEXT_SLOT;
}
