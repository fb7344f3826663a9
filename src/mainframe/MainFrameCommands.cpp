// The main window's commands: the ids sent by the tool bars' menus and the
// text panel, and the main window's hotkeys.
#include <wx/filename.h>

#include "Constants.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "commands/CommandRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "gui/FileChooser.h"
#include "mainframe/MainFrame.h"
#include "panels/TextManager.h"
#include "preferences/PreferenceDlg.h"
#include "utils/gui/GuiUtils.h"
#include "views/ViewArea.h"
#include "views/ViewSelector.h"

// Routes main window commands from menus and hotkeys to the methods that do the work. onKeyDown
// turns several hotkeys into a command event with the matching id and calls onMainMenu or
// onTextMenu directly, so a key and its menu entry share one path. Undo and redo go straight to
// CommandRegistry instead. Ids without a case in onMainMenu are offered first to handleOpenCommand
// and then to handleExportCommand. Replacing the project through the new-project command first
// passes saveIfDirty, and a false result leaves the current project in place.
void MainFrame::onMainMenu(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ID_NEW_PROJECT:
            if (!saveIfDirty()) return;
            newProject();
            ProjectRegistry::afterInitNotification(Project::getActiveProject());
            break;
        case ID_SAVE_PROJECT:
            // A project without a file yet takes the same route as "save as", since the argument
            // is then true.
            saveProject(curProjectFile.empty());
            break;
        case ID_SAVE_PROJECT_AS:
            saveProject(true);
            break;
        case ID_PREFERENCES:
            if (preferenceDlg) preferenceDlg->Show();
            break;
        case ID_EXIT:
            // False means the close is not forced, so a close handler can still veto it.
            Close(false);
            break;
        default:
            if (handleOpenCommand(event.GetId())) break;
            handleExportCommand(event.GetId());
            break;
    }
}

void MainFrame::onTextMenu(wxCommandEvent& event) {
    if (event.GetId() == ID_NEW_TEXT) {
        if (getTextManager()) getTextManager()->newText();
    } else if (event.GetId() == ID_IMPORT_TEXT) {
        importTexts();
    }
}

void MainFrame::importTexts() {
    FileChooser::Request request;
    request.parent = this;
    request.message = languagePrefs ? languagePrefs->GetPref("IMPORT_TEXT") : wxString("IMPORT_TEXT");
    request.defaultDir = mainPrefs ? mainPrefs->GetPref(LAST_PATH) : wxString();
    request.wildcard = languagePrefs ? languagePrefs->GetPref("WILDCARD_TEXT_DOCUMENTS_LINUX") : wxString("*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR | wxFD_MULTIPLE;
    const FileChooser::Choice choice = FileChooser::choose(request);
    if (!choice.accepted) return;
    if (mainPrefs) mainPrefs->ChangePref(LAST_PATH, choice.directory);
    importTextFiles(choice.paths);
}

void MainFrame::onLoadMenu(wxCommandEvent& event) { openRecentProject(event.GetString()); }

void MainFrame::openRecentProject(const wxString& path) {
    if (path.empty()) return;
    // This check comes before loadProject because a remembered path may have gone since it was
    // listed.
    if (!GuiUtils::checkFileExistenceWithGuiErrorNotification(this, path)) return;
    loadProject(boost::filesystem::path(path.utf8_string()));
}

void MainFrame::onKeyDown(wxKeyEvent& event) {
    const HotkeyManager* hotkeys = HotkeyManager::getInstance();
    auto matches = [&](std::initializer_list<const wxString*> names) {
        for (const wxString* name : names)
            if (hotkeys->isHotkeyEvent(event, *name)) return true;
        return false;
    };
    // One event object serves the branches below; each sets the id before passing it on.
    wxCommandEvent command(wxEVT_BUTTON);
    if (matches({&UNDO_KEY, &KEY_UNDO2})) {
        // The key counts as handled even when there is nothing to undo, as Skip is reached only in
        // the last branch.
        if (CommandRegistry::canUndo()) CommandRegistry::undo();
    } else if (matches({&REDO_KEY, &REDO_KEY2, &REDO_KEY3})) {
        if (CommandRegistry::canRedo()) CommandRegistry::redo();
    } else if (matches({&SAVE_KEY})) {
        command.SetId(ID_SAVE_PROJECT);
        onMainMenu(command);
    } else if (matches({&SAVEAS_KEY})) {
        command.SetId(ID_SAVE_PROJECT_AS);
        onMainMenu(command);
    } else if (matches({&LOAD_KEY})) {
        command.SetId(ID_OPEN_PROJECT);
        onMainMenu(command);
    } else if (matches({&KEY_NEW_TEXT})) {
        command.SetId(ID_NEW_TEXT);
        onTextMenu(command);
    } else {
        // Without Skip, wxWidgets would treat every other key as consumed and ordinary typing
        // would not be processed further.
        event.Skip();
    }
}
