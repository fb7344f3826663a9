/*
 * Rebuilds the list of comment owners whenever the followed filter or the groups panel reports a
 * change. Both handlers ignore the signal's own data, read the current record from their source
 * and replace the selector's record as a whole through setData(). Connecting a source does not
 * fill the selector; the first signal after both ends are set does.
 */
#include "controllers/CommentSelectorControllers.h"

#include "data/Code.h"
#include "data/Group.h"

void FilterCommentSelectorController::setCommentSelector(CommentSelector* selector) {
    commentSelector = selector;
}

void FilterCommentSelectorController::setFilter(FilterDataInterface* newFilter) {
    auto* observeable = dynamic_cast<FilterActionObserveable*>(newFilter);
    // Returning before the assignment keeps the earlier filter in use.
    if (!observeable) return;
    filter = newFilter;
    observeable->connectFilterAction(FilterAction::FILTER_CHANGED, &FilterCommentSelectorController::onFilterChange,
                                     this);
}

SlotResult FilterCommentSelectorController::onFilterChange(FilterActionSlotData) {
    if (!filter || !commentSelector) return NEXT_SLOT;
    const FilterData record = filter->getFilterData();
    CommentSelectorData owners;
    owners.commentOwners = record.getTextAndGroups();
    for (const auto& code : record.getCodes(false)) {
        boost::weak_ptr<Memoable> owner;
        // The cast needs a live shared pointer. An expired code still adds an empty entry, so two
        // texts and three codes, one of them expired, give five owners.
        if (auto live = code.lock()) owner = boost::static_pointer_cast<Memoable>(live);
        owners.commentOwners.push_back(owner);
    }
    commentSelector->setData(std::move(owners));
    return NEXT_SLOT;
}

void GroupCommentSelectorController::setCommentSelector(CommentSelector* selector) { commentSelector = selector; }

void GroupCommentSelectorController::setGroupManager(GroupManager* manager) {
    groupManager = manager;
    if (manager)
        manager->connectGroupManagerAction(GroupManagerAction::SELECT_GROUP, &GroupCommentSelectorController::onGroupChange,
                                           this);
}

SlotResult GroupCommentSelectorController::onGroupChange(GroupManagerActionSlotData) {
    if (!groupManager || !commentSelector) return NEXT_SLOT;
    const GroupManagerData selected = groupManager->getData();
    CommentSelectorData owners;
    // Only the first selected group counts, and if it has expired, an empty entry stands in for
    // it. With no selection the empty record is still sent, which drops the former owner.
    if (!selected.selections.empty()) {
        boost::weak_ptr<Memoable> owner;
        if (auto group = selected.selections.front().lock()) owner = boost::static_pointer_cast<Memoable>(group);
        owners.commentOwners.push_back(owner);
    }
    commentSelector->setData(std::move(owners));
    return NEXT_SLOT;
}
