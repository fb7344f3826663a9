#include "gui/FileChooser.h"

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
