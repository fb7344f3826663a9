#pragma once
// Fill a view's comment selector with the items whose memos its comment area
// offers: FilterCommentSelectorController follows one filter (its texts and
// groups, then its codes without descendants), GroupCommentSelectorController
// follows the groups panel (its first selected group).
#include "controllers/DataTransceiver.h"
#include "filters/FilterData.h"
#include "panels/GroupManager.h"
#include "pins/CommentSelector.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupManagerActionObserveable.h"

class FilterCommentSelectorController : public ActionListener {
public:
    void setCommentSelector(CommentSelector* selector);
    // A null filter, or one without filter actions, is ignored.
    void setFilter(FilterDataInterface* filter);
    SlotResult onFilterChange(FilterActionSlotData data);

private:
    FilterDataInterface* filter = nullptr;
    DataTransceiver<CommentSelectorData, CommentSelectorState>* commentSelector = nullptr;
};

class GroupCommentSelectorController : public ActionListener {
public:
    void setCommentSelector(CommentSelector* selector);
    void setGroupManager(GroupManager* manager);
    SlotResult onGroupChange(GroupManagerActionSlotData data);

private:
    DataTransceiver<GroupManagerData, GroupManagerState>* groupManager = nullptr;
    DataTransceiver<CommentSelectorData, CommentSelectorState>* commentSelector = nullptr;
};
