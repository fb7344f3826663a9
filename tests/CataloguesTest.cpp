// The interface-text catalogues: key sets, placeholders and the texts whose
// exact form the code that uses them relies on.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Inits.h"
#include "utils/CatalogueFile.h"
#include "utils/Resources.h"

namespace {

using KeySet = std::set<std::string>;

// The lines that tell what a project load skipped; each ends in a blank
// before the name that follows it.
const KeySet PROJECT_LOAD_WARNINGS = {"PROJECT_LOAD_CODINGS_OUTSIDE_WARNING", "PROJECT_LOAD_CODINGS_NO_CODE_WARNING",
                                      "PROJECT_LOAD_COMMENTS_OUTSIDE_WARNING", "PROJECT_LOAD_MEMBERS_NO_TEXT_WARNING"};

// Everything is compared as UTF-8 bytes, so results don't depend on the locale, and failure
// messages can be streamed as plain strings.
std::string utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

// Drops the texts and keeps the keys as an ordered set of UTF-8 strings, the form in which the
// expected and the actual keys are compared.
KeySet keysOf(const preferenceMap& map) {
    KeySet keys;
    for (const auto& entry : map) keys.insert(utf8(entry.first));
    return keys;
}

bool startsWithAny(const std::string& key, const std::vector<std::string>& prefixes) {
    // rfind with position 0 can only match at the very start, which makes it a prefix test.
    // "KEY_CTRL" matches "KEY_", but "HOTKEY_USED" does not, although it contains those letters.
    // With an empty prefix list the loop never runs and nothing matches.
    for (const auto& p : prefixes)
        if (key.rfind(p, 0) == 0) return true;
    return false;
}

// English keys without those that match a prefix or are listed, plus extras.
KeySet englishWithout(const std::vector<std::string>& prefixes, const KeySet& listed, const KeySet& extra) {
    // The expectation is derived from the English catalogue as it is now. A key added to English
    // is therefore expected in each language built this way, until it is translated there or
    // listed as left out.
    KeySet keys;
    for (const auto& key : keysOf(Inits::buildEnglishCatalogue()))
        if (!startsWithAny(key, prefixes) && !listed.count(key)) keys.insert(key);
    // The extras go in after the filtering, so they stay even if a prefix or the list would have
    // removed them. Being a set, it takes no harm from an extra that is already there.
    keys.insert(extra.begin(), extra.end());
    return keys;
}

// German lacks two English keys and has one that English does not hold: 498 - 2 + 1 = 497, the
// count given in translations().
KeySet expectedGermanKeys() {
    return englishWithout({}, {"HOTKEYLABEL_DELETE_WORD_BACKWARD", "HOTKEYLABEL_DELETE_WORD_FORWARD"},
                          {"TEXT_MEMOS"});
}

KeySet expectedFrenchKeys() {
    // The first list names whole families by their beginning, the second single keys. "PINBOARD"
    // has no trailing underscore, so it covers a key of exactly that name as well as longer ones.
    // With 498 English keys and one extra, a count of 428 means that 71 English keys drop out in
    // all.
    return englishWithout({"WILDCARD_", "FILE_DESCRIPTION_", "KEY_", "PINBOARD"},
                          {"HOTKEYLABEL_DELETE_WORD_BACKWARD",
                           "HOTKEYLABEL_DELETE_WORD_FORWARD",
                           "UNNAMED_GROUP",
                           "GROUP_COMMENT",
                           "COMMENT_OF_GROUP",
                           "GROUP_MEMBER_MANAGER_EMPTY_GROUP_SELECTED",
                           "SUMMARY_GROUP_COMMENTS_BUT",
                           "SUMMARY_SUBCODE_COMMENTS_BUT",
                           "EXPORT_ALL_TEXTS",
                           "EXPORT_ALL_TEXTS_DLG_TITLE",
                           "EXPORT_TEXT_VIEW",
                           "EXPORT_GROUP_VIEW",
                           "EXPORT_SELECTION_VIEW",
                           "EXPORT_REFI_QDA_CODEBOOK",
                           "EXPORT_SUCCESS",
                           "IMPORT_FINISHED_WITH_WARNINGS",
                           "OLD_FORMAT_HINT",
                           "QDC_HINT",
                           "QDC_EXPORT_NO_CODES",
                           "REFI_HINT",
                           "REFI_IMPORT_HINT",
                           "REFI_TEXT_IMPORT_WARNING",
                           "INSERT_CODES",
                           "LINES_CODES",
                           "LINES_GROUPS",
                           "LINES_TEXTS",
                           "PREF_COMMENT_AS_MONO",
                           "PREF_TEXT_AS_MONO",
                           "BETA_HINT",
                           "DOWNLOAD",
                           "UPGRADE_AVAILABLE",
                           "ERROR_NO_AUTOMATIC_UPDATE_ON_TMP_PATH",
                           "NEWS_HINT_FULL_RELEASE_NOTES",
                           "NEWS_HINT_FULL_RELEASE_NOTES_URI",
                           "COMPARISON",
                           "CONTINUE",
                           "NON_EMPTY_DIRECTORY",
                           "FILE_TOO_LARGE"},
                          {"SINGLE_VIEW_CODEEXPORT_HEADER"});
}

KeySet expectedPortugueseKeys() {
    // Works as for French, with more families left out. Single keys such as "TOP" or "ADD" must
    // stay in the second list: as prefixes they would also take longer keys, for instance
    // "ADD_PROJECT_INFO_1", which this catalogue does hold.
    return englishWithout({"CALCULATION_", "TABLEVIEW_", "KEY_", "WILDCARD_", "FILE_DESCRIPTION_",
                           "FUSION_PROJECT", "PINBOARD", "SUPPORT_MAIL_"},
                          {"HOTKEYLABEL_DELETE_WORD_BACKWARD",
                           "HOTKEYLABEL_DELETE_WORD_FORWARD",
                           "OLD_FORMAT_HINT",
                           "DOWNLOAD",
                           "ERROR_NO_AUTOMATIC_UPDATE_ON_TMP_PATH",
                           "NEWS_HINT_FULL_RELEASE_NOTES",
                           "NEWS_HINT_FULL_RELEASE_NOTES_URI",
                           "UPGRADE_AVAILABLE",
                           "IMPORT_FINISHED_WITH_WARNINGS",
                           "REFI_IMPORT_HINT",
                           "TIMESTAMP_FORMAT_RECOGNIZED",
                           "REFI_TEXT_IMPORT_WARNING",
                           "ALL_TEXTS",
                           "EXPORT_ALL_TEXTS",
                           "EXPORT_ALL_TEXTS_DLG_TITLE",
                           "EXPORT_TEXT_VIEW",
                           "EXPORT_GROUP_VIEW",
                           "EXPORT_SELECTION_VIEW",
                           "EXPORT_SUCCESS",
                           "EXPORT_FINISHED",
                           "EXPORT_REFI_QDA_CODEBOOK",
                           "NON_EMPTY_DIRECTORY",
                           "QDC_HINT",
                           "QDC_EXPORT_NO_CODES",
                           "REFI_HINT",
                           "ERROR_FILE_NOT_READABLE",
                           "ERROR_MEDIA_NOT_EXISTS_AND_ASK_FOR_OTHER",
                           "ERROR_MEDIA_NOT_READABLE_AND_ASK_FOR_OTHER",
                           "FILTER_EMPTY_TEXTS_LABEL",
                           "FILTER_ALL_TEXTS_LABEL",
                           "FILTER_ALL_CODES_LABEL",
                           "PASSAGES_AS_CODINGS",
                           "COMPARISON",
                           "EDITOR_MODE_LABEL_07",
                           "SUMMARY_GROUP_COMMENTS_BUT",
                           "SUMMARY_SUBCODE_COMMENTS_BUT",
                           "VIEWS",
                           "VIEW_NEXT",
                           "VIEW_PREV",
                           "BOTTOM",
                           "CODING_NOT_VISIBLE_HINT",
                           "FIXED_WIDTH_REQUEST",
                           "INSERT_CODES",
                           "LINES_CODES",
                           "LINES_GROUPS",
                           "LINES_TEXTS",
                           "PREF_COMMENT_AS_MONO",
                           "PREF_TEXT_AS_MONO",
                           "PREF_TEXT_IN_FIXED_WIDTH",
                           "RESOLUTION_HINT",
                           "RESET_SETTINGS",
                           "TOP",
                           "COMMENT_OF_GROUP",
                           "GROUP_COMMENT",
                           "GROUP_MEMBER_MANAGER_EMPTY_GROUP_SELECTED",
                           "UNNAMED_GROUP",
                           "ADD",
                           "CONTINUE",
                           "FILE_TOO_LARGE"},
                          {"ALL_CODES_FILTER_LABEL", "DISPLAY", "EDITOR"});
}

KeySet expectedTurkishKeys() {
    // Spelled out in full instead of being derived from English, because this catalogue holds only
    // about a third of the keys. A new English key thus needs no change here, but a new Turkish
    // one does. The list has 155 keys; the steps below add 10 + 4 + 4 + 1 + 2 = 21, which gives
    // the 176 in translations().
    KeySet keys = {
        "YES", "NO", "SAVE", "LOAD", "FUSION", "ERROR_MISSING_DEPENDENCIES", "ERROR_CANT_LOAD_MEDIA_1",
        "ERROR_CANT_LOAD_MEDIA_2", "ERROR_CANT_LOAD_MEDIA_3", "NEW_PROJECT", "PROJECT_SAVE",
        "PROJECT_SAVE_DLG_TITLE", "PROJECT_SAVE_SUCCESS", "PROJECT_SAVE_FAILED", "PROJECT_LOAD",
        "PROJECT_LOAD_SUCCESS", "PROJECT_LOAD_FAILED", "AUTOSAVE_SAVE", "AUTOSAVE_SAVE_SUCCESS",
        "AUTOSAVE_SAVE_FAILED", "XHTML_EXPORT", "EXPORT_XHTML_DLG_TITLE", "OK", "CANCEL", "CHANGE",
        "CONTROL", "SELECT_DIRECTORY", "NEW_SUBCODE", "EDIT_CODE", "DELETE_CODE", "CODE_EDIT_DLG_TITLE",
        "TEXT", "CODE", "CODES", "CODINGS", "COMMENT", "MEMO", "EXPORTED_CODESYSTEM", "ALL_MEMOS",
        "DEFAULT_STRING_NO_SELECTION", "CODING_EDIT_DLG_NO_CODE", "UNNAMED_TEXT", "COMMENT_OF",
        "CODE_COMMENT_TO", "MEMO_FROM", "TEXTCOMMENT_LABEL", "CODECOMMENT_LABEL", "TEXT_COMMENT",
        "CODE_COMMENT", "FILTER_SELECTION", "WHOLE_PROJECT", "EDITOR_MODE_LABEL_01", "EDITOR_MODE_LABEL_02",
        "EDITOR_MODE_LABEL_03", "EDITOR_MODE_LABEL_05", "TEXT_MODE_LABEL", "TEXTMEMO_MODE_LABEL",
        "MEMO_MODE_LABEL", "SHOW_MEMOS_LABEL", "TEXT_MANAGER_LABEL", "CODE_MANAGER_LABEL", "IMPORT_TEXT",
        "NEW_TEXT", "EXPORT_CURRENT_VIEW", "EXPORT_RESULTS", "SAVE_PROJECT", "OPEN_PROJECT_OR_TEXT",
        "SAVE_PROJECT_AS", "SINGLE_VIEW_TEXTEXPORT_HEADER", "SINGLE_VIEW_CODEEXPORT_HEADER",
        "SINGLE_VIEW_COMMENTPART_HEADER", "SELECTIVE_VIEW_SELECTIONPART_HEADER",
        "SELECTIVE_VIEW_COMMENTPART_HEADER", "SELECTIVE_VIEW_TEXTCOMMENT_HEADER",
        "SELECTIVE_VIEW_CODECOMMENT_HEADER", "LOAD_UPDATE", "UPDATE_SUCCESS", "QUESTION_TITLE",
        "UPDATE_IS_LOADING", "ERROR_START_UPDATE", "MANUEL_UPDATE", "NEW_UPDATE_NOTIFICATION", "LOADING_TEXT",
        "LOADING_CODE", "LOADING_SELECTIVE_VIEW", "RESET_FILTER", "SEARCH_RANGE", "VIEW_AS", "CASE_SENSE",
        "WHOLE_WORD", "WORD", "WORD_COUNT", "PARAGRAPH", "AUTOCODE", "START_SEARCH", "SEARCH_TERM", "IN",
        "SHOW", "FROM", "PROCESSING_SEARCH", "END_SEARCH", "PREFERENCES", "GENERAL", "HOTKEYS", "AUTOSAVE",
        "AUTOSAVE_INTERVAL", "AUTOSAVE_DIR", "AUTOSAVE_LOCATION", "TO_AUTOSAVE_DIR", "SEARCH_PREFERENCES",
        "SEARCH_RESULT_WORD_RANGE", "SUMMARY_MEMOS_BUT", "SUMMARY_CODINGS_BUT", "SUMMARY_COMMENTS_BUT",
        "LANGUAGE", "HOTKEY_USED", "HOTKEY_UNAVAILABLE", "HOTKEYLABEL_PLAY", "HOTKEYLABEL_PLAY_PAUSE",
        "HOTKEYLABEL_REWIND", "HOTKEYLABEL_FORWARD", "HOTKEYLABEL_TIMESTAMP", "HOTKEYLABEL_TIMESTAMP_AREA",
        "HOTKEYLABEL_STOP", "HOTKEYLABEL_SAVE", "HOTKEYLABEL_SAVEAS", "HOTKEYLABEL_LOAD", "HOTKEYLABEL_NEW",
        "HOTKEYLABEL_ZOOM_IN", "HOTKEYLABEL_ZOOM_OUT", "HOTKEYLABEL_BOLD", "HOTKEYLABEL_ITALIC",
        "HOTKEYLABEL_UNDERLINE", "HOTKEYLABEL_STRIKETHROUGH", "HOTKEYLABEL_SELECT_ALL", "HOTKEYLABEL_COPY",
        "HOTKEYLABEL_PASTE", "HOTKEYLABEL_CUT", "HOTKEYLABEL_CODE_WITH_LASTCODE",
        "HOTKEYLABEL_CODE_WITH_NEWCODE", "HOTKEYLABEL_MEMO", "HOTKEYLABEL_NEWCODE", "HOTKEYLABEL_VOLUME_PLUS",
        "HOTKEYLABEL_VOLUME_MINUS", "HOTKEYLABEL_RATE_PLUS", "HOTKEYLABEL_RATE_MINUS", "HOTKEYLABEL_UNDO",
        "HOTKEYLABEL_REDO", "HOTKEYLABEL_FULLSCREEN", "HOTKEYLABEL_HELP", "HOTKEYLABEL_SHOW_HIDE_MEMOS",
        "MENU_FILE", "REFI_SELECTION_WARNING", "REFI_NOTE_WARNING", "REFI_PROJECT_DOCUMENT_TOO_LARGE"};
    // Adds the ten keys from HOTKEYLABEL_AUTOTEXT_0 to HOTKEYLABEL_AUTOTEXT_9; both ends are
    // included.
    for (int i = 0; i <= 9; ++i) keys.insert("HOTKEYLABEL_AUTOTEXT_" + std::to_string(i));
    // The questions of two instances on one project file, and the reports of
    // a preference file that could not be written or was kept unread.
    keys.insert({"PROJECT_OPEN_IN_OTHER_INSTANCE", "PROJECT_FILE_CHANGED_ON_DISK", "PREFERENCES_SAVE_FAILED",
                 "PREFERENCES_FILE_KEPT"});
    // What a project load skipped.
    keys.insert(PROJECT_LOAD_WARNINGS.begin(), PROJECT_LOAD_WARNINGS.end());
    keys.insert("PROJECT_LOAD_FINISHED_WITH_WARNINGS");
    // Why an exchange file was refused.
    keys.insert({"FILE_NESTED_TOO_DEEP", "REFI_PROJECT_DOCUMENT_DAMAGED"});
    return keys;
}

// One row for each translation; the tests loop over these rows, so a language added to the table
// is covered by most checks at once. Tables keyed by language code, such as the one of texts with
// blanks at the ends, need their own entry.
struct Language {
    const char* code;
    const char* file;
    // Builders and key sets are held as function pointers, so the table itself builds no
    // catalogue. Each call gives the test a map of its own.
    preferenceMap (*build)();
    // Written by hand as a second check beside the key set. When a key is added or removed, this
    // number and the expected keys must change together.
    size_t count;
    KeySet (*expectedKeys)();
};

const std::vector<Language>& translations() {
    // Built once, on the first call, and handed out by reference. English is not in it, as it is
    // the standard the others are measured against; tests that want it too put it in front
    // themselves.
    static const std::vector<Language> list = {
        {"de", "lang/de.txt", &Inits::buildGermanCatalogue, 497, &expectedGermanKeys},
        {"fr", "lang/fr.txt", &Inits::buildFrenchCatalogue, 428, &expectedFrenchKeys},
        {"pt", "lang/pt.txt", &Inits::buildPortugueseCatalogue, 326, &expectedPortugueseKeys},
        {"tr", "lang/tr.txt", &Inits::buildTurkishCatalogue, 176, &expectedTurkishKeys},
    };
    return list;
}

std::vector<std::string> printfPlaceholders(const std::string& text) {
    // Finds the three conversions the texts use. In "-%ls-" the match is "%ls" as a whole. A named
    // placeholder that began with s, d or ls would be caught here as well; none of the names known
    // to the tests does.
    static const std::regex re("%(ls|s|d)");
    // Order and repeats are kept, because printf-style arguments are matched by position: "%s"
    // followed by "%ls" is not the same as the reverse.
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

std::multiset<std::string> namedPlaceholders(const std::string& text) {
    // A name stands between two percent signs, in small letters and digits only. The closing sign
    // is part of the match, so it can't open the next one: "%code1% and %code2%" gives exactly two
    // names. A percent sign followed by a blank, as in "100% in", matches nothing.
    static const std::regex re("%[a-z0-9]+%");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Placeholders where a translation deliberately differs from English.
const std::map<std::pair<std::string, std::string>, std::vector<std::string>>& printfExceptions() {
    // Keyed by language code and text key; the value is the full list expected in place of the
    // English one, in order. English HOTKEY_USED has "%s" then "%ls". German and French use "%s"
    // twice, and Turkish has the single "%ls".
    static const std::map<std::pair<std::string, std::string>, std::vector<std::string>> table = {
        {{"de", "HOTKEY_USED"}, {"%s", "%s"}},
        {{"fr", "HOTKEY_USED"}, {"%s", "%s"}},
        {{"tr", "HOTKEY_USED"}, {"%ls"}},
    };
    return table;
}

// Drops the repeat counts. Named placeholders are looked up by name, so a translation may move
// them or use one twice, as long as the same names occur.
std::set<std::string> setOf(const std::multiset<std::string>& m) {
    return std::set<std::string>(m.begin(), m.end());
}

}  // namespace

TEST(Catalogues, EnglishHoldsAllItsKeys) {
    preferenceMap en = Inits::buildEnglishCatalogue();
    // A fixed total makes every added or removed English key show up here. The counts of the
    // translations derived from English shift with it.
    EXPECT_EQ(en.size(), 498u);
    // Capitals, digits and underscores, with at most one slash and something on both sides of it.
    // Small letters are refused, which matters because lookups distinguish case.
    static const std::regex keyForm("[A-Z0-9_]+(/[A-Z0-9_]+)?");
    int withSlash = 0;
    for (const auto& key : keysOf(en)) {
        EXPECT_TRUE(std::regex_match(key, keyForm)) << key;
        if (key.find('/') != std::string::npos) ++withSlash;
    }
    // The two are "TABLEVIEW_CODES/CODES" and "TABLEVIEW_TEXTS/CODES", whose texts are checked in
    // ExactTexts.
    EXPECT_EQ(withSlash, 2);
    // Keys that no catalogue of this language holds.
    EXPECT_EQ(en.count("TEXT_MEMOS"), 0u);
    // Both keys exist in translations only and are the extras in the expected German and French
    // sets. If English gained one of them, 498 - 2 + 1 for German would no longer add up.
    EXPECT_EQ(en.count("SINGLE_VIEW_CODEEXPORT_HEADER"), 0u);
}

TEST(Catalogues, EveryFileIsReadWithoutBadLines) {
    std::vector<std::string> files = {"lang/en.txt"};
    for (const auto& lang : translations()) files.push_back(lang.file);
    for (const auto& file : files) {
        std::string_view content = vn::resources::get(file);
        // An empty text has no bad lines, so a missing or empty file would pass the check below
        // unnoticed. ASSERT ends the test here instead.
        ASSERT_FALSE(content.empty()) << file;
        preferenceMap map = vn::catalogue::makeMap();
        std::vector<int> bad;
        // The files are parsed directly, because the build functions return only the finished map
        // and have no way to report the numbers of lines that could not be read.
        vn::catalogue::parse(content, map, &bad);
        // The message is put together only on failure, but front() on an empty vector is
        // undefined, so the guard keeps the expression valid either way.
        EXPECT_TRUE(bad.empty()) << file << " first bad line " << (bad.empty() ? 0 : bad.front());
    }
}

TEST(Catalogues, EachLanguageHoldsExactlyItsKeys) {
    for (const auto& lang : translations()) {
        preferenceMap map = lang.build();
        // Map size and size of the expected set are each held against the same number. That tells
        // a catalogue that changed from an expectation that changed, for example because English
        // gained a key.
        EXPECT_EQ(map.size(), lang.count) << lang.code;
        KeySet actual = keysOf(map);
        KeySet expected = lang.expectedKeys();
        EXPECT_EQ(expected.size(), lang.count) << lang.code;
        // The sets are compared in both directions key by key, so a failure names each missing or
        // surplus key rather than printing two sets of several hundred entries.
        for (const auto& key : expected) EXPECT_TRUE(actual.count(key)) << lang.code << " lacks " << key;
        for (const auto& key : actual) EXPECT_TRUE(expected.count(key)) << lang.code << " has extra " << key;
    }
}

TEST(Catalogues, TranslationsKeepThePlaceholdersOfEnglish) {
    preferenceMap en = Inits::buildEnglishCatalogue();
    for (const auto& lang : translations()) {
        preferenceMap map = lang.build();
        for (const auto& [wkey, wtext] : map) {
            std::string key = utf8(wkey), text = utf8(wtext);
            // An empty translation would be laid over the English text and hide it, so a key
            // without a text must be left out of the file.
            EXPECT_FALSE(text.empty()) << lang.code << " " << key;
            auto enIt = en.find(wkey);
            // Keys that only the translation has, such as the German "TEXT_MEMOS", have no English
            // text to compare with. Their text must still not be empty, which is why that check
            // comes first.
            if (enIt == en.end()) continue;
            std::string english = utf8(enIt->second);
            // The table is one static object, so this iterator may be compared with end() from
            // another call. Without an entry, the English text sets the expectation.
            auto exception = printfExceptions().find({lang.code, key});
            std::vector<std::string> expected =
                exception != printfExceptions().end() ? exception->second : printfPlaceholders(english);
            // The printf conversions must agree in kind, number and order, since a "%d" where a
            // string is passed, or one conversion too many, breaks the formatting. The named ones
            // only have to agree as a set.
            EXPECT_EQ(printfPlaceholders(text), expected) << lang.code << " " << key << ": " << text;
            EXPECT_EQ(setOf(namedPlaceholders(text)), setOf(namedPlaceholders(english)))
                << lang.code << " " << key << ": " << text;
        }
    }
}

TEST(Catalogues, NamedPlaceholdersAreSpelledAsTheCodeReplacesThem) {
    // The comparison with English takes the English text as right, so a misspelt name there that
    // was carried into each translation would pass it. This list is fixed and includes English in
    // the check. A new placeholder has to be added here too.
    static const std::set<std::string> known = {"%hotkey%", "%number%", "%text%", "%code%",
                                                "%code1%",  "%code2%",  "%group%", "%name%"};
    // English is put in front by hand, because translations() leaves it out.
    std::vector<std::pair<std::string, preferenceMap>> all = {{"en", Inits::buildEnglishCatalogue()}};
    for (const auto& lang : translations()) all.emplace_back(lang.code, lang.build());
    for (const auto& [code, map] : all)
        for (const auto& [key, text] : map)
            for (const auto& p : namedPlaceholders(utf8(text)))
                EXPECT_TRUE(known.count(p)) << code << " " << utf8(key) << ": " << p;
}

TEST(Catalogues, DeploymentAddressesAreFilledIn) {
    std::vector<std::pair<std::string, preferenceMap>> all = {{"en", Inits::buildEnglishCatalogue()}};
    for (const auto& lang : translations()) all.emplace_back(lang.code, lang.build());
    // Looks for "${", the opening of a marker that is to be replaced before the text is used. One
    // left over in any text of any language is reported with its key.
    for (const auto& [code, map] : all) {
        for (const auto& [key, text] : map)
            EXPECT_EQ(text.find("${"), wxString::npos) << code << " " << utf8(key);
        auto link = map.find("MANUAL_LINK");
        // Not each catalogue has to hold the link. Where it is missing there is nothing to check,
        // so find() is used rather than a lookup that could insert an entry.
        if (link != map.end()) EXPECT_TRUE(link->second.StartsWith("https://")) << code;
    }
}

// Texts whose exact form matters: blanks and line breaks at the ends where
// the code joins them with other text, typographic signs, quirks.
TEST(Catalogues, ExactTexts) {
    struct Row {
        const char* lang;
        const char* key;
        const char* text;  // UTF-8
    };
    // The texts are UTF-8 bytes written as hex escapes. An escape takes in all hex digits that
    // follow, so a literal is cut where the next letter is one of a to f: in "\xC3\xB3""digos" the
    // d would otherwise become part of the escape. Keep these cuts when editing a row. The rows
    // may stand in any order, as each is looked up by language and key.
    static const Row rows[] = {
        {"en", "PROJECT_LOAD_PROCESS_1", "Loading "},
        {"en", "PROJECT_LOAD_PROCESS_2", " of "},
        {"en", "REFI_TEXT_IMPORT_WARNING", "Could not import text: "},
        {"en", "REFI_SELECTION_WARNING", "Selection outside its text skipped: "},
        {"en", "REFI_NOTE_WARNING", "Could not import note: "},
        {"en", "HOTKEY_USED", "Hotkey %s is used for -%ls-. "},
        {"en", "IMPORT_FINISHED_WITH_WARNINGS", "Import finished with the following warnings:\n"},
        {"en", "PROJECT_LOAD_FINISHED_WITH_WARNINGS", "The project was loaded with the following warnings:\n"},
        {"en", "PROJECT_LOAD_CODINGS_OUTSIDE_WARNING", "Codings outside their text skipped: "},
        {"en", "PROJECT_LOAD_CODINGS_NO_CODE_WARNING", "Codings of no known code skipped: "},
        {"en", "PROJECT_LOAD_COMMENTS_OUTSIDE_WARNING", "Comments outside their text skipped: "},
        {"en", "PROJECT_LOAD_MEMBERS_NO_TEXT_WARNING", "Group members that name no text skipped: "},
        {"en", "MANUEL_UPDATE",
         "The update has been downloaded. Please install it over your current installation. The file is "
         "located at:\n"},
        {"en", "ORIGINATES_FROM", "--- added from project [%s]\n"},
        {"en", "QUOTE_OPENSIGN", "\xE2\x80\x9C\xE2\x80\x8A"},
        {"en", "QUOTE_CLOSESIGN", "\xE2\x80\x8A\xE2\x80\x9D"},
        {"en", "SAVE_PROJECT_AS", "Save project as\xE2\x80\xA6"},
        {"en", "TABLEVIEW_CODES/CODES", "Intersections"},
        {"en", "TABLEVIEW_TEXTS/CODES", "Frequencies"},
        {"en", "SET_COLOUR_TO_CHILDS",
         "The subcodes of this code have a different\ncolor. Do you want to apply the new color\nto the "
         "subcodes?"},
        {"en", "SEARCH_END_MSG", "No further search results. \nContinue searching from other end?"},
        {"en", "PROJECT_FILE_READONLY",
         "The project file is either read-only or could not be written for other reasons.\n\nTo ensure your "
         "changes aren't lost, an auto-save will be performed now. Kepp in mind, auto-save writes to a "
         "separate file in a dedicated location.\n\nCheck 'Preferences\xE2\x80\xA6 -> Autosave' to find that "
         "location."},
        {"en", "CODING_NOT_VISIBLE_HINT",
         "The text passage has been coded, but not all underlines are visible. You can set the number of "
         "displayed underlines in the menu at \"View\"."},
        {"en", "CALCULATION_INTERSECTION_CELL_TOOLTIP", "\"%code1%\" intersects %number% times with \"%code2%\""},
        {"en", "WILDCARD_VNQ3_PROJECT_LINUX", "varnolith 3 project (*.vnq3)|*.[vV][nN][qQ]3"},
        {"en", "EXPORT_FILTER_OP_NAND", "AND NOT"},
        {"en", "FILTER_OP_AND", "And ..."},
        {"en", "HOTKEYLABEL_AUTOTEXT_0", "Insert autotext 2"},
        {"en", "HOTKEYLABEL_AUTOTEXT_9", "Insert autotext 11"},
        {"en", "UNNAMED_GROUP", "New group"},
        {"en", "CANCEL", "Cancel"},
        {"de", "QUOTE_OPENSIGN", "\xE2\x80\x9E"},
        {"de", "QUOTE_CLOSESIGN", "\xE2\x80\x9C"},
        {"de", "PROJECT_LOAD_PROCESS_1", "Lade "},
        {"de", "PROJECT_LOAD_PROCESS_2", " von "},
        {"de", "HOTKEY_USED", "Der gew\xC3\xA4hlte Hotkey %s wird bereits f\xC3\xBCr -%s- verwendet. "},
        {"de", "ORIGINATES_FROM", "--- hinzugef\xC3\xBCgt aus [%s]\n"},
        {"de", "REFI_TEXT_IMPORT_WARNING", "Text konnte nicht importiert werden: "},
        {"de", "IMPORT_FINISHED_WITH_WARNINGS", "Import wurde mit folgenden Warnungen abgeschlossen:\n"},
        {"de", "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP",
         "Der Code \"%code%\" ist insgesamt %number% Mal in den ausgew\xC3\xA4hlten Texten vergeben worden "},
        {"de", "CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_MEMO", "Im Text \"%text%\" wurden %number% Memo(s) vergeben."},
        {"de", "WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS_LINUX",
         "varnolith Projekt (*.vnq3, *.vn), Textdokumente (*.docx;*.rtf;*.txt) , REFI Projekte & Codebooks "
         "(*.qdc;*.qdpx)|*.[vV][nN][qQ]3;*.[vV][nN];*.[rR][tT][fF];*.[dD][oO][cC][xX];*.[tT][xX][tT];*.[qQ][dD]"
         "[cC];*.[qQ][dD][pP][xX]"},
        {"de", "FUSION_PROJECT_INFO_2",
         "Gleiche Texte m\xC3\xBCssen 100% in Name und Text \xC3\xBC"
         "bereinstimmen, ansonsten werden sie als zwei unterschiedliche Texte eingef\xC3\xBCgt."},
        {"de", "KEY_CTRL", "Strg"},
        {"de", "KEY_SPACE", "Leertaste"},
        {"de", "HOTKEYLABEL_AUTOTEXT_0", "Autotext 1 einf\xC3\xBCgen"},
        {"de", "HOTKEYLABEL_AUTOTEXT_9", "Autotext 10 einf\xC3\xBCgen"},
        {"de", "UNNAMED_CODE", "Neuer Code"},
        {"de", "UNNAMED_GROUP", "Neue Gruppe"},
        {"de", "TEXT_MEMOS", "Memos"},
        {"de", "EXPORT_FILTER_OP_NAND", "UND NICHT"},
        {"de", "MENU_FILE", "Ablage"},
        {"de", "PREFERENCES", "Einstellungen\xE2\x80\xA6"},
        {"fr", "QUOTE_OPENSIGN", "\xC2\xAB\xC2\xA0"},
        {"fr", "QUOTE_CLOSESIGN", "\xC2\xA0\xC2\xBB"},
        {"fr", "PROJECT_LOAD_PROCESS_1", "Charger le "},
        {"fr", "PROJECT_LOAD_PROCESS_2", " de "},
        {"fr", "SEARCH_RESULT_WORD_RANGE", "R\xC3\xA9sultats de recherche en +- Mots "},
        {"fr", "VIEW_AS", "R\xC3\xA9sultats sous forme de "},
        {"fr", "HOTKEY_USED", "Le raccourci clavier choisi %s est d\xC3\xA9j\xC3\xA0 utilis\xC3\xA9 pour -%s-. "},
        {"fr", "ORIGINATES_FROM", "--- ajout\xC3\xA9""e \xC3\xA0 partir du projet [%s]\n"},
        {"fr", "SUPPORT_MAIL_REQUEST", "Votre demande  (please write in English):"},
        {"fr", "SET_COLOUR_TO_CHILDS",
         "La couleur du sous-code est diff\xC3\xA9rent. Voulez-vous appliquer la nouvelle couleur \xC3\xA0 tous les "
         "sous-code?"},
        {"fr", "NEW_GROUP", "Novo grupo"},
        {"fr", "OF_MEMO_FROM", "Memo dans"},
        {"fr", "SINGLE_VIEW_CODEEXPORT_HEADER", "Code"},
        {"fr", "GROUP_EMPTY", "Groupe vide"},
        {"fr", "HOTKEYLABEL_AUTOTEXT_0", "Ins\xC3\xA9rer Autotexte 1"},
        {"fr", "EXPORT_FILTER_OP_NAND", "ET PAS"},
        {"fr", "EXCEL_DIST_SHEET", "Fr\xC3\xA9quences absolues des codes"},
        {"pt", "PROJECT_LOAD_PROCESS_1", "Carregar "},
        {"pt", "PROJECT_LOAD_PROCESS_2", " de "},
        {"pt", "HOTKEY_USED", "Este atalho %s j\xC3\xA1 est\xC3\xA1 em uso por -%ls-."},
        {"pt", "ORIGINATES_FROM", "--- adicionado do projeto [%s]\n"},
        {"pt", "SET_COLOUR_TO_CHILDS",
         "Os subc\xC3\xB3""digos deste c\xC3\xB3""digo t\xC3\xAAm cores\ndiferentes. Gostaria de aplicar a nova "
         "cor\naos subc\xC3\xB3""digos?"},
        {"pt", "QUOTE_OPENSIGN", "\xE2\x80\x9C\xE2\x80\x8A"},
        {"pt", "QUOTE_CLOSESIGN", "\xE2\x80\x8A\xE2\x80\x9D"},
        {"pt", "NEW_PROJECT", "Novo projeto"},
        {"pt", "NEW_TEXT", "Novo grupo"},
        {"pt", "UNNAMED_TEXT", "Novo texto"},
        {"pt", "NEW_GROUP", "New group"},
        {"pt", "EXPORT_FILTER_OP_NAND", "E N\xC3\x83O"},
        {"tr", "HOTKEY_USED", "Hotkey zaten i\xC3\xA7in \n%ls kullan\xC4\xB1l\xC4\xB1yor"},
        {"tr", "CANCEL", "Iptal"},
        {"tr", "NO", "Hay\xC4\xB1r"},
        {"tr", "WORD_COUNT", "+- %d Kelimeler"},
        {"tr", "LOADING_TEXT", "%ls y\xC3\xBCkleniyor"},
        {"tr", "HOTKEYLABEL_NEW", "Yeni kod olu\xC5\x9Fturmak"},
        {"tr", "HOTKEYLABEL_NEWCODE", "Yeni kod olu\xC5\x9Fturmak"},
        {"tr", "SINGLE_VIEW_CODEEXPORT_HEADER", "Kod"},
        {"pt", "ALL_CODES_FILTER_LABEL", "Em: Todos os c\xC3\xB3""digos - Selecione clicando nos c\xC3\xB3""digos"},
    };
    // Each catalogue is built once and shared by all rows, instead of being built again for each
    // of them.
    std::map<std::string, preferenceMap> maps;
    maps["en"] = Inits::buildEnglishCatalogue();
    for (const auto& lang : translations()) maps[lang.code] = lang.build();
    for (const auto& row : rows) {
        auto lang = maps.find(row.lang);
        // A row for a language that is not in translations() is passed over without a failure, so
        // its code must be spelled as in that table.
        if (lang == maps.end()) continue;
        auto it = lang->second.find(row.key);
        // This has to be an ASSERT: with EXPECT the test would go on and read through an end
        // iterator. The price is that the first missing key hides the rows after it.
        ASSERT_NE(it, lang->second.end()) << row.lang << " " << row.key;
        // One side is a std::string, so this compares the contents byte by byte and not the
        // pointers. Blanks and line breaks at the ends count.
        EXPECT_EQ(utf8(it->second), row.text) << row.lang << " " << row.key;
    }
}

// Blanks at either end of a text belong to it (the code joins such texts with
// other text); exactly these entries have them.
TEST(Catalogues, BlanksAtTheEndsAreKeptWhereTheyBelong) {
    // Only the ordinary blank counts here. IMPORT_FINISHED_WITH_WARNINGS ends in a line break and
    // the quote signs end or begin with a narrow or a no-break space, so they are absent on
    // purpose. Portuguese and Turkish lack HOTKEY_USED because their texts end without a blank.
    // The four project load warnings are not repeated in each row; they are added below.
    static const std::map<std::string, KeySet> expected = {
        {"en",
         {"HOTKEY_USED", "PROJECT_LOAD_PROCESS_1", "PROJECT_LOAD_PROCESS_2", "REFI_TEXT_IMPORT_WARNING",
          "REFI_SELECTION_WARNING", "REFI_NOTE_WARNING"}},
        {"de",
         {"HOTKEY_USED", "PROJECT_LOAD_PROCESS_1", "PROJECT_LOAD_PROCESS_2", "REFI_TEXT_IMPORT_WARNING",
          "CALCULATION_PERCENTAGES_PER_CODE_AGGREGATION_ROW_TOOLTIP", "REFI_SELECTION_WARNING", "REFI_NOTE_WARNING"}},
        {"fr",
         {"HOTKEY_USED", "PROJECT_LOAD_PROCESS_1", "PROJECT_LOAD_PROCESS_2", "SEARCH_RESULT_WORD_RANGE",
          "VIEW_AS", "REFI_SELECTION_WARNING", "REFI_NOTE_WARNING"}},
        {"pt",
         {"PROJECT_LOAD_PROCESS_1", "PROJECT_LOAD_PROCESS_2", "ADD_PROJECT_INFO_1", "NO_MEDIA_PLAYBACK",
          "REFI_SELECTION_WARNING", "REFI_NOTE_WARNING"}},
        {"tr", {"REFI_SELECTION_WARNING", "REFI_NOTE_WARNING"}},
    };
    std::vector<std::pair<std::string, preferenceMap>> all = {{"en", Inits::buildEnglishCatalogue()}};
    for (const auto& lang : translations()) all.emplace_back(lang.code, lang.build());
    for (const auto& [code, map] : all) {
        // Collects what the catalogue really has. The test for empty comes first, since an empty
        // text has no first or last character to look at.
        KeySet withBlanks;
        for (const auto& [key, text] : map)
            if (!text.empty() && (text[0] == ' ' || text.Last() == ' ')) withBlanks.insert(utf8(key));
        // at() would throw for a language that has no row above; this ends the test with the code
        // of the language instead.
        ASSERT_TRUE(expected.count(code)) << code;
        // A copy, because the table is constant. Each language must hold the four warnings with
        // their closing blank, as the name that follows is joined directly to it.
        KeySet wanted = expected.at(code);
        wanted.insert(PROJECT_LOAD_WARNINGS.begin(), PROJECT_LOAD_WARNINGS.end());
        // Equality works both ways: a blank lost by an editor that trims line ends fails, and so
        // does a stray blank in a text that should have none.
        EXPECT_EQ(withBlanks, wanted) << code;
    }
}

// The file dialogs use the _LINUX filters: each must accept every extension
// of its plain counterpart in small and in capital letters.
TEST(Catalogues, LinuxFileFiltersMatchAnyLetterCase) {
    // A file dialog filter is a description, a bar and then patterns parted by semicolons. Only
    // the part after the first bar is split, so the patterns quoted in the description don't
    // count. Without a bar, AfterFirst gives an empty string and the result is a single empty
    // pattern.
    auto patternsOf = [](const wxString& filter) {
        std::vector<std::string> list;
        std::string patterns = utf8(filter.AfterFirst('|'));
        size_t start = 0;
        // The comparison includes size() so that the last piece is handled like the others. For
        // "*.qdc;*.qdpx", 12 characters long, the first piece ends at 5 and start becomes 6; the
        // second ends at 12 and start becomes 13, which ends the loop.
        while (start <= patterns.size()) {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos) end = patterns.size();
            list.push_back(patterns.substr(start, end - start));
            start = end + 1;
        }
        return list;
    };
    std::vector<std::pair<std::string, preferenceMap>> all = {{"en", Inits::buildEnglishCatalogue()}};
    for (const auto& lang : translations()) all.emplace_back(lang.code, lang.build());
    int checked = 0;
    for (const auto& [code, map] : all) {
        // Walks all keys rather than a fixed list, so a new filter with this ending is checked
        // without any change here.
        for (const auto& [key, linuxFilter] : map) {
            if (!key.EndsWith("_LINUX")) continue;
            // Cuts off the last underscore and what follows: "WILDCARD_VNQ3_PROJECT_LINUX" leads
            // to "WILDCARD_VNQ3_PROJECT". The plain filter has to be in the same catalogue, so a
            // translation can't hold the one without the other.
            auto plain = map.find(key.BeforeLast('_'));
            ASSERT_NE(plain, map.end()) << code << " " << utf8(key);
            for (const auto& plainPattern : patternsOf(plain->second)) {
                // Relies on each plain pattern beginning with a star, which stands for the file
                // name and is dropped here.
                std::string ext = plainPattern.substr(1);  // "*.vnq3" -> ".vnq3"
                std::string upper = ext;
                // toupper is defined only for values of unsigned char and EOF, and a plain char
                // may be negative, hence the two casts.
                for (auto& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
                // For ".vnq3" the names tried are "name.vnq3" and "NAME.VNQ3". Digits have no
                // case, so "*.[vV][nN][qQ]3" accepts both.
                for (const std::string& name : {"name" + ext, "NAME" + upper}) {
                    bool matched = false;
                    // One matching pattern is enough, so the two filters may list their extensions
                    // in different orders. fnmatch without flags distinguishes case, which is what
                    // makes the bracketed pairs necessary.
                    for (const auto& p : patternsOf(linuxFilter))
                        matched = matched || fnmatch(p.c_str(), name.c_str(), 0) == 0;
                    EXPECT_TRUE(matched) << code << " " << utf8(key) << " " << name;
                    ++checked;
                }
            }
        }
    }
    // If no key ended in "_LINUX" any more, the loops would check nothing and still pass; the
    // counter rules that out.
    EXPECT_GT(checked, 0);
}

// Worksheet names of the spreadsheet export must be valid sheet names.
TEST(Catalogues, WorksheetNamesAreValidSheetNames) {
    // The four keys whose texts are used as sheet names. The count checked at the end of the loop
    // depends on the length of this list.
    static const char* keys[] = {"EXCEL_DIST_SHEET", "EXCEL_CODING_SHEET", "EXCEL_CURRENT_VIEW_SHEET_NUMBER",
                                 "EXCEL_CURRENT_VIEW_SHEET_TEXT"};
    std::vector<std::pair<std::string, preferenceMap>> all = {{"en", Inits::buildEnglishCatalogue()}};
    for (const auto& lang : translations()) all.emplace_back(lang.code, lang.build());
    // A separate copy that is not const, because operator[] on the map may insert and can't be
    // used on the constant entries of the loop.
    preferenceMap en = Inits::buildEnglishCatalogue();
    for (const auto& [code, map] : all) {
        std::set<wxString> names;
        for (const char* key : keys) {
            auto it = map.find(key);
            // A language without the key shows the English name, so that name is the one to check,
            // also against the translated names beside it.
            wxString name = it != map.end() ? it->second : en[key];
            // Excel allows at most 31 characters in a sheet name and forbids the characters listed
            // in the next check. The length is that of the wxString, not of its UTF-8 form, so an
            // accented letter doesn't count twice.
            EXPECT_LE(name.length(), 31u) << code << " " << key;
            EXPECT_EQ(name.find_first_of("[]:*?/\\"), wxString::npos) << code << " " << key;
            names.insert(name);
        }
        // Sheets of one workbook must have different names. Equal names would fall together in the
        // set and leave fewer than four.
        EXPECT_EQ(names.size(), 4u) << code;
    }
}

// The store as the language set-up fills it: English first, the chosen
// language over it.
TEST(Catalogues, ChosenLanguageIsLaidOverEnglish) {
    struct Row {
        const char* lang;
        const char* key;
        const char* text;  // UTF-8; the empty text for a key no catalogue holds
    };
    // The rows cover three cases. A translated key gives the translation, such as "Ja" for the
    // German YES. A key the language lacks shows the English text: French leaves out the "KEY_"
    // family, so KEY_CTRL is "Ctrl". A key that neither catalogue holds gives the empty text, as
    // TEXT_MEMOS does in French, although German has it.
    static const Row rows[] = {
        {"de", "HOTKEYLABEL_DELETE_WORD_BACKWARD", "Delete to beginning of a word"},
        {"de", "HOTKEYLABEL_DELETE_WORD_FORWARD", "Delete to the end of a word"},
        {"de", "YES", "Ja"},
        {"de", "SINGLE_VIEW_CODEEXPORT_HEADER", ""},
        {"fr", "UNNAMED_GROUP", "New group"},
        {"fr", "KEY_CTRL", "Ctrl"},
        {"fr", "WILDCARD_VNQ3_PROJECT_LINUX", "varnolith 3 project (*.vnq3)|*.[vV][nN][qQ]3"},
        {"fr", "UNNAMED_CODE", "Nouveau code"},
        {"fr", "TEXT_MEMOS", ""},
        {"pt", "WILDCARD_PROJECT_LINUX",
         "varnolith project (*.vn, *.vnq3), REFI project (*.qdc, *.qdpx)|*.[vV][nN];*.[vV][nN][qQ]3;*.[qQ][dD]"
         "[cC];*.[qQ][dD][pP][xX]"},
        {"pt", "YES", "Sim"},
        {"pt", "EDITOR_MODE_LABEL_07", "Table"},
        {"pt", "KEY_CTRL", "Ctrl"},
        {"pt", "CALCULATION_INTERSECTION", "Intersection"},
        {"pt", "TEXT_MEMOS", ""},
        {"pt", "SINGLE_VIEW_CODEEXPORT_HEADER", ""},
        {"pt", "EDITOR", "Editor"},
        {"tr", "CALCULATION_INTERSECTION", "Intersection"},
        {"tr", "EDITOR_MODE_LABEL_07", "Table"},
        {"tr", "MENU_FILE", "Dosya"},
    };
    for (const auto& lang : translations()) {
        // A new store for each language, so that texts of the one before can't fill the gaps of
        // the next.
        PreferenceManager store("lang");
        // The order matters: the second call replaces texts of the same key and leaves the others
        // standing. Turned round, English would cover each translation of a key it holds, and YES
        // would read "Yes" in German.
        store.SetPreferences(Inits::buildEnglishCatalogue());
        store.SetPreferences(lang.build());
        for (const auto& row : rows)
            if (std::string(row.lang) == lang.code)
                EXPECT_EQ(utf8(store.GetPref(row.key)), row.text) << row.lang << " " << row.key;
        // Lookups distinguish case: "CANCEL" is in the English catalogue, but "cancel" is unknown
        // and gives the empty text.
        EXPECT_EQ(store.GetPref("cancel"), "");
    }
}
