/*
 * Gives a member chip its drag behaviour by registering it as the drag object and switching its
 * fill. The normal fill is read once in the constructor, before any drag can darken it, and is put
 * back by onDragEnd or setDragMode(false).
 */
#include "panels/GroupMemberItem.h"

#include "data/Text.h"
#include "gui/DragClipboard.h"
#include "style/SharedStyle.h"

GroupMemberItem::GroupMemberItem(wxWindow* parent, const boost::shared_ptr<Text>& text)
    : FilterItem(parent, REMOVE_ITEM, boost::weak_ptr<Memoable>(boost::shared_ptr<Memoable>(text))),
      ExtendedMouseEventObserver(this) {
    normalFill = GetBackgroundColour();
}

GroupMemberItem::~GroupMemberItem() { removeExtendedMouseEvents(); }

void GroupMemberItem::setDragMode(bool dragMode) { setInnerClr(dragMode ? CLR_FILTER_ITEM_DRAG : normalFill); }

void GroupMemberItem::onDragBegin(wxMouseEvent&) {
    DragClipboard::setDragObject(this);
    setInnerClr(CLR_FILTER_ITEM_DRAG);
    Refresh();
    Show(false);
    Show(true);
}

void GroupMemberItem::onDrag(wxMouseEvent&) { Refresh(); }

void GroupMemberItem::onDragEnd() {
    setInnerClr(normalFill);
    Refresh();
}

// A chip destroyed in mid-drag would otherwise leave its pointer in the clipboard.
bool GroupMemberItem::Destroy() {
    if (DragClipboard::getDragObject() == this) DragClipboard::clear();
    return FilterItem::Destroy();
}
