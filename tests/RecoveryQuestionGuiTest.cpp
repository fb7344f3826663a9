// The question after a crash whether to open the last project, as the
// researcher meets it: on the real main window of a real start, answered
// with the display's keyboard. Also run at double density on a 3840x2160
// screen (tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <wx/display.h>

#include <optional>
#include <string>

#include "Main.h"
#include "PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "support/GuiTestUtils.h"
#include "support/ProgramStart.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"

#include <X11/keysym.h>

namespace {

Varnolith* app() { return static_cast<Varnolith*>(wxTheApp); }

struct Case {
    const char* language;
    bool maximised;
    bool windowManager;
    std::vector<unsigned long> keys;
    bool expected;  // YES
};

std::string name(const Case& c) {
    return std::string(c.language) + (c.maximised ? " maximised" : " restored") +
           (c.windowManager ? " under a window manager" : " without a window manager");
}

}  // namespace

// The whole text and both buttons stand inside the frame, the keyboard is
// on YES, and the keys answer: Return and Space press the focused button,
// Tab moves on to NO, Escape answers NO.
TEST(RecoveryQuestion, ShowsWholeAndAnswersTheKeyboard) {
    const Case cases[] = {
        {"de", true, true, {XK_Return}, true},
        {"de", true, true, {XK_Tab, XK_Return}, false},
        {"de", false, true, {XK_space}, true},
        {"de", true, false, {XK_Return}, true},
        {"de", false, false, {XK_Escape}, false},
        {"en", true, true, {XK_Return}, true},
        {"en", false, false, {XK_Return}, true},
        {"fr", true, true, {XK_Return}, true},
        {"pt", false, true, {XK_Escape}, false},
        {"tr", true, true, {XK_Return}, true},
        {"tr", false, false, {XK_Tab, XK_space}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c));
        vntest::TempDir home;
        vntest::ProgramStart program(home.path());
        program.writePreferences(std::string("LANGUAGE=") + c.language +
                                 "\nWINDOW_MAXIMIZED=" + (c.maximised ? "1" : "0") +
                                 // German as it was seen: with the space-saving mode.
                                 (std::string(c.language) == "de" ? "\nSPACE_SAVING_MODE=1\n" : "\n"));
        std::optional<vntest::WindowManager> manager;
        if (c.windowManager) ASSERT_TRUE(manager.emplace().start());
        vntest::ModalAnswers::clear();
        ASSERT_TRUE(program.start());
        ASSERT_NE(program.frame(), nullptr);
        EXPECT_EQ(program.frame()->IsMaximized(), c.maximised);

        std::string faults;
        wxString shownText;
        vntest::RealDialogAnswer answer(c.keys, [&](VnDialog& dialog) {
            auto& question = dynamic_cast<MessageDlg&>(dialog);
            shownText = question.getMessageText();
            faults = vntest::messageDlgFaults(question, question.findButton(MessageDlg::ID_YES));
            vntest::screenshotIfRequested("recovery-question-" + std::string(c.language) +
                                          (c.maximised ? "-maximised" : "") + (c.windowManager ? "-openbox" : ""));
        });
        const bool result = app()->requestRecoverAction();
        EXPECT_TRUE(answer.dialogSeen());
        EXPECT_EQ(shownText, languagePrefs->GetPref("LOAD_LAST_PROJECT"));
        EXPECT_EQ(faults, "");
        EXPECT_TRUE(answer.answeredByKeys()) << "the keys did not reach the question";
        EXPECT_EQ(result, c.expected);
        // Under a window manager the main window stands maximised once the
        // question has gone.
        if (c.maximised && c.windowManager)
            EXPECT_TRUE(vntest::pumpUntil([&] { return vntest::isMaximisedOnScreen(program.frame()); }, 15000))
                << "the main window is not maximised after the question";
        program.stop();
    }
}

// A window manager may put a newly shown frame at the screen's top left: the
// main window still comes up centred on the display, with the stored size,
// and the question centred on it.
TEST(StartupWindowPlace, CentredOnTheDisplayUnderAWindowManager) {
    vntest::TempDir home;
    vntest::ProgramStart program(home.path());
    program.writePreferences("LANGUAGE=en\nWINDOW_WIDTH=1000\nWINDOW_HEIGHT=700\nWINDOW_MAXIMIZED=0\n");
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start());
    ASSERT_TRUE(program.start());
    ASSERT_NE(program.frame(), nullptr);
    vntest::pumpEvents(500);
    const wxRect display = wxDisplay(0u).GetGeometry();
    const wxRect frame = program.frame()->GetScreenRect();
    EXPECT_EQ(frame.GetSize(), wxSize(1000, 700));
    EXPECT_NEAR(frame.x + frame.width / 2, display.x + display.width / 2, 30) << frame.x << "," << frame.y;
    EXPECT_NEAR(frame.y + frame.height / 2, display.y + display.height / 2, 30) << frame.x << "," << frame.y;

    wxRect question;
    vntest::RealDialogAnswer answer({XK_Escape}, [&](VnDialog& dialog) { question = dialog.GetScreenRect(); });
    EXPECT_FALSE(app()->requestRecoverAction());
    EXPECT_TRUE(answer.answeredByKeys());
    const wxRect main = program.frame()->GetScreenRect();
    EXPECT_NEAR(question.x + question.width / 2, main.x + main.width / 2, 2);
    EXPECT_NEAR(question.y + question.height / 2, main.y + main.height / 2, 2);
    program.stop();
}
