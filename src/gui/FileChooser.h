#pragma once
// Every file chooser the program shows goes through here, so that tests can
// script the user's choice instead of showing a native dialog.
#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>

class wxFileDialog;

class FileChooser {
public:
    // What to ask: the arguments of the toolkit's file dialog.
    struct Request {
        wxWindow* parent = nullptr;
        wxString message;
        wxString defaultDir;
        wxString defaultFile;
        wxString wildcard = wxS("*");
        long style = 0;  // wxFD_OPEN, wxFD_SAVE, wxFD_MULTIPLE, wxFD_OVERWRITE_PROMPT, …
        // A directory selector (chooseDirectory): style holds wxDD_* flags.
        bool directory = false;
    };
    // What the user chose; accepted false when the dialog was cancelled.
    struct Choice {
        bool accepted = false;
        wxArrayString paths;
        wxString directory;
        int filterIndex = 0;

        wxString path() const { return paths.empty() ? wxString() : paths[0]; }
    };
    using Handler = std::function<Choice(const Request&)>;

    FileChooser() = delete;

    // Shows the chooser (the installed handler, or the toolkit's file dialog).
    static Choice choose(const Request& request);
    // Shows the directory selector (the installed handler, or the toolkit's
    // wxDirSelector); the chosen directory, empty when cancelled.
    static wxString chooseDirectory(const wxString& message, const wxString& defaultPath, long style,
                                    const wxPoint& position, wxWindow* parent);
    // Replaces the handler; an empty one brings back the toolkit's file dialog.
    static void setHandler(Handler handler);
    // For tests of the toolkit's own dialog, when no handler is installed:
    // the dialog as built goes to the probe instead of being shown, and the
    // chooser counts as cancelled. An empty probe shows the dialog again.
    using Probe = std::function<void(wxFileDialog& dialog)>;
    static void setProbe(Probe probe);

private:
    static Handler& handler();
    static Probe& probe();
};
