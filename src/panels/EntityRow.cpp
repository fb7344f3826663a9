/*
 * Implements the row behaviour shared by the group and text lists. The entity is held weakly, so
 * each method that needs it locks it first and does nothing, or returns an empty or false result,
 * once it is gone.
 */
#include "panels/EntityRow.h"

#include "data/Group.h"
#include "data/Text.h"
#include "dialogs/ToolPopup.h"
#include "gui/DragClipboard.h"

template <class Entity, DragObjectType Kind>
void EntityRow<Entity, Kind>::setEntity(const boost::shared_ptr<Entity>& newEntity) {
    entity = newEntity;
    setSelected(false, true);
    updateToolTip();
}

// Two expired entities do not count as equal.
template <class Entity, DragObjectType Kind>
bool EntityRow<Entity, Kind>::isAssociatedWith(const boost::weak_ptr<Entity>& other) const {
    auto mine = entity.lock();
    auto theirs = other.lock();
    return mine && theirs && mine == theirs;
}

template <class Entity, DragObjectType Kind>
void EntityRow<Entity, Kind>::updateToolTip() {
    if (auto live = entity.lock()) SetToolTip(wxString(live->getTitle()));
}

template <class Entity, DragObjectType Kind>
wxString EntityRow<Entity, Kind>::getName() {
    auto live = entity.lock();
    return live ? wxString(live->getName()) : wxString();
}

template <class Entity, DragObjectType Kind>
void EntityRow<Entity, Kind>::onSingleClick() {
    if (IsBeingDeleted()) return;
    if (entity.lock()) sendToParent(SINGLE_CLICK);
}

template <class Entity, DragObjectType Kind>
void EntityRow<Entity, Kind>::onDragBegin(wxMouseEvent&) {
    if (!(style & LABEL_DRAG_SOURCE)) return;
    // The clipboard holds a plain pointer to this row, which Destroy has to withdraw.
    DragClipboard::setDragObject(this);
    setDragMode(true);
    Refresh();
    Show(false);
    Show(true);
}

template <class Entity, DragObjectType Kind>
void EntityRow<Entity, Kind>::onDrag(wxMouseEvent&) {
    Refresh();
}

template <class Entity, DragObjectType Kind>
void EntityRow<Entity, Kind>::onDragEnd() {
    setDragMode(false);
    Refresh();
}

template <class Entity, DragObjectType Kind>
bool EntityRow<Entity, Kind>::Destroy() {
    // Clears the drag only if this row is the one dragged, then detaches the tool popup before the
    // window goes.
    if (DragClipboard::isDragingFor(Kind) && DragClipboard::getDragObject() == this) DragClipboard::clear();
    ToolPopup::releaseFrom(this);
    return EntityLabel::Destroy();
}

// The templates are defined in this source file, so another entity type needs its own line here
// and a matching extern declaration in the header.
template class EntityRow<Group, DRAG_GROUP>;
template class EntityRow<Text, DRAG_TEXT>;
