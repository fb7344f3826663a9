/*
 * Declares a panel that is the view of a scope and also its holder. Other parts can set or read
 * that scope through the text, code and group filter interfaces, while the registry observers keep
 * it in step with the project. Term, options and scope live in the inherited data, and the values
 * of a run, such as counts and the abort flag, in the inherited state. Observers of the search
 * actions drive a run: they react to startSearch, store the counts through the setters and can
 * poll isAborted.
 */
#pragma once
// The top of the search view: the search term, the options (case, whole
// words), the unit of the shown hits and the scope as removable chips (no
// chip: the whole project). The panel neither searches nor codes: it fires
// START_SEARCH, inside which the search view's controller runs the search
// and writes the counts back, and AUTOCODE for coding the shown passages.
#include <wx/panel.h>
#include <wx/thread.h>

#include "GlobalEventManager.h"
#include "PreferenceManager.h"
#include "controllers/DataTransmitter.h"
#include "data/CodeRegistryObserver.h"
#include "data/DocumentRegistryObserver.h"
#include "data/GroupRegistryObserver.h"
#include "filters/FilterBase.h"
#include "filters/SearchFilterData.h"
#include "gui/PPISupport.h"
#include "style/BaseSize.h"
#include "utils/signals/CodeFilterActionObserveable.h"
#include "utils/signals/FilterActionObserveable.h"
#include "utils/signals/GroupFilterActionObserveable.h"
#include "utils/signals/SearchFilterActionObserveable.h"
#include "utils/signals/TextFilterActionObserveable.h"

class VnButton;
class VnExtendedLabel;
class VnGroupedButton;
class VnLabel;
class VnScrollPanel;
class VnTextCtrl;

// The bases fall into three groups: observables through which the panel reports, observers through
// which it hears of codes, documents, groups, preferences and global events, and data interfaces
// through which its scope is exchanged. Global catchers and the registries are given this object
// itself, so the destructor has to take it out again.
class SearchFilter : public wxPanel,
                     public SearchFilterActionObserveable,
                     public CodeRegistryObserver,
                     public DocumentRegistryObserver,
                     public GroupRegistryObserver,
                     public FilterDataInterface,
                     public FilterActionObserveable,
                     public TextFilterActionObserveable,
                     public TextFilterDataInterface,
                     public CodeFilterActionObserveable,
                     public CodeFilterDataInterface,
                     public GroupFilterActionObserveable,
                     public GroupFilterDataInterface,
                     public DataTransmitter<SearchFilterData, SearchFilterState>,
                     public HideContentProvider,
                     public PPISupport,
                     public PreferenceObserver,
                     public GlobalEventCatcher {
public:
    // Events are told apart by these ids, so they have to differ from each other and from the id
    // 142 of the chips. A new button needs an id here, a Bind in connectComponents and a case in
    // onButton.
    static constexpr int WINDOW_ID = 140;
    static constexpr int SCROLL_BAR_ID = 144;
    static constexpr int CLEAR_BUTTON_ID = 234;
    static constexpr int SUBCODES_BUTTON_ID = 235;
    static constexpr int WHOLE_WORD_BUTTON_ID = 240;
    static constexpr int CASE_BUTTON_ID = 241;
    static constexpr int WORD_BUTTON_ID = 243;
    static constexpr int WORD_COUNT_BUTTON_ID = 244;
    static constexpr int PARAGRAPH_BUTTON_ID = 245;
    static constexpr int AUTOCODE_BUTTON_ID = 246;
    static constexpr int FIND_BUTTON_ID = 247;

    explicit SearchFilter(wxWindow* parent);
    // Leaves the active filters (DEACTIVATE), the registries and the catchers.
    ~SearchFilter() override;

    bool Show(bool show = true) override;

    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;
    void initComponents() override;
    // Takes nothing over: rebuilds the chips from the held data and
    // announces both kinds of change.
    void setFilterData(FilterData data) override;
    // Returned by value, so a caller keeps a snapshot that later changes of the scope do not
    // touch.
    FilterData getFilterData() const override { return data; }
    bool handleEvent(wxEvent& event) override;
    void showContent(bool show) override;
    bool isContentShown() override { return state.contentShown; }
    void setTextFilterData(TextFilterData newData) override;
    TextFilterData getTextFilterData() const override;
    void setCodeFilterData(CodeFilterData newData) override;
    CodeFilterData getCodeFilterData() const override;
    void setGroupFilterData(GroupFilterData newData) override;
    GroupFilterData getGroupFilterData() const override;
    void updateSizes() override {}
    void onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) override;
    void afterCreateDocument(Document* document) override;
    void beforeDeleteDocument(Document* document) override;
    void afterCreateCode(Code* code) override;
    void afterUpdateCode(Code* code, Code::Property property) override;
    void beforeDeleteCode(Code* code) override;
    void afterDeleteCode(Code*) override {}
    void afterUpdateGroup(boost::weak_ptr<Group> group, Group::Property property) override;
    void beforeDeleteGroup(boost::weak_ptr<Group> group) override;

    // Does not test the term's length. Its callers see to that: the Enter handler checks for two
    // characters, and the find button is disabled below that.
    void startSearch();
    wxString getSearchTerm() const;
    VnTextCtrl* getInputCtrl() const { return inputField; }
    void setResultCount(int count) { state.resultCount = count; }
    int getResultCount() const { return state.resultCount; }
    // Only stores the number; the autocode button follows at the next refreshAutoCodeButton.
    void setPassageCount(int count) { state.passageCount = count; }
    int getPassageCount() const { return state.passageCount; }
    bool isAborted() const { return state.aborted; }
    void setAborted(bool value);
    void resetSearch();
    void refreshAutoCodeButton();
    void hideAutoCodeButton();
    void clear();
    void update();
    void reLayout();
    // Looks at the scope alone. A typed term or a switched option does not count, so neither of
    // them makes the reset button appear.
    bool isEmpty() const { return data.itemsOrder.empty() && data.getCodes(false).empty(); }
    // The result is unscaled and depends on the field's current height, so it is meaningful only
    // once the field has been sized.
    BaseSize<int> getMinSizeBase();
    void setActive(bool value);
    bool isActive() const { return state.active; }

    // For the view and for tests.
    VnButton* getFindButton() const { return findButton; }
    VnButton* getClearButton() const { return clearButton; }
    VnButton* getSubCodeButton() const { return subCodeButton; }
    VnButton* getCaseButton() const { return caseButton; }
    VnButton* getWholeWordButton() const { return wholeWordButton; }
    VnGroupedButton* getWordButton() const { return wordButton; }
    VnGroupedButton* getWordCountButton() const { return wordCountButton; }
    VnGroupedButton* getParagraphButton() const { return paragraphButton; }
    VnButton* getAutoCodeButton() const { return autocodeButton; }
    VnLabel* getWholeProjectLabel() const { return wholeProjectLabel; }
    VnExtendedLabel* getScopeHint() const { return scopeHint; }
    VnScrollPanel* getScopeList() const { return scopeList; }
    wxPanel* getTextGroupChipPanel() const { return textGroupChipPanel; }
    wxPanel* getCodeChipPanel() const { return codeChipPanel; }

private:
    // Called once, at the end of createComponents. It also creates scopeTitle, which therefore
    // does not exist before.
    void layoutComponents();
    void updateWordCountButton();
    void updateTextGroupFilter();
    void updateCodeFilter();
    void updateEmptyLabels();
    void updateSubCodeButton();
    void notifyChange(bool textsChanged, bool codesChanged);
    void onButton(wxCommandEvent& event);
    void onSearchStringText(wxCommandEvent& event);
    void onFilterItem(wxCommandEvent& event);
    void updateClearButton();

    // The windows below belong to their wxWidgets parents, which destroy them; these pointers only
    // refer to them. They are null until createComponents has run, and methods such as
    // getSearchTerm use them without a test.
    VnTextCtrl* inputField = nullptr;
    VnExtendedLabel* termLabel = nullptr;
    VnButton* findButton = nullptr;
    wxPanel* scopePanel = nullptr;
    wxPanel* optionsPanel = nullptr;
    VnLabel* scopeTitle = nullptr;
    VnLabel* wholeProjectLabel = nullptr;
    VnExtendedLabel* scopeHint = nullptr;
    VnScrollPanel* scopeList = nullptr;
    wxPanel* textGroupChipPanel = nullptr;
    wxPanel* codeChipPanel = nullptr;
    // Owned by the sizer of the scroll list's content panel. Replacing that sizer would leave this
    // pointer dangling.
    wxSizerItem* chipPanelSpacer = nullptr;
    VnButton* subCodeButton = nullptr;
    VnButton* clearButton = nullptr;
    VnExtendedLabel* optionsTitle = nullptr;
    VnExtendedLabel* noteLabel = nullptr;
    VnButton* caseButton = nullptr;
    VnButton* wholeWordButton = nullptr;
    VnExtendedLabel* showLabel = nullptr;
    VnGroupedButton* wordButton = nullptr;
    VnGroupedButton* wordCountButton = nullptr;
    VnGroupedButton* paragraphButton = nullptr;
    VnButton* autocodeButton = nullptr;
    // Refuses a second search started from within a running one.
    wxMutex searchLock;
    // True once connectComponents has joined the registries; the destructor leaves them only then.
    bool registered = false;
};
