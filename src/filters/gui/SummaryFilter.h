#pragma once
// The top of the summary view: the one chosen item (a text, group or code)
// on a removable chip and three switches for its memos, coded passages and
// comments. The item added last replaces the previous one.
#include <wx/panel.h>

#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "filters/FilterBase.h"
#include "filters/SummaryFilterData.h"
#include "gui/PPISupport.h"
#include "utils/signals/CodeFilterActionObserveable.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

class FilterItem;
class VnButton;

class SummaryFilter : public wxPanel,
                      public PPISupport,
                      public FilterBase<SummaryFilterData, FilterState>,
                      public FilterDataInterface,
                      public TextFilterActionObserveable,
                      public TextFilterDataInterface,
                      public CodeFilterActionObserveable,
                      public CodeFilterDataInterface,
                      public GroupFilterActionObserveable,
                      public GroupFilterDataInterface,
                      public CodeRegistryObserver,
                      public GroupRegistryObserver,
                      public DocumentRegistryObserver {
public:
    static constexpr int WINDOW_ID = 141;
    static constexpr int MEMOS_BUTTON_ID = 237;
    static constexpr int CODINGS_BUTTON_ID = 238;
    static constexpr int COMMENTS_BUTTON_ID = 239;

    static SummaryFilter* create(wxWindow* parent);
    // Leaves the active filters (DEACTIVATE) and the registries.
    ~SummaryFilter() override;

    void initControllers() override {}
    void connectComponents() override;
    void createComponents() override;
    // Takes the item of the given record (not its switches) and announces.
    void setData(SummaryFilterData newData) override;
    void setTextFilterData(TextFilterData offered) override;
    TextFilterData getTextFilterData() const override;
    void setCodeFilterData(CodeFilterData offered) override;
    CodeFilterData getCodeFilterData() const override;
    void setGroupFilterData(GroupFilterData offered) override;
    GroupFilterData getGroupFilterData() const override;
    void setFilterData(FilterData offered) override;
    FilterData getFilterData() const override { return data; }
    void afterCreateCode(Code* code) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterDeleteCode(Code* code) override;
    void beforeDeleteDocument(Document* document) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;

    void clear() { setData(SummaryFilterData()); }
    // Takes the first added item; true when the record changed.
    bool applyFilterData(const FilterData& offered);
    void refresh();

    FilterItem* getItemChip() const { return itemChip; }
    VnButton* getMemosButton() const { return memosButton; }
    VnButton* getCodingsButton() const { return codingsButton; }
    VnButton* getCommentsButton() const { return commentsButton; }

private:
    explicit SummaryFilter(wxWindow* parent);
    void switchButtonsAndNotify();
    void onButton(wxCommandEvent& event);
    void onFilterItem(wxCommandEvent& event);
    // The item shown on the chip, when alive.
    boost::shared_ptr<Memoable> shownItem() const;

    FilterItem* itemChip = nullptr;
    VnButton* memosButton = nullptr;
    VnButton* codingsButton = nullptr;
    VnButton* commentsButton = nullptr;
    bool subcodeDeletionPending = false;
    bool showMemosChoice = false;
    bool registered = false;
};
