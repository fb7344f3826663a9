/*
 * Builds the update address from the configured host; without a host, an address set earlier is
 * cleared too.
 */
#include "utils/Urls.h"

#include "DeploymentSettings.h"

std::wstring Urls::UPDATE_URL;

void Urls::initUrls(bool test) {
    const wxString host = vn::deployment::value("DEPLOY_UPDATE_HOST");
    if (host.empty()) {
        UPDATE_URL.clear();
        return;
    }
    UPDATE_URL = (wxString("http://") + host + (test ? "/vnq/update/test/" : "/vnq/update/")).ToStdWstring();
}
