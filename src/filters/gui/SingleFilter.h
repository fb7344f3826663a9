#pragma once
// The filter of the text view: no window, at most one text. Of what it is
// offered it keeps the first text it did not hold yet, or nothing, and
// announces FILTER_CHANGED whenever that one text changes.
#include "data/DocumentRegistryObserver.h"
#include "filters/FilterBase.h"
#include "filters/FilterData.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

class SingleFilter : public FilterBase<FilterData, FilterState>,
                     public FilterDataInterface,
                     public TextFilterActionObserveable,
                     public TextFilterDataInterface,
                     public GroupFilterActionObserveable,
                     public GroupFilterDataInterface,
                     public DocumentRegistryObserver {
public:
    // Registers with the text and group filter managers and the document
    // registry of the active project.
    SingleFilter();
    // Leaves the active filters (announcing DEACTIVATE) and the registry.
    ~SingleFilter() override;

    // The one place where the record changes.
    void setData(FilterData offered) override;

    void setFilterData(FilterData data) override { setData(std::move(data)); }
    FilterData getFilterData() const override { return data; }
    void setTextFilterData(TextFilterData offered) override;
    TextFilterData getTextFilterData() const override;
    // Groups are never kept: an offer of groups empties the filter.
    void setGroupFilterData(GroupFilterData offered) override;
    GroupFilterData getGroupFilterData() const override;
    void clear() { setData(FilterData()); }

    // Empties the filter (with FILTER_CHANGED) while its text still exists.
    void beforeDeleteDocument(Document* document) override;
};
