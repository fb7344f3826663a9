#pragma once
// A generic filter panel over one kind of item: a wrapping row of removable
// chips, an optional header with title and collapse button, and a right-
// aligned row of extra buttons. The kind-specific panel derives from it and
// implements setData and notifyChange.
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

#include "filters/FilterBase.h"
#include "utils/gui/KeyNavable.h"

class VnButton;
class VnLabel;

// Layout bits of a filter panel.
enum FilterStyle : int {
    FILTER_STYLE_NONE = 0,
    // A header with title, collapse button and hint.
    FILTER_STYLE_HEADER = 2,
    // The collapse button before the title.
    FILTER_STYLE_BUTTON_FIRST = 4,
};

template <typename T, typename Data>
class Filter : public wxPanel, public KeyNavable, public HideContentProvider, public FilterBase<Data, FilterState> {
public:
    static constexpr int HIDE_BUTTON_ID = 250;

    Filter(wxWindow* parent, int style);
    ~Filter() override = default;

    // Announces a change of the items; nothing here.
    virtual void notifyChange() {}
    // Called before each chip is added.
    virtual void addBeforeFilterItem() {}
    // Shows the hint only while it has a text and no item is chosen.
    virtual void initLabels();
    void showContent(bool show) override;
    bool isContentShown() override { return contentShown; }

    void setItemMinWidth(int width) { itemMinWidth = width; }
    wxSizer* getItemSizer() const { return itemSizer; }
    wxBoxSizer* getButtonSizer() const { return buttonSizer; }
    wxPanel* getContentPanel() const { return contentPanel; }
    VnLabel* getHintLabel() const { return hintLabel; }
    VnButton* getHideButton() const { return hideButton; }

protected:
    void createComponents() override;
    // Rebuilds the chips from the live items.
    void initFilters(const std::list<boost::weak_ptr<T>>& items);
    void onSize(wxSizeEvent& event);

    VnLabel* titleLabel = nullptr;
    wxString title;
    VnLabel* hintLabel = nullptr;
    wxWrapSizer* itemSizer = nullptr;
    wxBoxSizer* buttonSizer = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    wxSizerItem* buttonSpacer = nullptr;
    wxPanel* contentPanel = nullptr;
    wxPanel* headerPanel = nullptr;
    VnButton* hideButton = nullptr;
    int style;
    int itemMinWidth = -1;
    bool contentShown = true;
};

#include "filters/gui/Filter.tpp"
