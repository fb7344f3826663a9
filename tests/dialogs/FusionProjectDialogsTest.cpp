/*
 * Runs the merge command's three dialogs through their static show functions, without doing a
 * merge. Each dialog blocks its caller, so a test queues an action that inspects the open dialog,
 * fills it in and returns the button to press. What the action saw is copied into locals and
 * checked after the call. Most tests end by pumping events and expecting the list of open dialogs
 * to be empty.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "commands/CommandRegistry.h"
#include "commands/FusionProjectCommand.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/FusionProjectDifferenceDlg.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnCheckBox.h"
#include "gui/VnTextCtrl.h"
#include "support/GuiTestUtils.h"

namespace {

// Searches depth first and returns the first descendant of type T, or null. The root itself is not
// tested, and a child is tested before its own children.
template <typename T>
T* findChild(wxWindow* root) {
    for (wxWindow* child : root->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
        if (T* deeper = findChild<T>(child)) return deeper;
    }
    return nullptr;
}

}  // namespace

TEST(FusionProjectDialogs, ExplanationOnlyWhileTheHintIsNotSwitchedOff) {
    vntest::UiTextsAndPrefs texts;
    struct Case {
        const char* stored;
        bool tick;
        bool shown;
        const char* after;
    };
    // A stored 1 suppresses the dialog. With 0 it opens, and ticking the box stores 1. An empty
    // value counts as not switched off, and closing without a tick stores 0.
    const Case cases[] = {{"1", false, false, "1"}, {"0", true, true, "1"}, {"", false, true, "0"}};
    for (const Case& c : cases) {
        mainPrefs->ChangePref("FUSION_PROJECT_HINT", wxString(c.stored));
        vntest::ModalAnswers::clear();
        wxString shownText;
        vntest::ModalAnswers::pushAction([&](VnDialog& dialog) {
            auto* box = findChild<VnCheckBox>(&dialog);
            EXPECT_NE(box, nullptr);
            if (box && c.tick) box->getBox()->onPress();
            if (auto* message = dynamic_cast<MessageDlg*>(&dialog)) shownText = message->getMessageText();
            return MessageDlg::ID_OK;
        });
        FusionProjectCommand::showExplanationDialog(nullptr);
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), c.shown ? 1 : 0) << c.stored;
        EXPECT_EQ(mainPrefs->GetPref("FUSION_PROJECT_HINT"), c.after) << c.stored;
        if (c.shown) {
            // The texts are looked up by key, so the test does not depend on their wording.
            for (const char* key : {"FUSION_PROJECT_NOUN", "FUSION_PROJECT_INFO_1", "FUSION_PROJECT_INFO_5"})
                EXPECT_NE(shownText.Find(languagePrefs->GetPref(key)), wxNOT_FOUND) << key;
        }
    }
    vntest::pumpEvents(20);
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
}

TEST(FusionProjectDialogs, LabelDialogReturnsItsButtonAndTheFieldText) {
    vntest::UiTextsAndPrefs texts;
    struct Case {
        int answer;
        const char* typed;  // null: left as it is
        int result;
        std::wstring label;
    };
    // Escape gives the same result as the cancel button, 230, and both leave the label alone. An
    // empty label is accepted with OK.
    const Case cases[] = {
        {MessageDlg::ID_OK, "Second coder", 229, L"Second coder"},
        {MessageDlg::ID_OK, "", 229, L""},
        {MessageDlg::ID_OK, nullptr, 229, L"study"},
        {MessageDlg::ID_CANCEL, "ignored", 230, L"study"},
        {VnDialog::RESULT_CANCELLED, "ignored", 230, L"study"},
    };
    for (const Case& c : cases) {
        // Goes in as the field's first text and is overwritten on OK, so every case needs a fresh
        // one.
        std::wstring label = L"study";
        wxString prefilled;
        bool focused = false;
        vntest::ModalAnswers::pushAction([&](VnDialog& dialog) {
            auto* field = findChild<VnTextCtrl>(&dialog);
            EXPECT_NE(field, nullptr);
            if (!field) return c.answer;
            prefilled = field->GetValue();
            focused = dialog.getFocusWindowAfterShow() == field;
            if (c.typed) field->changeValue(c.typed);
            return c.answer;
        });
        EXPECT_EQ(FusionProjectCommand::showIdentificatorDialog(nullptr, label), c.result) << c.answer;
        EXPECT_EQ(label, c.label) << c.answer;
        EXPECT_EQ(prefilled, "study");
        EXPECT_TRUE(focused);
    }
    vntest::pumpEvents(20);
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
}

TEST(FusionProjectDialogs, DifferencesDialogListsTheTextsAndReturnsItsButton) {
    vntest::UiTextsAndPrefs texts;
    auto project = ProjectRegistry::create();
    auto a = DocumentRegistry::createText(L"Interview A", std::list<std::wstring>{L"x"}, project);
    auto b = DocumentRegistry::createText(L"Interview B", std::list<std::wstring>{L"y"}, project);
    // The numbers appear unchanged in the rows: 3 becomes From paragraph 3, and 0 is shown as 0.
    const FusionProjectCommand::DifferenceList differences{{a, 3}, {b, 0}};
    for (int answer : {MessageDlg::ID_OK, MessageDlg::ID_CANCEL}) {
        // Filled by the action while the dialog is open, as it cannot be asked once
        // showDifferences has returned.
        std::list<std::pair<wxString, wxString>> rows;
        vntest::ModalAnswers::pushAction([&](VnDialog& dialog) {
            if (auto* dlg = dynamic_cast<FusionProjectDifferenceDlg*>(&dialog)) rows = dlg->getRows();
            return answer;
        });
        EXPECT_EQ(FusionProjectCommand::showDifferences(nullptr, differences), answer);
        EXPECT_EQ(rows, (std::list<std::pair<wxString, wxString>>{{"Interview A", "From paragraph 3"},
                                                                  {"Interview B", "From paragraph 0"}}));
    }
    vntest::pumpEvents(20);
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
    CommandRegistry::removeCommandStack(project);
}

// Run by scripts/screenshot-merge-dialogs.
TEST(FusionProjectScreenshot, ExplanationAndLabel) {
    vntest::UiTextsAndPrefs texts;
    vntest::ModalAnswers::runRealLoops(true);
    auto snap = [](const std::string& name) {
        // Must be queued before the blocking show call, whose event loop then runs it. The name is
        // copied because snap has returned by that time.
        wxTheApp->CallAfter([name] {
            vntest::pumpEvents(200);
            vntest::screenshotIfRequested(name);
            VnDialog* shown = VnDialog::getOpenDialogs().empty() ? nullptr : VnDialog::getOpenDialogs().front();
            ASSERT_NE(shown, nullptr);
            // Closes the dialog so that the show call returns; for the label dialog this gives
            // ID_CANCEL and an unchanged label.
            shown->onCancel();
        });
    };
    // Makes sure that the explanation opens, since a stored 1 would suppress it.
    mainPrefs->ChangePref("FUSION_PROJECT_HINT", "0");
    snap("merge-explanation-dialog");
    FusionProjectCommand::showExplanationDialog(nullptr);
    std::wstring label = L"Second coder";
    snap("merge-label-dialog");
    EXPECT_EQ(FusionProjectCommand::showIdentificatorDialog(nullptr, label), MessageDlg::ID_CANCEL);
    EXPECT_EQ(label, L"Second coder");
}
