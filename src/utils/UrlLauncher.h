#pragma once
// Every web address or mail link the program opens (manual, download page,
// support mail, exported pages, hyperlinks in dialogs) goes through here, so
// that tests can record the request instead of starting a browser.
#include <wx/string.h>

#include <functional>

class UrlLauncher {
public:
    // Receives the address and the toolkit's browser flags; true when opened.
    using Handler = std::function<bool(const wxString& url, int flags)>;

    UrlLauncher() = delete;

    // Opens the address with the installed handler; without one, in the
    // default web browser (wxLaunchDefaultBrowser).
    static bool launch(const wxString& url, int flags = 0);
    // Replaces the handler; an empty one brings back the default browser.
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};
