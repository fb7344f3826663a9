#pragma once
// Start-up routines: main preferences, interface language, catalogues of
// interface texts.
#include <wx/string.h>

#include <functional>

#include "PreferenceManager.h"

class Inits {
public:
    // Creates mainPrefs on "prefs.pref" in the configuration directory (a
    // path ending with the separator), gives every main setting its default,
    // lays the user's file over them and registers the hint keys that the
    // reset of the hints removes.
    // The autosave and update directories default to "autosave" and
    // "update" in `dataDir` (a path ending with the separator; the
    // configuration directory when empty).
    static void setMainPrefs(const wxString& configDir, const wxString& dataDir = wxString());

    // Where the program keeps its files; both texts end with the separator.
    struct Directories {
        // Settings ("prefs.pref", "hotkeys.pref"): $XDG_CONFIG_HOME/varnolith/,
        // by default ~/.config/varnolith/.
        wxString config;
        // The log, lock files, autosave copies and the update archive:
        // $XDG_DATA_HOME/varnolith/, by default ~/.local/share/varnolith/.
        wxString data;
    };
    // The program's directories. With `create` each is made with its missing
    // parents; one that cannot be made is replaced by the executable's
    // directory. Without it nothing is touched on disk.
    static Directories getDirectories(bool create);

    // Fills languagePrefs: the English texts, then those of the language in
    // the main setting "LANGUAGE" over them; for German, French, Turkish and
    // Portuguese also makes the toolkit's locale current when the system
    // offers it. Expects mainPrefs and languagePrefs to exist.
    static void setLanguage();
    // Fills languagePrefs with the interface texts of the language (English
    // beneath, English alone for any other value) and nothing else: the
    // texts of the messages a start can show before the language is set up.
    // Expects languagePrefs to exist.
    static void setLanguageTexts(const wxString& language);

    // Where the language set-up takes its catalogues and its locale from.
    struct LanguageSources {
        std::function<preferenceMap()> english;
        std::function<preferenceMap()> german;
        std::function<preferenceMap()> french;
        std::function<preferenceMap()> turkish;
        std::function<preferenceMap()> portuguese;
        // Given a toolkit language: makes its locale current when available.
        std::function<void(int)> useLocale;
    };
    static void setLanguage(const LanguageSources& sources);

    // Preferences, interface texts and an empty active project without a
    // main window (for tools and tests that need the data model only). Asks
    // nothing and creates no directories.
    static void initBasicProject();

    // Creates the toolkit locale of the language (kept for the whole run)
    // when the system offers it; number formatting stays classic.
    static void useToolkitLocale(int language);

    // Interface-text catalogues, one map from key to text per language.
    static preferenceMap buildEnglishCatalogue();
    static preferenceMap buildGermanCatalogue();
    static preferenceMap buildFrenchCatalogue();
    static preferenceMap buildPortugueseCatalogue();
    // The Turkish texts, laid over English by the language set-up.
    static preferenceMap buildTurkishCatalogue();
};
