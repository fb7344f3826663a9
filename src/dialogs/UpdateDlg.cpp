/*
 * Sends the program version to the update service and turns the text answer into a result code.
 * The answer's opening words select the action; only an offer that the user accepts leads on to
 * the download, which runs inside the same call and reports its progress through a callback that
 * moves the bar. The calls block until the work is done, so the dialog has to repaint itself and
 * let events through along the way.
 */
#include "dialogs/UpdateDlg.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Constants.h"
#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnExtendedLabel.h"
#include "utils/UpdateArchive.h"
#include "utils/UpdateClient.h"
#include "utils/Urls.h"

namespace {
const BaseSize<int> PADDING(9);

wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }
}  // namespace

UpdateDlg::UpdateDlg() : VnDialog(nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, false, 0) {
    const int padding = PADDING.getStandard();
    // At standard density the bar is 350 by 12 and the dialog 368 by 74: 350 + 2 * 9 wide, 12 + 44
    // + 2 * 9 high. At the xsmall density the label shrinks to 32, which makes the dialog 62 high.
    scaledBarSize = addScalableSize(BaseSize<wxSize>(wxSize(barWidth.getStandard(), barHeight.getStandard())));
    scaledDlgSize = addScalableSize(
        BaseSize<wxSize>(wxSize(barWidth.getStandard() + 2 * padding,
                                barHeight.getStandard() + labelHeight.getStandard() + 2 * padding))
            .xsmall(wxSize(barWidth.getStandard() + 2 * padding,
                           barHeight.getStandard() + labelHeight.get(ElementStyle::xsmall) + 2 * padding)));
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();
    upgradeVersion = 2;

    progressBar = new wxGauge(contentPanel, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                              wxDefaultValidator, "gauge");
    label = new VnExtendedLabel(contentPanel, uiText("UPDATE_IS_LOADING"));
    label->setHeightBase(labelHeight);
    label->setTextColor(*wxWHITE);
    // The shown dialog gives its only child the focus: the text stays white.
    label->setTextColorFocused(*wxWHITE);
    progressBar->SetForegroundColour(*wxWHITE);
    progressBar->SetBackgroundColour(wxColour(94, 94, 94));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(label, 0, 0, 0);
    box->Add(progressBar, 0, wxEXPAND, 0);
    contentPanel->SetSizer(box);
    setPadding(PADDING);
    updatePPI();
    Hide();
}

UpdateDlg::~UpdateDlg() = default;

void UpdateDlg::updateSizes() {
    // The pointers start as null, so a call before the constructor has set them does nothing.
    if (!scaledBarSize || !scaledDlgSize || !progressBar) return;
    progressBar->SetMinSize(*scaledBarSize);
    SetSize(*scaledDlgSize);
    SetMinSize(*scaledDlgSize);
}

int UpdateDlg::getUpdate(const wxString& version) {
    if (Urls::UPDATE_URL.empty()) return RESULT_NOTHING;
    const wxString address = wxString(Urls::UPDATE_URL) + "?os=lin" + "&v=" + version;
    // The proxy preference is read again before the check and before the download, so a change
    // made between them takes effect.
    UpdateClient::applyProxy(mainPrefs ? mainPrefs->GetPref(PROXY) : wxString());
    const std::optional<std::string> answer = UpdateClient::fetch(address, UpdateClient::limits().maxTextBytes);
    if (!answer) return RESULT_FAILED;
    wxLogMessage("NO ERROR WHILE UPDATE-CHECK");
    return handleAnswer(wxString::FromUTF8(answer->data(), answer->size()));
}

// The prefixes are matched with their case and their trailing space, and an answer that fits none
// of them gives RESULT_NOTHING.
int UpdateDlg::handleAnswer(const wxString& answer) {
    wxString rest;
    if (answer.StartsWith("UPGRADE ", &rest)) {
        wxString lastWord;
        wxStringTokenizer words(rest, " ");
        while (words.HasMoreTokens()) lastWord = words.GetNextToken();
        // The number is the last word of the answer: "UPGRADE version 3" gives 3. A last word that
        // does not start with a number, or none at all, gives 0.
        upgradeVersion = static_cast<int>(std::strtol(lastWord.utf8_string().c_str(), nullptr, 10));
        return RESULT_UPGRADE;
    }
    if (answer.StartsWith("MESSAGE: ", &rest)) {
        MessageDlg::displayNotificationDlg(this, rest, wxString());
        return RESULT_NOTHING;
    }
    if (answer.StartsWith("NEW VERSION: ", &rest)) {
        wxLogMessage("NEW VERSION AVAILABLE");
        MessageDlg* question = MessageDlg::createQuestionDlg(uiText("LOAD_UPDATE"));
        const int reply = question->showModal();
        question->Destroy();
        // Any reply other than yes, closing the question included, counts as declined.
        return reply == MessageDlg::ID_YES ? download(rest) : RESULT_DECLINED;
    }
    return RESULT_NOTHING;
}

int UpdateDlg::download(const wxString& offeredVersion) {
    centreOn(nullptr);
    // The event loop does not get a turn before the transfer starts, so Update forces the first
    // painting here.
    Show();
    Refresh();
    Update();
    progressBar->SetValue(0);
    wxMilliSleep(500);

    const wxString address = wxString(Urls::UPDATE_URL) + "/?os=lin&u=" + offeredVersion;
    UpdateClient::applyProxy(mainPrefs ? mainPrefs->GetPref(PROXY) : wxString());
    const wxString directory = mainPrefs ? mainPrefs->GetPref(UPDATE_DIR) : wxString();
    const std::string archivePath = (directory + "/" + UpdateArchive::ARCHIVE_NAME).utf8_string();
    const std::string signaturePath = (directory + "/" + UpdateArchive::SIGNATURE_NAME).utf8_string();

    // Opening empties an archive left by an earlier download. If the file cannot be opened, for
    // instance because the folder is missing, nothing is requested and the result is
    // RESULT_FAILED.
    std::ofstream archive(archivePath, std::ios::binary | std::ios::trunc);
    wxLogMessage("UPDATE-PATH: %s", directory);
    wxLogMessage("GET INPUTSTREAM");
    shownPercentage = 0;
    progressSteps = 0;
    UpdateClient::Download outcome = UpdateClient::Download::Broken;
    if (archive) {
        outcome = UpdateClient::download(address, archive,
                                         [this](std::int64_t received, std::int64_t expected) {
                                             showProgress(received, expected);
                                         });
    }
    // Closing flushes the buffered rest, so the file on disk is finished before the method
    // returns.
    archive.close();

    // The signature replaces any earlier one; without it the archive is
    // never unpacked.
    std::remove(signaturePath.c_str());
    if (outcome == UpdateClient::Download::Complete) {
        if (const std::optional<std::string> signature = UpdateClient::fetch(address + "&sig=1", 4096)) {
            std::ofstream out(signaturePath, std::ios::binary | std::ios::trunc);
            out.write(signature->data(), static_cast<std::streamsize>(signature->size()));
        }
    }
    Hide();
    // The result tells of the archive alone; a signature that could not be fetched does not change
    // it.
    return outcome == UpdateClient::Download::Complete ? RESULT_LOADED : RESULT_FAILED;
}

void UpdateDlg::showProgress(std::int64_t received, std::int64_t expected) {
    // The bar stays at 0 when the service announces no length.
    if (expected <= 0) return;
    // With 200 bytes expected and 51 received this is 25.5, cut to 25. The clamp covers a service
    // that sends more than it announced.
    int percentage = static_cast<int>(100.0 / static_cast<double>(expected) * static_cast<double>(received));
    percentage = std::clamp(percentage, 0, 100);
    // Blocks that do not change the whole percentage end here, which spares a repaint for each
    // block received.
    if (percentage == shownPercentage) return;
    progressBar->SetValue(percentage);
    // Pending events are handled in the middle of the transfer, so other handlers of the program
    // can run before the download returns.
    wxYield();
    progressBar->Update();
    shownPercentage = percentage;
    ++progressSteps;
}
