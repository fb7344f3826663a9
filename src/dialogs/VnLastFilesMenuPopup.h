#pragma once
// A pop-up menu that lists, beside the fixed entries its owner adds, the most
// recently used files, newest first, at most four, and keeps them in numbered
// keys of the main preferences (prefix + "1" … prefix + "4") so that they
// survive a restart. Choosing a file entry hides the menu and posts to the
// owner a button event with the menu's window id whose string is the file's
// full path; the optional clear entry empties the list and its keys.
//
// The file block is always removed whole and built again: above the fixed
// entries (the default) or below them.
#include <list>
#include <optional>

#include "dialogs/VnMenuPopup.h"

class VnLastFilesMenuPopup : public VnMenuPopup {
public:
    // Entry ids inside the menu.
    static constexpr int FILE_ID = 184;
    static constexpr int FILE_SEPARATOR_ID = 185;
    static constexpr int CLEAR_ID = 186;
    static constexpr int CLEAR_SEPARATOR_ID = 187;
    static constexpr int HEADING_ID = 188;
    // The longest path shown unshortened.
    static constexpr int MAX_PATH_CHARS = 80;

    VnLastFilesMenuPopup(wxWindow* parent, int id, const wxString& prefKeyPrefix, bool clearable);
    ~VnLastFilesMenuPopup() override;

    // Take effect at the next rebuild of the file block.
    void setFilesAtFirst(bool value) { filesAtFirst = value; }
    void setLastOpenedLabel(bool value) { lastOpenedLabel = value; }

    // Loads the list from the keys, up to the first empty one, and builds
    // the file block.
    void addPathsFromPreferences();
    // Puts the path first (without a second copy), keeps the newest four,
    // rebuilds the block and stores the list.
    void addPath(const wxString& path);
    // Replaces the entry that the last addPath put first by the path: the
    // list is as before that add, with the path first (without a second
    // copy). Without an add before, the newest entry gives way. An empty list
    // stays empty.
    void replaceFirst(const wxString& path);
    // Empties the list, removes its keys and the file block.
    void clear();

    void updatePreferences();
    void updatePathsInMenu();
    void clearFileMenuItems();

    // The text shown for a path: unchanged up to 80 characters, otherwise
    // the folder cut to 50 and the file name to 30 characters.
    static wxString trimPath(const wxString& path);

    const std::list<wxString>& getPaths() const { return paths; }
    // The key of the n-th entry, n from 1.
    wxString keyOf(int n) const;

    void onFile(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);

private:
    wxString prefKeyPrefix;
    std::list<wxString> paths;
    // The list as it was before the last addPath.
    std::optional<std::list<wxString>> pathsBeforeLastAdd;
    int maxPaths = 4;
    bool clearable;
    bool filesAtFirst = true;
    bool lastOpenedLabel = false;
};
