#pragma once
// One row of the groups panel: the group's name and the number of its
// members. It reports clicks and the pointer to its parent and can be dragged
// (to reorder the groups or onto another group to merge). It holds its group
// weakly.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "panels/EntityRow.h"

class Group;

class GroupLabel : public EntityRow<Group, DRAG_GROUP> {
public:
    static constexpr int WINDOW_ID = 113;

    GroupLabel(const boost::shared_ptr<Group>& group, wxWindow* parent, int maxLines, const wxPoint& pos,
               const wxSize& size, int style);
    ~GroupLabel() override;

    boost::weak_ptr<Group> getGroup() const { return entity; }
    // Deselects (with repaint) and renews the tool tip; the count stays
    // until the next recount.
    void setGroup(const boost::shared_ptr<Group>& newGroup) { setEntity(newGroup); }

    wxString createCountLabel() override;
    void updateItemCount() override;
    // The name takes the room left of the count: a long name is cut before
    // the count instead of running into it.
    wxSize renderLabels(wxDC* dc, bool measureOnly, const wxSize& size) override;
};
