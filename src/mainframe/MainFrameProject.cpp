// The project life cycle of the main window: new, load, save, autosave, the
// unsaved-changes question and closing. Each step keeps the current project
// file, the project's unsaved-changes state and this process's lock file in
// line.
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/display.h>

#include <algorithm>

#include "Constants.h"
#include "CrashGuard.h"
#include "commands/CommandRegistry.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "dialogs/MessageDlg.h"
#include "gui/CursorManager.h"
#include "gui/FileChooser.h"
#include "loader/AtomicFileWriter.h"
#include "loader/ProjectFileWriter.h"
#include "loader/VnProjectLoader.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MediaPlayer.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "utils/FileDescriptor.h"
#include "utils/FileUtils.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

const wxColour ERROR_COLOUR(255, 50, 50);
const std::wstring PROJECT_EXTENSION = L".vnq3";

wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

wxString pref(const wxString& key) { return mainPrefs ? mainPrefs->GetPref(key) : wxString(); }

// The file name without directory and last extension.
std::wstring stemOf(const std::wstring& path) { return FileUtils::toWide(FileUtils::toPath(path).stem()); }

void showNotification(const wxString& text, wxWindow* parent) {
    MessageDlg* dlg = MessageDlg::createNotificationDlg(parent, text);
    dlg->showModal();
    dlg->Destroy();
}

// A question naming a file, with a button that goes on and Cancel (also the
// close box); true when the user chose to go on.
bool askAboutFile(wxWindow* parent, const char* key, const std::wstring& file, const char* goOnKey) {
    wxString text = uiText(key);
    text.Replace("%ls", file);
    auto* dlg = new MessageDlg(parent, text);
    dlg->addButton(uiText(goOnKey), MainFrame::ANSWER_SAVE);
    dlg->addButton(uiText("CANCEL"), MainFrame::ANSWER_CANCEL);
    dlg->setIdForClosing(MainFrame::ANSWER_CANCEL);
    dlg->focus(MainFrame::ANSWER_CANCEL);
    const int answer = dlg->showModal();
    dlg->Destroy();
    return answer == MainFrame::ANSWER_SAVE;
}

}  // namespace

MainFrame::Clock& MainFrame::clock() {
    static Clock current;
    return current;
}

void MainFrame::setClock(Clock newClock) { clock() = std::move(newClock); }

void MainFrame::status(const char* key, int milliseconds, const wxColour& colour) {
    StatusController::getInstance().setStatusText(uiText(key), milliseconds, -1, colour);
}

void MainFrame::setLockValue(const std::string& key, const std::wstring& value) {
    // Paths are kept as their UTF-8 bytes, whatever the locale's encoding.
    CrashGuard::getShPtr()->write(key, FileUtils::toPath(value).string());
}

// ---- new and load

void MainFrame::newProject() {
    proposedProjectFile.reset();
    if (MediaPlayer* player = getMediaPlayer()) player->clear();
    curProjectFile.clear();
    knownFile.reset();
    if (viewPanelArea) viewPanelArea->reset();
    clearRegistries();
    CommandRegistry::cleanUp();
    if (viewSelector) viewSelector->setSelectedView(ViewId::TEXT);
    refreshTitle();
    setLockValue("LAST_SAVE", std::wstring());
    setLockValue("LAST_PROJECT", std::wstring());
    Refresh();
    Update();
}

bool MainFrame::loadProject(const fs::path& path) {
    if (!confirmOpenHeldElsewhere(path)) return false;
    if (!saveIfDirty()) return false;
    CursorManager::getInstance()->busy(this);
    newProject();
    status("PROJECT_LOAD", 5);
    if (viewPanelArea) viewPanelArea->reset();
    VnProjectLoader loader(Project::getActiveProject());
    const bool loaded = loader.loadProject(path);
    // A save of this file that was killed midway left its new file beside
    // it, as large as the project; it goes now rather than at the next save.
    AtomicFileWriter::removeLeftovers(path);
    if (loaded) {
        status("PROJECT_LOAD_SUCCESS", 5000);
        CommandRegistry::cleanUp();
        curProjectFile = FileUtils::toWide(path);
        refreshTitle();
        knownFile = stampOf(curProjectFile);
        setLockValue("LAST_SAVE", curProjectFile);
        setLockValue("LAST_PROJECT", curProjectFile);
        CrashGuard::getShPtr()->write("DIRTY_STATE", "CLEAN");
        CommandRegistry::setDirty(false);
        // What the file held but the project could not take is told before
        // anything else is asked.
        if (!loader.getWarnings().empty())
            showImportWithWarningsDlg(loader.getWarnings(), "PROJECT_LOAD_FINISHED_WITH_WARNINGS");
        if (path.extension().string() == ".vn") {
            // The old format is saved in the current one under a new name;
            // without that file the project is closed again.
            showNotification(uiText("OLD_FORMAT_HINT"), this);
            if (!saveProject(true)) newProject();
        } else {
            notifyMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED);
        }
    } else {
        showFileErrorDlg(FileUtils::toWide(path.filename()));
        status("PROJECT_LOAD_FAILED", 5000, ERROR_COLOUR);
    }
    initPanelsForActiveProject();
    return loaded;
}

// The side panels show the active project afresh, and whoever waits for a
// project's start hears that it is ready.
void MainFrame::initPanelsForActiveProject() {
    if (getCodeManager()) getCodeManager()->init();
    adjustMaxCodeDepth(Project::getActiveProject());
    if (getTextManager()) getTextManager()->init();
    if (getGroupManager()) getGroupManager()->init();
    CursorManager::getInstance()->reset();
    ProjectRegistry::afterInitNotification(Project::getActiveProject());
}

// ---- save

bool MainFrame::canWriteTarget(const fs::path& path) {
    boost::system::error_code error;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    if (fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0) return false;
    // The new content goes to a new file beside the target first.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

bool MainFrame::writeVnq3File(boost::shared_ptr<Project> project, const fs::path& path) {
    return ProjectFileWriter::save(project, path);
}

bool MainFrame::saveProject(bool saveAs) {
    std::wstring target = proposedProjectFile ? *proposedProjectFile : curProjectFile;
    if (saveAs) {
        FileChooser::Request request;
        request.parent = this;
        request.message = uiText("PROJECT_SAVE_DLG_TITLE");
        request.defaultDir = pref(LAST_PATH);
        request.defaultFile = target.empty() ? wxString() : wxString(stemOf(target));
        request.wildcard = FileDescriptor::getDescriptor(FileDescriptor::VNQ3_PROJECT).getFileDialogString();
        request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;
        const FileChooser::Choice choice = FileChooser::choose(request);
        if (!choice.accepted) return false;
        if (mainPrefs) mainPrefs->ChangePref(LAST_PATH, choice.directory);
        status("PROJECT_SAVE", 5);
        target = choice.path().ToStdWstring();
        if (target.size() < PROJECT_EXTENSION.size() ||
            target.compare(target.size() - PROJECT_EXTENSION.size(), PROJECT_EXTENSION.size(), PROJECT_EXTENSION) != 0)
            target += PROJECT_EXTENSION;
    }
    const fs::path targetPath = FileUtils::toPath(target);
    if (!canWriteTarget(targetPath)) {
        showNotification(uiText("PROJECT_FILE_READONLY"), this);
        autosave(false);
        status("PROJECT_SAVE_FAILED", 5000);
        return false;
    }
    if (!confirmOverwriteChangedFile(targetPath)) return false;
    // A failed write leaves the previous file as it was.
    if (!writeVnq3File(Project::getActiveProject(), targetPath)) {
        showNotification(uiText("PROJECT_FILE_SAVE_FAILED"), this);
        StatusController::getInstance().setErrorText(uiText("PROJECT_SAVE_FAILED"));
        return false;
    }
    proposedProjectFile.reset();
    curProjectFile = target;
    knownFile = stampOf(curProjectFile);
    status("PROJECT_SAVE_SUCCESS", 5000);
    CommandRegistry::setDirty(false);
    refreshTitle();
    notifyMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED);
    setLockValue("LAST_SAVE", curProjectFile);
    setLockValue("LAST_PROJECT", curProjectFile);
    CrashGuard::getShPtr()->write("DIRTY_STATE", "CLEAN");
    return true;
}

bool MainFrame::saveIfDirty() {
    const boost::shared_ptr<Project> project = Project::getActiveProject();
    if (!project || !project->isDirty()) return true;
    auto* dlg = new MessageDlg(this, uiText("SAVE_DIRTY_PROJECT"));
    dlg->addButton(uiText("SAVE"), ANSWER_SAVE);
    dlg->addButton(uiText("SAVE_NOT"), ANSWER_DISCARD);
    dlg->addButton(uiText("CANCEL"), ANSWER_CANCEL);
    dlg->setIdForClosing(ANSWER_CANCEL);
    dlg->focus(ANSWER_SAVE);
    const int answer = dlg->showModal();
    dlg->Destroy();
    if (answer == ANSWER_SAVE) return saveProject(curProjectFile.empty());
    return answer == ANSWER_DISCARD;
}

// ---- two instances, one file

bool MainFrame::confirmOpenHeldElsewhere(const fs::path& path) {
    const std::vector<int64_t> holders =
        CrashGuard::getInstance()->instancesWithProject(std::filesystem::path(path.string()), getRunningPIDs());
    if (holders.empty()) return true;
    return askAboutFile(this, "PROJECT_OPEN_IN_OTHER_INSTANCE", path.wstring(), "OPEN_PROJECT");
}

std::optional<MainFrame::DiskStamp> MainFrame::stampOf(const std::wstring& path) {
    struct stat info {};
    if (path.empty() || ::stat(fs::path(path).c_str(), &info) != 0) return std::nullopt;
    DiskStamp stamp;
    stamp.path = path;
    stamp.device = static_cast<int64_t>(info.st_dev);
    stamp.inode = static_cast<int64_t>(info.st_ino);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

bool MainFrame::confirmOverwriteChangedFile(const fs::path& target) {
    // Only the file this window knows can have changed behind its back; a
    // file that is gone has nothing left to lose.
    if (!knownFile || fs::path(knownFile->path).lexically_normal() != target.lexically_normal()) return true;
    const std::optional<DiskStamp> now = stampOf(target.wstring());
    if (!now || *now == *knownFile) return true;
    return askAboutFile(this, "PROJECT_FILE_CHANGED_ON_DISK", target.wstring(), "SAVE");
}

// ---- autosave

std::wstring MainFrame::buildAutosavePath(const wxString& directory, const std::wstring& projectFile,
                                          const wxDateTime& when) {
    std::wstring base = projectFile.empty() ? std::wstring() : stemOf(projectFile);
    base += L"_" + when.Format("%Y-%m-%d_%H%M").ToStdWstring();
    std::wstring cleaned;
    for (wchar_t c : base) {
        if (c == L':' || c == L'.' || c == L',') continue;
        cleaned += c == L' ' ? L'_' : c;
    }
    return directory.ToStdWstring() + L"/" + cleaned + PROJECT_EXTENSION;
}

std::wstring MainFrame::buildFullAutosavePath() const {
    const wxDateTime now = clock() ? clock()() : wxDateTime::Now();
    return buildAutosavePath(pref(AUTOSAVE_DIR), curProjectFile, now);
}

void MainFrame::autosave(bool force) {
    const boost::shared_ptr<Project> project = Project::getActiveProject();
    if (!project || (!project->isDirty() && !force)) return;
    status("AUTOSAVE_SAVE", 5);
    const std::wstring path = buildFullAutosavePath();
    if (!writeVnq3File(project, FileUtils::toPath(path))) {
        StatusController::getInstance().setErrorText(uiText("AUTOSAVE_SAVE_FAILED"));
        return;
    }
    setLockValue("LAST_SAVE", path);
    CrashGuard::getShPtr()->write("DIRTY_STATE", project->isDirty() ? "DIRTY" : "CLEAN");
    status("AUTOSAVE_SAVE_SUCCESS", 5000);
}

void MainFrame::onAutosave(wxTimerEvent&) { autosave(false); }

// ---- closing

void MainFrame::onQuit(wxCloseEvent& event) {
    if (!saveIfDirty()) {
        if (event.CanVeto()) event.Veto();
        return;
    }
    mainPanel->Freeze();
    persistWindowSize();
    clearRegistries();
    event.Skip();
    mainPanel->Thaw();
}

void MainFrame::persistWindowSize() {
    if (!mainPrefs) return;
    mainPrefs->ChangePref(WINDOW_MAXIMIZED, IsMaximized() ? "1" : "0");
    // The restored size, within the display that shows the window and no
    // smaller than the window may be.
    rememberNormalSize();
    int index = wxDisplay::GetFromWindow(this);
    if (index == wxNOT_FOUND) index = 0;
    const wxSize display = wxDisplay::GetCount() > 0 ? wxDisplay(static_cast<unsigned>(index)).GetClientArea().GetSize()
                                                     : wxDefaultSize;
    const wxSize stored = storableWindowSize(state.windowSize, display, GetMinSize());
    mainPrefs->ChangePref(WINDOW_WIDTH, stored.GetWidth());
    mainPrefs->ChangePref(WINDOW_HEIGHT, stored.GetHeight());
}

void MainFrame::clearRegistries() {
    if (wxTheApp && wxTheApp->HasPendingEvents()) wxTheApp->DeletePendingEvents();
    ProjectRegistry::clearRegistries(Project::getActiveProject());
}

// ---- helpers

void MainFrame::refreshTitle() {
    const wxString name = curProjectFile.empty() ? uiText("NEW_PROJECT") : wxString(curProjectFile);
    SetTitle(name + " - " + APPLICATION_TITLE);
}

std::wstring MainFrame::buildFilenameProposal(const std::wstring& suffix) const {
    const std::wstring stem = curProjectFile.empty() ? std::wstring() : stemOf(curProjectFile);
    // The suffix may hold a title or a name: no character that a file name
    // cannot hold on some system ("<", ">", "/", ...).
    std::wstring name = suffix;
    FileUtils::normalizeFilename(name);
    return stem.empty() ? name : stem + L" - " + name;
}

void MainFrame::showFileErrorDlg(const std::wstring& fileName, const std::string& reason) {
    wxString text = uiText("FILE_ERROR");
    text.Replace("%ls", fileName);
    if (!reason.empty()) text += "\n" + wxString::FromUTF8(reason);
    showNotification(text, nullptr);
}

void MainFrame::adjustMaxCodeDepth(const boost::shared_ptr<Project>& project) {
    const int height = project && project->getRootCode() ? project->getRootCode()->getHeight() : 0;
    CodeManager::MAX_CODE_DEPTH = std::max(CodeManager::DEFAULT_MAX_CODE_DEPTH, height);
}

void MainFrame::addLastProjectPath() { notifyMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED); }
