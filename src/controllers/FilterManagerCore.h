#pragma once
// The shared working of the three filter managers (codes, texts, groups): a
// selection change of the side panel is carried into every active filter of
// that kind, and activating, deactivating or changing a filter makes the
// panel select the union of the items of all active filters.
//
// Traits name the panel, its data record, the items, the filter interface
// and how a record is read and written:
//   Panel, PanelData, PanelState, Item, FilterInterface, FilterRecord,
//   FilterObserveable, FilterSlotData, PanelSlotData
//   static std::list<boost::weak_ptr<Item>> itemsOf(const FilterRecord&)
//   static FilterRecord withItems(FilterRecord, std::list<boost::weak_ptr<Item>>)
//   static FilterRecord readFilter(FilterInterface*)
//   static void writeFilter(FilterInterface*, FilterRecord)
//   static std::list<boost::weak_ptr<Item>> panelItems(const PanelData&)
//   static PanelData panelData(std::list<boost::weak_ptr<Item>>)
//   static void connectFilterChange(FilterInterface*, Listener*)
#include <boost/weak_ptr.hpp>

#include <list>
#include <set>

#include "controllers/DataTransceiver.h"
#include "utils/CollectionUtils.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/FilterActionObserveable.h"

template <typename Traits>
class FilterManagerCore : public ActionListener {
public:
    using Item = typename Traits::Item;
    using Items = std::list<boost::weak_ptr<Item>>;
    using FilterInterface = typename Traits::FilterInterface;
    using PanelSide = DataTransceiver<typename Traits::PanelData, typename Traits::PanelState>;

    // The union of the items of all active filters: each filter's items
    // first, the earlier result after them without repeats. The filters are
    // asked each time.
    Items getItemsOfActiveFilters() const {
        Items result;
        for (FilterInterface* filter : activeFilters)
            result = CollectionUtils::unionOfAandB(Traits::itemsOf(Traits::readFilter(filter)), result);
        return result;
    }

    // Connects ACTIVATE, DEACTIVATE and the filter's selection signal; a
    // registered filter is not active by this.
    void addFilter(FilterInterface* filter) {
        if (!filter) return;
        if (auto* observeable = dynamic_cast<FilterActionObserveable*>(filter)) {
            observeable->connectFilterAction(FilterAction::ACTIVATE, &FilterManagerCore::onFilterActivate, this);
            observeable->connectFilterAction(FilterAction::DEACTIVATE, &FilterManagerCore::onFilterDeactivate, this);
        }
        Traits::connectFilterChange(filter, this);
    }

    bool isActive(FilterInterface* filter) const { return activeFilters.count(filter) > 0; }
    const Items& getLastSelection() const { return lastSelection; }

    SlotResult onFilterActivate(FilterActionSlotData data) {
        auto* filter = data.sender ? dynamic_cast<FilterInterface*>(data.sender) : nullptr;
        if (!filter || activeFilters.count(filter)) return NEXT_SLOT;
        BusyScope scope(busy);
        activeFilters.insert(filter);
        showActiveItemsInPanel();
        return NEXT_SLOT;
    }

    SlotResult onFilterDeactivate(FilterActionSlotData data) {
        auto* filter = data.sender ? dynamic_cast<FilterInterface*>(data.sender) : nullptr;
        if (!filter || !activeFilters.count(filter)) return NEXT_SLOT;
        BusyScope scope(busy);
        activeFilters.erase(filter);
        showActiveItemsInPanel();
        return NEXT_SLOT;
    }

    SlotResult onFilterChanged(typename Traits::FilterSlotData data) {
        if (busy || !data.sender) return NEXT_SLOT;
        auto* filter = dynamic_cast<FilterInterface*>(data.sender);
        if (!filter || !activeFilters.count(filter)) return NEXT_SLOT;
        // With a single active filter the echo of the panel is let through:
        // it hands the filter what it already holds.
        BusyScope scope(busy, activeFilters.size() > 1);
        showActiveItemsInPanel();
        return NEXT_SLOT;
    }

protected:
    // Sets and clears the re-entry guard; the guard is cleared also when a
    // listener throws.
    struct BusyScope {
        BusyScope(bool& flag, bool set = true) : flag(flag), set(set) {
            if (set) flag = true;
        }
        ~BusyScope() {
            if (set) flag = false;
        }
        bool& flag;
        bool set;
    };

    void setPanel(typename Traits::Panel* newPanel) { panel = newPanel; }

    // The panel's selection changed: the deselected items leave every active
    // filter, the newly selected ones are appended where they are missing.
    void panelSelectionChanged(typename Traits::PanelSlotData data) {
        if (busy || !data.sender) return;
        auto* sender = dynamic_cast<typename Traits::Panel*>(data.sender);
        if (!sender) return;
        BusyScope scope(busy, activeFilters.size() > 1);
        Items newSelection = Traits::panelItems(static_cast<PanelSide*>(sender)->getData());
        // The panel showing what the filters hold, as it was told to.
        if (sameEntries(lastSelection, newSelection)) return;
        const Items oldSelection = lastSelection;
        const Items removed = CollectionUtils::aExclusiveB(oldSelection, newSelection);
        const Items added = CollectionUtils::aExclusiveB(newSelection, oldSelection);
        // The same items in another order: nothing to carry into the filters.
        if (removed.empty() && added.empty()) {
            lastSelection = newSelection;
            return;
        }
        // The set may change while filters answer; walk a copy.
        const std::set<FilterInterface*> filters = activeFilters;
        for (FilterInterface* filter : filters) {
            auto record = Traits::readFilter(filter);
            Items items = CollectionUtils::aExclusiveB(Traits::itemsOf(record), removed);
            items = CollectionUtils::unionOfAandB(items, added);
            Traits::writeFilter(filter, Traits::withItems(std::move(record), std::move(items)));
        }
        lastSelection = std::move(newSelection);
    }

    bool busy = false;

private:
    // Entry by entry the same owners, expired ones included.
    static bool sameEntries(const Items& a, const Items& b) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x->owner_before(*y) || y->owner_before(*x)) return false;
        return true;
    }

    void showActiveItemsInPanel() {
        Items items = getItemsOfActiveFilters();
        lastSelection = items;
        if (panel) static_cast<PanelSide*>(panel)->setData(Traits::panelData(std::move(items)));
    }

    std::set<FilterInterface*> activeFilters;
    typename Traits::Panel* panel = nullptr;
    Items lastSelection;
};
