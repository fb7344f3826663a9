#pragma once
// The strip in which the user types a term to be found in the editors of one
// view or of the pin board. The bar never searches itself: it keeps the term
// and announces everything the user does through its action signals; the
// controllers hand the term to the editors, step through the hits, remember
// the last term across bars and keep the tool bar's search button in step.
#include <wx/panel.h>
#include <wx/sizer.h>

#include <list>
#include <string>

#include "PreferenceManager.h"
#include "controllers/DataTransceiver.h"
#include "data/SearchMode.h"
#include "gui/PPISupport.h"
#include "utils/signals/SearchActionObserveable.h"

class VnButton;
class VnExtendedLabel;
class VnTextCtrl;

struct SearchBarData {
    // The term handed to the editors; empty means nothing is searched.
    std::wstring searchString;
    SearchMode searchMode = SearchMode::NONE;
};

struct SearchBarState {
    // Whether stepping past the last hit of the only editor starts again.
    bool wrapAround = true;
    // The bar the tool bar's search button and the open-search hotkey act on.
    bool active = false;
};

class SearchBar : public wxPanel,
                  public SearchActionObserveable,
                  public DataTransceiver<SearchBarData, SearchBarState>,
                  public PreferenceObserver,
                  public PPISupport {
public:
    static constexpr int SEARCH_FIELD_ID = 253;
    static constexpr int NEXT_BUTTON_ID = 254;
    static constexpr int PREV_BUTTON_ID = 255;
    static constexpr int CLOSE_BUTTON_ID = 5001;

    explicit SearchBar(wxWindow* parent);
    ~SearchBar() override;

    virtual void addToVisibility(wxSizerItem* item);
    virtual void onButtonClick(wxCommandEvent& event);
    virtual void onKey(wxKeyEvent& event);
    void onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) override;
    virtual void onSearchFieldTextChange(wxCommandEvent& event);
    // Empties field and term without announcing anything; the mode stays.
    virtual void reset();
    virtual bool isWrapAround() { return state.wrapAround; }
    virtual void setWrapAround(bool value) { state.wrapAround = value; }
    SearchBarData getData() override { return data; }
    void setData(SearchBarData newData) override;
    void updateSizes() override;
    void initControllers() override {}
    void createComponents() override;
    void connectComponents() override;

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    void setActive(bool active);
    bool isActive() const { return state.active; }
    void hideLabel();

    VnTextCtrl* getSearchField() const { return searchField; }
    VnButton* getNextButton() const { return nextButton; }
    VnButton* getPrevButton() const { return prevButton; }
    VnButton* getCloseButton() const { return closeButton; }
    VnButton* getSearchIcon() const { return searchIcon; }
    VnExtendedLabel* getLabel() const { return searchInViewLabel; }
    wxPanel* getLabelSpacer() const { return labelSpacer; }
    wxPanel* getSearchFieldPanel() const { return searchFieldPanel; }

    // The four drawings of the bar (32 by 32).
    static const std::string& prevIcon();
    static const std::string& nextIcon();
    static const std::string& closeIcon();
    static const std::string& magnifierIcon();

private:
    void createTooltips();
    void layoutComponents();
    // Hides the bar as its close button, Escape or the open-search key do.
    void closeByUser();

    VnTextCtrl* searchField = nullptr;
    VnButton* nextButton = nullptr;
    VnButton* prevButton = nullptr;
    VnButton* closeButton = nullptr;
    VnButton* searchIcon = nullptr;
    VnExtendedLabel* searchInViewLabel = nullptr;
    wxPanel* labelSpacer = nullptr;
    wxPanel* searchFieldPanel = nullptr;
    wxSize* searchFieldPanelSize = nullptr;
    bool hiddenByDisable = false;
    std::list<wxSizerItem*> visibilityItems;
};
