#pragma once
// A self-contained panel of code chips with a with-subcodes switch. Codes
// selected in the code tree flow into it while it is active; every change of
// its codes is announced with CODE_SELECTION_CHANGED.
#include "data/CodeRegistryObserver.h"
#include "filters/FilterData.h"
#include "filters/gui/Filter.h"
#include "utils/signals/CodeFilterActionObserveable.h"

class CodeFilter : public Filter<Code, CodeFilterData>,
                   public CodeFilterDataInterface,
                   public CodeFilterActionObserveable,
                   public CodeRegistryObserver {
public:
    static constexpr int SUBCODES_BUTTON_ID = 235;

    CodeFilter(wxWindow* parent, int style);
    // Leaves the active filters (DEACTIVATE) and the code registry.
    ~CodeFilter() override;

    void setCodeFilterData(CodeFilterData newData) override { setData(std::move(newData)); }
    CodeFilterData getCodeFilterData() const override { return data; }
    void setData(CodeFilterData newData) override;
    void notifyChange() override;
    void initLabels() override;
    void afterCreateCode(Code* code) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;

    void setSubCodeButtonEnabled(bool enabled);
    VnButton* getSubCodeButton() const { return subCodeButton; }

private:
    void onFilterItem(wxCommandEvent& event);
    void onFilterButton(wxCommandEvent& event);

    VnButton* subCodeButton = nullptr;
    bool subCodeButtonEnabled = false;
};
