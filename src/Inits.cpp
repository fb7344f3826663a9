#include "Inits.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <clocale>

#include "Constants.h"
#include "utils/FileUtils.h"

void Inits::setMainPrefs(const wxString& configDir, const wxString& dataDirectory) {
    const wxString dataDir = dataDirectory.empty() ? configDir : dataDirectory;
    mainPrefs = new PreferenceManager("prefs.pref");
    mainPrefs->SetFile(configDir + "prefs.pref");

    PreferenceManager& p = *mainPrefs;
    p.Add(DISABLE_ON_WHEEL_ZOOM, false, false);
    p.Add(PROXY, wxString(), false);
    p.Add(WINDOW_WIDTH, -1, false);
    p.Add(WINDOW_HEIGHT, -1, false);
    p.Add(WINDOW_MAXIMIZED, false, false);
    p.Add(PLAYER_SEEK, 2000, true);
    p.Add(LAST_PATH, wxStandardPaths::Get().GetDocumentsDir(), false);
    p.Add(LANGUAGE, wxString("NONE"), false);
    p.Add(AUTOSAVE_DIR, dataDir + "autosave", false);
    p.Add(AUTOSAVE_TIME, 5, true);
    p.Add(SEARCHRESULT_WORDRANGE, 10, true);
    p.Add(UPDATE_DIR, dataDir + "update", false);
    p.Add(LAST_VERSION, APPLICATION_VERSION, false);
    p.Add(LAST_PROJECT_01, wxString(), false);
    p.Add(LAST_PROJECT_02, wxString(), false);
    p.Add(LAST_PROJECT_03, wxString(), false);
    p.Add(LAST_PROJECT_04, wxString(), false);
    p.Add(LINES_CODES, 3, true);
    p.Add(LINES_GROUPS, 1, true);
    p.Add(LINES_TEXTS, 1, true);
    p.Add(SPACE_SAVING_MODE, false, true);
    p.Add(VISIBLE_CODINGS_IN_EDITOR, 4, true);
    p.Add(VISIBLE_CODINGS_IN_COMMENTS, 1, true);
    p.Add(COPY_TYPE, true, true);
    p.Add(CODEMANAGER_INSERT_BOTTOM, false, true);
    p.Add(TEXT_AS_MONO, false, false);
    p.Add(COMMENT_AS_MONO, false, false);
    p.Add(FIXED_WIDTH_MODE, false, false);

    p.Load();

    p.AddToRemoveList(COPY_HINT);
    p.AddToRemoveList(CODING_NOT_VISIBLE_HINT);
    p.AddToRemoveList(FUSION_PROJECT_HINT);
    p.AddToRemoveList(RESOLUTION_HINT);
    p.AddToRemoveList(SELECT_MEMO_HINT);

    // The proxy may name a user and a password: it is kept for this run only
    // and never written to the file.
    p.AddToSessionList(PROXY);
}

namespace {

// Lays the English texts into languagePrefs and the language's over them;
// the toolkit's language of the language, wxLANGUAGE_UNKNOWN for English and
// any other value.
int layTexts(const Inits::LanguageSources& sources, const wxString& language) {
    languagePrefs->SetPreferences(sources.english());
    struct Choice {
        const wxString& code;
        const std::function<preferenceMap()>& catalogue;
        int toolkitLanguage;
    };
    const Choice choices[] = {
        {LANG_CODE_DE, sources.german, wxLANGUAGE_GERMAN},
        {LANG_CODE_FR, sources.french, wxLANGUAGE_FRENCH},
        {LANG_CODE_TR, sources.turkish, wxLANGUAGE_TURKISH},
        {LANG_CODE_PT, sources.portuguese, wxLANGUAGE_PORTUGUESE},
    };
    for (const auto& choice : choices) {
        if (language != choice.code) continue;
        languagePrefs->SetPreferences(choice.catalogue());
        return choice.toolkitLanguage;
    }
    return wxLANGUAGE_UNKNOWN;
}

}  // namespace

void Inits::setLanguage(const LanguageSources& sources) {
    const wxString language = mainPrefs->GetPref(LANGUAGE);
    wxLogMessage("Init locale to %s", language);
    const int toolkitLanguage = layTexts(sources, language);
    if (toolkitLanguage != wxLANGUAGE_UNKNOWN && sources.useLocale) {
        sources.useLocale(toolkitLanguage);
        // Files are written with classic number formatting whatever the
        // interface language is.
        std::setlocale(LC_NUMERIC, "C");
    }
    wxLogMessage("Init locale finished");
}

void Inits::setLanguageTexts(const wxString& language) {
    layTexts(LanguageSources{&Inits::buildEnglishCatalogue, &Inits::buildGermanCatalogue,
                             &Inits::buildFrenchCatalogue, &Inits::buildTurkishCatalogue,
                             &Inits::buildPortugueseCatalogue, {}},
             language);
}

void Inits::useToolkitLocale(int language) {
    if (!wxLocale::IsAvailable(language)) return;
    // Becomes the toolkit's current locale and lives for the rest of the run.
    auto* locale = new wxLocale();
    locale->Init(language, wxLOCALE_LOAD_DEFAULT);
    std::setlocale(LC_NUMERIC, "C");
    // A language's locale may come in another encoding; narrow text stays
    // UTF-8.
    FileUtils::useUtf8Characters();
}
