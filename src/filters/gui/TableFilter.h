#pragma once
// The filter of a statistics table (the table derives from it): the texts,
// groups and codes the table crosses. Each list that changed is announced at
// once by its selection signal; then applyFilter() lets the table recompute
// and FILTER_CHANGED follows.
#include "filters/FilterBase.h"
#include "filters/TableFilterData.h"
#include "utils/signals/CodeFilterActionObserveable.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

class TableFilter : public FilterBase<TableFilterData, FilterState>,
                    public FilterDataInterface,
                    public TextFilterActionObserveable,
                    public TextFilterDataInterface,
                    public CodeFilterActionObserveable,
                    public CodeFilterDataInterface,
                    public GroupFilterActionObserveable,
                    public GroupFilterDataInterface {
public:
    // Registers with the text, code and group filter managers.
    TableFilter();
    // Leaves the active filters (announcing DEACTIVATE).
    ~TableFilter() override;

    // The codes as stored with the sub-code flag; the operator is always OR.
    void setCodeFilterData(CodeFilterData offered) override;
    CodeFilterData getCodeFilterData() const override;
    // Takes texts, groups and codes; flags and operator are not taken over.
    void setFilterData(FilterData offered) override;
    FilterData getFilterData() const override { return data; }
    void setGroupFilterData(GroupFilterData offered) override;
    GroupFilterData getGroupFilterData() const override;
    void setTextFilterData(TextFilterData offered) override;
    TextFilterData getTextFilterData() const override;
    void setData(TableFilterData offered) override { setFilterData(offered); }
    // Recomputes the table; called once per change before FILTER_CHANGED.
    virtual void applyFilter() {}
    void clear() { setData(TableFilterData()); }
};
