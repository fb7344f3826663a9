// Two running instances of the program on one project file: the second one
// runs as a child process on the test's display and saves an edit typed on
// its keyboard; this process starts the program for real on the same file.
// Neither opening the file twice nor a save over the other's work goes by
// without a question.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <string>

#include "CrashGuard.h"
#include "PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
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
        vntest::pumpEvents(200);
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

}  // namespace
