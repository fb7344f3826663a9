/*
 * Exercises the message dialog from its factories to real key presses: buttons and closing ids,
 * layout, the stored never-show-again value, links, and destruction during a run. Every test first
 * creates the UiTextsAndPrefs object that the texts and preferences depend on. Most modal runs
 * take a queued answer or action, which must be pushed before the dialog is displayed. Tests that
 * need true event handling turn on real loops and post their callbacks beforehand. The last test
 * repeats all kinds of dialog in several languages with keys from outside the program.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>

#include <cmath>
#include <optional>

#include "Constants.h"
#include "DeploymentSettings.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnCheckBox.h"
#include "mainframe/MainFrame.h"
#include "utils/CatalogueFile.h"
#include "utils/Resources.h"
#include "support/GuiTestUtils.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"

#include <X11/keysym.h>

namespace {

// Keeps the order of getButtons(), so comparing with a list checks the order of the buttons as
// well as their presence.
std::vector<int> buttonIds(MessageDlg* dlg) {
    std::vector<int> ids;
    for (VnButton* b : dlg->getButtons()) ids.push_back(b->GetId());
    return ids;
}

std::vector<wxString> buttonLabels(MessageDlg* dlg) {
    std::vector<wxString> labels;
    for (VnButton* b : dlg->getButtons()) labels.push_back(b->getLabel());
    return labels;
}

// Searches depth first and returns the first match, or null if there is none. The root itself is
// not tested, only what lies below it.
template <typename T>
T* findChild(wxWindow* root) {
    for (wxWindow* child : root->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
        if (T* deeper = findChild<T>(child)) return deeper;
    }
    return nullptr;
}

// Ticks (or not) the never-show-again box of the shown dialog, then answers.
int answerTicking(VnDialog& dialog, bool tick, int answer) {
    VnCheckBox* box = findChild<VnCheckBox>(&dialog);
    EXPECT_NE(box, nullptr);
    // A missing box is recorded as a failure, but the answer is still returned so that the modal
    // run ends normally.
    if (box && tick) box->getBox()->onPress();
    return answer;
}

}  // namespace

TEST(MessageDlg, FactoriesMakeTheirButtonsAndClosingIds) {
    vntest::UiTextsAndPrefs texts;
    // The closing id is Cancel where the dialog has that button, otherwise No, and OK for a plain
    // notification. The focused button is the affirmative one in every case.
    struct Case {
        const char* name;
        MessageDlg* dlg;
        std::vector<int> ids;
        std::vector<wxString> labels;
        int closing;
        int focused;
    };
    const Case cases[] = {
        {"notification", MessageDlg::createNotificationDlg(nullptr, "n"), {229}, {"OK"}, 229, 229},
        {"ok/cancel", MessageDlg::createOkCancelDlg(nullptr, "o"), {229, 230}, {"OK", "Cancel"}, 230, 229},
        {"question", MessageDlg::createQuestionDlg(nullptr, "q"), {231, 232}, {"Yes", "No"}, 232, 231},
        {"question+abort", MessageDlg::createQuestionWithAbortDlg(nullptr, "a"), {231, 232, 230},
         {"Yes", "No", "Cancel"}, 230, 231},
        {"continue", MessageDlg::createContinueCancelDlg(nullptr, "c"), {233, 230}, {"Continue", "Cancel"}, 230, 233},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buttonIds(c.dlg), c.ids) << c.name;
        EXPECT_EQ(buttonLabels(c.dlg), c.labels) << c.name;
        EXPECT_EQ(c.dlg->getIdForClosing(), c.closing) << c.name;
        EXPECT_EQ(c.dlg->getFocusWindowAfterShow(), c.dlg->findButton(c.focused)) << c.name;
        // Escape and the close box give the closing id.
        vntest::ModalAnswers::push(VnDialog::RESULT_CANCELLED);
        // A cancelled run does not return RESULT_CANCELLED itself; it is translated into the
        // closing id, for example 232 for the plain question.
        EXPECT_EQ(c.dlg->showModal(), c.closing) << c.name;
        vntest::ModalAnswers::push(c.ids.back());
        // The same dialog object runs a second time, so a finished run must leave it reusable and
        // the new answer must replace the old selection.
        EXPECT_EQ(c.dlg->showModal(), c.ids.back()) << c.name;
        EXPECT_EQ(c.dlg->getSelection(), c.ids.back()) << c.name;
        c.dlg->Destroy();
    }
    // After ten modal runs, two for each of the five dialogs, no lock on the main frame may be
    // left over.
    EXPECT_FALSE(MainFrame::isLocked());
}

TEST(MessageDlg, TheParentlessQuestionBelongsToTheMainWindow) {
    vntest::UiTextsAndPrefs texts;
    // The frame is recognised by its WINDOW_ID, so it must exist before the factory without a
    // parent argument is called.
    auto* main = new wxFrame(nullptr, MainFrame::WINDOW_ID, "main");
    MessageDlg* dlg = MessageDlg::createQuestionDlg("sure?");
    EXPECT_EQ(MessageDlg::getMainFrame(), main);
    EXPECT_EQ(dlg->GetParent(), main);
    // The dialog is a child of this frame and goes with it, so it has no Destroy() of its own.
    main->Destroy();
}

TEST(MessageDlg, RealRunEndsByButtonEscapeAndCloseBox) {
    vntest::UiTextsAndPrefs texts;
    vntest::ModalAnswers::runRealLoops(true);
    MessageDlg* dlg = MessageDlg::createQuestionDlg(nullptr, "Really?");
    // Posted before showModal() because that call blocks; the callback then runs inside its loop.
    dlg->CallAfter([dlg] { dlg->findButton(MessageDlg::ID_YES)->onPress(); });
    EXPECT_EQ(dlg->showModal(), MessageDlg::ID_YES);

    // Escape inside the dialog: the closing id, through the dialog rules.
    dlg->CallAfter([dlg] {
        // The event is handed to the button and not to the dialog, so it has to find its way up
        // from the focused child as a real key would.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        wxWindow* button = dlg->findButton(MessageDlg::ID_YES);
        key.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(key);
    });
    EXPECT_EQ(dlg->showModal(), MessageDlg::ID_NO);

    dlg->CallAfter([dlg] { dlg->Close(); });
    EXPECT_EQ(dlg->showModal(), MessageDlg::ID_NO);
    dlg->Destroy();
}

TEST(MessageDlg, KeyUpCountsOnlyAfterAKeyDownFromTheSameWindow) {
    vntest::UiTextsAndPrefs texts;
    MessageDlg* dlg = MessageDlg::createOkCancelDlg(nullptr, "keys");
    dlg->Show();
    // Calls the handler directly. The id 4242 belongs to no button, so finding it in the selection
    // shows that it was taken from the event.
    auto key = [&](wxEventType type, int code, wxObject* source) {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetEventObject(source);
        event.SetId(4242);
        dlg->onKeyUp(event);
    };
    wxKeyEvent down(wxEVT_KEY_DOWN);
    // A key-up before any key-down does nothing.
    key(wxEVT_KEY_UP, WXK_RETURN, dlg);
    EXPECT_TRUE(dlg->IsShown());
    // The key-down comes from the button panel, so the Return further down must name the same
    // panel to count.
    down.SetEventObject(dlg->getButtonPanel());
    dlg->onKeyDown(down);
    key(wxEVT_KEY_UP, WXK_SPACE, dlg);  // another window
    EXPECT_TRUE(dlg->IsShown());
    // The source matches here, but a letter is not a key that ends the dialog.
    key(wxEVT_KEY_UP, 'A', dlg->getButtonPanel());
    EXPECT_TRUE(dlg->IsShown());
    key(wxEVT_KEY_UP, WXK_RETURN, dlg->getButtonPanel());
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->getSelection(), 4242);  // the id of the window that received the key
    dlg->Show();
    // Unlike Return, Escape ignores the event's id 4242 and gives the closing id.
    key(wxEVT_KEY_UP, WXK_ESCAPE, dlg->getButtonPanel());
    EXPECT_EQ(dlg->getSelection(), MessageDlg::ID_CANCEL);
    dlg->Destroy();
}

TEST(MessageDlg, TheMessageWrapsAtTheBalancedWidth) {
    vntest::UiTextsAndPrefs texts;
    const wxString text =
        "This is a rather long message that is certainly going to be wrapped over several lines because it "
        "tells the user about many things at once, and then some more.";
    MessageDlg* dlg = MessageDlg::createNotificationDlg(nullptr, text);
    VnLabel* line = dlg->getLabels().front();
    // The natural size has to be that of the unwrapped text, because the expected width is derived
    // from it.
    line->unwrap();
    const wxSize natural = line->GetBestSize();
    vntest::ModalAnswers::push(MessageDlg::ID_OK);
    dlg->showModal();
    // The width follows from the text's area. A line of 960 by 16 gives 15360 / 24 = 640, whose
    // root is cut to 25, and 25 * 16 makes 400 pixels.
    const int q = natural.x * natural.y / 24;
    int expected = static_cast<int>(std::sqrt(static_cast<double>(q))) * 16;
    expected = std::min(expected, natural.x);
    // The button row is applied last, so it wins over the text's own width when the message is
    // short.
    expected = std::max(expected, dlg->getButtonPanel()->GetSizer()->GetMinSize().x);
    EXPECT_LE(line->GetSize().x, expected);
    EXPECT_GT(line->GetSize().x, expected - 60);  // words do not fill the last pixels
    // More than twice the height of one line means that the text takes at least three lines.
    EXPECT_GT(line->GetSize().y, natural.y * 2);
    dlg->Destroy();

    // A short message keeps its own width; the dialog is as wide as the buttons need.
    MessageDlg* small = MessageDlg::createQuestionWithAbortDlg(nullptr, "Hi");
    VnLabel* shortLine = small->getLabels().front();
    // Both sizes must be taken from unwrapped text for the comparison after the run to mean
    // anything.
    shortLine->unwrap();
    const wxSize own = shortLine->GetBestSize();
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    small->showModal();
    EXPECT_EQ(shortLine->GetSize(), own);
    small->Destroy();
}

TEST(MessageDlg, LinesBulletsAndControlsStackAboveTheButtonRow) {
    vntest::UiTextsAndPrefs texts;
    auto* dlg = new MessageDlg(nullptr, "");
    // An empty message makes no label, so the lines added below are the only ones.
    EXPECT_TRUE(dlg->getLabels().empty());
    dlg->addButton("One", 500);
    // The insert index counts what stands above the button row; adding a button leaves it at 0.
    EXPECT_EQ(dlg->getInsertIndex(), 0);
    VnLabel* first = dlg->addLabel("first", BaseSize<int>(0), false);
    VnLabel* second = dlg->addLabel("second", BaseSize<int>(20), true);
    EXPECT_EQ(first->GetId(), MessageDlg::LABEL_ID);
    EXPECT_EQ(second->GetId(), MessageDlg::LABEL_ID);
    EXPECT_EQ(dlg->getLabels().size(), 2u);  // bullets are no lines
    auto* control = new wxPanel(dlg->getContentPanel(), wxID_ANY, wxDefaultPosition, wxSize(10, 10));
    dlg->addControl(control, BaseSize<int>(20), wxSizerFlags());
    // The three additions, two lines and one control, have moved the index from 0 to 6, so one
    // addition can take several sizer places.
    EXPECT_EQ(dlg->getInsertIndex(), 6);
    vntest::ModalAnswers::push(500);
    EXPECT_EQ(dlg->showModal(), 500);
    // The bulleted line stands 3 below the line before it, whatever spacing was asked.
    EXPECT_EQ(second->GetScreenPosition().y - (first->GetScreenPosition().y + first->GetSize().y), 3);
    // The bullet pushes its text to the right of the line without one.
    EXPECT_GT(second->GetScreenPosition().x, first->GetScreenPosition().x);
    EXPECT_LT(control->GetScreenPosition().y, dlg->getButtonPanel()->GetScreenPosition().y);
    dlg->Destroy();
}

TEST(MessageDlg, EqualButtonSizeAppliesToButtonsAddedAfterwards) {
    vntest::UiTextsAndPrefs texts;
    auto* dlg = new MessageDlg(nullptr,
                               "A message long enough to give the row of buttons some room to share among "
                               "them, so that the two buttons added later can take equal parts of it.");
    dlg->addButton("A", 1);
    // Order matters: "A" was added before the switch and keeps its best width, while "Bb" and "C"
    // share the remaining room equally.
    dlg->setButtonEqualSize(true);
    dlg->addButton("Bb", 2);
    dlg->addButton("C", 3);
    vntest::ModalAnswers::push(1);
    dlg->showModal();
    const int a = dlg->findButton(1)->GetSize().x;
    const int c = dlg->findButton(3)->GetSize().x;
    EXPECT_EQ(a, dlg->findButton(1)->GetBestSize().x);
    // A difference of one pixel is allowed because an odd width cannot be halved evenly.
    EXPECT_NEAR(c, dlg->findButton(2)->GetSize().x, 1);
    // "C" must be wider than it needs to be; otherwise equal widths could come from similar labels
    // alone.
    EXPECT_GT(c, dlg->findButton(3)->GetBestSize().x);
    dlg->Destroy();
}

TEST(MessageDlg, NeverShowAgainFollowsTheStoredValue) {
    vntest::UiTextsAndPrefs texts;
    const wxString key = "TEST_HINT";
    // Only "1" suppresses the dialog. "0", an empty value and "abc" show it with the box, which
    // then stores "1" if ticked and "0" if not. Other numbers, here "2" and "7", show it without a
    // box and stay as they are, even where the row asks for a tick.
    struct Case {
        const char* stored;
        bool tick;
        bool shown;
        bool box;
        wxString after;
    };
    const Case cases[] = {
        {"1", false, false, false, "1"}, {"0", true, true, true, "1"},  {"", false, true, true, "0"},
        {"abc", true, true, true, "1"},  {"2", false, true, false, "2"}, {"7", true, true, false, "7"},
    };
    for (const Case& c : cases) {
        mainPrefs->ChangePref(key, wxString(c.stored));
        // Each row starts from a count of zero. The row with "1" shows nothing, so its action is
        // left over and must not answer the next dialog, since it refers to a variable of the
        // finished pass.
        vntest::ModalAnswers::clear();
        bool sawBox = false;
        vntest::ModalAnswers::pushAction([&](VnDialog& dialog) {
            sawBox = findChild<VnCheckBox>(&dialog) != nullptr;
            // The 0 is a dummy, as the return value of the helper is dropped here and the action
            // answers with OK.
            if (sawBox) answerTicking(dialog, c.tick, 0);
            return MessageDlg::ID_OK;
        });
        MessageDlg::displayNotificationDlg(nullptr, "hint", key);
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), c.shown ? 1 : 0) << c.stored;
        EXPECT_EQ(sawBox, c.box) << c.stored;
        EXPECT_EQ(mainPrefs->GetPref(key), c.after) << c.stored;
    }
    // Switched off: the given dialog is destroyed unseen and 230 comes back.
    mainPrefs->ChangePref(key, "1");
    vntest::ModalAnswers::clear();
    // The weak reference becomes null when the dialog is deleted, which allows the check below
    // without touching a dead pointer.
    wxWeakRef<MessageDlg> dlg = MessageDlg::createNotificationDlg(nullptr, "x");
    EXPECT_EQ(MessageDlg::displayWithNeverShowAgainCB(dlg, key), MessageDlg::ID_CANCEL);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    // Deletion of a destroyed top-level window is deferred, so it needs a turn of the event loop.
    vntest::pumpEvents(20);
    EXPECT_FALSE(dlg);

    // Shown with the box whatever else is stored; the caller destroys it.
    mainPrefs->ChangePref(key, "2");
    // The stored "2" would hide the box in displayNotificationDlg(); this call offers it all the
    // same and overwrites the value with "1".
    MessageDlg* kept = MessageDlg::createNotificationDlg(nullptr, "y");
    vntest::ModalAnswers::pushAction([](VnDialog& d) { return answerTicking(d, true, MessageDlg::ID_OK); });
    MessageDlg::showNotificationDlgWithShowAgain(kept, key);
    EXPECT_EQ(mainPrefs->GetPref(key), "1");
    EXPECT_FALSE(kept->IsBeingDeleted());
    kept->Destroy();
    // An empty key: always shown, no box, nothing stored.
    vntest::ModalAnswers::clear();
    // Starts as true so that the expected false can only come from the action having run.
    bool box = true;
    vntest::ModalAnswers::pushAction([&](VnDialog& d) {
        box = findChild<VnCheckBox>(&d) != nullptr;
        return MessageDlg::ID_OK;
    });
    MessageDlg::displayNotificationDlg(nullptr, "plain", "");
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_FALSE(box);
}

TEST(MessageDlg, UpgradeAnnouncementOpensTheDownloadPageOfTheLanguage) {
    vntest::UiTextsAndPrefs texts;
    // Storing "1" under this key switches the announcement off, as the end of the test does.
    const wxString key = MessageDlg::UPGRADE_HINT_KEY;
    vntest::ModalAnswers::push(MessageDlg::ID_DOWNLOAD);
    MessageDlg::displayUpgradeNotification(nullptr, 4);
    ASSERT_EQ(vntest::LaunchedUrls::all().size(), 1u);
    EXPECT_EQ(vntest::LaunchedUrls::all()[0], vn::deployment::value("DEPLOY_DOWNLOAD_URL"));
    EXPECT_TRUE(vntest::ModalAnswers::shownTitles().back().StartsWith("Version 4 of varnolith"));

    mainPrefs->ChangePref(LANGUAGE, "de");
    vntest::ModalAnswers::pushAction([](VnDialog& d) {
        // The cast holds because the announcement is the only dialog shown while this action is
        // queued.
        auto& dlg = static_cast<MessageDlg&>(d);
        // OK at the left, the download button at the right end; OK has the focus.
        EXPECT_EQ(buttonIds(&dlg), (std::vector<int>{229, 122}));
        EXPECT_EQ(dlg.getFocusWindowAfterShow(), dlg.findButton(229));
        // The 40 pixels rule out two buttons that simply stand next to each other from the left.
        EXPECT_GT(dlg.findButton(122)->GetPosition().x, dlg.findButton(229)->GetPosition().x + 40);
        return MessageDlg::ID_DOWNLOAD;
    });
    MessageDlg::displayUpgradeNotification(nullptr, 5);
    ASSERT_EQ(vntest::LaunchedUrls::all().size(), 2u);
    // The list of opened addresses keeps growing within the test, so the German page is its second
    // entry.
    EXPECT_EQ(vntest::LaunchedUrls::all()[1], vn::deployment::value("DEPLOY_DOWNLOAD_URL_DE"));

    // OK or Escape opens nothing; switched off, nothing is shown.
    vntest::ModalAnswers::push(MessageDlg::ID_OK);
    MessageDlg::displayUpgradeNotification(nullptr, 5);
    MessageDlg::displayUpgradeNotification(nullptr, 5);  // empty script: Escape
    EXPECT_EQ(vntest::LaunchedUrls::all().size(), 2u);
    mainPrefs->ChangePref(key, "1");
    // The count is not reset in this test, so the suppressed call is compared with the value just
    // before it.
    const int shown = vntest::ModalAnswers::shownCount();
    MessageDlg::displayUpgradeNotification(nullptr, 5);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), shown);
}

TEST(MessageDlg, HyperlinkOpensThroughTheLauncher) {
    vntest::UiTextsAndPrefs texts;
    vntest::ModalAnswers::pushAction([](VnDialog& d) {
        auto* link = findChild<wxGenericHyperlinkCtrl>(&d);
        EXPECT_NE(link, nullptr);
        if (link) {
            EXPECT_EQ(link->GetURL(), "https://example.invalid/help");
            EXPECT_EQ(link->GetNormalColour(), wxColour(150, 192, 232));
            // The click is built by hand and given to the link itself, so its own handler has to
            // pass the address on to the launcher, where it is recorded.
            wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
            link->GetEventHandler()->ProcessEvent(click);
        }
        return MessageDlg::ID_OK;
    });
    MessageDlg::displayNotificationDlgWithUrl(nullptr, "See the manual.", "https://example.invalid/help", "HINT_URL");
    EXPECT_EQ(vntest::LaunchedUrls::all(), (std::vector<wxString>{"https://example.invalid/help"}));
    // The box was shown but not ticked, which stores "0" and keeps the hint coming.
    EXPECT_EQ(mainPrefs->GetPref("HINT_URL"), "0");
}

TEST(MessageDlg, DestroyedWhileItRunsLeavesTheCallerSafe) {
    vntest::UiTextsAndPrefs texts;
    vntest::ModalAnswers::runRealLoops(true);
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    // Posted before the dialog opens, so the parent and its child dialog are destroyed while the
    // modal loop is still running.
    wxTheApp->CallAfter([parent] { parent->Destroy(); });
    // The box cannot be read any more: nothing is stored, nothing crashes.
    MessageDlg::displayNotificationDlg(parent, "gone soon", "GONE_HINT");
    // An unset preference reads as empty, so this shows that neither "0" nor "1" was written.
    EXPECT_EQ(mainPrefs->GetPref("GONE_HINT"), "");
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
}

TEST(MessageDlgScreenshot, NotificationWithNeverShowAgain) {
    vntest::UiTextsAndPrefs texts;
    vntest::ModalAnswers::runRealLoops(true);
    MessageDlg* dlg = MessageDlg::createNotificationDlg(
        nullptr, "The project was saved. Texts that were changed since the last export are marked in the list.");
    // Runs inside the real loop of the call below and has to end the dialog itself, as no answer
    // is queued.
    wxTheApp->CallAfter([] {
        vntest::pumpEvents(200);
        vntest::screenshotIfRequested("message-dialog-never-show-again");
        // Every wrapped line has the room it takes: no word is ellipsized away.
        for (VnDialog* d : VnDialog::getOpenDialogs())
            if (auto* m = dynamic_cast<MessageDlg*>(d))
                for (VnLabel* line : m->getLabels())
                    for (const wxString& part : wxSplit(line->GetLabelText(), '\n', '\0'))
                        EXPECT_LE(line->GetTextExtent(part).x, line->GetSize().x) << part;
        VnDialog* shown = VnDialog::getOpenDialogs().empty() ? nullptr : VnDialog::getOpenDialogs().front();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(findChild<VnCheckBox>(shown), nullptr);
        // Cancelling a notification gives its closing id, which is OK, and that is the result
        // expected from the call below.
        shown->onCancel();
    });
    EXPECT_EQ(MessageDlg::displayWithNeverShowAgainCB(dlg, "SCREENSHOT_HINT"), MessageDlg::ID_OK);
    EXPECT_EQ(mainPrefs->GetPref("SCREENSHOT_HINT"), "0");
}

namespace {

// The English texts with those of the language over them, as the program
// fills its interface texts.
preferenceMap catalogueOf(const std::string& language) {
    // English fills every key first and the other language is parsed over it, so a key missing
    // there keeps its English text instead of being empty.
    preferenceMap texts = Inits::buildEnglishCatalogue();
    if (language != "en") vn::catalogue::parse(vn::resources::get("lang/" + language + ".txt"), texts);
    return texts;
}

wxString longestText(const preferenceMap& texts) {
    wxString longest;
    // The comparison is strict, so among texts of equal length the first in map order wins; an
    // empty map gives an empty string.
    for (const auto& [key, text] : texts)
        if (text.length() > longest.length()) longest = text;
    return longest;
}

}  // namespace

// Every kind of question and notification with the longest text of each
// catalogue, over a parent window maximised or not, with a window manager
// and without: the whole text and every button inside the frame, the
// keyboard on the default button, and Return presses it.
TEST(MessageDlg, EveryKindShowsWholeAndAnswersTheKeyboard) {
    vntest::UiTextsAndPrefs texts;
    using Factory = MessageDlg* (*)(wxWindow*, const wxString&);
    // The focused id serves twice: as the button that must hold the keyboard and as the result
    // expected from Return.
    struct Kind {
        const char* name;
        // The pointer type takes a parent and a message, which also selects the right overload of
        // createQuestionDlg.
        Factory make;
        int focused;
    };
    const Kind kinds[] = {
        {"notification", &MessageDlg::createNotificationDlg, MessageDlg::ID_OK},
        {"ok/cancel", &MessageDlg::createOkCancelDlg, MessageDlg::ID_OK},
        {"question", &MessageDlg::createQuestionDlg, MessageDlg::ID_YES},
        {"question+abort", &MessageDlg::createQuestionWithAbortDlg, MessageDlg::ID_YES},
        {"continue/cancel", &MessageDlg::createContinueCancelDlg, MessageDlg::ID_CONTINUE},
    };
    for (bool windowManager : {false, true}) {
        // Declared inside the loop, so a started window manager lasts for all languages of its
        // pass and ends with it.
        std::optional<vntest::WindowManager> manager;
        if (windowManager) ASSERT_TRUE(manager.emplace().start());
        for (const char* language : {"en", "de", "fr", "pt", "tr"}) {
            const preferenceMap catalogue = catalogueOf(language);
            // Must be set before the dialogs are made, because their button labels come from these
            // texts.
            languagePrefs->SetPreferences(catalogue);
            const wxString message = longestText(catalogue);
            // Goes by the first letter: "de" and "pt" get a maximised parent, while "en", "fr" and
            // "tr" keep 1024 by 700.
            const bool maximised = language[0] == 'd' || language[0] == 'p';
            auto* parent = new wxFrame(nullptr, wxID_ANY, "parent", wxDefaultPosition, wxSize(1024, 700));
            if (maximised) parent->Maximize();
            parent->Show();
            // The window system handles showing and maximising asynchronously, so the parent needs
            // time to reach its final size before a dialog is placed over it.
            vntest::pumpEvents(300);
            for (const Kind& kind : kinds) {
                SCOPED_TRACE(std::string(kind.name) + " " + language + (maximised ? " maximised" : "") +
                             (windowManager ? " under a window manager" : ""));
                MessageDlg* dlg = kind.make(parent, message);
                std::string faults;
                // Set up before showModal() blocks. The layout is examined while the dialog is on
                // screen, and the faults are kept in a string for checking after it has closed.
                vntest::RealDialogAnswer answer({XK_Return}, [&](VnDialog&) {
                    faults = vntest::messageDlgFaults(*dlg, dlg->findButton(kind.focused));
                });
                const int result = dlg->showModal();
                EXPECT_EQ(faults, "");
                // Makes sure that the Return key ended the dialog and not some other way out,
                // which could give the same result.
                EXPECT_TRUE(answer.answeredByKeys());
                EXPECT_EQ(result, kind.focused);
                dlg->Destroy();
                // Lets the deferred deletion finish, so the next kind of dialog does not open
                // beside the old one.
                vntest::pumpEvents(20);
            }
            parent->Destroy();
            vntest::pumpEvents(50);
        }
    }
}
