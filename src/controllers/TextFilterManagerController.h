#pragma once
// Keeps the text list's selection and the texts of the active filters in
// step, in both directions, and closes the text list's edit dialog when the
// selection changes. A filter must not be destroyed while it is active.
#include "controllers/FilterManagerCore.h"
#include "filters/FilterData.h"
#include "panels/TextManager.h"
#include "utils/signals/TextFilterActionObserveable.h"

class TextEditDlg;

struct TextFilterManagerTraits {
    using Panel = TextManager;
    using PanelData = TextManagerData;
    using PanelState = TextManagerState;
    using PanelSlotData = TextManagerActionSlotData;
    using Item = Text;
    using FilterInterface = TextFilterDataInterface;
    using FilterRecord = TextFilterData;
    using FilterSlotData = TextFilterActionSlotData;

    static std::list<boost::weak_ptr<Text>> itemsOf(const TextFilterData& record) { return record.texts; }
    static TextFilterData withItems(TextFilterData record, std::list<boost::weak_ptr<Text>> texts) {
        record.texts = std::move(texts);
        return record;
    }
    static TextFilterData readFilter(TextFilterDataInterface* filter) { return filter->getTextFilterData(); }
    static void writeFilter(TextFilterDataInterface* filter, TextFilterData record) {
        filter->setTextFilterData(std::move(record));
    }
    static std::list<boost::weak_ptr<Text>> panelItems(const TextManagerData& data) { return data.selections; }
    static TextManagerData panelData(std::list<boost::weak_ptr<Text>> texts) {
        TextManagerData data;
        data.selections = std::move(texts);
        return data;
    }
    template <typename Listener>
    static void connectFilterChange(TextFilterDataInterface* filter, Listener* listener) {
        if (auto* observeable = dynamic_cast<TextFilterActionObserveable*>(filter))
            observeable->connectTextFilterAction(TextFilterAction::TEXT_SELECTION_CHANGED,
                                                 &Listener::onFilterChanged, listener);
    }
};

class TextFilterManagerController : public FilterManagerCore<TextFilterManagerTraits> {
public:
    static TextFilterManagerController* getInstance();

    // Stores the text list and its edit dialog and connects SELECT_TEXT.
    void setTextManager(TextManager* manager);
    std::list<boost::weak_ptr<Text>> getTextsOfActiveFilters() const { return getItemsOfActiveFilters(); }
    SlotResult onTextSelection(TextManagerActionSlotData data);

private:
    TextFilterManagerController() = default;
    TextEditDlg* textEditDlg = nullptr;
};
