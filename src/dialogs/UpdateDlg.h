#pragma once
// Asks the update service for news about this version and acts on the
// answer: shows a message, records the number of a new major version, or
// offers a newer version and downloads its archive (with its signature) into
// the update folder while a small progress dialog is shown. The dialog cannot
// be cancelled: Escape, clicks outside it and close requests are ignored.
#include <wx/gauge.h>

#include <cstdint>

#include "gui/VnDialog.h"
#include "style/BaseSize.h"

class VnExtendedLabel;

class UpdateDlg : public VnDialog {
public:
    // Results of getUpdate.
    static constexpr int RESULT_FAILED = -1;     // a request failed or the download broke off
    static constexpr int RESULT_LOADED = 0;      // accepted; the archive is complete
    static constexpr int RESULT_DECLINED = 1;    // a newer version was offered and declined
    static constexpr int RESULT_NOTHING = 4;     // a message, an unknown answer, or no service set up
    static constexpr int RESULT_UPGRADE = 6;     // a new major version exists: getUpgradeVersion

    // Builds the hidden dialog.
    UpdateDlg();
    ~UpdateDlg() override;

    // Does nothing: a running download cannot be cancelled.
    void onCancel() override {}
    // The bar's minimum size and the dialog's size follow the density.
    void updateSizes() override;

    // Asks the service with the program version and takes the answer's
    // action; one of the results above. Without a configured service it asks
    // nothing and gives RESULT_NOTHING.
    int getUpdate(const wxString& version);
    // The major version of the last "UPGRADE " answer; 2 before any.
    int getUpgradeVersion() const { return upgradeVersion; }

    wxGauge* getProgressBar() const { return progressBar; }
    VnExtendedLabel* getLabel() const { return label; }
    // How often the bar moved during the last download.
    int getProgressSteps() const { return progressSteps; }

private:
    int handleAnswer(const wxString& answer);
    int download(const wxString& offeredVersion);
    void showProgress(std::int64_t received, std::int64_t expected);

    BaseSize<int> barHeight{12};
    BaseSize<int> barWidth{350};
    BaseSize<int> labelHeight = BaseSize<int>(44).xsmall(32);
    wxSize* scaledBarSize = nullptr;
    wxSize* scaledDlgSize = nullptr;
    wxGauge* progressBar = nullptr;
    VnExtendedLabel* label = nullptr;
    int upgradeVersion = 2;
    int shownPercentage = 0;
    int progressSteps = 0;
};
