#include "Main.h"

#include <wx/cmdline.h>
#include <wx/event.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <boost/filesystem/path.hpp>
#include <boost/filesystem/detail/utf8_codecvt_facet.hpp>
#include <clocale>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <locale>

#include "Constants.h"
#include "CrashGuard.h"
#include "DeploymentSettings.h"
#include "GlobalEventManager.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "Inits.h"
#include "PreferenceManager.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/UpdateDlg.h"
#include "gui/DragClipboard.h"
#include "gui/PPISupport.h"
#include "gui/PointerState.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MediaPlayer.h"
#include "utils/AllocatorSettings.h"
#include "utils/FileUtils.h"
#include "utils/UpdateArchive.h"
#include "utils/UrlLauncher.h"
#include "utils/Urls.h"
#include "utils/gui/FramePlace.h"
#include "utils/gui/GuiUtils.h"

namespace {

// Number punctuation without digit grouping: numbers are never written with
// thousands separators, whatever the user's locale says.
class noseps : public std::numpunct<char> {
protected:
    std::string do_grouping() const override { return {}; }
};
class wnoseps : public std::numpunct<wchar_t> {
protected:
    std::string do_grouping() const override { return {}; }
};

// The user's locale with classic numbers. Narrow text is UTF-8 throughout:
// the C library's character category, the toolkit's file names and the
// boost library's paths convert between UTF-8 on disk and wide text.
void setUpLocale() {
    FileUtils::useUtf8Characters();
    std::locale user = std::locale::classic();
    try {
        user = std::locale("");
    } catch (const std::exception&) {
        // The environment names a locale the system does not have.
    }
    const std::locale numbers(std::locale(user, new wnoseps), new noseps);
    std::locale::global(numbers);
    boost::filesystem::path::imbue(std::locale(numbers, new boost::filesystem::detail::utf8_codecvt_facet));
    std::setlocale(LC_NUMERIC, "C");
}

void initXmlParser() {
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& e) {
        char* message = xercesc::XMLString::transcode(e.getMessage());
        std::wcout << L"[XMLException] Could not initialize Xerces-C" << std::endl
                   << (message ? wxString::FromUTF8(message).ToStdWstring() : std::wstring()) << std::endl;
        xercesc::XMLString::release(&message);
    }
}

const wxCmdLineEntryDesc COMMAND_LINE[] = {
    {wxCMD_LINE_OPTION, "p", "proxy", "user:password@host:port", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_SWITCH, "t", "test", "use testUrls", wxCMD_LINE_VAL_NONE, 0},
    wxCMD_LINE_DESC_END,
};

// The log file, closed with the log target.
class FileLog : public wxLogStderr {
public:
    explicit FileLog(FILE* file) : wxLogStderr(file, wxConvUTF8), file(file) {}
    ~FileLog() override {
        if (file) std::fclose(file);
    }

private:
    FILE* file;
};

// The display under the mouse pointer (the first one when none is).
wxRect pointerDisplayGeometry() {
    const int index = wxDisplay::GetFromPoint(wxGetMousePosition());
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
}

}  // namespace

Varnolith::Varnolith() {
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
}

Varnolith::~Varnolith() = default;

bool Varnolith::OnInit() {
    mainFrame = nullptr;
    fileToOpen.clear();
    startedUp = false;

    wxHandleFatalExceptions(true);
    vn::memory::useDirectFrees();
    setUpLocale();
    initXmlParser();

    // The log is the first thing settled: every message of the start-up goes
    // to the file and none is ever shown in a box.
    const Inits::Directories dirs = Inits::getDirectories(true);
    configDir = dirs.config;
    FILE* logFile = std::fopen((dirs.data + "log.txt").utf8_str(), "w");
    delete wxLog::SetActiveTarget(new FileLog(logFile));
    wxLogMessage("------------App started-----------------");
    PreferenceManager::setSaveFailureReporter(&Varnolith::reportPreferenceSaveFailure);

    SetAppName("varnolith");
    SetVendorName("kestrowan");
    wxLogMessage("LOCALE IS %s", wxString::FromUTF8(std::setlocale(LC_ALL, nullptr)));

    // A usage message goes to the standard error stream; the parse errors
    // themselves are logged. Start-up goes on with what was recognised.
    wxCmdLineParser parser(COMMAND_LINE, argc, argv);
    {
        wxMessageOutputStderr usageOutput;
        wxMessageOutput* previous = wxMessageOutput::Set(&usageOutput);
        parser.Parse(true);
        wxMessageOutput::Set(previous);
    }
    for (size_t i = 0; i < parser.GetParamCount(); ++i) wxLogMessage("%s", parser.GetParam(i));

    // The proxy value names a password: it reaches neither the log nor the
    // preference file (PROXY lives for this run only).
    wxString proxy;
    if (parser.Found("p", &proxy)) wxLogMessage("Proxy configuration found");
    // The service addresses: the test ones with -t.
    Urls::initUrls(parser.Found("t"));

    Inits::setMainPrefs(dirs.config, dirs.data);
    // The messages of the start (a settings file that cannot be stored, say)
    // come in the stored language, in English before the first choice, with
    // every text of their own, their buttons' too.
    languagePrefs = new PreferenceManager("lang");
    Inits::setLanguageTexts(mainPrefs->GetPref(LANGUAGE));
    findOrCreateDirectory(AUTOSAVE_DIR, dirs.data + "autosave");
    findOrCreateDirectory(UPDATE_DIR, dirs.data + "update");
    if (!proxy.empty()) mainPrefs->ChangePref(PROXY, proxy);

    HotkeyManager::getInstance()->init(dirs.config);
    if (mainPrefs->GetPref(LANGUAGE) == "NONE") {
        wxLogMessage("Locale not set, open dialog for user");
        auto* dialog = new LanguageDlg();
        dialog->showModal();
        const wxString language = dialog->getSelection();
        // Storing the choice may already tell of a file that cannot be
        // written: in the language just chosen.
        Inits::setLanguageTexts(language);
        mainPrefs->ChangePref(LANGUAGE, language);
        wxLogMessage("Locale set by user to %s", language);
        dialog->Destroy();
    }
    Inits::setLanguage();

    int upgradeMajor = 0;
    const bool installerStarted =
        updateCheck(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep(), upgradeMajor);
    wxLogMessage("UPDATE-CHECK PASSED");
    // The installer replaces the program's files once this process is gone.
    if (installerStarted) return false;

    wxFrame* frame = createMainWindow();
    mainFrame = frame;
    sizeAndShowMainWindow(frame);

    if (parser.GetParamCount() > 0) fileToOpen = parser.GetParam(0);

    wxLogMessage("INIT CRASHGUARD");
    CrashGuard::getInstance()->setPath(mainPrefs->GetPref(AUTOSAVE_DIR).utf8_string());

    if (!fileToOpen.empty()) {
        openFileOnStart(fileToOpen);
    } else {
        recoverAfterCrash(
            runningInstances(), [this] { return requestRecoverAction(); },
            [this](const LockfileData& data) { recoverProject(data); });
    }

    if (mainFrame) {
        const int displayIndex = wxDisplay::GetFromWindow(mainFrame.get());
        const int displayWidth =
            wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetGeometry().width;
        PPISupport density(mainFrame.get());
        if (isResolutionTooSmall(displayWidth, density.determineScale()))
            MessageDlg::displayNotificationDlg(mainFrame.get(), languagePrefs->GetPref(RESOLUTION_HINT),
                                               RESOLUTION_HINT);
    }
    if (upgradeMajor > majorVersionOf(APPLICATION_VERSION))
        MessageDlg::displayUpgradeNotification(mainFrame.get(), upgradeMajor);

    focusFirstControl();
    startedUp = true;
    // The first time the event loop runs out of work, the log records that
    // the main window has painted what start-up showed.
    Bind(wxEVT_IDLE, &Varnolith::onFirstIdle, this);
    return true;
}

void Varnolith::onFirstIdle(wxIdleEvent& event) {
    Unbind(wxEVT_IDLE, &Varnolith::onFirstIdle, this);
    // Paints whatever is still invalidated before saying so.
    if (mainFrame) mainFrame->Update();
    wxLogMessage("MAIN WINDOW PAINTED");
    event.Skip();
}

int Varnolith::OnExit() {
    // Only a completed start-up has anything to save.
    if (!startedUp) return 0;
    startedUp = false;
    // A lock file that is missing or cannot be deleted is left alone.
    std::error_code ignored;
    std::filesystem::remove(CrashGuard::getInstance()->getLockFile(), ignored);
    wxLogMessage("\tsave Hotkeys");
    HotkeyManager::getInstance()->save();
    wxLogMessage("\tsave Prefs");
    if (mainPrefs) mainPrefs->Save();
    PreferenceManager::setSaveFailureReporter({});
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}

bool Varnolith::reportPreferenceSaveFailure(const wxString& file, PreferenceManager::SaveFailure why) {
    const char* key =
        why == PreferenceManager::SaveFailure::FILE_KEPT ? "PREFERENCES_FILE_KEPT" : "PREFERENCES_SAVE_FAILED";
    wxString text = languagePrefs ? languagePrefs->GetPref(key) : wxString();
    if (text.empty()) text = Inits::buildEnglishCatalogue()[key];
    text.Replace("%ls", file);
    MessageDlg* dlg = MessageDlg::createNotificationDlg(MessageDlg::getMainFrame(), text);
    dlg->showModal();
    dlg->Destroy();
    return true;
}

void Varnolith::OnFatalException() {}

bool Varnolith::OnExceptionInMainLoop() {
    std::cout << "ERROR: Main Loop Exception" << std::endl;
    return true;
}

bool Varnolith::requestRecoverAction() {
    MessageDlg* dialog = MessageDlg::createQuestionDlg(mainFrame.get(), languagePrefs->GetPref("LOAD_LAST_PROJECT"));
    if (mainFrame) dialog->centreOn(mainFrame.get());
    const int answer = dialog->showModal();
    dialog->Destroy();
    return answer == MessageDlg::ID_YES;
}

void Varnolith::findOrCreateDirectory(const wxString& key, const wxString& fallback) const {
    const wxString dir = mainPrefs->GetPref(key);
    if (wxFileName::DirExists(dir)) {
        wxLogMessage("%s found: %s", key, dir);
    } else if (std::error_code error; !dir.empty() && std::filesystem::create_directory(dir.utf8_string(), error)) {
        wxLogMessage("%s created: %s", key, dir);
    } else {
        mainPrefs->ChangePref(key, fallback);
        wxLogWarning("Creating %s failed: %s, set to %s", key, dir, fallback);
    }
}

bool Varnolith::updateCheck(const wxString& executableDirectory, int& upgradeVersion) {
    auto* dialog = new UpdateDlg();
    const int result = dialog->getUpdate(APPLICATION_VERSION);
    upgradeVersion = dialog->getUpgradeVersion();
    dialog->Destroy();

    bool running = false;
    if (result == UpdateDlg::RESULT_LOADED) {
        const wxString updateDir = mainPrefs->GetPref(UPDATE_DIR);
        const std::string archive = (updateDir + "/" + UpdateArchive::ARCHIVE_NAME).utf8_string();
        const std::string signature = (updateDir + "/" + UpdateArchive::SIGNATURE_NAME).utf8_string();
        // Nothing is unpacked over the installation unless the archive is
        // signed by the update key and every member stays inside it.
        std::string problem;
        if (!UpdateArchive::verifySignature(archive, signature, vn::deployment::value("DEPLOY_UPDATE_KEY")))
            problem = "signature missing or invalid";
        else
            problem = UpdateArchive::findUnsafeMember(archive);
        if (!problem.empty())
            wxLogMessage("UPDATE NOT INSTALLED: %s", problem);
        else
            running = UpdateArchive::startUnpacking(executableDirectory, updateDir);
        // Either way the user is asked to install the new version by hand.
        if (!running)
            MessageDlg::displayNotificationDlg(nullptr, languagePrefs->GetPref("ERROR_START_UPDATE"), wxString());
    }
    wxLogMessage("UPDATE-CHECK PASSED");
    return running;
}

wxSize Varnolith::initialWindowSize(int storedWidth, int storedHeight, const wxSize& display, int collapseThreshold,
                                    int minWidth) {
    const bool computed = storedWidth == -1 || storedHeight == -1 || storedWidth > display.GetWidth() ||
                          storedHeight > display.GetHeight();
    wxSize size(storedWidth, storedHeight);
    if (computed) {
        size.SetWidth(static_cast<int>(std::lround(display.GetWidth() / 100.0 * 68.2)));
        size.SetHeight(std::max(650, static_cast<int>(std::lround(display.GetHeight() / 100.0 * 68.2))));
    }
    if (computed && size.GetWidth() < collapseThreshold && collapseThreshold < display.GetWidth())
        size.SetWidth(collapseThreshold);
    else if (size.GetWidth() < minWidth)
        size.SetWidth(minWidth);
    return size;
}

bool Varnolith::isResolutionTooSmall(int displayWidth, double scale) {
    return displayWidth < PPISupport::basedOn(1200, scale);
}

int Varnolith::majorVersionOf(const wxString& version) { return wxAtoi(version.BeforeFirst('.')); }

void Varnolith::recoverAfterCrash(const std::vector<int64_t>& runningPids, const std::function<bool()>& askUser,
                                  const std::function<void(const LockfileData&)>& recover) {
    CrashGuard* guard = CrashGuard::getInstance();
    if (guard->foundOrphanedLocks(runningPids)) {
        const LockfileData data = guard->getOrphanLockData(runningPids);
        if (guard->isValidLockfileData(data) && askUser()) recover(data);
    }
    CrashGuard::removeOrphanedLockFiles(runningPids);
}

// ---------------------------------------------------------------------------
// The main window. Everything start-up and the event filter do with the main
// window goes through the functions of this block, so that it alone knows
// the window's type.

wxFrame* Varnolith::createMainWindow() { return new MainFrame(wxDefaultPosition, wxDefaultSize); }

void Varnolith::sizeAndShowMainWindow(wxFrame* frame) {
    const wxRect display = pointerDisplayGeometry();
    auto* window = dynamic_cast<MainFrame*>(frame);
    PPISupport density(frame);
    const int collapseThreshold = window && window->getScaledCollapseThreshold()
                                      ? *window->getScaledCollapseThreshold()
                                      : density.basedOn(BaseSize<int>(1200));
    const int minWidth = window && window->getScaledMinWidth() ? *window->getScaledMinWidth()
                                                               : density.basedOn(BaseSize<int>(960));
    frame->Move(GuiUtils::getDisplayCentre(wxSize(), false));
    const wxSize size = initialWindowSize(mainPrefs->GetPrefInt(WINDOW_WIDTH), mainPrefs->GetPrefInt(WINDOW_HEIGHT),
                                          display.GetSize(), collapseThreshold, minWidth);
    // The stored size is the window's with its frame: counted before the
    // first show, the frame is at its place and size from its first frame on.
    FramePlace::countFrameBeforeShowing(frame);
    frame->SetSize(size);
    frame->Move(GuiUtils::getDisplayCentre(frame->GetSize(), false));
    if (mainPrefs->GetPrefBool(WINDOW_MAXIMIZED)) frame->Maximize();
    SetTopWindow(frame);
    if (window) window->refreshMainPanel();
    FramePlace::keepWhenMapped(frame);
    frame->Show();
    frame->Refresh(true);
    frame->Update();
}

void Varnolith::openFileOnStart(const wxString& file) {
    wxLogMessage("Open on start: %s", file);
    auto* window = dynamic_cast<MainFrame*>(mainFrame.get());
    if (window == nullptr) return;
    // A text document goes the way of texts chosen in the program itself.
    const wxString extension = wxFileName(file).GetExt().Lower();
    if (extension == "txt" || extension == "rtf" || extension == "docx") {
        window->importTextFiles(wxArrayString(1, &file));
        return;
    }
    window->loadProject(boost::filesystem::path(file.utf8_string()));
}

std::vector<int64_t> Varnolith::runningInstances() { return MainFrame::getRunningPIDs(); }

void Varnolith::recoverProject(const LockfileData& data) {
    if (auto* window = dynamic_cast<MainFrame*>(mainFrame.get())) window->recoverProject(data);
}

void Varnolith::focusFirstControl() {
    auto* window = dynamic_cast<MainFrame*>(mainFrame.get());
    if (window && window->getFirstToFocus())
        window->getFirstToFocus()->SetFocus();
    else if (mainFrame)
        mainFrame->SetFocus();
}

void Varnolith::passKeyToMainWindow(wxKeyEvent& event) {
    if (auto* window = dynamic_cast<MainFrame*>(mainFrame.get()))
        window->onKeyDown(event);
    else if (mainFrame)
        mainFrame->GetEventHandler()->ProcessEvent(event);
}

// ---------------------------------------------------------------------------

bool Varnolith::isLockableInput(wxEventType type) {
    return type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP || type == wxEVT_RIGHT_UP ||
           type == wxEVT_LEFT_DCLICK || type == wxEVT_MIDDLE_DCLICK || type == wxEVT_RIGHT_DCLICK ||
           type == wxEVT_CHAR || type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP ||
           type == wxEVT_CLOSE_WINDOW;
}

bool Varnolith::handleHotkey(wxKeyEvent& event) {
    const HotkeyManager* hotkeys = HotkeyManager::getInstance();
    static const wxString* const mainWindowKeys[] = {&UNDO_KEY, &KEY_UNDO2, &REDO_KEY,     &REDO_KEY2, &REDO_KEY3,
                                                     &SAVE_KEY, &SAVEAS_KEY, &KEY_NEW_TEXT, &LOAD_KEY};
    for (const wxString* name : mainWindowKeys) {
        if (!hotkeys->isHotkeyEvent(event, *name)) continue;
        passKeyToMainWindow(event);
        return true;
    }
    if (hotkeys->isHotkeyEvent(event, FULLSCREEN_KEY)) {
        if (auto* window = dynamic_cast<wxTopLevelWindow*>(mainFrame.get()))
            window->ShowFullScreen(!window->IsFullScreen(), wxFULLSCREEN_ALL);
        return true;
    }
    if (hotkeys->isHotkeyEvent(event, HELP_KEY)) {
        UrlLauncher::launch(languagePrefs ? languagePrefs->GetPref("MANUAL_LINK") : wxString());
        return true;
    }
    // The media keys move the main window's player.
    MediaPlayer* player = MainFrame::getMediaPlayer();
    if (hotkeys->isHotkeyEvent(event, FORWARD_HOTKEY)) {
        if (player) player->forward();
        return true;
    }
    if (hotkeys->isHotkeyEvent(event, REWIND_HOTKEY)) {
        if (player) player->rewind();
        return true;
    }
    if (hotkeys->isHotkeyEvent(event, STOP_HOTKEY)) {
        if (player) player->stop();
        return true;
    }
    return false;
}

int Varnolith::FilterEvent(wxEvent& event) {
    // The handlers below read the pointer from the event itself.
    const vn::PointerEventScope pointer(event);
    const wxEventType type = event.GetEventType();
    if (mainFrame && MainFrame::isLocked() && isLockableInput(type)) {
        wxWindow* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (MainFrame::blockEventsFor(mainFrame.get(), window)) return 1;
        return GlobalEventManager::handleEvent(event, MainFrame::getLockException()) ? -1 : 1;
    }
    if (!GlobalEventManager::handleEvent(event)) return 1;

    auto* key = type == wxEVT_KEY_DOWN ? dynamic_cast<wxKeyEvent*>(&event) : nullptr;
    if (mainFrame && key) {
        if (HotkeyManager::getInstance()->getKeyId(*key).empty()) return -1;
        if (handleHotkey(*key)) return 1;
    }

    if (type == wxEVT_LEFT_DOWN) {
        if (DragClipboard::getDragObject()) DragClipboard::clear();
    } else if (type == wxEVT_LEFT_UP) {
        DragClipboard::stopDrag();
    }
    return -1;
}
