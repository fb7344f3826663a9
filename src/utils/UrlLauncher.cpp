/*
 * Passes an address to the installed handler or, while the shared handler is empty, to the default
 * browser.
 */
#include "utils/UrlLauncher.h"

#include <wx/utils.h>

UrlLauncher::Handler& UrlLauncher::handler() {
    static Handler current;
    return current;
}

bool UrlLauncher::launch(const wxString& url, int flags) {
    if (handler()) return handler()(url, flags);
    return wxLaunchDefaultBrowser(url, flags);
}

void UrlLauncher::setHandler(Handler newHandler) { handler() = std::move(newHandler); }
