#pragma once
// The hover tool bar of a group row. The groups panel adds its buttons; the
// tool bar chooses, each time it enters a row, between the normal row and the
// drag-mode row with FUSION (a group dragged over another group) or ADD (a
// text dragged over a group), and hides over the dragged group's own row.
#include <boost/weak_ptr.hpp>

#include "dialogs/ToolPopup.h"
#include "utils/signals/ExtendedMouseActionObserveable.h"

class Group;

class GroupToolPopup : public ToolPopup {
public:
    static constexpr int FUSION_ID = 115;
    static constexpr int ADD_ID = 116;

    GroupToolPopup(wxWindow* owner, int id, const wxPoint& position, const wxSize& size);
    ~GroupToolPopup() override;

    void setAssignedGroup(const boost::weak_ptr<Group>& group) { assignedGroup = group; }
    boost::weak_ptr<Group>& getAssignedGroup() { return assignedGroup; }

    void assignToEntityLabel(EntityLabel* label) override;
    void removeAssignment() override;

    SlotResult onDragBegin(ExtendedMouseActionSlotData data);
    SlotResult onDragEnd(ExtendedMouseActionSlotData data);

private:
    boost::weak_ptr<Group> assignedGroup;
};
