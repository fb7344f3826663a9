/*
 * Supplies the group-specific half of the filter synchronisation: the traits translate between the
 * records of filters and panel and plain lists of weak group pointers, and the controller adds the
 * panel's signal. FilterManagerCore does the rest and reaches filters and panel data only through
 * these traits.
 */
#pragma once
// Keeps the groups panel's selection and the groups of the active filters in
// step, in both directions. A filter must not be destroyed while it is active.
#include "controllers/FilterManagerCore.h"
#include "filters/FilterData.h"
#include "panels/GroupManager.h"
#include "utils/signals/GroupFilterActionObserveable.h"

struct GroupFilterManagerTraits {
    using Panel = GroupManager;
    using PanelData = GroupManagerData;
    using PanelState = GroupManagerState;
    using PanelSlotData = GroupManagerActionSlotData;
    using Item = Group;
    using FilterInterface = GroupFilterDataInterface;
    using FilterRecord = GroupFilterData;
    using FilterSlotData = GroupFilterActionSlotData;

    static std::list<boost::weak_ptr<Group>> itemsOf(const GroupFilterData& record) { return record.groups; }
    // The record is taken by value and only its groups are replaced, so whatever else the filter
    // keeps in it survives being read, changed and written back.
    static GroupFilterData withItems(GroupFilterData record, std::list<boost::weak_ptr<Group>> groups) {
        record.groups = std::move(groups);
        return record;
    }
    static GroupFilterData readFilter(GroupFilterDataInterface* filter) { return filter->getGroupFilterData(); }
    static void writeFilter(GroupFilterDataInterface* filter, GroupFilterData record) {
        filter->setGroupFilterData(std::move(record));
    }
    static std::list<boost::weak_ptr<Group>> panelItems(const GroupManagerData& data) { return data.selections; }
    // Builds a fresh record in which only the selection is filled; the other fields keep their
    // defaults when the panel receives it.
    static GroupManagerData panelData(std::list<boost::weak_ptr<Group>> groups) {
        GroupManagerData data;
        data.selections = std::move(groups);
        return data;
    }
    template <typename Listener>
    static void connectFilterChange(GroupFilterDataInterface* filter, Listener* listener) {
        // A filter that does not offer this signal is left unconnected: its own changes then do
        // not reach the panel, though panel selections are still written to it while it is active.
        if (auto* observeable = dynamic_cast<GroupFilterActionObserveable*>(filter))
            observeable->connectGroupFilterAction(GroupFilterAction::GROUP_SELECTION_CHANGED,
                                                  &Listener::onFilterChanged, listener);
    }
};

class GroupFilterManagerController : public FilterManagerCore<GroupFilterManagerTraits> {
public:
    static GroupFilterManagerController* getInstance();

    // Stores the groups panel and connects its SELECT_GROUP.
    void setGroupManager(GroupManager* manager);
    std::list<boost::weak_ptr<Group>> getGroupsOfActiveFilters() const { return getItemsOfActiveFilters(); }
    SlotResult onGroupSelection(GroupManagerActionSlotData data);

private:
    GroupFilterManagerController() = default;
};
