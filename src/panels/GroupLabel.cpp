#include "panels/GroupLabel.h"

#include "data/Group.h"
#include "dialogs/ToolPopup.h"
#include "gui/DragClipboard.h"
#include "style/SharedStyle.h"

GroupLabel::GroupLabel(const boost::shared_ptr<Group>& group, wxWindow* parent, int maxLines, const wxPoint& pos,
                       const wxSize& size, int style)
    : EntityLabel(parent, WINDOW_ID, maxLines, pos, size, style), group(group) {
    setBackgroundSelectedClr(CLR_GROUP_LABEL_BG_SELECTED);
    setBackgroundDisabledClr(CLR_GROUP_LABEL_DISABLED_BG);
    setLabelTextClr(CLR_GROUP_LABEL_TEXT);
    setLabelTextSelectedClr(CLR_GROUP_LABEL_TEXT_SELECTED);
    setLabelTextDisabledClr(CLR_GROUP_LABEL_TEXT_DISABLED);
    setCountTextClr(CLR_COUNT_TEXT);
    refreshItemCount();
    activateSilentDC();
    updatePPI();
    updateToolTip();
}

GroupLabel::~GroupLabel() = default;

void GroupLabel::setGroup(const boost::shared_ptr<Group>& newGroup) {
    group = newGroup;
    setSelected(false, true);
    updateToolTip();
}

bool GroupLabel::isAssociatedWith(const boost::weak_ptr<Group>& other) const {
    auto mine = group.lock();
    auto theirs = other.lock();
    return mine && theirs && mine == theirs;
}

void GroupLabel::updateToolTip() {
    if (auto live = group.lock()) SetToolTip(wxString(live->getTitle()));
}

wxString GroupLabel::getName() {
    auto live = group.lock();
    return live ? wxString(live->getName()) : wxString();
}

void GroupLabel::updateItemCount() {
    auto live = group.lock();
    setCurItemCount(live ? static_cast<int>(live->getMember().size()) : 0);
}

wxString GroupLabel::createCountLabel() {
    return (style & LABEL_SHOW_COUNT) ? wxString::Format("%d", itemCount) : wxString();
}

void GroupLabel::onSingleClick() {
    if (IsBeingDeleted()) return;
    if (group.lock()) sendToParent(SINGLE_CLICK);
}

void GroupLabel::onDragBegin(wxMouseEvent&) {
    if (!(style & LABEL_DRAG_SOURCE)) return;
    DragClipboard::setDragObject(this);
    setDragMode(true);
    Refresh();
    Show(false);
    Show(true);
}

void GroupLabel::onDrag(wxMouseEvent&) { Refresh(); }

void GroupLabel::onDragEnd() {
    setDragMode(false);
    Refresh();
}

bool GroupLabel::Destroy() {
    if (DragClipboard::isDragingFor(DRAG_GROUP) && DragClipboard::getDragObject() == this) DragClipboard::clear();
    ToolPopup::releaseFrom(this);
    return EntityLabel::Destroy();
}
