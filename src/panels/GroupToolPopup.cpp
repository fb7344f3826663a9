/*
 * Turns the object held in the drag clipboard into a few flags when the bar is put on a row, then
 * hides the bar or sets its two drag buttons and its mode from them. While it sits on a row it
 * also listens to that row's own drag, hiding when one begins and returning in normal mode when it
 * ends. Those two slots are connected on assignment and taken off in removeAssignment.
 */
#include "panels/GroupToolPopup.h"

#include "data/Group.h"
#include "gui/DragClipboard.h"
#include "panels/GroupLabel.h"
#include "panels/TextLabel.h"
#include "utils/gui/GuiUtils.h"

GroupToolPopup::GroupToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size)
    : ToolPopup(owner, id, position, size) {}

GroupToolPopup::~GroupToolPopup() { disconnectActionSlots(); }

void GroupToolPopup::assignToEntityLabel(EntityLabel* label) {
    // The label the bar already sits on is left alone, so its slots are not connected twice.
    if (!label || label == GetParent()) return;
    if (getAssignedLabel()) removeAssignment();
    ToolPopup::assignToEntityLabel(label);

    Dragable* dragged = DragClipboard::getDragObject();
    bool hide = false, dragMode = false, fusion = false, add = false;
    if (auto* groupRow = dynamic_cast<GroupLabel*>(dragged)) {
        fusion = true;
        if (DragClipboard::isDragingFor(DRAG_GROUP)) {
            // assignedGroup must be set before this call. Two expired groups both lock to null and
            // count as the same one.
            if (groupRow->getGroup().lock() == assignedGroup.lock())
                hide = true;
            else
                dragMode = true;
        }
    } else if (dynamic_cast<TextLabel*>(dragged)) {
        add = true;
        dragMode = DragClipboard::isDragingFor(DRAG_TEXT);
    }
    if (hide) {
        Hide();
    } else {
        enableMenuItem(FUSION_ID, fusion);
        enableMenuItem(ADD_ID, add);
        enableDragMode(dragMode);
        showMenuItem(FUSION_ID, fusion);
        showMenuItem(ADD_ID, add);
        if (dragMode) {
            InvalidateBestSize();
            Fit();
            GuiUtils::ReLayoutParent(this, 1);
        }
    }
    label->connectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &GroupToolPopup::onDragBegin, this);
    label->connectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &GroupToolPopup::onDragEnd, this);
}

void GroupToolPopup::removeAssignment() {
    if (EntityLabel* label = getAssignedLabel()) {
        // Disconnected before the base class drops the assignment, while the label can still be
        // asked for.
        label->disconnectExtendedMouseAction(ExtendedMouseAction::BEGIN_DRAG, &GroupToolPopup::onDragBegin, this);
        label->disconnectExtendedMouseAction(ExtendedMouseAction::END_DRAG, &GroupToolPopup::onDragEnd, this);
    }
    ToolPopup::removeAssignment();
}

SlotResult GroupToolPopup::onDragBegin(ExtendedMouseActionSlotData) {
    Hide();
    return NEXT_SLOT;
}

SlotResult GroupToolPopup::onDragEnd(ExtendedMouseActionSlotData) {
    enableDragMode(false);
    Show();
    GuiUtils::ReLayoutParent(this, 1);
    return NEXT_SLOT;
}
