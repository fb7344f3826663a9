#include "gui/FileChooser.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <gtk/gtk.h>

#include <optional>
#include <vector>

#include "utils/gui/FramePlace.h"

FileChooser::Handler& FileChooser::handler() {
    static Handler current;
    return current;
}

FileChooser::Probe& FileChooser::probe() {
    static Probe current;
    return current;
}

void FileChooser::setProbe(Probe newProbe) { probe() = std::move(newProbe); }

namespace {

// The extension of each entry of a wildcard ("Word (*.docx)|*.docx|…"), with
// its dot; empty for an entry that names no single extension.
std::vector<wxString> wildcardExtensions(const wxString& wildcard) {
    std::vector<wxString> extensions;
    const wxArrayString parts = wxStringTokenize(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    for (size_t i = 1; i < parts.size(); i += 2) {
        const wxString pattern = parts[i].BeforeFirst(';');
        const bool single = pattern.StartsWith("*.") && pattern.find_first_of("?*", 2) == wxString::npos;
        extensions.push_back(single ? pattern.Mid(1) : wxString());
    }
    return extensions;
}

// A save dialog whose file name follows the file type the user picks: the
// name's extension, when it is one of the dialog's types, becomes the
// extension of the chosen type. The toolkit puts the first type's extension
// on the proposed name and leaves it there.
class ExtensionFollowsType {
public:
    ExtensionFollowsType(wxFileDialog& dialog, const wxString& wildcard)
        : dialog(dialog), extensions(wildcardExtensions(wildcard)) {
        if (extensions.size() < 2 || !dialog.GetHandle()) return;
        handler = g_signal_connect(dialog.GetHandle(), "notify::filter", G_CALLBACK(&ExtensionFollowsType::onFilter),
                                   this);
    }
    ~ExtensionFollowsType() {
        if (handler) g_signal_handler_disconnect(dialog.GetHandle(), handler);
    }
    ExtensionFollowsType(const ExtensionFollowsType&) = delete;
    ExtensionFollowsType& operator=(const ExtensionFollowsType&) = delete;

private:
    static void onFilter(GObject*, GParamSpec*, gpointer self) { static_cast<ExtensionFollowsType*>(self)->follow(); }

    void follow() {
        const int index = dialog.GetFilterIndex();
        if (index < 0 || static_cast<size_t>(index) >= extensions.size() || extensions[index].empty()) return;
        auto* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
        gchar* current = gtk_file_chooser_get_current_name(chooser);
        if (!current) return;
        const wxString name = wxString::FromUTF8(current);
        g_free(current);
        for (const wxString& extension : extensions) {
            if (extension.empty() || name.length() <= extension.length()) continue;
            if (!name.Right(extension.length()).IsSameAs(extension, false)) continue;
            const wxString renamed = name.Left(name.length() - extension.length()) + extensions[index];
            if (renamed != name) gtk_file_chooser_set_current_name(chooser, renamed.utf8_str());
            return;
        }
    }

    wxFileDialog& dialog;
    std::vector<wxString> extensions;
    gulong handler = 0;
};

// The toolkit's own dialog ran over the window: once it is gone the window
// manager gives the keyboard to a window of its choosing (the main window
// rather than a dialog over it), and without one it goes to no window at
// all. The window the dialog belonged to asks for it back.
void returnKeyboard(wxWindow* parent) {
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    if (!top || !top->IsShown() || top->IsBeingDeleted()) return;
    FramePlace::activateWhenMapped(top);
}

}  // namespace

FileChooser::Choice FileChooser::choose(const Request& request) {
    if (handler()) return handler()(request);
    Choice choice;
    wxFileDialog dialog(request.parent, request.message, request.defaultDir, request.defaultFile,
                        request.wildcard, request.style);
    std::optional<ExtensionFollowsType> follows;
    if (request.style & wxFD_SAVE) follows.emplace(dialog, request.wildcard);
    if (probe()) {
        probe()(dialog);
        return choice;
    }
    const int answer = dialog.ShowModal();
    returnKeyboard(request.parent);
    if (answer != wxID_OK) return choice;
    choice.accepted = true;
    if (request.style & wxFD_MULTIPLE)
        dialog.GetPaths(choice.paths);
    else
        choice.paths.Add(dialog.GetPath());
    // The folder of the chosen file: the dialog's own folder may be another
    // one (the folder shown last, or none) once it has closed.
    choice.directory = dialog.GetDirectory();
    if (!choice.paths.empty()) {
        const wxFileName chosen(choice.paths[0]);
        if (chosen.IsAbsolute() && !chosen.GetPath().empty()) choice.directory = chosen.GetPath();
    }
    choice.filterIndex = dialog.GetFilterIndex();
    return choice;
}

void FileChooser::setHandler(Handler newHandler) { handler() = std::move(newHandler); }

wxString FileChooser::chooseDirectory(const wxString& message, const wxString& defaultPath, long style,
                                      const wxPoint& position, wxWindow* parent) {
    if (handler()) {
        Request request;
        request.parent = parent;
        request.message = message;
        request.defaultDir = defaultPath;
        request.style = style;
        request.directory = true;
        const Choice choice = handler()(request);
        if (!choice.accepted) return wxString();
        return choice.paths.empty() ? choice.directory : choice.path();
    }
    const wxString chosen = wxDirSelector(message, defaultPath, style, position, parent);
    returnKeyboard(parent);
    return chosen;
}
