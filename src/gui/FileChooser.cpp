#include "gui/FileChooser.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

FileChooser::Handler& FileChooser::handler() {
    static Handler current;
    return current;
}

FileChooser::Probe& FileChooser::probe() {
    static Probe current;
    return current;
}

void FileChooser::setProbe(Probe newProbe) { probe() = std::move(newProbe); }

FileChooser::Choice FileChooser::choose(const Request& request) {
    if (handler()) return handler()(request);
    Choice choice;
    wxFileDialog dialog(request.parent, request.message, request.defaultDir, request.defaultFile,
                        request.wildcard, request.style);
    if (probe()) {
        probe()(dialog);
        return choice;
    }
    if (dialog.ShowModal() != wxID_OK) return choice;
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
    return wxDirSelector(message, defaultPath, style, position, parent);
}
