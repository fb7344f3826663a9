// The notice after an update: the first start of a new version says once
// that the update succeeded and links the release notes.
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>

#include "Constants.h"
#include "Fonts.h"
#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "mainframe/MainFrame.h"
#include "style/SharedStyle.h"
#include "utils/UrlLauncher.h"

void MainFrame::showUpdateSuccessDlg() {
    if (!mainPrefs || !languagePrefs) return;
    // No stored version (a store without defaults) is no change of version.
    const wxString lastVersion = mainPrefs->GetPref(LAST_VERSION);
    if (lastVersion.empty() || lastVersion == APPLICATION_VERSION) return;

    wxString message = languagePrefs->GetPref("UPDATE_SUCCESS");
    message.Replace("%ls", APPLICATION_VERSION, false);
    MessageDlg* dlg = MessageDlg::createNotificationDlg(nullptr, message);
    // Stored first: the notice is shown once per new version, whatever
    // happens while it is open.
    mainPrefs->ChangePref(LAST_VERSION, APPLICATION_VERSION);

    // The generic control: the native one of this toolkit ignores the link colours.
    const wxString notes = languagePrefs->GetPref("NEWS_HINT_FULL_RELEASE_NOTES_URI");
    auto* link = new wxGenericHyperlinkCtrl(dlg->getContentPanel(), wxID_ANY,
                                            languagePrefs->GetPref("NEWS_HINT_FULL_RELEASE_NOTES"), notes,
                                            wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");
    if (wxFont* font = Fonts::getFont(TEXT_FONT_NORMAL)) link->SetFont(*font);
    link->SetBackgroundColour(dlg->GetBackgroundColour());
    link->SetHoverColour(*wxWHITE);
    link->SetVisitedColour(*wxWHITE);
    link->SetNormalColour(CLR_LINK);
    // The address opens through the program's launcher, never by the control itself.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { UrlLauncher::launch(event.GetURL()); });
    dlg->addControl(link, SIZE_MESSAGE_CONTROL_GAP, wxSizerFlags().Expand());
    dlg->showModal();
    dlg->Destroy();
}
