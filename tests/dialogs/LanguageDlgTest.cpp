/*
 * Checks that the language dialog returns the code of the pressed button, that nothing but a
 * language button ends it, and how its prompts are laid out. The first test answers through the
 * scripted queue. Tests that send events themselves switch to real modal loops and post their
 * callbacks before showModal(), since that call blocks until the dialog ends.
 */
#include <gtest/gtest.h>
#include <wx/display.h>

#include "Constants.h"
#include "dialogs/LanguageDlg.h"
#include "gui/VnLabel.h"
#include "support/GuiTestUtils.h"

namespace {
// Looks at direct children of the content panel only and keeps their order, which the prompt test
// relies on when it indexes the result.
std::vector<VnLabel*> prompts(LanguageDlg* dlg) {
    std::vector<VnLabel*> labels;
    for (wxWindow* child : dlg->getContentPanel()->GetChildren())
        if (auto* label = dynamic_cast<VnLabel*>(child)) labels.push_back(label);
    return labels;
}
}  // namespace

TEST(LanguageDlg, EachButtonGivesItsLanguageCode) {
    // Button ids run on from FIRST_LANGUAGE_ID in the order of LANGUAGE_NAMES and LANGUAGE_CODES,
    // so one index serves all three.
    for (int i = 0; i < 5; ++i) {
        auto* dlg = new LanguageDlg();
        EXPECT_FALSE(dlg->IsShown());
        auto* button = dynamic_cast<VnButton*>(dlg->FindWindow(LanguageDlg::FIRST_LANGUAGE_ID + i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getLabel(), LANGUAGE_NAMES[i]);
        vntest::ModalAnswers::push(LanguageDlg::FIRST_LANGUAGE_ID + i);
        EXPECT_EQ(dlg->showModal(), -1);  // the result is not used
        EXPECT_EQ(dlg->getSelection(), LANGUAGE_CODES[i]);
        dlg->Destroy();
    }
}

TEST(LanguageDlg, OnlyALanguageButtonEndsIt) {
    vntest::ModalAnswers::runRealLoops(true);
    auto* dlg = new LanguageDlg();
    EXPECT_EQ(dlg->GetParent(), nullptr);
    EXPECT_FALSE(dlg->isAutoCloseOnMouseclick());
    EXPECT_FALSE(dlg->isAutoCloseOnMousemove());
    // The first button holds the focus, so Return or Space on it gives "de".
    EXPECT_EQ(dlg->getFocusWindowAfterShow(), dlg->FindWindow(LanguageDlg::FIRST_LANGUAGE_ID));
    bool openAfterEscapeAndClose = false;
    // Runs once the modal loop is going: Escape and the close request come first, and both must
    // leave the dialog open.
    dlg->CallAfter([dlg, &openAfterEscapeAndClose] {
        wxKeyEvent escape(wxEVT_KEY_DOWN);
        escape.m_keyCode = WXK_ESCAPE;
        wxWindow* button = dlg->FindWindow(LanguageDlg::FIRST_LANGUAGE_ID);
        escape.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(escape);
        dlg->Close();
        // The check is posted as a further event, so a loop ended by Escape or Close() would have
        // shown itself by then. The space key afterwards is what lets showModal() return.
        wxTheApp->CallAfter([dlg, &openAfterEscapeAndClose] {
            openAfterEscapeAndClose = dlg->IsShown() && dlg->isModalRunning();
            wxKeyEvent space(wxEVT_CHAR_HOOK);
            space.m_keyCode = WXK_SPACE;
            wxWindow* first = dlg->FindWindow(LanguageDlg::FIRST_LANGUAGE_ID);
            space.SetEventObject(first);
            first->GetEventHandler()->ProcessEvent(space);
        });
    });
    dlg->showModal();
    EXPECT_TRUE(openAfterEscapeAndClose);
    EXPECT_EQ(dlg->getSelection(), "de");
    dlg->Destroy();
}

TEST(LanguageDlg, PromptsStayOnOneLineAndTheDialogIsCentred) {
    auto* dlg = new LanguageDlg();
    const std::vector<VnLabel*> lines = prompts(dlg);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getUnwrappedText(), "Please choose your language:");
    EXPECT_EQ(lines[1]->getUnwrappedText(), wxString::FromUTF8("Bitte w\xC3\xA4hlen sie ihre Sprache:"));
    for (VnLabel* line : lines) {
        EXPECT_TRUE(line->isNoWrap());
        // A width of 30 is far too small for either prompt; a label that wraps would now contain a
        // line break.
        wxSizeEvent narrow(wxSize(30, 20));
        line->GetEventHandler()->ProcessEvent(narrow);
        EXPECT_FALSE(line->GetLabel().Contains("\n"));
    }
    const wxRect area = wxDisplay(0u).GetGeometry();
    const wxSize size = dlg->GetSize();
    // Halving with integers can shift the result by a pixel: for a width of 1920 and a dialog of
    // 301 it is 960 - 150 = 810.
    EXPECT_NEAR(dlg->GetPosition().x, area.x + area.width / 2 - size.x / 2, 1);
    dlg->Destroy();
}

TEST(LanguageDlgScreenshot, TheFirstStartChoice) {
    vntest::ModalAnswers::runRealLoops(true);
    auto* dlg = new LanguageDlg();
    wxTheApp->CallAfter([dlg] {
        vntest::pumpEvents(200);
        vntest::screenshotIfRequested("language-dialog");
        // Index 1 is the second button, whose code is "en"; the event goes straight to the dialog
        // without a real click.
        wxCommandEvent press(wxEVT_BUTTON, LanguageDlg::FIRST_LANGUAGE_ID + 1);
        dlg->ProcessWindowEvent(press);
    });
    dlg->showModal();
    EXPECT_EQ(dlg->getSelection(), "en");
    dlg->Destroy();
}
