// A researcher's run of the program ends in a crash: the program itself runs
// as a child process on the test's display, takes an edit through the
// keyboard, autosaves it and is killed; the next start offers the autosave
// copy and brings the edit back.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CrashGuard.h"
#include "PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "loader/ProjectFileWriter.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/TestUtils.h"

namespace fs = boost::filesystem;

namespace {

using vntest::ChildProgram;
using vntest::waitFor;

std::vector<std::wstring> textTitles() {
    std::vector<std::wstring> titles;
    for (const auto& text : DocumentRegistry::getAllTexts(Project::getActiveProject()))
        titles.push_back(text->getTitle());
    return titles;
}

std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> files;
    boost::system::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == extension) files.push_back(it->path());
    return files;
}

TEST(ResearcherCrash, RecoveryOffersTheAutosave) {
    vntest::TempDir home;
    vntest::TempDir work;
    vntest::ProgramStart program(home.path());
    // English (no language question) and an autosave every minute.
    program.writePreferences("LANGUAGE=en\nAUTOSAVE_TIME=1\n");

    // The project the researcher works on: one interview.
    const fs::path projectFile = work.file("Interviews.vnq3");
    {
        auto project = ProjectRegistry::create();
        auto text = DocumentRegistry::createText(std::wstring(L"Interview A"), {std::wstring(L"First answer.")}, project);
        DocumentRegistry::insert(text, -1, project, false);
        ASSERT_TRUE(ProjectFileWriter::save(project, projectFile));
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::remove(project);
    }
    const std::string projectBytes = vntest::readFileBytes(projectFile);

    // --- the first run, in a process of its own, with the project named on
    // the command line
    ChildProgram child(home.path(), {projectFile.string()});
    ASSERT_GT(child.getPid(), 0) << "the program could not be started";
    const fs::path lockFile = program.autosaveDir() / (std::to_string(child.getPid()) + ".lock");
    ASSERT_TRUE(waitFor([&] { return program.log().find("MAIN WINDOW PAINTED") != std::string::npos; },
                        std::chrono::seconds(90)))
        << "the program did not paint its main window; log:\n"
        << program.log();
    ASSERT_TRUE(waitFor([&] { return CrashGuard::readMap(lockFile.string())["LAST_SAVE"] == projectFile.string(); },
                        std::chrono::seconds(30)))
        << "the project was not loaded";
    EXPECT_EQ(CrashGuard::readMap(lockFile.string())["DIRTY_STATE"], "CLEAN");

    // The edit: a new text through the program's hotkey (Ctrl+T), typed on
    // the display's keyboard with the pointer over the program's window (no
    // window manager: the keyboard follows the pointer).
    {
        vntest::PointerLock lock;
        wxUIActionSimulator keyboard;
        keyboard.MouseMove(800, 500);
        vntest::pumpEvents(200);
        keyboard.Char('t', wxMOD_CONTROL);
        vntest::pumpEvents(200);
    }

    // The autosave timer (one minute after the window was built) writes a
    // copy of the changed project and names it in the lock file.
    std::map<std::string, std::string> lock;
    ASSERT_TRUE(waitFor(
        [&] {
            lock = CrashGuard::readMap(lockFile.string());
            return lock["DIRTY_STATE"] == "DIRTY";
        },
        std::chrono::seconds(180)))
        << "no autosave of the edit; lock file: LAST_SAVE=" << lock["LAST_SAVE"];
    const fs::path copy = lock["LAST_SAVE"];
    EXPECT_EQ(copy.parent_path(), program.autosaveDir());
    EXPECT_EQ(copy.filename().string().rfind("Interviews_", 0), 0u) << copy;
    EXPECT_EQ(copy.extension(), ".vnq3");
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(lock["LAST_PROJECT"], projectFile.string());

    // The crash: nothing of the run is cleaned up.
    ASSERT_TRUE(child.isRunning()) << "the program ended by itself";
    child.kill();
    ASSERT_TRUE(fs::exists(lockFile));
    EXPECT_EQ(vntest::readFileBytes(projectFile), projectBytes) << "the project file was written without a save";

    // --- the next start, without a file: recovery asks, the answer is yes
    vntest::ModalAnswers::clear();
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    ASSERT_TRUE(program.start());
    ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().front(), languagePrefs->GetPref("LOAD_LAST_PROJECT"));

    // The project as it was at the autosave: the interview and the new text,
    // under the name of the project file, still with unsaved changes.
    const std::vector<std::wstring> expectedTitles{L"Interview A",
                                                   languagePrefs->GetPref("UNNAMED_TEXT").ToStdWstring()};
    EXPECT_EQ(textTitles(), expectedTitles);
    ASSERT_NE(program.frame(), nullptr);
    EXPECT_EQ(program.frame()->getCurProjectFile(), projectFile.wstring());
    EXPECT_TRUE(Project::getActiveProject()->isDirty());
    EXPECT_EQ(CrashGuard::getInstance()->readMap()["LAST_PROJECT"], projectFile.string());
    EXPECT_EQ(CrashGuard::getInstance()->readMap()["DIRTY_STATE"], "DIRTY");

    // The dead run's lock file is gone, the autosave copy stays, and the
    // project file is as the researcher last saved it.
    EXPECT_FALSE(fs::exists(lockFile));
    const std::vector<fs::path> locks = filesWithExtension(program.autosaveDir(), ".lock");
    EXPECT_EQ(locks, std::vector<fs::path>{fs::path(CrashGuard::getInstance()->getLockFile())});
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(vntest::readFileBytes(projectFile), projectBytes);

    program.stop();
    EXPECT_TRUE(filesWithExtension(program.autosaveDir(), ".lock").empty());
}

}  // namespace
