#pragma once
// The row of tabs above the view panel, one tab per view area: the views of
// the left list stand at the left, those of the right list at the right end
// after a stretch spacer. Selecting a view marks its tab and announces
// VIEW_SELECTED; showing the view is the listeners' work.
#include <wx/panel.h>
#include <wx/sizer.h>

#include <list>
#include <vector>

#include "controllers/DataTransceiver.h"
#include "utils/signals/ViewSelectorActionObserveable.h"
#include "views/ViewArea.h"

class SelectorTab;

struct ViewSelectorData {
    std::list<ViewAreaBase*> leftViews;
    std::list<ViewAreaBase*> rightViews;
};

struct ViewSelectorState {
    ViewAreaBase* selectedView = nullptr;
};

class ViewSelector : public wxPanel,
                     public DataTransceiver<ViewSelectorData, ViewSelectorState>,
                     public ViewSelectorActionObserveable {
public:
    ViewSelector(wxWindow* parent, int id = ViewId::SELECTOR, const wxPoint& position = wxDefaultPosition);
    ~ViewSelector() override = default;

    // Installs the view lists, builds their tabs and selects the first left
    // view; lists equal to the current ones change nothing.
    void setData(ViewSelectorData newData) override;

    // Selects a view and announces VIEW_SELECTED, unless it is selected
    // already or the selector has no tabs.
    void setSelectedView(ViewAreaBase* area);
    // Selects the first view with the id; an unknown id changes nothing.
    void setSelectedView(int viewId);
    // The next (forward) or previous tab, wrapping around at both ends.
    void setNextSelectedView(bool forward);

    ViewAreaBase* getSelectedView() const { return state.selectedView; }
    // The selected view's id; -1 while nothing is selected.
    int getSelectedViewId() const;
    int getSelectedIndex() const { return selectedIndex; }
    // The horizontal tab sizer, laid out again when side panels collapse.
    wxBoxSizer* getSizer() const { return tabSizer; }
    const std::vector<SelectorTab*>& getTabs() const { return tabs; }

    void initControllers() override {}
    void createComponents() override { layoutComponents(); }
    void connectComponents() override;

    void onTabSelect(wxCommandEvent& event);

private:
    void layoutComponents();
    void addViews();
    // Both lists as one: the left views, then the right views not among them.
    std::list<ViewAreaBase*> allViews() const;

    wxBoxSizer* tabSizer = nullptr;
    std::vector<SelectorTab*> tabs;
    int selectedIndex = -1;
};
