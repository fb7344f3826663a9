#pragma once
#include <functional>
// One side of the selection view: the chosen texts and groups in one column
// and the chosen codes in the other, each as a removable chip, the operator
// that combines several codes, the sub-code switch, a reset button and the
// button that asks for the shown passages to be coded. The panel computes
// no passages; it keeps a FilterData and announces every change.
#include <wx/panel.h>

#include <memory>
#include <vector>

#include "controllers/Component.h"
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "filters/FilterData.h"
#include "gui/DropDownOption.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"
#include "utils/signals/CodeFilterActionObserveable.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/SelectiveFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

class DropDownCtrl;
class VnButton;
class VnLabel;
class VnScrollPanel;

struct SelectiveFilterState {
    bool active = false;
    // The texts-as-group button may be offered.
    bool textsAsGroup = false;
    // The passages-as-codings button may be offered.
    bool passagesAsCodings = false;
    // The side shows at least one passage.
    bool passagesInFilter = false;
};

class SelectiveFilter : public wxPanel,
                        public FilterDataInterface,
                        public FilterActionObserveable,
                        public CodeRegistryObserver,
                        public TextFilterActionObserveable,
                        public TextFilterDataInterface,
                        public CodeFilterActionObserveable,
                        public CodeFilterDataInterface,
                        public GroupFilterActionObserveable,
                        public GroupFilterDataInterface,
                        public DocumentRegistryObserver,
                        public GroupRegistryObserver,
                        public SelectiveFilterActionObserveable,
                        public PPISupport,
                        public Component<FilterData, SelectiveFilterState> {
public:
    static constexpr int WINDOW_ID = 139;
    static constexpr int SCROLL_BAR_ID = 144;
    static constexpr int RESET_BUTTON_ID = 234;
    static constexpr int SUBCODES_BUTTON_ID = 235;
    static constexpr int OPERATOR_ID = 236;
    static constexpr int PASSAGES_AS_CODINGS_ID = 249;
    static constexpr int TEXTS_AS_GROUP_ID = 267;

    // Builds and wires the panel completely.
    static SelectiveFilter* create(wxWindow* parent, const wxString& title);
    // Leaves the active filters (DEACTIVATE) and the registries.
    ~SelectiveFilter() override;

    void setFilterData(FilterData newData) override;
    FilterData getFilterData() const override { return data; }
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override { update(); }
    void afterCreateCode(Code* code) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterDeleteCode(Code* code) override;
    void setTextFilterData(TextFilterData newData) override;
    TextFilterData getTextFilterData() const override;
    void beforeDeleteDocument(Document* document) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void setCodeFilterData(CodeFilterData newData) override;
    CodeFilterData getCodeFilterData() const override;
    void setGroupFilterData(GroupFilterData newData) override;
    GroupFilterData getGroupFilterData() const override;

    void setActive(bool value);
    bool isActive() const { return state.active; }
    bool isEmpty() const { return data.empty(); }
    void enableTextsAsGroup(bool value);
    void enablePassagesAsCodings(bool value);
    void setPassagesInFilter(bool value);
    BaseSize<int> getMinSizeBase();
    void update();
    void reLayout();
    void clear();
    // The height that the columns' content needs beyond what the columns
    // show now (0 when everything shows).
    int getMissingHeight() const;
    // Called after each new layout of the chips.
    void setOnReLayout(std::function<void()> handler) { onReLayout = std::move(handler); }
    const wxString& getTitle() const { return title; }

    // For the owner and for tests.
    VnButton* getResetButton() const { return resetButton; }
    VnButton* getSubCodeButton() const { return subCodeButton; }
    VnButton* getPassagesAsCodingsButton() const { return passagesAsCodingsButton; }
    VnButton* getTextsAsGroupButton() const { return textsAsGroupButton; }
    DropDownCtrl* getOperatorSelection() const { return operatorSelection; }
    VnLabel* getTextsTitle() const { return textsTitle; }
    VnLabel* getCodesTitle() const { return codesTitle; }
    VnLabel* getTextsHint() const { return textsHint; }
    VnLabel* getCodesHint() const { return codesHint; }
    VnScrollPanel* getTextsColumn() const { return textsColumn; }
    VnScrollPanel* getCodesColumn() const { return codesColumn; }

private:
    SelectiveFilter(wxWindow* parent, const wxString& title);

    void layoutComponents();
    void updateTextGroupFilter();
    void updateCodeFilter();
    void addOperatorSelection();
    void updateNumberOfTexts();
    void updateNumberOfCodes();
    void updateTextHintLabelText();
    void updateCodeHintLabelText();
    void updateSubCodeButton();
    void updatePassagesAsCodingsButton();
    void updateTextsAsGroupButton();
    void updateResetButton();
    // Selection signals of what changed, then FILTER_CHANGED.
    void notifyChange(bool textsChanged, bool codesChanged);
    void onButton(wxCommandEvent& event);
    void onFilterItem(wxCommandEvent& event);

    wxString title;
    VnLabel* textsTitle = nullptr;
    VnLabel* codesTitle = nullptr;
    wxPanel* innerPanel = nullptr;
    VnScrollPanel* textsColumn = nullptr;
    VnScrollPanel* codesColumn = nullptr;
    VnLabel* textsHint = nullptr;
    VnLabel* codesHint = nullptr;
    VnButton* textsAsGroupButton = nullptr;
    VnButton* passagesAsCodingsButton = nullptr;
    VnButton* subCodeButton = nullptr;
    VnButton* resetButton = nullptr;
    wxBoxSizer* buttonSizer = nullptr;
    DropDownCtrl* operatorSelection = nullptr;
    // The drop-down does not own its options.
    std::vector<std::unique_ptr<TypedDropDownOption<CodeFilterOperator>>> operatorOptions;
    bool registered = false;
    std::function<void()> onReLayout;
};
