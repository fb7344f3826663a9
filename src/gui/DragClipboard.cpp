/*
 * Holds one non-owning pointer to the dragged object and a running flag in static state; both ways
 * of ending a drag call the object's onDragEnd before they change that state.
 */
#include "gui/DragClipboard.h"

Dragable::~Dragable() { DragClipboard::forget(this); }

void DragClipboard::setDragObject(Dragable* obj) {
    CUR_DRAG_OBJ = obj;
    DRAGING = true;
}

void DragClipboard::clear() {
    if (!CUR_DRAG_OBJ) return;
    CUR_DRAG_OBJ->onDragEnd();
    DRAGING = false;
    CUR_DRAG_OBJ = nullptr;
}

void DragClipboard::stopDrag() {
    if (!CUR_DRAG_OBJ) return;
    CUR_DRAG_OBJ->onDragEnd();
    DRAGING = false;
}

bool DragClipboard::isDragingFor(DragObjectType type) {
    return DRAGING && CUR_DRAG_OBJ && CUR_DRAG_OBJ->getType() == type;
}

bool DragClipboard::isDragObjectSet(DragObjectType type) { return CUR_DRAG_OBJ && CUR_DRAG_OBJ->getType() == type; }

void DragClipboard::forget(const Dragable* obj) {
    // Destroying an object other than the stored one leaves the drag alone.
    if (!obj || CUR_DRAG_OBJ != obj) return;
    CUR_DRAG_OBJ = nullptr;
    DRAGING = false;
}
