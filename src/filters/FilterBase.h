#pragma once
// The common ground of the filters: the filter signal holder (FILTER_CHANGED,
// ACTIVATE, DEACTIVATE), the data record and the active flag. Each filter
// implements setData and decides itself what it fires on a change.
#include "controllers/DataTransceiver.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/HideActionObserveable.h"

// State record of a filter's component.
struct FilterState {
    bool active = false;
};

// A filter panel whose content can be collapsed.
class HideContentProvider : public HideActionObserveable {
public:
    virtual void showContent(bool show) = 0;
    virtual bool isContentShown() = 0;
};

template <typename Data, typename State = FilterState>
class FilterBase : public FilterActionObserveable, public DataTransceiver<Data, State> {
public:
    ~FilterBase() override = default;

    // Stores a changed flag first, then announces ACTIVATE or DEACTIVATE; an
    // unchanged flag announces nothing.
    virtual void setActive(bool value) {
        if (value == this->state.active) return;
        this->state.active = value;
        notifyFilterAction(value ? FilterAction::ACTIVATE : FilterAction::DEACTIVATE);
    }
    virtual bool isActive() { return this->state.active; }

    void initControllers() override {}
    void createComponents() override {}
    void connectComponents() override {}
};
