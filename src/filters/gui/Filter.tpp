// Template bodies of Filter; included by Filter.h.
#include "filters/gui/FilterChipPool.h"
#include "filters/gui/FilterItem.h"
#include "gui/VnButton.h"
#include "gui/VnLabel.h"
#include "style/SharedIcons.h"

template <typename T, typename Data>
Filter<T, Data>::Filter(wxWindow* parent, int style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      style(style) {
    SetBackgroundColour(parent->GetBackgroundColour());
    Bind(wxEVT_SIZE, &Filter::onSize, this);
}

template <typename T, typename Data>
void Filter<T, Data>::createComponents() {
    contentPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    contentPanel->SetBackgroundColour(GetBackgroundColour());
    mainSizer = new wxBoxSizer(wxVERTICAL);
    itemSizer = new wxWrapSizer(wxHORIZONTAL);
    buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    if (style & FILTER_STYLE_HEADER) {
        headerPanel = new wxPanel(contentPanel, wxID_ANY);
        headerPanel->SetBackgroundColour(GetBackgroundColour());
        hideButton = new VnButton(headerPanel, HIDE_BUTTON_ID, wxSize(18, 18), ICON_ARROW_OPEN_GREY, wxALIGN_CENTER);
        hideButton->setToggleSvg(ICON_ARROW_GREY);
        hideButton->enableToggleButton(true);
        hideButton->Disable();
        hideButton->Hide();
        titleLabel = new VnLabel(headerPanel, title, false);
        hintLabel = new VnLabel(contentPanel, wxString(), false);
        hintLabel->Hide();
        auto* header = new wxBoxSizer(wxHORIZONTAL);
        if (style & FILTER_STYLE_BUTTON_FIRST) {
            header->Add(hideButton);
            header->Add(titleLabel);
        } else {
            header->Add(titleLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 2);
            header->AddStretchSpacer(1);
            header->Add(hideButton);
        }
        headerPanel->SetSizer(header);
        mainSizer->Add(headerPanel, 0, wxEXPAND);
        mainSizer->Add(hintLabel, 0, wxTOP, 6);
    }
    mainSizer->Add(itemSizer, 1, wxEXPAND);
    buttonSpacer = mainSizer->AddSpacer(8);
    mainSizer->Add(buttonSizer, 0, wxALIGN_RIGHT);
    contentPanel->SetSizer(mainSizer);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(contentPanel, 1, wxEXPAND);
    SetSizer(outer);
    initLabels();
}

template <typename T, typename Data>
void Filter<T, Data>::initFilters(const std::list<boost::weak_ptr<T>>& items) {
    FilterChipPool pool(itemSizer);
    for (const auto& entry : items) {
        auto item = entry.lock();
        if (!item) continue;
        auto* chip = pool.chip(contentPanel, item);
        if (itemMinWidth != -1) chip->SetMinSize(wxSize(itemMinWidth, -1));
        addBeforeFilterItem();
        itemSizer->Add(chip, 0, wxRIGHT | wxBOTTOM, 4);
    }
    pool.finish();
    initLabels();
    Layout();
    Refresh();
}

template <typename T, typename Data>
void Filter<T, Data>::initLabels() {
    if (hintLabel) {
        const bool show = !hintLabel->getUnwrappedText().empty() && this->data.codes.empty();
        if (show != hintLabel->IsShown()) {
            mainSizer->Show(hintLabel, show);
            mainSizer->Layout();
        }
    }
    Layout();
    Refresh();
}

template <typename T, typename Data>
void Filter<T, Data>::showContent(bool show) {
    if (show == contentShown) return;
    contentShown = show;
    if (hideButton) hideButton->setSelected(!show);
    if (!this->state.active) return;
    mainSizer->Show(itemSizer, show);
    mainSizer->Show(buttonSizer, show);
    if (buttonSpacer) buttonSpacer->Show(show);
    if (hintLabel) mainSizer->Show(hintLabel, show);
    if (show) initLabels();
    Layout();
    Refresh();
}

template <typename T, typename Data>
void Filter<T, Data>::onSize(wxSizeEvent& event) {
    Refresh();
    // The sizer still needs the size.
    event.Skip();
}
