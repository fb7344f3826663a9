#pragma once
// Keeps the code tree's selection and the codes of the active filters in
// step, in both directions. A filter is active between its ACTIVATE and its
// DEACTIVATE; a filter must not be destroyed while it is active.
#include "controllers/FilterManagerCore.h"
#include "filters/FilterData.h"
#include "panels/CodeManager.h"
#include "utils/signals/CodeFilterActionObserveable.h"

struct CodeFilterManagerTraits {
    using Panel = CodeManager;
    using PanelData = CodeManagerData;
    using PanelState = CodeManagerState;
    using PanelSlotData = CodeManagerActionSlotData;
    using Item = Code;
    using FilterInterface = CodeFilterDataInterface;
    using FilterRecord = CodeFilterData;
    using FilterSlotData = CodeFilterActionSlotData;

    static std::list<boost::weak_ptr<Code>> itemsOf(const CodeFilterData& record) { return record.codes; }
    // The filter keeps its sub-code flag and its operator.
    static CodeFilterData withItems(CodeFilterData record, std::list<boost::weak_ptr<Code>> codes) {
        record.codes = std::move(codes);
        return record;
    }
    static CodeFilterData readFilter(CodeFilterDataInterface* filter) { return filter->getCodeFilterData(); }
    static void writeFilter(CodeFilterDataInterface* filter, CodeFilterData record) {
        filter->setCodeFilterData(std::move(record));
    }
    static std::list<boost::weak_ptr<Code>> panelItems(const CodeManagerData& data) { return data.selectedCodes; }
    static CodeManagerData panelData(std::list<boost::weak_ptr<Code>> codes) {
        CodeManagerData data;
        data.selectedCodes = std::move(codes);
        return data;
    }
    template <typename Listener>
    static void connectFilterChange(CodeFilterDataInterface* filter, Listener* listener) {
        if (auto* observeable = dynamic_cast<CodeFilterActionObserveable*>(filter))
            observeable->connectCodeFilterAction(CodeFilterAction::CODE_SELECTION_CHANGED,
                                                 &Listener::onFilterChanged, listener);
    }
};

class CodeFilterManagerController : public FilterManagerCore<CodeFilterManagerTraits> {
public:
    static CodeFilterManagerController* getInstance();

    // Stores the code tree and connects its SELECT_CODE; called once before
    // any filter is activated.
    void setCodeManager(CodeManager* manager);
    std::list<boost::weak_ptr<Code>> getCodesOfActiveFilters() const { return getItemsOfActiveFilters(); }
    SlotResult onCodeSelection(CodeManagerActionSlotData data);

private:
    CodeFilterManagerController() = default;
};
