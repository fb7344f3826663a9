/*
 * Looks up deployment-dependent texts by key and fills them into "${NAME}" placeholders. The table
 * in defaults() decides which names exist: value() walks it and lets a preference override the
 * entry, and expand() consults it before asking value().
 */
#include "DeploymentSettings.h"

#include "PreferenceManager.h"

namespace vn::deployment {

const std::vector<std::pair<wxString, wxString>>& defaults() {
    // ".invalid" is reserved and never resolves: the defaults reach no host.
    static const std::vector<std::pair<wxString, wxString>> table = {
        {"DEPLOY_WEBSITE_HOST", "www.example.invalid"},
        {"DEPLOY_SUPPORT_MAIL", "support@example.invalid"},
        {"DEPLOY_MANUAL_URL", "https://www.example.invalid/manual/manual_en.pdf"},
        {"DEPLOY_MANUAL_URL_DE", "https://www.example.invalid/manual/manual_de.pdf"},
        {"DEPLOY_RELEASE_NOTES_URL", "https://www.example.invalid/en/release-notes"},
        {"DEPLOY_RELEASE_NOTES_URL_DE", "https://www.example.invalid/de/release-notes"},
        {"DEPLOY_DOWNLOAD_URL", "https://www.example.invalid/en/download"},
        {"DEPLOY_DOWNLOAD_URL_DE", "https://www.example.invalid/de/download"},
        {"DEPLOY_NEWS_URL", "https://www.example.invalid/fr/news"},
        {"DEPLOY_REFI_INFO_URL", "https://www.example.invalid/en/refi-qda"},
    };
    return table;
}

wxString value(const wxString& name) {
    for (const auto& [key, def] : defaults()) {
        if (key != name) continue;
        if (mainPrefs) {
            wxString set = mainPrefs->GetPref(key);
            // An empty preference counts as unset, so a deployment cannot blank a setting this
            // way.
            if (!set.empty()) return set;
        }
        return def;
    }
    return wxString();
}

wxString expand(const wxString& text) {
    if (text.find("${") == wxString::npos) return text;
    wxString out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find("${", pos);
        if (open == wxString::npos) break;
        // The first "}" after the opening ends the name, without nesting: "${A${B}" yields the
        // name "A${B", which is unknown and stays whole.
        size_t close = text.find('}', open + 2);
        if (close == wxString::npos) break;
        wxString name = text.substr(open + 2, close - open - 2);
        out += text.substr(pos, open - pos);
        bool known = false;
        // value() returns the empty text for an unknown name, so without this check a foreign
        // "${X}" would vanish from the text.
        for (const auto& entry : defaults()) known = known || entry.first == name;
        out += known ? value(name) : text.substr(open, close + 1 - open);
        // Continuing behind the placeholder means inserted values are not expanded again.
        pos = close + 1;
    }
    // Copies the rest, including a "${" that is never closed.
    out += text.substr(pos);
    return out;
}

}  // namespace vn::deployment
