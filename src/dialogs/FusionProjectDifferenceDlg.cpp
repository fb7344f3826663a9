#include "dialogs/FusionProjectDifferenceDlg.h"

#include <wx/sizer.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "data/Text.h"
#include "gui/VnLabel.h"

namespace {
wxString uiText(const wxString& key) {
    return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}
}  // namespace

FusionProjectDifferenceDlg::FusionProjectDifferenceDlg(
    wxWindow* parent, const std::list<std::pair<boost::shared_ptr<Text>, int>>& differences)
    : MessageDlg(parent, wxString()) {
    setMinSize(toWxBaseSize(BaseSize<int>(400), BaseSize<int>(-1)));
    addLabel(uiText("FUSION_PROJECT_DIFFERENCE_HEADLINE"), DIALOG_HEADLINE_FONT, BaseSize<int>(0), false);
    addLabel(uiText("FUSION_PROJECT_DIFFERENCE_DLG"), BaseSize<int>(20), false);

    auto* table = new wxPanel(getContentPanel());
    auto* grid = new wxFlexGridSizer(2, wxSize(20, 4));
    grid->AddGrowableCol(0, 1);
    auto addCell = [table, grid](const wxString& text, bool headline) {
        auto* label = new VnLabel(table, text, true);
        if (headline) label->setFont(CAPTION_FONT);
        grid->Add(label, wxSizerFlags().Expand());
    };
    addCell(uiText("TEXT"), true);
    addCell(uiText("FUSION_PROJECT_DIFFERENCES"), true);
    for (const auto& [text, paragraph] : differences) {
        const wxString title = text ? wxString(text->getTitle()) : wxString();
        wxString where = uiText("FUSION_PROJECT_DIFFERENCE_PARA");
        where.Replace("%d", wxString::Format("%d", paragraph));
        rows.emplace_back(title, where);
        addCell(title, false);
        addCell(where, false);
    }
    table->SetSizer(grid);
    addControl(table, BaseSize<int>(20), wxSizerFlags().Expand());

    addButton(uiText("OK"), ID_OK);
    addButton(uiText("CANCEL"), ID_CANCEL);
    setIdForClosing(ID_CANCEL);
    focus(ID_OK);
}

FusionProjectDifferenceDlg::~FusionProjectDifferenceDlg() = default;
