#include "dialogs/FusionProjectDifferenceDlg.h"

#include <wx/sizer.h>

#include <algorithm>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "data/Text.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"

namespace {
constexpr int SCROLL_BAR_ID = 144;
// The list is never higher than this many rows (gaps not counted).
constexpr int MAX_VISIBLE_ROWS = 11;
const BaseSize<int> COLUMN_GAP(5);
const BaseSize<int> SECTION_GAP(20);
const BaseSize<int> TITLE_COLUMN_WIDTH(250);

wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

VnLabel* whiteLabel(wxWindow* parent, const wxString& text, bool noWrap, FontName font) {
    auto* label = new VnLabel(parent, text, noWrap);
    label->setFont(font);
    label->SetForegroundColour(*wxWHITE);
    return label;
}
}  // namespace

FusionProjectDifferenceDlg::FusionProjectDifferenceDlg(wxWindow* parent, const DifferenceList& list)
    : MessageDlg(parent, wxString()), differences(list) {
    scaledRowGap = addScalableSize(rowGap);
    scaledTitleWidth = addScalableSize(TITLE_COLUMN_WIDTH);
    setMinSize(toWxBaseSize(BaseSize<int>(400), BaseSize<int>(-1)));

    addButton(uiText("OK"), ID_OK);
    addButton(uiText("CANCEL"), ID_CANCEL);
    setIdForClosing(ID_CANCEL);
    focus(ID_OK);

    addLabel(uiText("FUSION_PROJECT_DIFFERENCE_HEADLINE"), DIALOG_HEADLINE_FONT, BaseSize<int>(0), false);
    addLabel(uiText("FUSION_PROJECT_DIFFERENCE_DLG"), SECTION_GAP, false);

    // Column headings; the space at the right matches the list's scroll bar.
    auto* headings = new wxPanel(getContentPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_NONE | wxTAB_TRAVERSAL);
    headings->SetBackgroundColour(GetBackgroundColour());
    auto* headingSizer = new wxBoxSizer(wxVERTICAL);
    auto* headingRow = new wxBoxSizer(wxHORIZONTAL);
    headingRow->Add(whiteLabel(headings, uiText("TEXT"), false, TEXT_FONT_BOLD), 2, wxEXPAND);
    addScalableSpacer(headingRow, COLUMN_GAP);
    headingRow->Add(whiteLabel(headings, uiText("FUSION_PROJECT_DIFFERENCES"), false, TEXT_FONT_BOLD), 1, wxEXPAND);
    addScalableSpacer(headingRow, BaseSize<int>(16).xsmall(12));
    headingSizer->Add(headingRow, 0, wxEXPAND);
    headings->SetSizer(headingSizer);
    addControl(headings, SECTION_GAP, wxSizerFlags(0).Expand());

    // The list, one row per text in list order.
    scrollPanel = new VnScrollPanel(getContentPanel(), wxID_ANY, SCROLL_BAR_ID, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE | wxTAB_TRAVERSAL);
    scrollPanel->setScrollBarWidth(BaseSize<int>(16).xsmall(12), BaseSize<int>(8).xsmall(6));
    scrollPanel->SetBackgroundColour(GetBackgroundColour());
    wxWindow* rowsPanel = scrollPanel->getContentPanel();
    auto* rowSizer = new wxBoxSizer(wxVERTICAL);
    const wxString paragraphFormat = uiText("FUSION_PROJECT_DIFFERENCE_PARA");
    bool first = true;
    for (const auto& [text, paragraph] : differences) {
        const wxString title = text ? wxString(text->getTitle()) : wxString();
        // The number goes in by replacement, so that a catalogue text can
        // never act as a format of its own.
        wxString where = paragraphFormat;
        where.Replace("%d", wxString::Format("%d", paragraph));
        rows.emplace_back(title, where);
        auto* titleLabel = whiteLabel(rowsPanel, title, true, TEXT_FONT_NORMAL);
        titleLabel->SetToolTip(title);
        titleLabels.push_back(titleLabel);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(titleLabel, 2);
        addScalableSpacer(row, COLUMN_GAP);
        auto* whereLabel = whiteLabel(rowsPanel, where, false, TEXT_FONT_NORMAL);
        paragraphLabels.push_back(whereLabel);
        row->Add(whereLabel, 1);
        if (!first) addScalableSpacer(rowSizer, rowGap);
        rowSizer->Add(row, 0, wxEXPAND);
        first = false;
    }
    rowsPanel->SetSizer(rowSizer);
    addControl(scrollPanel, SECTION_GAP, wxSizerFlags(0).Expand());
}

FusionProjectDifferenceDlg::~FusionProjectDifferenceDlg() = default;

void FusionProjectDifferenceDlg::updateSizes() {
    for (VnLabel* label : titleLabels) label->setMaxWidth(*scaledTitleWidth);
    if (titleLabels.empty() || !scrollPanel) {
        MessageDlg::updateSizes();
        return;
    }
    // A paragraph text may wrap at the width the dialog gives its column, so
    // the rows are measured where they stand: the dialog is laid out first
    // with the list at its one-line height, then each row's height is what
    // its labels take at their widths.
    const int lineHeight = titleLabels.front()->GetBestSize().y;
    const int n = static_cast<int>(differences.size());
    setListHeight(std::min(n * lineHeight + (n - 1) * *scaledRowGap, MAX_VISIBLE_ROWS * lineHeight));
    MessageDlg::updateSizes();
    scrollPanel->getContentPanel()->Layout();
    int all = 0;
    int capped = 0;
    int counted = 0;
    auto title = titleLabels.begin();
    for (VnLabel* where : paragraphLabels) {
        const int width = std::max(where->GetSize().x, 1);
        where->rewrap(width);
        const int row = std::max((*title)->GetBestSize().y, where->GetBestSize().y);
        if (counted > 0) all += *scaledRowGap;
        all += row;
        if (counted < MAX_VISIBLE_ROWS) capped += row;
        ++counted;
        ++title;
    }
    // Up to eleven rows all show; beyond, eleven row heights without gaps.
    const int height = counted <= MAX_VISIBLE_ROWS ? all : capped;
    if (height != scrollPanel->GetMinSize().y) {
        setListHeight(height);
        MessageDlg::updateSizes();
    }
}

void FusionProjectDifferenceDlg::setListHeight(int height) {
    scrollPanel->SetMinSize(wxSize(-1, height));
    scrollPanel->SetMaxSize(wxSize(-1, height));
    scrollPanel->SetSize(wxSize(scrollPanel->GetSize().x, height));
}
