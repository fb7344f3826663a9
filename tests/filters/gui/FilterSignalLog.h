/*
 * Listens to the signals of a filter and writes down a short name for each one, so that a test can
 * compare what fired, and in what order, with a plain list of strings. At compile time listen()
 * finds out which kinds of signal the filter offers and connects a handler for each. The handlers
 * all pass through note(), which appends to one shared list that take() empties and count() only
 * reads.
 */
#pragma once
// Records the signals a filter fires, by name, in firing order.
#include <string>
#include <type_traits>
#include <vector>

#include "utils/signals/CodeFilterActionObserveable.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/SearchFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

namespace vntest {

class FilterSignalLog : public ActionListener {
public:
    // The choice rests on the static type of the pointer. Pass the concrete filter type: through a
    // pointer to a base class, signals that just the derived class offers would be left
    // unconnected without an error.
    template <typename F>
    void listen(F* filter) {
        // The test has to be "if constexpr": for a filter without this base the branch is dropped,
        // whereas a plain "if" would still compile the cast and fail. A filter with several of
        // these bases passes through several branches.
        if constexpr (std::is_base_of_v<FilterActionObserveable, F>) {
            auto* holder = static_cast<FilterActionObserveable*>(filter);
            holder->connectFilterAction(FilterAction::FILTER_CHANGED, &FilterSignalLog::onFilterChanged, this);
            holder->connectFilterAction(FilterAction::ACTIVATE, &FilterSignalLog::onActivate, this);
            holder->connectFilterAction(FilterAction::DEACTIVATE, &FilterSignalLog::onDeactivate, this);
        }
        if constexpr (std::is_base_of_v<TextFilterActionObserveable, F>)
            static_cast<TextFilterActionObserveable*>(filter)->connectTextFilterAction(
                TextFilterAction::TEXT_SELECTION_CHANGED, &FilterSignalLog::onText, this);
        if constexpr (std::is_base_of_v<GroupFilterActionObserveable, F>)
            static_cast<GroupFilterActionObserveable*>(filter)->connectGroupFilterAction(
                GroupFilterAction::GROUP_SELECTION_CHANGED, &FilterSignalLog::onGroup, this);
        if constexpr (std::is_base_of_v<CodeFilterActionObserveable, F>)
            static_cast<CodeFilterActionObserveable*>(filter)->connectCodeFilterAction(
                CodeFilterAction::CODE_SELECTION_CHANGED, &FilterSignalLog::onCode, this);
        if constexpr (std::is_base_of_v<SearchFilterActionObserveable, F>) {
            auto* holder = static_cast<SearchFilterActionObserveable*>(filter);
            holder->connectSearchFilterAction(SearchFilterAction::START_SEARCH, &FilterSignalLog::onStart, this);
            holder->connectSearchFilterAction(SearchFilterAction::ABORT_SEARCH, &FilterSignalLog::onAbort, this);
            holder->connectSearchFilterAction(SearchFilterAction::RESET_SEARCH, &FilterSignalLog::onReset, this);
            holder->connectSearchFilterAction(SearchFilterAction::DATA_CHANGED, &FilterSignalLog::onData, this);
            holder->connectSearchFilterAction(SearchFilterAction::AUTOCODE, &FilterSignalLog::onAutocode, this);
            holder->connectSearchFilterAction(SearchFilterAction::SEARCH_FINISHED, &FilterSignalLog::onFinished,
                                              this);
        }
    }

    // The names recorded since the last call, then forgets them.
    std::vector<std::string> take() {
        // A moved-from vector is valid but its content is not specified, so clear() is what
        // guarantees an empty list for the next step.
        auto result = std::move(names);
        names.clear();
        return result;
    }
    // Leaves the list as it is, so a later take() still returns these names. It suits checks where
    // a signal may fire more than once.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : names) n += entry == name;
        return n;
    }

    // The handlers differ in their argument type, because each signal hands over its own slot
    // data. The data is ignored; a test that needs it has to ask the filter itself.
    SlotResult onFilterChanged(FilterActionSlotData) { return note("FILTER"); }
    SlotResult onActivate(FilterActionSlotData) { return note("ACTIVATE"); }
    SlotResult onDeactivate(FilterActionSlotData) { return note("DEACTIVATE"); }
    SlotResult onText(TextFilterActionSlotData) { return note("TEXT"); }
    SlotResult onGroup(GroupFilterActionSlotData) { return note("GROUP"); }
    SlotResult onCode(CodeFilterActionSlotData) { return note("CODE"); }
    SlotResult onStart(SearchFilterActionSlotData) { return note("START_SEARCH"); }
    SlotResult onAbort(SearchFilterActionSlotData) { return note("ABORT_SEARCH"); }
    SlotResult onReset(SearchFilterActionSlotData) { return note("RESET_SEARCH"); }
    SlotResult onData(SearchFilterActionSlotData) { return note("DATA_CHANGED"); }
    SlotResult onAutocode(SearchFilterActionSlotData) { return note("AUTOCODE"); }
    SlotResult onFinished(SearchFilterActionSlotData) { return note("SEARCH_FINISHED"); }

private:
    // Recording happens while the signal is being fired, so the list follows the firing order,
    // even across different kinds of signal.
    SlotResult note(const char* name) {
        names.emplace_back(name);
        return NEXT_SLOT;
    }
    std::vector<std::string> names;
};

using Names = std::vector<std::string>;

}  // namespace vntest
