/*
 * Takes a project in the real main window through saving, loading, autosave, recovery and closing,
 * and checks what each step leaves in the files, the lock file, the title, the dirty flag and the
 * preferences. Dialogs are answered by script: a test queues paths or button answers first, then
 * triggers the action that uses them, then looks at the logged requests and titles. The tests work
 * on the active project, which newProject and loadProject replace, so it is looked up afresh
 * instead of being kept. Clock, code depth and file size limit are process-wide and are put back
 * by the test that changes them.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/VnLastFilesMenuPopup.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrameFixture.h"
#include "mainframe/ToolBar.h"
#include "data/GroupRegistry.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "mainframe/MediaPlayer.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/GroupMemberManager.h"
#include "support/MediaFiles.h"
#include "views/GroupViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "utils/Converter.h"

namespace fs = boost::filesystem;

namespace {

// Reads in binary, so that two versions of a file can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path.string(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The helpers fetch the active project on each call, so they keep working after a test has
// replaced it with a new or loaded one.
class ProjectLifeCycleTest : public vntest::MainFrameFixture {
protected:
    // Adds a text with a single paragraph of 40 characters at the end of the project. Tests that
    // need a modified project call makeDirty themselves.
    void addText(const std::wstring& title) {
        auto project = Project::getActiveProject();
        auto text = DocumentRegistry::createText(title, {std::wstring(40, L'x')}, project);
        DocumentRegistry::insert(text, -1, project, false);
    }
    // Documents that are not texts are skipped; the titles keep the registry's order.
    std::vector<std::wstring> textTitles() const {
        std::vector<std::wstring> titles;
        for (const auto& document : DocumentRegistry::getAllDocuments(Project::getActiveProject()))
            if (auto text = boost::dynamic_pointer_cast<Text>(document)) titles.push_back(text->getTitle());
        return titles;
    }
    void makeDirty() { Project::getActiveProject()->setDirty(true); }
    bool dirty() const { return Project::getActiveProject()->isDirty(); }
    // Saves the project under the name through save as.
    bool saveAs(const fs::path& path) {
        // The path must be queued before saveProject opens its file dialog. Without a queued path
        // the dialog counts as cancelled, which other tests use on purpose.
        vntest::FileAnswers::pushPaths({wxString(path.string())});
        return frame->saveProject(true);
    }
    void sendCommand(int id) {
        // From inside the window, as the tool bar's menus send them.
        wxCommandEvent event(wxEVT_BUTTON, id);
        // ProcessEvent works through the command before it returns, so answers have to be queued
        // before sendCommand, and its results can be checked right after it.
        event.SetEventObject(frame->getToolBar());
        frame->getToolBar()->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(ProjectLifeCycleTest, SaveAsAddsTheExtensionOnlyWhenMissing) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // The extension is matched with its case, and a foreign one is kept, not replaced:
    // "report.VNQ3" becomes "report.VNQ3.vnq3" and "report.txt" becomes "report.txt.vnq3". The
    // second case saves over the file of the first, which by then is the project's own.
    const Case cases[] = {{"report", "report.vnq3"},
                          {"report.vnq3", "report.vnq3"},
                          {"report.VNQ3", "report.VNQ3.vnq3"},
                          {"report.txt", "report.txt.vnq3"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(saveAs(dir.file(c.chosen))) << c.chosen;
        EXPECT_TRUE(fs::exists(dir.file(c.written))) << c.chosen;
        EXPECT_EQ(frame->getCurProjectFile(), dir.file(c.written).wstring());
    }
}

TEST_F(ProjectLifeCycleTest, SaveAsksForANameOnlyForANewProject) {
    addText(L"Interview");
    makeDirty();
    // No path is queued, so the dialog is cancelled, but its request is still logged and shows
    // what the dialog proposed.
    sendCommand(MainFrame::ID_SAVE_PROJECT);
    ASSERT_EQ(vntest::FileAnswers::requests().size(), 1u);
    const FileChooser::Request& first = vntest::FileAnswers::requests()[0];
    EXPECT_EQ(first.defaultFile, "");
    EXPECT_EQ(first.defaultDir, wxString(dir.path().string()));
    EXPECT_TRUE(dirty()) << "a cancelled dialog saves nothing";

    ASSERT_TRUE(saveAs(dir.file("study.vnq3")));
    EXPECT_FALSE(dirty());
    EXPECT_EQ(frame->GetTitle(), wxString(dir.file("study.vnq3").string()) + " - varnolith 3.4.5");
    // Still empty, because the project had no name yet when this dialog opened.
    EXPECT_EQ(vntest::FileAnswers::requests().back().defaultFile, "");

    // A named project saves in place, without a dialog and without the
    // saving text.
    makeDirty();
    const size_t asked = vntest::FileAnswers::requests().size();
    sendCommand(MainFrame::ID_SAVE_PROJECT);
    EXPECT_EQ(vntest::FileAnswers::requests().size(), asked);
    EXPECT_FALSE(dirty());
    // Cancelled again for want of a queued path; what counts is the proposal, the file's name
    // without folder and extension.
    frame->saveProject(true);
    EXPECT_EQ(vntest::FileAnswers::requests().back().defaultFile, "study");
}

TEST_F(ProjectLifeCycleTest, SaveAndLoadKeepTheLockFileInLine) {
    addText(L"Interview");
    ASSERT_TRUE(saveAs(dir.file("x.vnq3")));
    const std::string saved = dir.file("x.vnq3").string();
    EXPECT_EQ(lockValue("LAST_SAVE"), saved);
    EXPECT_EQ(lockValue("LAST_PROJECT"), saved);
    EXPECT_EQ(lockValue("DIRTY_STATE"), "CLEAN");

    // A new project has no file, so both paths in the lock file must be emptied; otherwise a
    // recovery would be offered the previous project's file.
    frame->newProject();
    EXPECT_EQ(lockValue("LAST_SAVE"), "");
    EXPECT_EQ(lockValue("LAST_PROJECT"), "");
    EXPECT_TRUE(frame->getCurProjectFile().empty());

    ASSERT_TRUE(frame->loadProject(dir.file("x.vnq3")));
    EXPECT_EQ(frame->getCurProjectFile(), dir.file("x.vnq3").wstring());
    // The text was dropped with newProject, so its title can only come from the file.
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Interview"});
    EXPECT_EQ(lockValue("LAST_PROJECT"), saved);
    EXPECT_FALSE(dirty());
}

// Mended: paths reached the lock file in the C library's encoding, so a
// project in a folder such as "Prüfung" left empty values there and a crash
// of its run offered nothing to recover.
TEST_F(ProjectLifeCycleTest, ANonAsciiProjectPathReachesTheLockFileAsUtf8) {
    // Held as UTF-8 bytes, the form in which the lock file's values are compared below. The
    // escapes keep the names independent of the encoding of this source.
    const std::string folder = dir.path().string() + "/" + Converter::wstr2str(L"Pr\u00FCfung");
    const std::string project = folder + "/" + Converter::wstr2str(L"Studie M\u00FCller.vnq3");
    // Saving does not create missing folders, so this one has to exist first.
    fs::create_directories(folder);
    addText(L"Interview");
    vntest::FileAnswers::pushPaths({wxString::FromUTF8(project)});
    ASSERT_TRUE(frame->saveProject(true));
    EXPECT_TRUE(fs::exists(project));
    EXPECT_EQ(frame->getCurProjectFile(), Converter::str2wstr(project));
    EXPECT_EQ(lockValue("LAST_SAVE"), project);
    EXPECT_EQ(lockValue("LAST_PROJECT"), project);

    // The autosave copy is named after the project's file.
    makeDirty();
    frame->autosave(false);
    const std::string copy = lockValue("LAST_SAVE");
    // The blank becomes an underscore while the umlaut stays. The clock is the real one here, so
    // the date and time that follow are left out of the comparison.
    const std::string copyStart = autosaveDir().string() + "/" + Converter::wstr2str(L"Studie_M\u00FCller_");
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means that the path starts with copyStart.
    EXPECT_EQ(copy.rfind(copyStart, 0), 0u) << copy;
    EXPECT_TRUE(fs::exists(copy)) << copy;

    // Recovery takes the lock file's values back.
    frame->newProject();
    // The content comes from the autosave copy, but the project goes back to its own path, so that
    // the next save does not land in the copy.
    frame->recoverProject(LockfileData(copy, project, true));
    EXPECT_EQ(frame->getCurProjectFile(), Converter::str2wstr(project));
    EXPECT_EQ(lockValue("LAST_PROJECT"), project);
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(project) + " - varnolith 3.4.5");
}

TEST_F(ProjectLifeCycleTest, AFileThatIsNoProjectFailsLikeAnInvalidOne) {
    const fs::path notes = dir.file("notes.txt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // loadProject reads it.
    std::ofstream(notes.string()) << "just text";
    EXPECT_FALSE(frame->loadProject(notes));
    ASSERT_FALSE(vntest::ModalAnswers::shownTitles().empty());
    EXPECT_TRUE(vntest::ModalAnswers::shownTitles().back().Contains("'notes.txt'"));
    EXPECT_EQ(frame->GetTitle(), "New project - varnolith 3.4.5");
    EXPECT_EQ(lockValue("LAST_SAVE"), "");
    EXPECT_EQ(lockValue("LAST_PROJECT"), "");
}

// Mended: the target used to be emptied before the write and removed when the
// write failed, so that a failed save destroyed the last good file.
TEST_F(ProjectLifeCycleTest, AFailedSaveKeepsTheLastGoodFile) {
    ASSERT_TRUE(saveAs(dir.file("good.vnq3")));
    const std::string good = readFile(dir.file("good.vnq3"));
    ASSERT_FALSE(good.empty());
    // Fifty more texts make the new file larger than the good one, so that it must run into the
    // limit set below.
    for (int i = 0; i < 50; ++i) addText(L"Interview " + std::to_wstring(i));
    makeDirty();

    // Files may grow no larger than the last good one: the new one cannot be written.
    struct rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again afterwards.
    small.rlim_cur = good.size();
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = frame->saveProject(false);
    // Put back before the first check, since the limit holds for every file this process writes,
    // the test's own output included.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(dir.file("good.vnq3")), good);
    EXPECT_TRUE(dirty());
    EXPECT_EQ(frame->getCurProjectFile(), dir.file("good.vnq3").wstring());
    EXPECT_TRUE(vntest::ModalAnswers::shownTitles().back().StartsWith("Could not write project file"));
    // No partly written file may stay behind: besides the project there may be only folders and
    // the lock and preference files.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "good.vnq3" || fs::is_directory(entry.path()) ||
                    entry.path().extension() == ".lock" || entry.path().extension() == ".pref")
            << entry.path();
}

// Mended: a save wrote over a project file that another instance had saved
// meanwhile, and that instance's work was silently gone.
TEST_F(ProjectLifeCycleTest, ASaveOverAFileChangedOnDiskAsksFirst) {
    const fs::path study = dir.file("study.vnq3");
    // Another instance saves the file with a code of its own.
    auto otherSaves = [&](const std::wstring& code) {
        // Writes through ProjectFileWriter with a separate project, past the main window, which
        // therefore learns of the change only from the file itself. The project is removed again,
        // so the active one is not touched.
        auto other = ProjectRegistry::create();
        CodeRegistry::create(other->getRootCode(), code, -1, false);
        ASSERT_TRUE(ProjectFileWriter::save(other, study));
        ProjectRegistry::remove(other);
    };
    // Looks for the name in the raw bytes of the file, which shows whose version is on disk
    // without loading it into the window.
    auto hasCode = [&](const std::string& name) { return readFile(study).find(name) != std::string::npos; };
    const wxString question =
        "The project file '" + wxString(study.string()) + "' was changed by another program since you opened";

    // The file as saved here, and as loaded here.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "saved");
        // Resets the count of shown questions, so both passes count alike: 1 after the cancelled
        // save, 2 after the cancelled save as, 3 after saving anyway, and still 3 after the last
        // save.
        vntest::ModalAnswers::clear();
        frame->newProject();
        if (loaded) {
            // Gives the window a version to load; the later save with "Theirs" then replaces it
            // behind the window's back.
            otherSaves(L"Start");
            ASSERT_TRUE(frame->loadProject(study));
        } else {
            ASSERT_TRUE(saveAs(study));
        }
        otherSaves(L"Theirs");
        CodeRegistry::create(Project::getActiveProject()->getRootCode(), L"Mine", -1, false);
        makeDirty();

        // Cancel writes nothing and keeps the changes.
        vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
        sendCommand(MainFrame::ID_SAVE_PROJECT);
        ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
        EXPECT_TRUE(vntest::ModalAnswers::shownTitles().back().StartsWith(question))
            << vntest::ModalAnswers::shownTitles().back();
        EXPECT_TRUE(hasCode("Theirs"));
        EXPECT_TRUE(dirty());
        // Save as onto the same file asks as well.
        vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
        EXPECT_FALSE(saveAs(study));
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), 2);
        EXPECT_TRUE(hasCode("Theirs"));

        // Saving anyway writes this project; the next save asks no more.
        vntest::ModalAnswers::push(MainFrame::ANSWER_SAVE);
        EXPECT_TRUE(frame->saveProject(false));
        EXPECT_TRUE(hasCode("Mine"));
        EXPECT_FALSE(hasCode("Theirs"));
        makeDirty();
        // The window's own write is now the known state of the file, so nothing counts as changed
        // by others.
        EXPECT_TRUE(frame->saveProject(false));
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), 3);
    }

    // A file that is gone has nothing to lose: saved without a question.
    fs::remove(study);
    makeDirty();
    EXPECT_TRUE(frame->saveProject(false));
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 3);
    EXPECT_TRUE(hasCode("Mine"));
}

// Mended: the writability test used to create a missing target file.
TEST_F(ProjectLifeCycleTest, TheWritabilityTestCreatesNoFile) {
    const fs::path missing = dir.file("missing.vnq3");
    EXPECT_TRUE(MainFrame::canWriteTarget(missing));
    EXPECT_FALSE(fs::exists(missing));
    // A missing file in an existing folder can be written, but without the folder there is no
    // place to create it.
    EXPECT_FALSE(MainFrame::canWriteTarget(dir.file("no-such-folder/x.vnq3")));

    // An unwritable target: the read-only hint, an autosave of the changes,
    // and the project keeps its state.
    makeDirty();
    EXPECT_FALSE(saveAs(dir.file("no-such-folder/x.vnq3")));
    EXPECT_FALSE(fs::exists(dir.file("no-such-folder")));
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(frame->getCurProjectFile().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(autosaveDir()), fs::directory_iterator()), 1);
}

TEST_F(ProjectLifeCycleTest, AutosaveNamesFollowTheProjectAndTheMinute) {
    // Folder and extension are dropped, the comma and the inner dot vanish and blanks become
    // underscores: "Study, part 2.final.vnq3" gives "Study_part_2final". The time 09:05:31 gives
    // "0905", so autosaves within one minute share a path. Without a project path the name part is
    // empty and the file name starts with the underscore.
    const wxDateTime when(7, wxDateTime::Mar, 2024, 9, 5, 31);
    EXPECT_EQ(MainFrame::buildAutosavePath("/auto", L"/home/u/Study, part 2.final.vnq3", when),
              L"/auto/Study_part_2final_2024-03-07_0905.vnq3");
    EXPECT_EQ(MainFrame::buildAutosavePath("/auto", L"", when), L"/auto/_2024-03-07_0905.vnq3");
}

TEST_F(ProjectLifeCycleTest, AutosaveWritesACopyAndChangesNothingElse) {
    // A fixed time makes the copy's name predictable. The clock is static and would outlive this
    // test, hence the reset at the end.
    MainFrame::setClock([] { return wxDateTime(7, wxDateTime::Mar, 2024, 9, 5); });
    const fs::path copy = autosaveDir() / "_2024-03-07_0905.vnq3";
    frame->autosave(false);
    EXPECT_FALSE(fs::exists(copy)) << "nothing changed, nothing written";
    // With true the copy is written even though the project is unchanged, and the lock file still
    // says CLEAN.
    frame->autosave(true);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(lockValue("DIRTY_STATE"), "CLEAN");

    addText(L"Interview");
    makeDirty();
    wxTimer timer;
    wxTimerEvent tick(timer);
    // The timer's handler is called directly, without waiting for a tick. With the clock standing
    // still it writes to the same path as before, and this time the project is dirty, so the lock
    // file says so.
    frame->onAutosave(tick);
    EXPECT_EQ(lockValue("LAST_SAVE"), copy.string());
    EXPECT_EQ(lockValue("DIRTY_STATE"), "DIRTY");
    EXPECT_TRUE(dirty());
    EXPECT_TRUE(frame->getCurProjectFile().empty());
    EXPECT_EQ(frame->GetTitle(), "New project - varnolith 3.4.5");

    // A copy that cannot be written leaves the lock file as it was.
    fs::remove_all(autosaveDir());
    // The folder is gone, so this write fails. The lock file must go on naming the last copy that
    // was written.
    frame->autosave(true);
    EXPECT_EQ(lockValue("LAST_SAVE"), copy.string());
    MainFrame::setClock(nullptr);
}

TEST_F(ProjectLifeCycleTest, TheUnsavedChangesQuestionDecides) {
    EXPECT_TRUE(frame->saveIfDirty()) << "nothing to ask";
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    makeDirty();
    struct Case {
        int answer;
        bool goOn;
    };
    // Save on a new project whose file dialog is cancelled stops too.
    for (const Case& c : {Case{MainFrame::ANSWER_CANCEL, false}, Case{MainFrame::ANSWER_SAVE, false},
                          Case{MainFrame::ANSWER_DISCARD, true}}) {
        // The project stays dirty after all three answers: even discarding only lets the caller go
        // on, and leaves the flag to whatever replaces the project. That is why one makeDirty
        // serves the whole loop.
        vntest::ModalAnswers::push(c.answer);
        EXPECT_EQ(frame->saveIfDirty(), c.goOn) << c.answer;
        EXPECT_TRUE(dirty());
    }
    EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(),
              "The current project was modified. Do you want to save your changes?");

    // New project with CANCEL leaves the project as it was.
    addText(L"Kept");
    vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
    sendCommand(MainFrame::ID_NEW_PROJECT);
    EXPECT_EQ(textTitles(), std::vector<std::wstring>{L"Kept"});
    // Closing with CANCEL keeps the window open.
    vntest::ModalAnswers::push(MainFrame::ANSWER_CANCEL);
    // Close(false) allows the window to refuse, and its return value tells that it did.
    EXPECT_FALSE(frame->Close(false));
    // A closed top-level window is deleted later, from the event loop, so events are pumped before
    // checking that it is still there.
    vntest::pumpEvents(10);
    EXPECT_FALSE(frame->IsBeingDeleted());
}

TEST_F(ProjectLifeCycleTest, ClosingPersistsTheWindowSize) {
    frame->SetSize(1250, 700);
    wxSizeEvent event(wxSize(1250, 700));
    frame->onSize(event);
    // The weak reference becomes null when the window is destroyed. Close only starts that, so
    // events are pumped until it has happened, and then the fixture's pointer is cleared because
    // it would dangle.
    wxWeakRef<wxWindow> gone(frame);
    frame->Close(false);
    ASSERT_TRUE(vntest::pumpUntil([&] { return !gone; }));
    frame = nullptr;
    EXPECT_EQ(mainPrefs->GetPref(WINDOW_MAXIMIZED), "0");
    EXPECT_EQ(mainPrefs->GetPrefInt(WINDOW_WIDTH), 1250);
    EXPECT_EQ(mainPrefs->GetPrefInt(WINDOW_HEIGHT), 700);
}

// The sizes a window manager reports on the way into and out of maximised,
// full-screen and tiny states, before the window's state follows: what is
// stored is the restored window's own size.
TEST_F(ProjectLifeCycleTest, ClosingStoresTheRestoredSizeWhateverSizesWereReported) {
    frame->SetSize(1250, 700);
    vntest::pumpEvents(20);
    // One size larger than a 1920x1080 screen and one far too small to use. They reach only the
    // handler; the window itself keeps 1250x700, and that is what must be stored.
    for (const wxSize reported : {wxSize(1922, 1086), wxSize(4, 26)}) {
        wxSizeEvent event(reported);
        frame->onSize(event);
    }
    wxWeakRef<wxWindow> gone(frame);
    frame->Close(false);
    ASSERT_TRUE(vntest::pumpUntil([&] { return !gone; }));
    frame = nullptr;
    EXPECT_EQ(mainPrefs->GetPrefInt(WINDOW_WIDTH), 1250);
    EXPECT_EQ(mainPrefs->GetPrefInt(WINDOW_HEIGHT), 700);
}

TEST(StorableWindowSize, WithinTheDisplayAndAtLeastTheMinimum) {
    const wxSize display(1920, 1080);
    const wxSize minimum(960, 650);
    // Each side is cut to the display and raised to the minimum by itself: 1922x1086 becomes
    // 1920x1080, 4x26 becomes 960x650, and 1920x400 keeps its width but gets the height 650. Sizes
    // of 0x0 or -1x-1 are no real sizes and give -1x-1 instead of the minimum.
    struct Case {
        wxSize size;
        wxSize stored;
    } cases[] = {{{1250, 700}, {1250, 700}},   {{1922, 1086}, {1920, 1080}}, {{4, 26}, {960, 650}},
                 {{1920, 400}, {1920, 650}},   {{-1, -1}, {-1, -1}},         {{0, 0}, {-1, -1}}};
    for (const Case& c : cases)
        EXPECT_EQ(MainFrame::storableWindowSize(c.size, display, minimum), c.stored) << c.size.x << "x" << c.size.y;
}

// New, Open and a REFI-QDA import each start from an empty project: the old
// project's media is unloaded, and the group view shows no group of it.
TEST_F(ProjectLifeCycleTest, NewOpenAndImportClearTheMediaPlayerAndTheShownGroup) {
    vntest::useSilentAudio();
    const wxString wav = wxString(dir.file("interview.wav").string());
    ASSERT_TRUE(vntest::writeSilentWav(wav, 4000));
    addText(L"Kept");
    ASSERT_TRUE(saveAs(dir.file("saved.vnq3")));
    // The file to import does not exist, so that step shows that the old project's media and group
    // go even when the import brings nothing in.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"new", [&] { sendCommand(MainFrame::ID_NEW_PROJECT); }},
        {"open", [&] { frame->loadProject(dir.file("saved.vnq3")); }},
        {"import", [&] { frame->loadRefiFile(".qdpx", dir.file("missing.qdpx")); }},
    };
    MediaPlayer* player = MainFrame::getMediaPlayer();
    ASSERT_NE(player, nullptr);
    auto* groupView = dynamic_cast<GroupViewArea*>(frame->getViewPanelArea()->getView(ViewId::GROUP));
    ASSERT_NE(groupView, nullptr);
    GroupMemberManager* members = groupView->getGroupMemberManager();
    for (const auto& [name, step] : steps) {
        // Created anew in each pass, because the step before has replaced the project that held
        // the last one.
        auto women = GroupRegistry::create(L"Women", Project::getActiveProject(), -1, true);
        frame->getViewSelector()->setSelectedView(ViewId::GROUP);
        frame->getGroupManager()->selectGroup(women, true, true);
        vntest::pumpEvents(20);
        ASSERT_EQ(members->getHeadLabel()->GetLabel(), "Women") << name;
        // The test's own reference is dropped before the step, so that it does not keep the group
        // alive beyond its project.
        women.reset();
        player->playFile(wav.ToStdWstring());
        ASSERT_TRUE(player->isMediaLoaded()) << name;
        // A clean project raises no question about unsaved changes, so the step runs through
        // without a queued answer.
        Project::getActiveProject()->setDirty(false);
        vntest::ModalAnswers::clear();
        step();
        vntest::pumpEvents(20);
        EXPECT_FALSE(player->isMediaLoaded()) << name;
        EXPECT_EQ(members->getHeadLabel()->GetLabel(), "Group") << name;
        EXPECT_TRUE(members->getNoSelectionLabel()->IsShown()) << name;
        EXPECT_EQ(members->getNoSelectionLabel()->getText(), "select a Group to view") << name;
    }
}

TEST_F(ProjectLifeCycleTest, RecentProjectEntries) {
    // An entry without a path is ignored without a message, while a path whose file is gone brings
    // up one message and leaves the project without a file.
    wxCommandEvent empty(wxEVT_BUTTON, MainFrame::ID_RECENT_PROJECT);
    frame->onLoadMenu(empty);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    wxCommandEvent deleted(wxEVT_BUTTON, MainFrame::ID_RECENT_PROJECT);
    deleted.SetString(wxString(dir.file("gone.vnq3").string()));
    frame->onLoadMenu(deleted);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_TRUE(frame->getCurProjectFile().empty());
}

TEST_F(ProjectLifeCycleTest, TheRecentListsOfBothToolBarsFollowTheProjectPath) {
    const wxString a(dir.file("a.vnq3").string()), b(dir.file("b.vnq3").string());
    // Each tool bar's list, and the paths its menu entries stand for.
    auto lists = [&] {
        // Collects four lists, two for each tool bar: the stored paths and then the paths in its
        // menu. Menu items with other ids are passed over, and the full path is read from an
        // entry's tool tip.
        std::vector<std::vector<wxString>> result;
        for (ToolBar* bar : {frame->getToolBar(), static_cast<ToolBar*>(frame->getVerticalToolBar())}) {
            const wxArrayString paths = bar->getRecentPaths();
            result.emplace_back(paths.begin(), paths.end());
            std::vector<wxString> entries;
            for (wxWindow* entry : bar->getLoadMenu()->getMenuItems())
                if (entry->GetId() == VnLastFilesMenuPopup::FILE_ID) entries.push_back(entry->GetToolTipText());
            result.push_back(entries);
        }
        return result;
    };
    // The same list four times, to match the four that lists returns, so one comparison covers
    // both tool bars and both menus.
    auto everywhere = [](std::vector<wxString> paths) { return std::vector<std::vector<wxString>>(4, paths); };
    EXPECT_EQ(lists(), everywhere({})) << "a fresh window lists nothing";

    ASSERT_TRUE(saveAs(dir.file("a.vnq3")));
    ASSERT_TRUE(saveAs(dir.file("b.vnq3")));
    EXPECT_EQ(lists(), everywhere({b, a}));
    ASSERT_TRUE(frame->loadProject(dir.file("a.vnq3")));
    // Opening a listed project moves its path to the front and does not list it twice.
    EXPECT_EQ(lists(), everywhere({a, b}));
    // A new project has no path: the lists stay.
    frame->newProject();
    EXPECT_EQ(lists(), everywhere({a, b}));

    // After a recovery the project's path replaces the newest entry.
    ASSERT_TRUE(frame->loadProject(dir.file("b.vnq3")));
    for (ToolBar* bar : {frame->getToolBar(), static_cast<ToolBar*>(frame->getVerticalToolBar())})
        bar->addPath("/elsewhere/lost.vnq3", false);
    // Before this the lists read lost, b, a. The project's path b takes the place of the newest
    // entry, and its older entry is not kept as a second one, which leaves b, a.
    frame->notifyMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER);
    EXPECT_EQ(lists(), everywhere({b, a}));
}

TEST_F(ProjectLifeCycleTest, HelpersOfTheLifeCycle) {
    EXPECT_EQ(frame->buildFilenameProposal(L"Results"), L"Results");
    // Once the project has a file, the proposal begins with that file's name without its
    // extension.
    ASSERT_TRUE(saveAs(dir.file("Interviews 2024.vnq3")));
    EXPECT_EQ(frame->buildFilenameProposal(L"Results"), L"Interviews 2024 - Results");

    auto project = Project::getActiveProject();
    auto parent = project->getRootCode();
    for (int level = 1; level <= 11; ++level) {
        CodeRegistry::create(parent, L"level " + std::to_wstring(level), -1, false);
        // Each new code becomes the parent of the next, so the codes form one chain and level is
        // its depth.
        parent = CodeRegistry::getRecent();
        if (level == 3) {
            MainFrame::adjustMaxCodeDepth(project);
            EXPECT_EQ(CodeManager::MAX_CODE_DEPTH, 8);
        }
    }
    // The limit has a floor of 8 and grows with deeper trees: a chain of 3 gives 8, one of 11
    // gives 11.
    MainFrame::adjustMaxCodeDepth(project);
    EXPECT_EQ(CodeManager::MAX_CODE_DEPTH, 11);
    // The limit is static, so the raised value would otherwise carry over into tests that run
    // later in this process.
    CodeManager::MAX_CODE_DEPTH = CodeManager::DEFAULT_MAX_CODE_DEPTH;
}

}  // namespace
