// How files come into the main window: the open and merge commands, files
// dropped on the window, REFI-QDA code books and projects, text documents,
// and the recovery of a project after a run that did not shut down.
#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "Constants.h"
#include "CrashGuard.h"
#include "DeploymentSettings.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/FusionProjectCommand.h"
#include "controllers/StatusController.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "dialogs/MessageDlg.h"
#include "gui/CursorManager.h"
#include "gui/FileChooser.h"
#include "import/TextImporter.h"
#include "loader/RefiProjectLoader.h"
#include "loader/VnProjectLoader.h"
#include "mainframe/MainFrame.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "utils/FileUtils.h"
#include "utils/gui/GuiUtils.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

const wxColour ERROR_COLOUR(255, 50, 50);

// Falls back to the key itself while no language preferences exist, so a dialog still shows some
// text.
wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

wxString pref(const wxString& key) { return mainPrefs ? mainPrefs->GetPref(key) : wxString(); }

bool isProjectExtension(const wxString& extension) {
    return extension == "vnq3" || extension == "vn" || extension == "qdc" || extension == "qdpx";
}

bool isTextExtension(const wxString& extension) {
    return extension == "docx" || extension == "rtf" || extension == "txt";
}

// The extension of the file's name in lower case, without its dot; empty
// when the name has none.
wxString lowerExtension(const wxString& path) { return wxFileName(path).GetExt().Lower(); }

fs::path toPath(const wxString& path) { return fs::path(path.utf8_string()); }

// Every occurrence of `from` in `text` replaced by `to`.
std::wstring replaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again without end. `from` must not be empty: an empty string is found at every position and
    // the loop would not finish.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The process's command name and state from /proc/<pid>/stat ("pid (name)
// state ..."); false when the entry is gone or unreadable. The name may
// itself hold blanks and parentheses: it ends at the last ')'.
bool readProcessStat(const std::filesystem::path& statFile, std::string& name, char& state) {
    std::ifstream in(statFile, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return false;
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    // The state sits two places behind the last ')'. In "4711 (a) b) S 1" the outer parentheses
    // are at 5 and 10, so the name is the 4 characters from 6, "a) b", and the state is line[12],
    // 'S'. A line too short to hold that place is refused before it is read.
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= line.size())
        return false;
    name = line.substr(open + 1, close - open - 1);
    state = line[close + 2];
    return true;
}

// Ignores case and accepts the word anywhere in the command name, so "Varnolith-bin" counts as
// well. `name` is taken by value because it is lowered in place.
bool containsApplicationName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("varnolith") != std::string::npos;
}

}  // namespace

bool MainFrame::handleOpenCommand(int commandId) {
    switch (commandId) {
        case ID_OPEN_PROJECT:
            openProjectOrText();
            return true;
        case ID_FUSION_PROJECT: {
            wxCommandEvent event(wxEVT_BUTTON, commandId);
            fusionProject(event);
            return true;
        }
        default:
            return false;
    }
}

// ---- the open dialog, dropped files

void MainFrame::openProjectOrText() {
    FileChooser::Request request;
    request.parent = this;
    request.message = uiText("OPEN_PROJECT_OR_TEXT");
    request.defaultDir = pref(LAST_PATH);
    wxString wildcard;
    // Each text is a filter for the dialog. The "|" goes between them but not before the first,
    // since an empty part would shift the pairs of description and pattern that wxWidgets reads
    // from the string.
    for (const char* key : {"WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS_LINUX", "WILDCARD_VNQ3_PROJECT_LINUX",
                            "WILDCARD_VNQ2_PROJECT_LINUX", "WILDCARD_TEXT_DOCUMENTS_LINUX",
                            "WILDCARD_REFI_CODEBOOK_LINUX", "WILDCARD_REFI_PROJECT_LINUX"}) {
        if (!wildcard.empty()) wildcard += "|";
        wildcard += uiText(key);
    }
    request.wildcard = wildcard;
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR | wxFD_MULTIPLE;
    const FileChooser::Choice choice = FileChooser::choose(request);
    if (!choice.accepted) return;
    if (mainPrefs) mainPrefs->ChangePref(LAST_PATH, choice.directory);
    openProjectOrText(choice.paths);
}

// Accepts either exactly one project file or one or more texts. "a.TXT" with "b.docx" passes, and
// so does "a.vnq3" alone; "a.vnq3" with "b.txt" fails on its size of 2, and a single unknown
// extension refuses the whole selection.
bool MainFrame::isValidFileSelection(const wxArrayString& files) {
    if (files.empty()) return false;
    bool project = false;
    bool texts = false;
    for (const wxString& file : files) {
        const wxString extension = lowerExtension(file);
        if (isProjectExtension(extension))
            project = true;
        else if (isTextExtension(extension))
            texts = true;
        else
            return false;
    }
    return project ? files.size() == 1 : texts;
}

void MainFrame::openProjectOrText(const wxArrayString& paths) {
    if (!isValidFileSelection(paths)) {
        MessageDlg* dlg = MessageDlg::createNotificationDlg(this, uiText("INVALID_FILE_SELECTION_1"));
        dlg->addLabel(uiText("INVALID_FILE_SELECTION_2"), BaseSize<int>(0), true);
        dlg->addLabel(uiText("INVALID_FILE_SELECTION_3"), BaseSize<int>(0), true);
        dlg->showModal();
        dlg->Destroy();
        return;
    }
    // A project is checked before it is opened; the texts are checked one
    // by one as they are imported.
    wxArrayString texts;
    for (const wxString& path : paths) {
        const wxString extension = "." + lowerExtension(path);
        if (extension == ".rtf" || extension == ".docx" || extension == ".txt") {
            texts.Add(path);
            continue;
        }
        // isValidFileSelection() lets a project through only on its own, so returning here or
        // below drops no collected texts.
        if (!GuiUtils::checkFileExistenceWithGuiErrorNotification(this, path)) return;
        if (extension == ".vnq3" || extension == ".vn") {
            loadProject(toPath(path));
            return;
        }
        if (extension == ".qdc" || extension == ".qdpx") {
            loadRefiFile(std::string(extension.utf8_str()), toPath(path));
            return;
        }
    }
    if (!texts.empty()) importTextFiles(texts);
}

void MainFrame::importTextFiles(const wxArrayString& paths) {
    // A file that is gone or cannot be read is reported by its name and left
    // out; the other files are imported.
    wxArrayString readable;
    for (const wxString& path : paths) {
        if (GuiUtils::checkFileExistenceWithGuiErrorNotification(this, path)) readable.Add(path);
    }
    if (readable.empty()) return;
    TextImporter importer(Project::getActiveProject(), nullptr);
    const bool imported = importer.import(readable);
    const auto text = importer.getTextToAutoLoad();
    if (imported && text && viewSelector && viewSelector->getSelectedViewId() == ViewId::TEXT && getTextManager())
        getTextManager()->select(text);
}

// ---- REFI-QDA import

void MainFrame::loadRefiFile(const std::string& extension, const fs::path& path) {
    // Must come first: newProject() below empties the active project, and changes not saved by
    // then would be lost. A cancelled question or a failed save ends the import with the project
    // still open.
    if (!saveIfDirty()) return;
    MessageDlg::displayNotificationDlgWithUrl(this, uiText("REFI_IMPORT_HINT"),
                                              vn::deployment::value("DEPLOY_REFI_INFO_URL"), "HIDE_REFI_IMPORT_HINT");
    if (extension == ".qdc" || extension == ".qdpx") {
        CursorManager::getInstance()->busy(this);
        // newProject() also clears proposedProjectFile and curProjectFile, so the name proposal
        // has to be set after it. A load that fails later leaves the emptied project, not the
        // previous one.
        newProject();
        status("PROJECT_LOAD", 5);
        if (viewPanelArea) viewPanelArea->reset();
        RefiProjectLoader loader;
        if (loader.loadProject(path)) {
            status("PROJECT_LOAD_SUCCESS", 5000);
            // For study.qdpx the save dialog proposes study_qdpx, the stem of the name built here;
            // saveProject() clears the proposal once the project is written.
            proposedProjectFile =
                replaceAll(replaceAll(FileUtils::toWide(path), L".qdc", L"_qdc"), L".qdpx", L"_qdpx") + L".vnq3";
            // The emptied project gives way to the loaded one; its undo
            // history goes with it.
            const boost::shared_ptr<Project> emptied = Project::getActiveProject();
            const boost::shared_ptr<Project> project = loader.getProject();
            Project::setActiveProject(project);
            // If the loader had handed back the same project, removing the stack would take away
            // the one still in use, hence the comparison. A new stack is created only when the
            // project has none.
            if (emptied != project) CommandRegistry::removeCommandStack(emptied);
            if (!CommandRegistry::getCommandStack(project)) CommandRegistry::createCommandStack(project);
            CommandRegistry::cleanUp();
            project->setEmpty(true);
            // Unsaved, the imported project counts as changed.
            CommandRegistry::setDirty(!saveProject(true));
            if (!loader.getWarnings().empty()) showImportWithWarningsDlg(loader.getWarnings());
        } else {
            showFileErrorDlg(FileUtils::toWide(path.filename()), loader.getUserMessage());
            status("PROJECT_LOAD_FAILED", 5000, ERROR_COLOUR);
        }
    }
    // Runs after success and failure alike: the panels must follow whichever project is active
    // now, and the call also ends the busy cursor set above.
    initPanelsForActiveProject();
}

void MainFrame::showImportWithWarningsDlg(const std::vector<std::string>& warnings, const char* headingKey) {
    // The loader's warnings are UTF-8.
    std::string message(uiText(headingKey).utf8_str());
    for (const std::string& warning : warnings) message += warning + "\n";
    MessageDlg* dlg = MessageDlg::createNotificationDlg(nullptr, wxString::FromUTF8(message));
    dlg->showModal();
    dlg->Destroy();
}

// ---- merge

void MainFrame::fusionProject(wxCommandEvent&) {
    FusionProjectCommand::showExplanationDialog(this);
    FileChooser::Request request;
    request.parent = this;
    request.message = uiText("FUSION_PROJECT");
    request.defaultDir = pref(LAST_PATH);
    request.wildcard = uiText("WILDCARD_PROJECT_LINUX");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR;
    const FileChooser::Choice choice = FileChooser::choose(request);
    if (!choice.accepted) return;
    if (mainPrefs) mainPrefs->ChangePref(LAST_PATH, choice.directory);

    const wxString path = choice.path();
    const wxString extension = path.AfterLast('.');
    std::unique_ptr<ProjectLoader> loader;
    if (extension == "vn" || extension == "vnq3")
        loader = std::make_unique<VnProjectLoader>();
    else if (extension == "qdc" || extension == "qdpx")
        loader = std::make_unique<RefiProjectLoader>();
    else
        return;
    status("PROJECT_LOAD", 5);

    // The second project lives only while this command runs: every way out
    // takes it out of the registries again.
    struct Removal {
        boost::shared_ptr<Project> project;
        ~Removal() { ProjectRegistry::remove(project); }
    } second{loader->getProject()};

    // `second` took the project from the loader before this call, so after a failed load it is
    // removed from the registries too.
    if (!loader->loadProject(toPath(path))) {
        // The reason comes from RefiProjectLoader; for the native loader the cast yields null and
        // the dialog names just the file.
        const auto* exchange = dynamic_cast<const RefiProjectLoader*>(loader.get());
        showFileErrorDlg(FileUtils::toWide(toPath(path).filename()), exchange ? exchange->getUserMessage() : "");
        status("PROJECT_LOAD_FAILED", 5000, ERROR_COLOUR);
        return;
    }
    status("PROJECT_LOAD_SUCCESS", 5000);
    // What the second project's file held and its load left out is told
    // before anything of it is merged.
    if (const auto* native = dynamic_cast<const VnProjectLoader*>(loader.get())) {
        if (!native->getWarnings().empty())
            showImportWithWarningsDlg(native->getWarnings(), "PROJECT_LOAD_FINISHED_WITH_WARNINGS");
    } else if (const auto* exchange = dynamic_cast<const RefiProjectLoader*>(loader.get())) {
        if (!exchange->getWarnings().empty()) showImportWithWarningsDlg(exchange->getWarnings());
    }
    // The name and the warnings must be read before the loader goes; the project itself lives on
    // through second.project.
    std::wstring label = loader->getProjectName();
    loader.reset();

    if (FusionProjectCommand::showIdentificatorDialog(this, label) != MessageDlg::ID_OK) return;
    const boost::shared_ptr<Project> active = Project::getActiveProject();
    // findTextDifferences() gets these three lists and the merge command below works from them;
    // the returned differences serve only for the question to the user. Cancelling here or in the
    // dialog before returns while no merge command has run yet.
    FusionProjectCommand::TextList textsToCopy, textsToFuse, textsToRename;
    const FusionProjectCommand::DifferenceList differences = FusionProjectCommand::findTextDifferences(
        active, second.project, label, textsToCopy, textsToFuse, textsToRename);
    if (!differences.empty() && FusionProjectCommand::showDifferences(this, differences) != MessageDlg::ID_OK) return;

    CursorManager::getInstance()->busy(this);
    // The copy written now holds the project as it was before the merge.
    autosave(true);
    adjustMaxCodeDepth(second.project);
    // The merge runs between a start and an end command of the same context. The merge and the end
    // are each executed first and then bundled into the start command, in the order they ran.
    Command* start = ContextCommand::createStartCommand(CommandContext::MERGE_PROJECTS, active);
    start->execute();
    Command* merge = FusionProjectCommand::createFusionProjectCommand(active, second.project, textsToCopy, textsToFuse,
                                                                      textsToRename, label);
    merge->execute();
    start->bundleWith(merge);
    Command* end = ContextCommand::createEndCommand(CommandContext::MERGE_PROJECTS, active);
    end->execute();
    start->bundleWith(end);
    ProjectRegistry::remove(second.project);
    second.project.reset();
    // autosave(true) notes CLEAN when the active project had no unsaved changes. The merge has
    // come since, so the lock file must say DIRTY for recoverProject() to bring the project back
    // as changed.
    CrashGuard::getShPtr()->write("DIRTY_STATE", "DIRTY");
    CursorManager::getInstance()->reset();
}

// ---- recovery

void MainFrame::recoverProject(const LockfileData& data) {
    // loadProject() takes the saved copy for the project's own file: it points curProjectFile, the
    // title and LAST_PROJECT at it and marks the project clean. The lines below replace these
    // values with the recorded ones, so they must come after it.
    if (!loadProject(fs::path(data.getSavePath().string()))) return;
    // The lock file holds its paths as UTF-8 bytes.
    curProjectFile = FileUtils::toWide(data.getOriginalPath().string());
    setLockValue("LAST_PROJECT", curProjectFile);
    CommandRegistry::setDirty(data.isDirty());
    CrashGuard::getShPtr()->write("DIRTY_STATE", data.isDirty() ? "DIRTY" : "CLEAN");
    // A project that never had a file has an empty original path: no path is announced, the title
    // shows it as new, and saveIfDirty() will have a file name asked for.
    if (!curProjectFile.empty()) notifyMainFrameAction(MainFrameAction::PROJECT_PATH_CHANGED_AFTER_RECOVER);
    refreshTitle();
}

std::vector<int64_t> MainFrame::getRunningPIDs() {
    // Every instance's command name holds the application's name. Processes
    // that have ended but are not yet reaped (zombies) run no more.
    const int64_t own = static_cast<int64_t>(::getpid());
    // The own process is entered up front, so the list holds it even when /proc cannot be read;
    // the comparison in the loop keeps it from entering twice.
    std::vector<int64_t> pids{own};
    std::error_code error;
    std::filesystem::directory_iterator it("/proc", error);
    if (error) return pids;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        const std::string entry = it->path().filename().string();
        // Process entries in /proc have all-digit names, unlike others such as "meminfo". The
        // conversion to a number below relies on this check.
        if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        std::string name;
        char state = 0;
        if (!readProcessStat(it->path() / "stat", name, state) || state == 'Z' || state == 'X') continue;
        if (!containsApplicationName(name)) continue;
        const int64_t pid = std::strtoll(entry.c_str(), nullptr, 10);
        if (pid != own) pids.push_back(pid);
    }
    // The directory gives no dependable order and the own number was put first: with 500 as own
    // and 900 and 120 found, the result is 120, 500, 900.
    std::sort(pids.begin(), pids.end());
    return pids;
}
