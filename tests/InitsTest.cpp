/*
 * Checks how the start-up routines in Inits fill the two global stores, mainPrefs and
 * languagePrefs, and what reaches the preference file on disk. The tests read results from those
 * globals, so the fixtures delete them and set them up afresh. The main settings are held against
 * one table of expected defaults, which also drives the reset checks. Language choice is tested
 * first with small injected catalogues that log when they are built, then with the built-in ones.
 * The last test runs the basic project set-up with HOME pointing at an empty directory.
 */
#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "Constants.h"
#include "Inits.h"
#include "support/TestUtils.h"

namespace {

// Takes the path's bytes as UTF-8; FromUTF8 gives an empty string when they are not valid UTF-8.
wxString pathOf(const boost::filesystem::path& p) { return wxString::FromUTF8(p.string()); }

// Gives each test fresh global stores and a configuration directory.
class MainPrefsTest : public ::testing::Test {
protected:
    // The trailing slash matters, because the directory defaults are formed by plain
    // concatenation: configDir + "autosave". Setting mainPrefs to null lets a test prove that
    // init() made the store.
    void SetUp() override {
        configDir = pathOf(dir.path()) + "/";
        delete mainPrefs;
        mainPrefs = nullptr;
    }
    void TearDown() override {
        // The pointer is nulled afterwards because the next SetUp deletes it again, which is
        // harmless only for null.
        delete mainPrefs;
        mainPrefs = nullptr;
    }
    // Called by the test rather than by SetUp, so that a test can first put a prefs.pref into the
    // directory for setMainPrefs to read.
    void init() {
        wxLogNull quiet;
        Inits::setMainPrefs(configDir);
    }

    vntest::TempDir dir;
    wxString configDir;
};

// A null value marks a setting that depends on the directories, for which the table loops check no
// fixed text. A resettable row needs a non-null value, since the reset test compares it without a
// null check.
struct Default {
    const char* key;
    const char* value;
    bool resettable;
};

// The main settings with their defaults; the directories are filled in.
std::vector<Default> defaultTable() {
    return {
        {"DISABLE_ON_WHEEL_ZOOM", "0", false},
        {"PROXY", "", false},
        {"WINDOW_WIDTH", "-1", false},
        {"WINDOW_HEIGHT", "-1", false},
        {"WINDOW_MAXIMIZED", "0", false},
        {"PLAYER_SEEK", "2000", true},
        {"LAST_PATH", nullptr, false},
        {"LANGUAGE", "NONE", false},
        {"AUTOSAVE_DIR", nullptr, false},
        {"AUTOSAVE_TIME", "5", true},
        {"SEARCHRESULT_WORDRANGE", "10", true},
        {"UPDATE_DIR", nullptr, false},
        {"LAST_VERSION", "3.4.5", false},
        {"LAST_PROJECT_01", "", false},
        {"LAST_PROJECT_02", "", false},
        {"LAST_PROJECT_03", "", false},
        {"LAST_PROJECT_04", "", false},
        {"LINES_CODES", "3", true},
        {"LINES_GROUPS", "1", true},
        {"LINES_TEXTS", "1", true},
        {"SPACE_SAVING_MODE", "0", true},
        {"VISIBLE_CODINGS_IN_EDITOR", "4", true},
        {"VISIBLE_CODINGS_IN_COMMENTS", "1", true},
        {"COPY_TYPE", "1", true},
        {"CODEMANAGER_INSERT_BOTTOM", "0", true},
        {"TEXT_AS_MONO", "0", false},
        {"COMMENT_AS_MONO", "0", false},
        {"FIXED_WIDTH_MODE", "0", false},
    };
}

// These keys have no default: they are missing from a fresh store and exist only once set, which
// is why they stay out of the table.
const char* const HINT_KEYS[] = {"COPY_HINT", "CODING_NOT_VISIBLE_HINT", "FUSION_PROJECT_HINT", "RESOLUTION_HINT",
                                 "SELECT_MEMO_HINT"};

// Keeps the keys in order of arrival and ignores the event type, so a key reported twice shows up
// as an extra entry.
class OrderRecorder : public PreferenceObserver {
public:
    void onPreferenceEvent(wxString key, PreferenceEventType) override { keys.push_back(key.utf8_string()); }
    std::vector<std::string> keys;
};

}  // namespace

TEST_F(MainPrefsTest, FreshStoreHoldsEveryDefault) {
    init();
    ASSERT_NE(mainPrefs, nullptr);
    const auto table = defaultTable();
    // Guards the table itself: adding or dropping a setting means changing this number too.
    ASSERT_EQ(table.size(), 28u);
    for (const auto& d : table) {
        EXPECT_TRUE(mainPrefs->keyExists(d.key)) << d.key;
        if (d.value != nullptr) EXPECT_EQ(mainPrefs->GetPref(d.key), d.value) << d.key;
    }
    EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_DIR"), configDir + "autosave");
    EXPECT_EQ(mainPrefs->GetPref("UPDATE_DIR"), configDir + "update");
    EXPECT_FALSE(mainPrefs->GetPref("LAST_PATH").empty());
    // The table holds the same version as a literal, so a new APPLICATION_VERSION needs that row
    // changed as well.
    EXPECT_EQ(mainPrefs->GetPref("LAST_VERSION"), APPLICATION_VERSION);
    EXPECT_EQ(mainPrefs->GetPrefInt("WINDOW_WIDTH"), -1);
    EXPECT_TRUE(mainPrefs->GetPrefBool("COPY_TYPE"));
    EXPECT_EQ(mainPrefs->GetPrefLong("PLAYER_SEEK"), 2000);
    for (const char* hint : HINT_KEYS) EXPECT_FALSE(mainPrefs->keyExists(hint)) << hint;
    // Nothing is written until something changes.
    EXPECT_FALSE(boost::filesystem::exists(dir.file("prefs.pref")));
}

TEST_F(MainPrefsTest, FileOverridesDefaultsAndUnknownKeysSurvive) {
    // The value "a=b" contains the separator itself, so the line survives only if it is split at
    // its first equals sign or kept whole.
    vntest::writeFileBytes(dir.file("prefs.pref"), "LANGUAGE=de\nSOMETHING_ELSE=a=b\nCOPY_HINT=1\n");
    init();
    EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), "de");
    for (const auto& d : defaultTable()) {
        if (d.value != nullptr && std::strcmp(d.key, "LANGUAGE") != 0)
            EXPECT_EQ(mainPrefs->GetPref(d.key), d.value) << d.key;
    }
    EXPECT_TRUE(mainPrefs->GetPrefBool("COPY_HINT"));
    mainPrefs->Save();
    const std::string saved = vntest::readFileBytes(dir.file("prefs.pref"));
    // The leading newline ties the match to the start of a line, and so expects at least one other
    // line before it.
    EXPECT_NE(saved.find("\nSOMETHING_ELSE=a=b\n"), std::string::npos);
    EXPECT_NE(saved.find("LANGUAGE=de\n"), std::string::npos);
}

TEST_F(MainPrefsTest, ResetAllSetsBackExactlyTheResettableKeysInOrder) {
    init();
    OrderRecorder rec;
    for (const auto& d : defaultTable()) {
        // 77 is no setting's default, so a key that was set back can be told from one left alone.
        // The observer is registered after the change, so it records none of these writes, only
        // what ResetAll reports.
        mainPrefs->ChangePref(d.key, wxString("77"));
        mainPrefs->registerObserver(&rec, d.key);
    }
    mainPrefs->ResetAll();
    // The observer lives on this stack frame and must be taken off before the frame ends.
    mainPrefs->deregisterObserver(&rec);

    const std::vector<std::string> expected = {
        "PLAYER_SEEK", "AUTOSAVE_TIME", "SEARCHRESULT_WORDRANGE", "LINES_CODES", "LINES_GROUPS", "LINES_TEXTS",
        "SPACE_SAVING_MODE", "VISIBLE_CODINGS_IN_EDITOR", "VISIBLE_CODINGS_IN_COMMENTS", "COPY_TYPE",
        "CODEMANAGER_INSERT_BOTTOM"};
    // Comparing whole vectors checks order, number and the absence of other keys at once.
    EXPECT_EQ(rec.keys, expected);
    for (const auto& d : defaultTable()) {
        if (d.resettable)
            EXPECT_EQ(mainPrefs->GetPref(d.key), d.value) << d.key;
        else
            EXPECT_EQ(mainPrefs->GetPref(d.key), "77") << d.key;
    }
}

TEST_F(MainPrefsTest, ResetOfHintsRemovesThemFromStoreAndFile) {
    init();
    for (const char* hint : HINT_KEYS) mainPrefs->ChangePref(hint, true);
    // There was no Save() before this read: ChangePref has already written the file, with true
    // stored as 1.
    EXPECT_NE(vntest::readFileBytes(dir.file("prefs.pref")).find("RESOLUTION_HINT=1"), std::string::npos);

    mainPrefs->RemoveAllFromRemoveList();
    // A removed key reads as false, just as a hint that was never set.
    for (const char* hint : HINT_KEYS) EXPECT_FALSE(mainPrefs->GetPrefBool(hint)) << hint;
    mainPrefs->Save();
    const std::string saved = vntest::readFileBytes(dir.file("prefs.pref"));
    for (const char* hint : HINT_KEYS) EXPECT_EQ(saved.find(hint), std::string::npos) << hint;
}

TEST_F(MainPrefsTest, ProxyStaysInMemoryOnly) {
    init();
    mainPrefs->ChangePref("PROXY", wxString("user:secret@proxy.invalid:3128"));
    mainPrefs->Save();
    EXPECT_EQ(mainPrefs->GetPref("PROXY"), "user:secret@proxy.invalid:3128");
    const std::string saved = vntest::readFileBytes(dir.file("prefs.pref"));
    // Looks for part of the value as well as the key, so the value would also be found if it were
    // saved under another name.
    EXPECT_EQ(saved.find("secret"), std::string::npos);
    EXPECT_EQ(saved.find("PROXY"), std::string::npos);
}

namespace {

// Only the values are decoded as UTF-8, so keys should stay plain ASCII. With a repeated key the
// later entry wins.
preferenceMap catalogue(std::initializer_list<std::pair<const char*, const char*>> entries) {
    preferenceMap map;
    for (const auto& e : entries) map[wxString(e.first)] = wxString::FromUTF8(e.second);
    return map;
}

// Stand-in catalogues that show which were laid over which.
class LanguageTest : public ::testing::Test {
protected:
    // Also called by tests at the start of each loop round, so it has to clear the stores and both
    // logs left by the round before.
    void SetUp() override {
        delete mainPrefs;
        delete languagePrefs;
        mainPrefs = new PreferenceManager("prefs.pref");
        languagePrefs = new PreferenceManager("lang");
        built.clear();
        locales.clear();
        sources.english = [this] {
            built.push_back("en");
            // CALCULATION_X and YES exist only here, which makes the fallback to English visible
            // under the other languages.
            return catalogue({{"CANCEL", "Cancel"}, {"CALCULATION_X", "Calc"}, {"YES", "Yes"}});
        };
        sources.german = [this] {
            built.push_back("de");
            return catalogue({{"CANCEL", "Abbrechen"}});
        };
        sources.french = [this] {
            built.push_back("fr");
            return catalogue({{"CANCEL", "Annuler"}});
        };
        sources.turkish = [this] {
            built.push_back("tr");
            return catalogue({{"CANCEL", "Iptal"}, {"HOTKEYLABEL_NEWCODE", "Yeni kod olu\xC5\x9Fturmak"}});
        };
        sources.portuguese = [this] {
            built.push_back("pt");
            return catalogue({{"CANCEL", "Cancelar"}});
        };
        // Records the requested wxLANGUAGE_ value instead of switching the locale of the whole
        // process.
        sources.useLocale = [this](int language) { locales.push_back(language); };
    }
    void TearDown() override {
        delete mainPrefs;
        delete languagePrefs;
        mainPrefs = nullptr;
        languagePrefs = nullptr;
        // The locale belongs to the process, so a switch made by one test would otherwise carry
        // over into the next.
        std::setlocale(LC_ALL, "C");
    }
    void run(const char* language) {
        // The choice must be in mainPrefs before setLanguage runs, as that is where it is read
        // from.
        mainPrefs->Add("LANGUAGE", wxString(language));
        wxLogNull quiet;
        Inits::setLanguage(sources);
    }

    Inits::LanguageSources sources;
    std::vector<std::string> built;
    std::vector<int> locales;
};

}  // namespace

TEST_F(LanguageTest, ChosenCatalogueLiesOverEnglish) {
    struct Case {
        const char* code;
        const char* cancel;
        int locale;
    } cases[] = {
        {"de", "Abbrechen", wxLANGUAGE_GERMAN},
        {"fr", "Annuler", wxLANGUAGE_FRENCH},
        {"tr", "Iptal", wxLANGUAGE_TURKISH},
        {"pt", "Cancelar", wxLANGUAGE_PORTUGUESE},
    };
    for (const auto& c : cases) {
        SetUp();
        run(c.code);
        // The order matters because the later catalogue wins: for "de", CANCEL is first "Cancel"
        // and then "Abbrechen".
        EXPECT_EQ(built, (std::vector<std::string>{"en", c.code}));
        EXPECT_EQ(languagePrefs->GetPref("CANCEL"), c.cancel);
        EXPECT_EQ(languagePrefs->GetPref("CALCULATION_X"), "Calc");  // English where the language lacks it
        EXPECT_EQ(locales, std::vector<int>{c.locale});
    }
    // A key found in no catalogue reads as an empty string.
    EXPECT_EQ(languagePrefs->GetPref("NOT_IN_ANY"), "");
}

TEST_F(LanguageTest, OtherValuesGiveEnglishWithoutLocale) {
    // Codes are matched exactly: "DE" fails on its case and "tr " on its trailing blank.
    for (const char* code : {"en", "NONE", "DE", "", "tr "}) {
        SetUp();
        run(code);
        EXPECT_EQ(built, std::vector<std::string>{"en"}) << code;
        EXPECT_EQ(languagePrefs->GetPref("CANCEL"), "Cancel") << code;
        EXPECT_TRUE(locales.empty()) << code;
    }
}

TEST_F(LanguageTest, TurkishKeepsItsOwnExtraKeys) {
    run("tr");
    EXPECT_EQ(languagePrefs->GetPref("HOTKEYLABEL_NEWCODE"), wxString::FromUTF8("Yeni kod olu\xC5\x9Fturmak"));
    EXPECT_EQ(languagePrefs->GetPref("YES"), "Yes");
}

TEST_F(LanguageTest, LocaleNeverChangesNumberFormatting) {
    // The stand-in locale switches every category, as a real one does.
    sources.useLocale = [](int) { std::setlocale(LC_ALL, "C.UTF-8"); };
    run("fr");
    // A null second argument only queries the locale. Numbers must keep the point as decimal
    // separator, whereas a French locale would use a comma.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(LanguageTest, UnavailableSystemLocaleCreatesNoLocaleObject) {
    // The test needs a system without this locale, so it is skipped where one is installed.
    if (wxLocale::IsAvailable(wxLANGUAGE_GERMAN)) GTEST_SKIP() << "this system offers a German locale";
    mainPrefs->Add("LANGUAGE", wxString("de"));
    sources.useLocale = &Inits::useToolkitLocale;
    {
        wxLogNull quiet;
        Inits::setLanguage(sources);
    }
    // The texts come from the catalogue, so they turn German even though no locale could be set.
    EXPECT_EQ(languagePrefs->GetPref("CANCEL"), "Abbrechen");
    EXPECT_EQ(wxGetLocale(), nullptr);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

namespace {

// The language set-up with the program's own catalogues.
class BuiltInLanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete mainPrefs;
        delete languagePrefs;
        mainPrefs = nullptr;
        languagePrefs = nullptr;
    }
    // Builds both stores anew, so several calls in one test do not see each other's texts.
    void run(const char* language) {
        delete mainPrefs;
        delete languagePrefs;
        mainPrefs = new PreferenceManager("prefs.pref");
        languagePrefs = new PreferenceManager("lang");
        mainPrefs->Add(LANGUAGE, wxString(language));
        wxLogNull quiet;
        Inits::setLanguage();
    }
};

}  // namespace

TEST_F(BuiltInLanguageTest, TurkishFallsBackToEnglishKeyByKey) {
    const preferenceMap english = Inits::buildEnglishCatalogue();
    wxString calculationKey;
    // Any key with this prefix will do, and the last one in map order is kept. The check below
    // stops the test if there is none, since the later find() result is dereferenced.
    for (const auto& entry : english)
        if (entry.first.StartsWith("CALCULATION_")) calculationKey = entry.first;
    ASSERT_FALSE(calculationKey.empty());

    run("tr");
    EXPECT_EQ(languagePrefs->GetPref("CANCEL"), "Iptal");
    EXPECT_EQ(languagePrefs->GetPref("HOTKEYLABEL_NEWCODE"), wxString::FromUTF8("Yeni kod olu\xC5\x9Fturmak"));
    EXPECT_EQ(languagePrefs->GetPref(calculationKey), english.find(calculationKey)->second);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    for (const char* code : {"en", "NONE", "DE"}) {
        run(code);
        EXPECT_EQ(languagePrefs->GetPref("CANCEL"), english.find("CANCEL")->second) << code;
        EXPECT_EQ(languagePrefs->GetPref("YES"), english.find("YES")->second) << code;
    }
    run("de");
    // Compared only as different from English, after runs that ended in English, so it shows that
    // the German catalogue was applied.
    EXPECT_NE(languagePrefs->GetPref("CANCEL"), english.find("CANCEL")->second);
}

#include "data/Code.h"
#include "data/Project.h"

TEST(InitsBasicProject, GivesTextsAndAnEmptyActiveProjectWithoutAsking) {
    vntest::TempDir home;
    const wxString oldHome = wxGetenv("HOME");
    // Points HOME at an empty directory, so that the check at the end notices anything created
    // there.
    wxSetEnv("HOME", home.path().string());

    Inits::initBasicProject();

    ASSERT_NE(mainPrefs, nullptr);
    ASSERT_NE(languagePrefs, nullptr);
    EXPECT_EQ(languagePrefs->GetPref("OK"), "OK");  // English texts without a language choice
    const auto project = Project::getActiveProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->getRootCode()->getName(), L"Codes");
    EXPECT_TRUE(project->getRootCode()->getChildren().empty());
    // Nothing is created on disk.
    EXPECT_TRUE(boost::filesystem::is_empty(home.path()));
    wxSetEnv("HOME", oldHome);
}
