/*
 * Keeps a list of recently used paths, newest first, in three places that must agree: the list in
 * memory, numbered preference keys and the menu entries. Changes are made to the list first; the
 * menu block is then removed and rebuilt, and the keys are rewritten. A click is traced back to
 * its path by the entry's place among the file entries, so menu and list must have the same order.
 * The chosen path goes to the parent window as a button event with the popup's id.
 */
#include "dialogs/VnLastFilesMenuPopup.h"

#include <wx/filename.h>

#include "Fonts.h"
#include "PreferenceManager.h"
#include "utils/VisibleCharacters.h"
#include "utils/gui/GuiUtils.h"

namespace {
constexpr size_t MAX_DIR_CHARS = 50;
constexpr size_t MAX_NAME_CHARS = 30;

wxString uiText(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

// The catalogues carry no heading text; English serves when none is there.
wxString headingText() {
    const wxString text = uiText("LAST_OPENED");
    return text.empty() ? wxString("Last opened") : text;
}

wxString cut(const wxString& text, size_t limit) { return VisibleCharacters::cutAtEnd(text.ToStdWstring(), limit); }
}  // namespace

VnLastFilesMenuPopup::VnLastFilesMenuPopup(wxWindow* parent, int id, const wxString& prefix, bool clearable)
    : VnMenuPopup(parent), prefKeyPrefix(prefix), clearable(clearable) {
    SetId(id);
    Bind(wxEVT_BUTTON, &VnLastFilesMenuPopup::onFile, this, FILE_ID);
    if (clearable) Bind(wxEVT_BUTTON, &VnLastFilesMenuPopup::onClear, this, CLEAR_ID);
}

VnLastFilesMenuPopup::~VnLastFilesMenuPopup() = default;

// Keys count from 1: a prefix "recent" gives "recent1", "recent2" and so on.
wxString VnLastFilesMenuPopup::keyOf(int n) const { return prefKeyPrefix + wxString::Format("%i", n); }

void VnLastFilesMenuPopup::addPathsFromPreferences() {
    paths.clear();
    // The snapshot belongs to the list just dropped; kept, it would let replaceFirst bring back
    // old entries.
    pathsBeforeLastAdd.reset();
    clearFileMenuItems();
    for (int n = 1; n <= maxPaths; ++n) {
        const wxString value = mainPrefs ? mainPrefs->GetPref(keyOf(n)) : wxString();
        // Reading ends at the first empty key, so paths stored after a gap are not loaded.
        if (value.empty()) break;
        paths.push_back(value);
    }
    if (!paths.empty()) updatePathsInMenu();
}

// A path already listed moves to the front instead of appearing twice: A, B, C becomes C, A, B
// when C is added. At most one entry is added, so dropping one from the end is enough to keep the
// limit.
void VnLastFilesMenuPopup::addPath(const wxString& path) {
    pathsBeforeLastAdd = paths;
    paths.remove(path);
    paths.push_front(path);
    if (static_cast<int>(paths.size()) > maxPaths) paths.pop_back();
    clearFileMenuItems();
    updatePathsInMenu();
    updatePreferences();
}

// Undoes the last add and adds the given path instead. With a limit of three, adding X to A, B, C
// gives X, A, B; replacing the first by A then restores A, B, C, whereas merely removing X would
// have lost C. An empty list is left alone.
void VnLastFilesMenuPopup::replaceFirst(const wxString& path) {
    if (paths.empty()) return;
    // The entry that the add pushed out of the list comes back.
    if (pathsBeforeLastAdd)
        paths = *pathsBeforeLastAdd;
    else
        paths.pop_front();
    addPath(path);
}

void VnLastFilesMenuPopup::updatePreferences() {
    if (!mainPrefs) return;
    int n = 1;
    for (const wxString& path : paths) mainPrefs->ChangePref(keyOf(n++), path);
    // Keys past the end of a shorter list would bring old entries back at the
    // next start.
    for (; n <= maxPaths; ++n)
        if (!mainPrefs->GetPref(keyOf(n)).empty()) mainPrefs->ChangePref(keyOf(n), wxString());
}

void VnLastFilesMenuPopup::clear() {
    if (paths.empty()) return;
    // The keys are removed altogether here, whereas updatePreferences leaves emptied ones behind.
    if (mainPrefs)
        for (int n = 1; n <= maxPaths; ++n) mainPrefs->Remove(keyOf(n));
    paths.clear();
    pathsBeforeLastAdd.reset();
    clearFileMenuItems();
}

// Has to run before each rebuild: file entries left over would be shown twice and would shift the
// positions that onFile counts.
void VnLastFilesMenuPopup::clearFileMenuItems() {
    if (clearable) {
        removeMenuItems(CLEAR_SEPARATOR_ID);
        removeMenuItems(CLEAR_ID);
    }
    for (int id : {FILE_SEPARATOR_ID, FILE_ID, HEADING_ID}) removeMenuItems(id);
}

void VnLastFilesMenuPopup::updatePathsInMenu() {
    // From top to bottom the result is heading, files, separator, clear entry, separator, other
    // items. The last separator is left out when the menu has no other items.
    if (filesAtFirst) {
        // Everything goes to the top, so the block is built bottom up.
        if (!menuItems.empty()) prependSeparator(FILE_SEPARATOR_ID);
        if (clearable) {
            prependMenuItem(uiText("CLEAR_LIST"), CLEAR_ID, wxString());
            prependSeparator(CLEAR_SEPARATOR_ID);
        }
        // Each path is put above the one before, so walking backwards leaves the newest on top.
        for (auto it = paths.rbegin(); it != paths.rend(); ++it) prependMenuItem(trimPath(*it), FILE_ID, *it);
        if (lastOpenedLabel) prependLabel(headingText(), HEADING_ID, *Fonts::getFont(TEXT_FONT_BOLD));
    } else {
        if (clearable) {
            addSeparator(CLEAR_SEPARATOR_ID);
            addMenuItem(uiText("CLEAR_LIST"), CLEAR_ID, wxString());
        }
        addSeparator(FILE_SEPARATOR_ID);
        for (const wxString& path : paths) addMenuItem(trimPath(path), FILE_ID, path);
    }
}

void VnLastFilesMenuPopup::onFile(wxCommandEvent& event) {
    Hide();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    int position = -1;
    if (source) {
        int k = 0;
        for (wxWindow* entry : menuItems) {
            // Separators, the heading and other commands are not counted, so the count equals the
            // index in the path list.
            if (entry->GetId() != FILE_ID) continue;
            if (GuiUtils::isChildOf(entry, source)) {
                position = k;
                break;
            }
            ++k;
        }
    }
    if (position < 0 || position >= static_cast<int>(paths.size())) {
        // A click that matches no path is passed on to further handlers unchanged.
        event.Skip();
        return;
    }
    auto it = paths.begin();
    std::advance(it, position);
    auto* chosen = new wxCommandEvent(wxEVT_BUTTON, GetId());
    // The event carries the full path from the list, not the shortened text of the entry.
    chosen->SetString(*it);
    // QueueEvent takes ownership of the event, so it is deleted here only when there is no parent
    // to receive it.
    if (wxWindow* owner = GetParent()) owner->GetEventHandler()->QueueEvent(chosen);
    else delete chosen;
}

void VnLastFilesMenuPopup::onClear(wxCommandEvent& event) {
    clear();
    // Skipping lets the click travel on, so the owner can react to the emptied list too.
    event.Skip();
}

// Short paths are shown whole. In longer ones folder and name are cut separately, so a long folder
// cannot push the file name out of view.
wxString VnLastFilesMenuPopup::trimPath(const wxString& path) {
    if (path.length() <= static_cast<size_t>(MAX_PATH_CHARS)) return path;
    const wxFileName file(path, wxPATH_NATIVE);
    const wxString name = wxString(wxFileName::GetPathSeparators()[0]) + file.GetFullName();
    wxString dir = file.GetPath(wxPATH_GET_VOLUME);
    // For a file in the root folder the path part is just the separator, which the name already
    // begins with; "/a.txt" would otherwise start with two.
    if (dir == wxString(wxFileName::GetPathSeparators()[0])) dir.clear();
    return cut(dir, MAX_DIR_CHARS) + cut(name, MAX_NAME_CHARS);
}
