// The notification of an invalid file selection over the main window, for
// review by eye (scripts/screenshot-open).
#include <gtest/gtest.h>

#include "dialogs/MessageDlg.h"
#include "mainframe/MainFrameFixture.h"

namespace {

class MainFrameOpenScreenshot : public vntest::MainFrameFixture {};

TEST_F(MainFrameOpenScreenshot, InvalidSelectionNotification) {
    // The dialog has to run its own modal loop here, because the queued callback below needs that
    // loop to find the dialog open.
    vntest::ModalAnswers::runRealLoops(true);
    bool shown = false;
    // Queued before openProjectOrText, which comes back once the dialog is closed. The callback
    // runs inside the dialog's loop, and its onCancel ends that loop, so shown is set by the time
    // it is checked.
    wxTheApp->CallAfter([&] {
        vntest::pumpEvents(300);
        vntest::screenshotIfRequested("open-invalid-selection");
        ASSERT_FALSE(VnDialog::getOpenDialogs().empty());
        auto* dialog = dynamic_cast<MessageDlg*>(VnDialog::getOpenDialogs().front());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->IsShown() && dialog->getMessageText().StartsWith("Invalid file selection. Choose either:");
        dialog->onCancel();
    });
    wxArrayString files;
    files.Add("/nowhere/study.vnq3");
    files.Add("/nowhere/notes.txt");
    frame->openProjectOrText(files);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(frame->getCurProjectFile().empty());
}

}  // namespace
