#include "gui/FileChooser.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

FileChooser::Handler& FileChooser::handler() {
    static Handler current;
    return current;
}

FileChooser::Choice FileChooser::choose(const Request& request) {
    if (handler()) return handler()(request);
    Choice choice;
    wxFileDialog dialog(request.parent, request.message, request.defaultDir, request.defaultFile,
                        request.wildcard, request.style);
    if (dialog.ShowModal() != wxID_OK) return choice;
    choice.accepted = true;
    if (request.style & wxFD_MULTIPLE)
        dialog.GetPaths(choice.paths);
    else
        choice.paths.Add(dialog.GetPath());
    choice.directory = dialog.GetDirectory();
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
    return wxDirSelector(message, defaultPath, style, position, parent);
}
