#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <signal.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "Constants.h"
#include "CrashGuard.h"
#include "HotkeyManager.h"
#include "Inits.h"
#include "Main.h"
#include "PreferenceManager.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/MessageDlg.h"
#include "gui/VnButton.h"
#include "gui/VnDialog.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "data/ProjectRegistry.h"
#include "loader/AtomicFileWriter.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "support/ChildProgram.h"
#include "support/GuiTestUtils.h"
#include "support/Hands.h"
#include "support/ProgramStart.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"

namespace fs = std::filesystem;

namespace {

Varnolith* app() { return static_cast<Varnolith*>(wxTheApp); }

TEST(StartupWindowSize, FollowsTheDisplayAndTheStoredSize) {
    struct Case {
        int storedWidth, storedHeight, displayWidth, displayHeight;
        int width, height;
    };
    const Case cases[] = {
        {-1, -1, 1920, 1080, 1309, 737},   // 68.2 percent, above threshold and minimum
        {-1, -1, 1280, 800, 1200, 650},    // widened to the collapse threshold; height at least 650
        {-1, -1, 1024, 768, 960, 650},     // the threshold does not fit: minimum width
        {1000, 700, 1920, 1080, 1000, 700},  // a stored size is kept
        {900, 700, 1920, 1080, 960, 700},  // ... subject to the minimum width only
        {2500, 700, 1920, 1080, 1309, 737},  // too wide for the display: computed
        {1000, -1, 1920, 1080, 1309, 737},
    };
    for (const Case& c : cases) {
        const wxSize size = Varnolith::initialWindowSize(c.storedWidth, c.storedHeight,
                                                         wxSize(c.displayWidth, c.displayHeight), 1200, 960);
        EXPECT_EQ(size, wxSize(c.width, c.height)) << c.storedWidth << "x" << c.storedHeight << " on "
                                                   << c.displayWidth << "x" << c.displayHeight;
    }
}

TEST(StartupHints, ResolutionAndUpgrade) {
    EXPECT_TRUE(Varnolith::isResolutionTooSmall(1100, 1.0));
    EXPECT_FALSE(Varnolith::isResolutionTooSmall(1200, 1.0));
    EXPECT_TRUE(Varnolith::isResolutionTooSmall(1300, 1.1));  // 1320 scaled pixels needed
    EXPECT_EQ(Varnolith::majorVersionOf("3.4.5"), 3);
    EXPECT_EQ(Varnolith::majorVersionOf("12"), 12);
}

// Recovery after a crash on a lock directory of its own.
class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override { CrashGuard::getInstance()->setPath(dir.path().string()); }
    void TearDown() override { CrashGuard::getInstance()->setPath({}); }
    void orphan(const std::string& name, const std::string& content, int secondsAgo) {
        const fs::path path = fs::path(dir.path().string()) / name;
        vntest::writeFileBytes(path.string(), content);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    bool exists(const std::string& name) const { return fs::exists(fs::path(dir.path().string()) / name); }
    void run(bool answer) {
        asked = 0;
        recovered.clear();
        Varnolith::recoverAfterCrash(
            pids,
            [&] {
                ++asked;
                return answer;
            },
            [&](const LockfileData& data) { recovered.push_back(data.getSavePath().string()); });
    }

    vntest::TempDir dir;
    std::vector<int64_t> pids{CrashGuard::getInstance()->getProcessId(), 300};
    int asked = 0;
    std::vector<std::string> recovered;
};

TEST_F(RecoveryTest, TheNewestOrphanIsOfferedThenEveryOrphanGoes) {
    orphan("100.lock", "LAST_SAVE=/old.vnq3\n", 120);
    orphan("200.lock", "DIRTY_STATE=DIRTY\nLAST_SAVE=/auto/Study_2024-03-07_0905.vnq3\n", 60);
    orphan("300.lock", "LAST_SAVE=/running.vnq3\n", 0);
    orphan("Study_2024-03-07_0905.vnq3", "", 60);
    run(true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(recovered, std::vector<std::string>{"/auto/Study_2024-03-07_0905.vnq3"});
    EXPECT_FALSE(exists("100.lock"));
    EXPECT_FALSE(exists("200.lock"));
    EXPECT_TRUE(exists("300.lock"));
    EXPECT_TRUE(exists("Study_2024-03-07_0905.vnq3"));
}

TEST_F(RecoveryTest, DecliningOrNothingToOfferStillRemovesOrphans) {
    orphan("100.lock", "LAST_SAVE=/a.vnq3\n", 10);
    run(false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(recovered.empty());
    EXPECT_FALSE(exists("100.lock"));

    orphan("101.lock", "DIRTY_STATE=DIRTY\nLAST_SAVE=\n", 10);  // a new project: nothing to offer
    run(true);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(exists("101.lock"));

    run(true);  // no lock files at all
    EXPECT_EQ(asked, 0);
}

TEST(RecoveryQuestion, TrueExactlyForYes) {
    vntest::UiTextsAndPrefs texts;
    for (const auto& [answer, expected] : {std::pair{231, true}, std::pair{232, false}}) {
        vntest::ModalAnswers::clear();
        vntest::ModalAnswers::push(answer);
        EXPECT_EQ(app()->requestRecoverAction(), expected);
        ASSERT_EQ(vntest::ModalAnswers::shownCount(), 1);
        EXPECT_EQ(vntest::ModalAnswers::shownTitles().front(), languagePrefs->GetPref("LOAD_LAST_PROJECT"));
    }
}

// The real start-up and shut-down on a temporary home directory.
class StartupTest : public ::testing::Test {
protected:
    // Runs the real start-up; answers the language dialog with English.
    bool start(const std::vector<std::string>& args = {}) {
        vntest::ModalAnswers::clear();
        vntest::ModalAnswers::push(LanguageDlg::FIRST_LANGUAGE_ID + 1);
        return program.start(args);
    }
    // Ends the run as the toolkit would after the main window closed.
    void stop() { program.stop(); }
    fs::path config(const std::string& name = {}) const { return (program.configDir() / name).string(); }
    fs::path data(const std::string& name = {}) const { return (program.dataDir() / name).string(); }
    std::string log() const { return program.log(); }

    vntest::TempDir home;
    vntest::ProgramStart program{home.path()};
};

TEST_F(StartupTest, FirstAndSecondStart) {
    ASSERT_TRUE(start());
    // Settings under the configuration directory, the rest under the data directory.
    EXPECT_TRUE(fs::is_directory(config()));
    EXPECT_TRUE(fs::is_directory(data("autosave")));
    EXPECT_TRUE(fs::is_directory(data("update")));
    EXPECT_EQ(mainPrefs->GetPref(AUTOSAVE_DIR), wxString::FromUTF8(data("autosave").string()));
    EXPECT_EQ(mainPrefs->GetPref(LANGUAGE), "en");
    // Only the language dialog was shown; a missing hotkeys.pref is logged.
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    std::string text = log();
    EXPECT_EQ(text.find("------------App started-----------------") < text.find("LOCALE IS"), true);
    EXPECT_NE(text.find("------------App started-----------------"), std::string::npos);
    EXPECT_NE(text.find("AUTOSAVE_DIR created: " + data("autosave").string()), std::string::npos);
    EXPECT_NE(text.find("UPDATE_DIR created: " + data("update").string()), std::string::npos);
    EXPECT_NE(text.find("Locale set by user to en"), std::string::npos);
    EXPECT_NE(text.find("INIT CRASHGUARD"), std::string::npos);
    EXPECT_EQ(CrashGuard::getInstance()->getLockFile(),
              data("autosave").string() + "/" + std::to_string(::getpid()) + ".lock");

    // The main window is shown at its first size on the 1600 x 1000 test display.
    wxWindow* frame = app()->getMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetSize().GetWidth(), 1200);
    // The text view is shown, its search bar hidden; its editor is the first
    // window to take the focus.
    auto* main = dynamic_cast<MainFrame*>(frame);
    ASSERT_NE(main, nullptr);
    auto* textView = dynamic_cast<TextViewArea*>(main->getViewPanelArea()->getView(ViewId::TEXT));
    ASSERT_NE(textView, nullptr);
    EXPECT_EQ(main->getViewSelector()->getSelectedViewId(), ViewId::TEXT);
    EXPECT_FALSE(textView->getSearchBar()->IsShown());
    EXPECT_EQ(main->getFirstToFocus(), textView->getEditor());

    // A lock file written during the run is gone after a regular exit.
    CrashGuard::getInstance()->write("LAST_SAVE", "/x.vnq3");
    stop();
    EXPECT_FALSE(fs::exists(CrashGuard::getInstance()->getLockFile()));
    text = log();
    const auto hotkeys = text.find("\tsave Hotkeys");
    ASSERT_NE(hotkeys, std::string::npos);
    EXPECT_LT(hotkeys, text.find("\tsave Prefs"));
    EXPECT_TRUE(fs::exists(config("prefs.pref")));
    EXPECT_TRUE(fs::exists(config("hotkeys.pref")));

    // The second start finds everything and asks nothing.
    ASSERT_TRUE(start());
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);
    text = log();
    EXPECT_EQ(text.find("App started"), text.rfind("App started"));  // emptied at every start
    EXPECT_NE(text.find("AUTOSAVE_DIR found: " + data("autosave").string()), std::string::npos);
    EXPECT_NE(text.find("UPDATE_DIR found: "), std::string::npos);
    EXPECT_EQ(text.find("Locale not set"), std::string::npos);
    stop();
}

TEST_F(StartupTest, XdgDirectoriesAreFollowed) {
    wxSetEnv("XDG_CONFIG_HOME", home.path().string() + "/cfg");
    wxSetEnv("XDG_DATA_HOME", home.path().string() + "/share");
    const Inits::Directories dirs = Inits::getDirectories(false);
    EXPECT_EQ(dirs.config, home.path().string() + "/cfg/varnolith/");
    EXPECT_EQ(dirs.data, home.path().string() + "/share/varnolith/");
    EXPECT_FALSE(fs::exists(home.path().string() + "/cfg"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(fs::exists(home.path().string() + "/cfg/varnolith/prefs.pref"));
    EXPECT_TRUE(fs::exists(home.path().string() + "/share/varnolith/log.txt"));
    stop();
    // A relative value does not count.
    wxSetEnv("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(Inits::getDirectories(false).config, home.path().string() + "/.config/varnolith/");
}

TEST_F(StartupTest, AnAutosaveDirectoryThatCannotBeMadeFallsBack) {
    fs::create_directories(config());
    const std::string bad = home.path().string() + "/missing/parent/autosave";
    vntest::writeFileBytes(config("prefs.pref").string(), "LANGUAGE=en\nAUTOSAVE_DIR=" + bad + "\n");
    ASSERT_TRUE(start());
    const std::string fallback = data("autosave").string();
    EXPECT_EQ(mainPrefs->GetPref(AUTOSAVE_DIR), wxString::FromUTF8(fallback));
    EXPECT_NE(log().find("Creating AUTOSAVE_DIR failed: " + bad + ", set to " + fallback), std::string::npos);
    EXPECT_FALSE(fs::exists(home.path().string() + "/missing"));
    EXPECT_EQ(CrashGuard::getInstance()->getLockFile(), fallback + "/" + std::to_string(::getpid()) + ".lock");
    stop();
}

TEST_F(StartupTest, TheProxyLivesForTheRunOnlyAndParametersAreLoggedLiterally) {
    ASSERT_TRUE(start({"-p", "user:secret@h:8080", "/tmp/a%s.vnq3", "second"}));
    EXPECT_EQ(mainPrefs->GetPref(PROXY), "user:secret@h:8080");
    EXPECT_EQ(app()->getFileToOpen(), "/tmp/a%s.vnq3");
    stop();
    const std::string text = log();
    EXPECT_NE(text.find("/tmp/a%s.vnq3"), std::string::npos);
    EXPECT_NE(text.find("Proxy configuration found"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(vntest::readFileBytes(config("prefs.pref").string()).find("secret"), std::string::npos);
}

// Mended: a preference file that could not be written was reported nowhere
// but in the toolkit's own log line.
TEST_F(StartupTest, APreferenceFileThatCannotBeReadIsReportedAndKept) {
    // A folder stands where the file belongs: it cannot be read, and no save
    // may replace it.
    fs::create_directories(config("prefs.pref"));
    ASSERT_TRUE(start());
    // The language chosen at the first start cannot be stored: told once,
    // and the later failed saves of the run are not told again.
    mainPrefs->ChangePref(LAST_PATH, wxString(home.path().string()));
    stop();
    const wxString told = "Could not read the preferences file '" + wxString::FromUTF8(config("prefs.pref").string()) +
                          "'. It is kept as it is";
    int shown = 0;
    for (const wxString& title : vntest::ModalAnswers::shownTitles())
        if (title.StartsWith(told)) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_NE(log().find("The preferences were not saved to " + config("prefs.pref").string() +
                         ": the file there could not be read and is kept"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(config("prefs.pref")));
}

// The folder takes no new files while the object lives: read-only for an
// ordinary user, immutable for root, whom the permissions do not stop.
class FolderWithoutNewFiles {
public:
    explicit FolderWithoutNewFiles(const fs::path& folder) : folder(folder) {
        if (::geteuid() != 0) {
            changedMode = ::chmod(folder.c_str(), 0555) == 0;
        } else {
            setImmutable(true);
        }
    }
    ~FolderWithoutNewFiles() {
        if (immutable) setImmutable(false);
        if (changedMode) ::chmod(folder.c_str(), 0755);
    }
    FolderWithoutNewFiles(const FolderWithoutNewFiles&) = delete;
    FolderWithoutNewFiles& operator=(const FolderWithoutNewFiles&) = delete;
    // Whether a new file there is refused.
    bool holds() const {
        const fs::path probe = folder / "probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) return true;
        ::close(fd);
        fs::remove(probe);
        return false;
    }

private:
    void setImmutable(bool on) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable = on;
        }
        ::close(fd);
    }

    fs::path folder;
    bool changedMode = false;
    bool immutable = false;
};

// Mended: at the first start the message that the chosen language could not
// be stored had an empty box for its button (the interface texts were set up
// only after the language question), and a folder in the file's place was
// told as a folder that takes no files. Now the message speaks the language
// just chosen, its button reads OK in it, and it names the real reason; what
// stands in the file's place is kept as it was. A real start under a window
// manager, both dialogs answered by real clicks.
TEST(FirstStartSettingsMessage, HasItsButtonAndTheRealReason) {
    struct Case {
        const char* what;
        const char* language;
        bool folderInPlace;  // else the settings folder takes no files
        const char* reasonKey;
    };
    const Case cases[] = {
        {"a folder in place of the file, English", "en", true, "PREFERENCES_FILE_KEPT"},
        {"a folder in place of the file, German", "de", true, "PREFERENCES_FILE_KEPT"},
        {"a settings folder that takes no files, German", "de", false, "PREFERENCES_SAVE_FAILED"},
        {"a settings folder that takes no files, English", "en", false, "PREFERENCES_SAVE_FAILED"},
    };
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start()) << "openbox did not start";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vntest::TempDir home;
        std::optional<vntest::ProgramStart> program;
        program.emplace(home.path());
        const fs::path folder = program->configDir().string();
        const fs::path file = folder / "prefs.pref";
        fs::create_directories(folder);
        std::optional<FolderWithoutNewFiles> locked;
        if (c.folderInPlace) {
            fs::create_directories(file);
            vntest::writeFileBytes((file / "inside.txt").string(), "left alone");
        } else {
            locked.emplace(folder);
            if (!locked->holds()) GTEST_SKIP() << "no folder can be made to refuse new files here";
        }
        preferenceMap texts =
            std::string(c.language) == "de" ? Inits::buildGermanCatalogue() : Inits::buildEnglishCatalogue();
        preferenceMap english = Inits::buildEnglishCatalogue();
        auto text = [&](const char* key) { return texts.count(key) ? texts[key] : english[key]; };
        wxString expected = text(c.reasonKey);
        expected.Replace("%ls", wxString::FromUTF8(file.string()));

        vntest::ModalAnswers::clear();
        wxString shownText;
        std::vector<wxString> buttonLabels;
        bool chosen = false, messageSeen = false, messageAnswered = false;
        {
            // The answers go before the end of the run: its messages are
            // answered without being shown.
            vntest::Hands hands;
            std::optional<vntest::RealDialogAnswer> message;
            vntest::RealDialogAnswer language([&](VnDialog& dialog) {
                wxWindow* button = dialog.FindWindow(LanguageDlg::FIRST_LANGUAGE_ID +
                                                     (std::string(c.language) == "de" ? 0 : 1));
                if (!button) return;
                chosen = true;
                wxWeakRef<VnDialog> question(&dialog);
                hands.click(button);
                vntest::pumpUntil([&] { return !question || !question->IsShown(); }, 3000);
                // The message comes once the choice is stored.
                message.emplace(
                    [&](VnDialog& shown) {
                        if (auto* dlg = dynamic_cast<MessageDlg*>(&shown); dlg && dlg->findButton(MessageDlg::ID_OK))
                            hands.click(dlg->findButton(MessageDlg::ID_OK));
                    },
                    [&](VnDialog& shown) {
                        auto* dlg = dynamic_cast<MessageDlg*>(&shown);
                        if (!dlg) return;
                        shownText = dlg->getMessageText();
                        for (VnButton* b : dlg->getButtons()) buttonLabels.push_back(b->getLabel());
                        vntest::screenshotIfRequested(std::string("first-start-settings-") + c.language +
                                                      (c.folderInPlace ? "-folder" : "-unwritable"));
                    });
            });
            ASSERT_TRUE(program->start());
            ASSERT_TRUE(language.dialogSeen()) << "no language question";
            messageSeen = message.has_value() && message->dialogSeen();
            messageAnswered = messageSeen && message->answeredByKeys();
        }
        ASSERT_TRUE(chosen) << "no button for the language";
        ASSERT_TRUE(messageSeen) << "no message";
        EXPECT_TRUE(messageAnswered) << "the click on OK did not close the message";
        EXPECT_EQ(buttonLabels, std::vector<wxString>(1, text("OK")));
        EXPECT_EQ(shownText, expected);
        EXPECT_EQ(mainPrefs->GetPref(LANGUAGE), c.language);
        program.reset();
        if (c.folderInPlace) {
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_EQ(vntest::readFileBytes((file / "inside.txt").string()), "left alone");
            EXPECT_EQ(std::distance(fs::directory_iterator(file), fs::directory_iterator()), 1);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// The language question of the first start holds the keyboard under a window
// manager: Escape leaves it open, Return presses its first button (German),
// and then the main window has the keyboard and its view hotkeys answer.
TEST(FirstStartLanguage, TakesTheKeysThenHandsThemToTheMainWindow) {
    vntest::WindowManager manager;
    ASSERT_TRUE(manager.start()) << "openbox did not start";
    vntest::RealKeys keys;
    for (const char* layout : {"us", "de"}) {
        SCOPED_TRACE(std::string("layout ") + layout);
        ASSERT_TRUE(keys.setLayout(layout));
        vntest::TempDir home;
        vntest::ProgramStart program(home.path());
        vntest::ModalAnswers::clear();
        bool focusHeld = false, keptByEscape = false;
        {
            vntest::RealDialogAnswer language([&](VnDialog& dialog) {
                if (!dynamic_cast<LanguageDlg*>(&dialog)) return;
                focusHeld = vntest::hasDisplayFocus(&dialog);
                wxWeakRef<VnDialog> alive(&dialog);
                keys.pressSymbol(XK_Escape);
                vntest::pumpEvents(500);
                keptByEscape = alive && alive->IsShown();
                if (keptByEscape) keys.pressSymbol(XK_Return);
            });
            ASSERT_TRUE(program.start());
            ASSERT_TRUE(language.dialogSeen()) << "no language question";
            EXPECT_TRUE(language.answeredByKeys()) << "Return did not reach the language question";
        }
        EXPECT_TRUE(focusHeld) << "the display's keyboard focus is outside the language question";
        EXPECT_TRUE(keptByEscape) << "Escape closed the language question";
        EXPECT_EQ(mainPrefs->GetPref(LANGUAGE), "de");
        MainFrame* frame = program.frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && vntest::hasDisplayFocus(frame); }, 5000))
            << "the display's keyboard focus is not in the main window";
        ViewSelector* views = frame->getViewSelector();
        keys.pressSymbol(XK_F2, vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return views->getSelectedViewId() == ViewId::SELECTION; }, 3000))
            << "Ctrl+F2 switched nothing";
        keys.pressSymbol(XK_F1, vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return views->getSelectedViewId() == ViewId::TEXT; }, 3000))
            << "Ctrl+F1 switched nothing";
    }
}

namespace {

// A process that has ended: its id is free until the system reuses it.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The names in the folder that begin with the prefix.
std::vector<std::string> namesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Mended: the new file of a save killed midway (as large as the project)
// stayed beside the project file until its next save, and a preference
// save's until the next preference save. The next start removes those of
// the preference files, opening the project those of the project file;
// those of a process that still runs stay.
TEST_F(StartupTest, TheNewFilesOfKilledSavesGoAtTheNextStartAndOpen) {
    program.writePreferences("LANGUAGE=en\n");
    const fs::path project = fs::path(home.path().string()) / "work" / "Study.vnq3";
    fs::create_directories(project.parent_path());
    {
        auto created = ProjectRegistry::create();
        ASSERT_TRUE(ProjectFileWriter::save(created, boost::filesystem::path(project.string())));
        ProjectRegistry::remove(created);
    }
    const std::string projectBytes = vntest::readFileBytes(project.string());

    // A save of the project killed midway, by a process of its own.
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        AtomicFileWriter::writeStreamed(
            [](const AtomicFileWriter::Sink& sink) {
                sink(std::string(1 << 20, 'x'));
                for (;;) ::pause();
            },
            boost::filesystem::path(project.string()));
        ::_exit(0);
    }
    const std::string ofSaver = ".Study.vnq3." + std::to_string(saver) + ".";
    const bool caught = vntest::waitFor([&] { return !namesStartingWith(project.parent_path(), ofSaver).empty(); },
                                        std::chrono::seconds(10));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ASSERT_TRUE(caught) << "the save was not caught in the middle";
    const std::string killedSave = namesStartingWith(project.parent_path(), ofSaver).front();

    // A process that runs on, in the middle of saves of its own.
    const pid_t runner = ::fork();
    ASSERT_GE(runner, 0);
    if (runner == 0) {
        for (;;) ::pause();
    }
    const std::string dead = std::to_string(endedProcess());
    const std::string live = std::to_string(runner);
    const std::string liveProject = ".Study.vnq3." + live + ".0123456789ab.tmp";
    vntest::writeFileBytes((project.parent_path() / liveProject).string(), "running");
    for (const std::string& file : {"prefs.pref", "hotkeys.pref"}) {
        vntest::writeFileBytes(config(file + ".tmp-" + dead + "-abcdef").string(), "killed");
        vntest::writeFileBytes(config(file + ".tmp-" + live + "-abcdef").string(), "running");
    }

    // The start without a project takes the preference files' leftovers.
    ASSERT_TRUE(start());
    EXPECT_EQ(namesStartingWith(config(), "prefs.pref.tmp-"), std::vector<std::string>{"prefs.pref.tmp-" + live + "-abcdef"});
    EXPECT_EQ(namesStartingWith(config(), "hotkeys.pref.tmp-"),
              std::vector<std::string>{"hotkeys.pref.tmp-" + live + "-abcdef"});
    EXPECT_TRUE(fs::exists(project.parent_path() / killedSave));
    stop();

    // Opening the project takes its own.
    ASSERT_TRUE(start({project.string()}));
    EXPECT_EQ(program.frame()->getCurProjectFile(), project.wstring());
    EXPECT_EQ(namesStartingWith(project.parent_path(), ".Study.vnq3."), std::vector<std::string>{liveProject});
    EXPECT_EQ(vntest::readFileBytes(project.string()), projectBytes);
    stop();
    ::kill(runner, SIGKILL);
    ::waitpid(runner, nullptr, 0);
}

TEST_F(StartupTest, ShutDownWithoutAStartSavesNothing) {
    EXPECT_EQ(app()->OnExit(), 0);
    EXPECT_FALSE(fs::exists(config()));
}

// The global hotkeys once the main window exists.
class HotkeyFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        HotkeyManager::getInstance()->init(wxString::FromUTF8(dir.path().string()) + "/");
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        panel = new wxPanel(frame);
        frame->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent&) { ++keysAtMainWindow; });
        frame->Show();
        app()->setMainFrame(frame);
    }
    void TearDown() override {
        app()->setMainFrame(nullptr);
        if (frame->IsFullScreen()) frame->ShowFullScreen(false);
    }
    int press(int keyCode, bool control = false, bool alt = false) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.m_controlDown = control;
        event.m_altDown = alt;
        event.SetEventObject(panel);
        return app()->FilterEvent(event);
    }

    vntest::TempDir dir;
    vntest::UiTextsAndPrefs texts;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    int keysAtMainWindow = 0;
};

TEST_F(HotkeyFilterTest, GlobalKeysGoToTheMainWindowOthersToTheFocus) {
    EXPECT_EQ(press('Z', true), 1);  // undo, typed anywhere
    EXPECT_EQ(press('S', true), 1);  // save
    EXPECT_EQ(keysAtMainWindow, 2);
    EXPECT_EQ(press('B', true), -1);  // bold: not a global key
    EXPECT_EQ(press('J', false, true), -1);  // bound to nothing
    EXPECT_EQ(press('Z'), -1);
    EXPECT_EQ(keysAtMainWindow, 2);

    // Under a lock the save key is not turned into a save.
    {
        MainFrame::MainLocker modal(new wxFrame(frame, wxID_ANY, "dialog"));
        EXPECT_EQ(press('S', true), 1);
    }
    EXPECT_EQ(keysAtMainWindow, 2);

    // Before the main window exists no hotkey is handled.
    app()->setMainFrame(nullptr);
    EXPECT_EQ(press('Z', true), -1);
}

TEST_F(HotkeyFilterTest, FullScreenHelpAndMediaKeys) {
    EXPECT_EQ(press(WXK_RETURN, false, true), 1);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(press(WXK_RETURN, false, true), 1);
    EXPECT_FALSE(frame->IsFullScreen());

    // The link of the interface language in force.
    preferenceMap german = Inits::buildGermanCatalogue();
    german["MANUAL_LINK"] = "https://example.org/handbuch";
    languagePrefs->SetPreferences(german);
    EXPECT_EQ(press(WXK_F1), 1);
    ASSERT_EQ(vntest::LaunchedUrls::all().size(), 1u);
    EXPECT_EQ(vntest::LaunchedUrls::all().back(), "https://example.org/handbuch");

    EXPECT_EQ(press(WXK_F5), 1);  // forward: the player plays nothing here
    EXPECT_EQ(keysAtMainWindow, 0);
}

TEST(EventTypeNames, PrintsTheNameWithoutLineEnd) {
    testing::internal::CaptureStdout();
    const int timer = Varnolith::printEventType(wxEVT_TIMER);
    const int unknown = Varnolith::printEventType(wxNewEventType());
    const int button = Varnolith::printEventType(wxEVT_BUTTON);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wxEVT_TIMER NOT FOUNDwxEVT_COMMAND_BUTTON_CLICKED");
    EXPECT_EQ(timer, 12);
    EXPECT_EQ(unknown, 9);
    EXPECT_EQ(button, 28);
}

}  // namespace
