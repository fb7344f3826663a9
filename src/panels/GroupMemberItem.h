#pragma once
// One row of the group members panel: the chip of a member text with a
// remove button, which can be dragged within the member list to change the
// order. It is filled dark while dragged. Clicks on it do nothing.
#include <boost/shared_ptr.hpp>

#include "filters/gui/FilterItem.h"
#include "gui/Dragable.h"
#include "gui/ExtendedMouseEvents.h"

class Text;

class GroupMemberItem : public FilterItem, public ExtendedMouseEventObserver, public Dragable {
public:
    GroupMemberItem(wxWindow* parent, const boost::shared_ptr<Text>& text);
    ~GroupMemberItem() override;

    void setDragMode(bool dragMode);
    bool Destroy() override;

    void onClick(int, const wxMouseEvent&) override {}
    void onDragBegin(wxMouseEvent& event) override;
    void onDrag(wxMouseEvent& event) override;
    void onDragEnd(wxMouseEvent&) override {}
    void onMouseMove(wxMouseEvent&) override {}
    DragObjectType getType() override { return DRAG_GROUP_MEMBER; }
    void onDragEnd() override;

private:
    wxColour normalFill;
};
