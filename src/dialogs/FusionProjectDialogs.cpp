// The dialogs of the project merge. They belong to FusionProjectCommand but
// are built with the interface, so that the command itself needs no display.
#include <wx/sizer.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "commands/FusionProjectCommand.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnTextCtrl.h"

namespace {
// Without preferences this gives an empty text, unlike editdlg::uiText, which falls back to the
// key.
wxString uiText(const wxString& key) {
    return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}
}  // namespace

void FusionProjectCommand::showExplanationDialog(wxWindow* parent) {
    // The message stays empty because the labels added below carry the text, from top to bottom in
    // the order of the calls.
    MessageDlg* dlg = MessageDlg::createNotificationDlg(parent, wxString());
    dlg->setMinSize(toWxBaseSize(BaseSize<int>(300), BaseSize<int>(-1)));
    dlg->addLabel(uiText("FUSION_PROJECT_NOUN"), DIALOG_HEADLINE_FONT, BaseSize<int>(0), false);
    dlg->addLabel(uiText("FUSION_PROJECT_INFO_1"), BaseSize<int>(20), false);
    for (const char* key : {"FUSION_PROJECT_INFO_2", "FUSION_PROJECT_INFO_3", "FUSION_PROJECT_INFO_4",
                            "FUSION_PROJECT_INFO_5"})
        dlg->addLabel(uiText(key), BaseSize<int>(0), true);
    MessageDlg::showNotificationDlgWithShowAgain(dlg, "FUSION_PROJECT_HINT");
    dlg->Destroy();
}

// The label goes in and out: it fills the field at the start and is overwritten only on OK. With
// "A" edited to "B" and then cancelled, the caller still holds "A".
int FusionProjectCommand::showIdentificatorDialog(wxWindow* parent, std::wstring& label) {
    MessageDlg* dlg = MessageDlg::createOkCancelDlg(parent, wxString());
    dlg->setMinSize(toWxBaseSize(BaseSize<int>(300), BaseSize<int>(-1)));
    dlg->addLabel(uiText("FUSION_PROJECT_IDENTIFICATOR_HEADLINE"), DIALOG_HEADLINE_FONT, BaseSize<int>(0), false);
    dlg->addLabel(uiText("FUSION_PROJECT_IDENTIFICATOR_MESSAGE"), BaseSize<int>(20), false);
    auto* field = new VnTextCtrl(dlg->getContentPanel(), -1, wxString(label), false);
    dlg->addControl(field, BaseSize<int>(20), wxSizerFlags().Expand());
    dlg->setFocusWindowAfterShow(field);
    const int result = dlg->showModal();
    // The field is a child of the dialog, so its value is read before Destroy. An empty entry is
    // handed back as it is.
    if (result == MessageDlg::ID_OK) label = field->GetValue().ToStdWstring();
    dlg->Destroy();
    return result;
}

// The dialog refers to the caller's list and takes its row count from it when sizing, so the list
// must stay unchanged during the call.
int FusionProjectCommand::showDifferences(wxWindow* parent, const DifferenceList& differences) {
    auto* dlg = new FusionProjectDifferenceDlg(parent, differences);
    const int result = dlg->showModal();
    dlg->Destroy();
    return result;
}
