/*
 * Draws a group's row: its name and, if the style asks for it, the number of its members. The
 * count comes from the live group and is 0 once the group is gone.
 */
#include "panels/GroupLabel.h"

#include "data/Group.h"
#include "style/SharedStyle.h"

GroupLabel::GroupLabel(const boost::shared_ptr<Group>& group, wxWindow* parent, int maxLines, const wxPoint& pos,
                       const wxSize& size, int style)
    : EntityRow(group, parent, WINDOW_ID, maxLines, pos, size, style) {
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

void GroupLabel::updateItemCount() {
    auto live = entity.lock();
    setCurItemCount(live ? static_cast<int>(live->getMember().size()) : 0);
}

wxString GroupLabel::createCountLabel() {
    return (style & LABEL_SHOW_COUNT) ? wxString::Format("%d", itemCount) : wxString();
}

// The count is handled first because its width limits the name. With an indent of 4, a gap of 6
// and a count 20 wide, 30 is reserved, so a row 200 wide leaves 170 for the name.
wxSize GroupLabel::renderLabels(wxDC* dc, bool measureOnly, const wxSize& size) {
    const wxSize count = (style & LABEL_SHOW_COUNT) ? renderCount(dc, measureOnly, size) : wxSize(0, 0);
    const int reserved = *nameIndent + *rightGap + count.x;
    const wxSize name = renderName(dc, measureOnly, size.x - reserved);
    return wxSize(name.x + reserved, name.y);
}
