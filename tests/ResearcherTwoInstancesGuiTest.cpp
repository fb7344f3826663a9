// Two running instances of the program on one project file: the second one
// runs as a child process on the test's display and saves an edit typed on
// its keyboard; this process starts the program for real on the same file.
// Neither opening the file twice nor a save over the other's work goes by
// without a question.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <string>

#include <X11/keysym.h>

#include "Constants.h"
#include "CrashGuard.h"
#include "PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnLabel.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;

namespace {

TEST(ResearcherTwoInstances, NoSaveSilentlyUndoesTheOtherInstancesWork) {
    vntest::TempDir home;
    vntest::TempDir work;
    vntest::ProgramStart program(home.path());
    program.writePreferences("LANGUAGE=en\n");

    const fs::path projectFile = work.file("Interviews.vnq3");
    {
        auto project = ProjectRegistry::create();
        auto text = DocumentRegistry::createText(std::wstring(L"Interview A"), {std::wstring(L"First answer.")}, project);
        DocumentRegistry::insert(text, -1, project, false);
        ASSERT_TRUE(ProjectFileWriter::save(project, projectFile));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
    }
    const std::string firstBytes = vntest::readFileBytes(projectFile);

    // --- the other instance, with the project named on its command line
    vntest::ChildProgram other(home.path(), {projectFile.string()});
    ASSERT_GT(other.getPid(), 0) << "the program could not be started";
    const fs::path otherLock = program.autosaveDir() / (std::to_string(other.getPid()) + ".lock");
    ASSERT_TRUE(vntest::waitFor(
        [&] { return CrashGuard::readMap(otherLock.string())["LAST_PROJECT"] == projectFile.string(); },
        std::chrono::seconds(90)))
        << "the other instance did not open the project; log:\n"
        << program.log();
    ASSERT_TRUE(vntest::waitFor([&] { return program.log().find("MAIN WINDOW PAINTED") != std::string::npos; },
                                std::chrono::seconds(60)));

    // --- this instance, started on the same file: it asks first, and going
    // on opens the project here as well.
    vntest::ModalAnswers::clear();
    vntest::ModalAnswers::push(MainFrame::ANSWER_SAVE);
    ASSERT_TRUE(program.start({projectFile.string()}));
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_TRUE(vntest::ModalAnswers::shownTitles().front().StartsWith(
        "The project '" + wxString(projectFile.string()) + "' is already open in another running varnolith."))
        << vntest::ModalAnswers::shownTitles().front();
    MainFrame* frame = program.frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->getCurProjectFile(), projectFile.wstring());

    // The other instance adds a text and saves, through its hotkeys (Ctrl+T,
    // Ctrl+S) typed with the pointer over its window; this window is out of
    // the way meanwhile (no window manager: the keyboard follows the pointer).
    frame->Hide();
    vntest::pumpEvents(50);
    {
        vntest::PointerLock lock;
        wxUIActionSimulator keyboard;
        keyboard.MouseMove(800, 500);
        vntest::pumpUntil([] { return wxGetMousePosition() == wxPoint(800, 500); }, 15000);
        keyboard.Char('t', wxMOD_CONTROL);
        vntest::pumpEvents(500);
        keyboard.Char('s', wxMOD_CONTROL);
        vntest::pumpEvents(200);
    }
    ASSERT_TRUE(vntest::waitFor([&] { return vntest::readFileBytes(projectFile) != firstBytes; },
                                std::chrono::seconds(60)))
        << "the other instance did not save";
    const std::string otherBytes = vntest::readFileBytes(projectFile);
    frame->Show();
    vntest::pumpEvents(50);

    // This instance adds a code and saves: asked first; Cancel keeps the
    // other instance's save.
    CodeRegistry::create(Project::getActiveProject()->getRootCode(), L"Joy", -1, false);
    Project::getActiveProject()->setDirty(true);
    vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
    EXPECT_FALSE(frame->saveProject(false));
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 2);
    EXPECT_TRUE(vntest::ModalAnswers::shownTitles().back().StartsWith(
        "The project file '" + wxString(projectFile.string()) + "' was changed by another program"))
        << vntest::ModalAnswers::shownTitles().back();
    EXPECT_EQ(vntest::readFileBytes(projectFile), otherBytes);
    EXPECT_TRUE(Project::getActiveProject()->isDirty());

    ASSERT_TRUE(other.isRunning()) << "the other instance ended by itself";
    Project::getActiveProject()->setDirty(false);
    program.stop();
}

// The question for a project deep in folders (a path of 237 characters), on
// the real keyboard under a window manager, German and English, maximised:
// the path wraps inside the frame and every other word of the question
// stays on the screen; once it is answered the main window stands
// maximised, also when the window manager answers the start's requests
// only after the question is up.
TEST(ResearcherTwoInstances, TheQuestionShowsALongPathAndEveryWordAroundIt) {
    vntest::TempDir home;
    vntest::TempDir work;
    const std::string name = "Interviews.vnq3";
    fs::path folder = work.path();
    for (int i = 1; folder.string().size() + 1 + name.size() < 237; ++i) {
        const std::string part = "Erhebung_" + std::to_string(i) + "_Transkripte_der_Gruppendiskussionen";
        const std::size_t room = 237 - folder.string().size() - 2 - name.size();
        folder /= part.substr(0, std::min(part.size(), room));
    }
    fs::create_directories(folder);
    const fs::path projectFile = folder / name;
    ASSERT_EQ(projectFile.string().size(), 237u);
    {
        auto project = ProjectRegistry::create();
        auto text = DocumentRegistry::createText(std::wstring(L"Interview A"), {std::wstring(L"First answer.")}, project);
        DocumentRegistry::insert(text, -1, project, false);
        ASSERT_TRUE(ProjectFileWriter::save(project, projectFile));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
    }
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start());
    {
        vntest::ProgramStart settings(home.path());
        settings.writePreferences("LANGUAGE=en\n");
    }
    vntest::ChildProgram other(home.path(), {projectFile.string()});
    ASSERT_GT(other.getPid(), 0) << "the program could not be started";
    const fs::path dataDir = home.path() / ".local" / "share" / "varnolith";
    const fs::path otherLock = dataDir / "autosave" / (std::to_string(other.getPid()) + ".lock");
    // The other instance stores the settings it runs with (the recent
    // projects) after it has opened the project: the settings of each start
    // here are written once it has finished its own start.
    ASSERT_TRUE(vntest::waitFor(
        [&] {
            return CrashGuard::readMap(otherLock.string())["LAST_PROJECT"] == projectFile.string() &&
                   vntest::readFileBytes(dataDir / "log.txt").find("MAIN WINDOW PAINTED") != std::string::npos;
        },
        std::chrono::seconds(90)))
        << "the other instance did not open the project";

    const struct {
        const char* language;
        int windowManagerLateBy;  // milliseconds the window manager is frozen from the start on
    } starts[] = {{"de", 0}, {"en", 0}, {"de", 1500}};
    for (const auto& start : starts) {
        const char* const language = start.language;
        SCOPED_TRACE(std::string(language) + (start.windowManagerLateBy ? ", the window manager late" : ""));
        vntest::ProgramStart program(home.path());
        program.writePreferences(std::string("LANGUAGE=") + language + "\nWINDOW_MAXIMIZED=1\n");
        vntest::ModalAnswers::clear();
        wxString expected, shown;
        std::string faults;
        vntest::RealDialogAnswer answer({XK_Escape}, [&](VnDialog& dialog) {
            auto& question = dynamic_cast<MessageDlg&>(dialog);
            expected = languagePrefs->GetPref("PROJECT_OPEN_IN_OTHER_INSTANCE");
            expected.Replace("%ls", wxString::FromUTF8(projectFile.string()));
            for (VnLabel* line : question.getLabels()) shown += line->GetLabelText();
            faults = vntest::messageDlgFaults(question, question.findButton(MainFrame::ANSWER_CANCEL));
            vntest::screenshotIfRequested(std::string("second-instance-question-long-path-") + language);
        });
        wxTimer late;
        late.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { manager.resume(); });
        if (start.windowManagerLateBy > 0) {
            manager.pause();
            late.StartOnce(start.windowManagerLateBy);
        }
        ASSERT_TRUE(program.start({projectFile.string()}));
        manager.resume();
        ASSERT_EQ(mainPrefs->GetPref(LANGUAGE), language) << "the start did not read the settings written for it";
        EXPECT_TRUE(answer.dialogSeen()) << "no question";
        EXPECT_TRUE(answer.answeredByKeys()) << "Escape did not reach the question";
        // Wrapping only turns blanks into line ends and breaks the path.
        auto words = [](wxString text) {
            for (const wchar_t* blank : {L" ", L"\n"}) text.Replace(blank, "");
            return text;
        };
        EXPECT_TRUE(expected.Contains(wxString::FromUTF8(projectFile.string())));
        EXPECT_EQ(words(shown), words(expected));
        EXPECT_EQ(faults, "");
        ASSERT_NE(program.frame(), nullptr);
        EXPECT_TRUE(vntest::pumpUntil([&] { return vntest::isMaximisedOnScreen(program.frame()); }, 15000))
            << "not maximised";
        EXPECT_NE(program.frame()->getCurProjectFile(), projectFile.wstring()) << "Escape opened the project";
        program.stop();
    }
    ASSERT_TRUE(other.isRunning()) << "the other instance ended by itself";
}

}  // namespace
