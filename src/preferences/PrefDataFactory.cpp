/*
 * Assembles the preferences tree from the top down: createPrefData adds the categories, these add
 * their entries or hotkey groups, and small helpers make the single nodes. Labels, option titles
 * and hotkey labels are looked up while the nodes are built, so a finished tree keeps the old
 * texts after a change and has to be built anew. The order of the add calls is the order of the
 * tabs and rows. Nodes take automatic ids, except the action buttons of the last category, which
 * have fixed ones.
 */
#include "preferences/PrefDataFactory.h"

#include <boost/make_shared.hpp>

#include "Constants.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "PreferenceManager.h"

namespace {

PrefData::Ptr node(PrefType type, const wxString& labelKey = wxString(), const wxString& prefKey = wxString(),
                   int id = -1) {
    // make_shared gives the node an owner at once, which lets callers chain setters onto the
    // result: each setter needs an existing shared_ptr for shared_from_this.
    return boost::make_shared<PrefData>(type, labelKey, prefKey, id);
}

// Yields an empty string while languagePrefs is not set, as the PrefData constructor does for
// labels.
wxString text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

}  // namespace

PrefDataFactory* PrefDataFactory::getInstance() {
    // Created on the first call and kept until the program ends; callers must not delete the
    // returned pointer.
    static PrefDataFactory instance;
    return &instance;
}

// Keeps the order and any duplicates of the input: {1, 5} becomes ("1", "1"), ("5", "5"). An empty
// list gives a combo without options.
std::vector<PrefData::Option> PrefDataFactory::numberOptions(const std::vector<int>& numbers) {
    std::vector<PrefData::Option> options;
    for (int n : numbers) {
        const wxString number = wxString::Format("%i", n);
        options.emplace_back(number, number);
    }
    return options;
}

PrefData::Ptr PrefDataFactory::createPrefData() {
    // The root has neither label nor preference key and gets no row of its own. The category added
    // first is the one the dialog opens with.
    PrefData::Ptr root = node(PrefType::ROOT);
    root->add(createCategoryView());
    root->add(createCategoryHotkeys());
    root->add(createCategoryAutosave());
    root->add(createCategoryLanguage());
    root->add(createCategoryInfo());
    return root;
}

PrefData::Ptr PrefDataFactory::createCategoryView() {
    const auto lines = numberOptions({1, 2, 3, 5, 10});
    const auto oneToTen = numberOptions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    PrefData::Ptr category = node(PrefType::CATEGORY, "PREF_CAT_VIEW");
    category->add(node(PrefType::CHECKBOX, "SPACE_SAVING_MODE", SPACE_SAVING_MODE));
    category->add(createCombo(LINES_TEXTS, "LINES_TEXTS", lines));
    category->add(createCombo(LINES_GROUPS, "LINES_GROUPS", lines));
    category->add(createCombo(LINES_CODES, "LINES_CODES", lines));
    category->add(createCombo(VISIBLE_CODINGS_IN_EDITOR, "VISIBLE_CODINGS_IN_EDITOR", oneToTen));
    category->add(createCombo(VISIBLE_CODINGS_IN_COMMENTS, "VISIBLE_CODINGS_IN_COMMENTS", oneToTen));
    category->add(node(PrefType::CHECKBOX, "PREF_TEXT_AS_MONO", TEXT_AS_MONO));
    category->add(node(PrefType::CHECKBOX, "PREF_COMMENT_AS_MONO", COMMENT_AS_MONO));
    // The request message is handed to the checkbox control when the panel builds the row.
    // setRequestMessage returns the node itself, so the result can go straight into add.
    category->add(
        node(PrefType::CHECKBOX, "PREF_TEXT_IN_FIXED_WIDTH", FIXED_WIDTH_MODE)->setRequestMessage(text("FIXED_WIDTH_REQUEST")));
    category->add(createCombo(SEARCHRESULT_WORDRANGE, "SEARCH_RESULT_WORD_RANGE",
                              numberOptions({1, 3, 5, 10, 15, 20, 25, 30, 35, 40})));
    // The titles are translated but the stored values are "0" and "1", so a saved choice survives
    // a change of language.
    category->add(createCombo(CODEMANAGER_INSERT_BOTTOM, "INSERT_CODES", {{text("TOP"), "0"}, {text("BOTTOM"), "1"}}));
    return category;
}

PrefData::Ptr PrefDataFactory::createCategoryHotkeys() {
    // This category holds only subcategories; the hotkey rows lie one level deeper and are reached
    // because the panel shows and hides whole subtrees.
    PrefData::Ptr category = node(PrefType::CATEGORY, "HOTKEYS");
    category->add(createProjectHotkeys());
    category->add(createTextAndSearchHotkeys());
    category->add(createMemoAndCodeHotkeys());
    category->add(createViewHotkeys());
    category->add(createTranscriptionHotkeys());
    return category;
}

PrefData::Ptr PrefDataFactory::createProjectHotkeys() {
    PrefData::Ptr sub = node(PrefType::SUBCATEGORY, "PREF_CAT_PROJECT");
    // The additional key code applies to this row alone: the panel passes it to the row's control
    // as one more allowed key.
    sub->add(createHotkeyPref(FULLSCREEN_KEY)->addAdditonalKey(WXK_RETURN));
    // A braced list in a range-based for compiles only if its elements have one common type, so a
    // name constant of a different type cannot simply be added to it.
    for (const wxString& name : {HELP_KEY, KEY_NEW_TEXT, SAVE_KEY, SAVEAS_KEY, LOAD_KEY})
        sub->add(createHotkeyPref(name));
    return sub;
}

PrefData::Ptr PrefDataFactory::createTextAndSearchHotkeys() {
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    const wxString copy = hotkeys->getLabel(KEY_COPY);
    const wxString copyWithReference = hotkeys->getLabel(KEY_COPY_WITH_REFERENCE);
    // The text needs places for two strings. Both options fill the same text with the labels
    // swapped: value "0" puts the plain copy hotkey first, value "1" the copy with reference. The
    // labels are those in force now, so reassigning either hotkey later leaves these titles as
    // they are until a new tree is built.
    const wxString format = text("PREF_COPY_WITH");
    PrefData::Ptr sub = node(PrefType::SUBCATEGORY, "PREF_TEXT_AND_SEARCH");
    sub->add(createCombo(COPY_TYPE, "PREF_COPY_TYPE",
                         {{wxString::Format(format, copy, copyWithReference), "0"},
                          {wxString::Format(format, copyWithReference, copy), "1"}}));
    sub->add(createHotkeyPref(SELECT_MEMO_OR_QUOTE_KEY));
    sub->add(createHotkeyPref(OPEN_SEARCH_KEY));
    sub->add(createHotkeyPref(SEARCH_PREV_KEY)->addAdditonalKey(WXK_RETURN));
    sub->add(createHotkeyPref(SEARCH_NEXT_KEY)->addAdditonalKey(WXK_RETURN));
    for (const wxString& name :
         {ZOOM_IN_KEY, ZOOM_OUT_KEY, BOLD_KEY, ITALIC_KEY, UNDERLINE_KEY, STRIKETHROUGH_KEY, NO_STYLE_KEY})
        sub->add(createHotkeyPref(name));
    return sub;
}

PrefData::Ptr PrefDataFactory::createMemoAndCodeHotkeys() {
    PrefData::Ptr sub = node(PrefType::SUBCATEGORY, "PREF_MEMO_AND_CODES");
    for (const wxString& name :
         {MEMO_KEY, SHOW_HIDE_MEMOS_KEY, CODE_WITH_LASTCODE_KEY, NEW_CODE_KEY, SHOW_HIDE_CODINGS_KEY})
        sub->add(createHotkeyPref(name));
    return sub;
}

PrefData::Ptr PrefDataFactory::createViewHotkeys() {
    PrefData::Ptr sub = node(PrefType::SUBCATEGORY, "VIEWS");
    for (const wxString& name : {KEY_VIEW_TEXT, KEY_VIEW_SELECTION, KEY_VIEW_GROUP, KEY_VIEW_SUMMARY,
                                 KEY_VIEW_DISTRIBUTION, KEY_VIEW_SEARCH, KEY_VIEW_FORWARD, KEY_VIEW_BACKWARD,
                                 KEY_SHOW_HIDE_TEXTMANAGER, KEY_SHOW_HIDE_CODEMANAGER})
        sub->add(createHotkeyPref(name));
    return sub;
}

PrefData::Ptr PrefDataFactory::createTranscriptionHotkeys() {
    PrefData::Ptr sub = node(PrefType::SUBCATEGORY, "TRANSCRIPTION");
    for (const wxString& name :
         {PLAY_HOTKEY, PLAYPAUSE_HOTKEY, STOP_HOTKEY, REWIND_HOTKEY, FORWARD_HOTKEY, TIMESTAMP_HOTKEY})
        sub->add(createHotkeyPref(name));
    return sub;
}

PrefData::Ptr PrefDataFactory::createCategoryAutosave() {
    PrefData::Ptr category = node(PrefType::CATEGORY, "AUTOSAVE");
    category->add(createCombo(AUTOSAVE_TIME, "AUTOSAVE_INTERVAL", numberOptions({1, 2, 5, 10, 20, 30, 40, 50, 60})));
    category->add(createFilePref(AUTOSAVE_DIR, "AUTOSAVE_LOCATION"));
    // Shares its preference key with the path entry above and has no uri, so a click opens the
    // directory stored at that moment, not the one known when the tree was built.
    category->add(node(PrefType::LINK_BUTTON, "TO_AUTOSAVE_DIR", AUTOSAVE_DIR));
    return category;
}

PrefData::Ptr PrefDataFactory::createCategoryLanguage() {
    // The restart hint makes the panel observe this key and show a notice when it changes. In the
    // names below, a literal is split where a hex digit follows an escape: "\xA7" "ais" must not
    // be joined, because the escape would take in the "a" as a further digit. No split is needed
    // before "s" or "r".
    PrefData::Ptr category = node(PrefType::CATEGORY, "LANGUAGE");
    // The language names read the same in every interface language.
    category->add(createCombo(LANGUAGE, "LANGUAGE",
                              {{wxS("Deutsch"), "de"},
                               {wxS("English"), "en"},
                               {wxString::FromUTF8("Fran\xC3\xA7" "ais"), "fr"},
                               {wxString::FromUTF8("T\xC3\xBCrk\xC3\xA7" "e"), "tr"},
                               {wxString::FromUTF8("Portugu\xC3\xAAs"), "pt"}})
                      ->setRestartHint(true));
    return category;
}

PrefData::Ptr PrefDataFactory::createCategoryInfo() {
    PrefData::Ptr category = node(PrefType::CATEGORY, "PREF_CAT_INFO");
    // With a uri set, the panel opens it directly and does not read a preference.
    category->add(node(PrefType::LINK_BUTTON, "PREF_MANUAL")->setUri(text("MANUAL_LINK")));
    // The panel reports a click on an action button only by its id, so these ids must stay fixed.
    // They lie below 9000, where the automatic ids start, and so cannot meet one.
    category->add(node(PrefType::ACTION_BUTTON, "HELP_PER_MAIL", wxString(), SUPPORT_MAIL_ID));
    category->add(node(PrefType::ACTION_BUTTON, "HINTS_TO_DEFAULT", wxString(), RESET_HINTS_ID));
    category->add(node(PrefType::ACTION_BUTTON, "PREFERENCES_TO_DEFAULT", wxString(), RESET_PREFERENCES_ID));
    return category;
}

PrefData::Ptr PrefDataFactory::createHotkeyPref(const wxString& hotkeyName) {
    // The hotkey's name takes the place of the preference key; the panel passes it on to the key
    // control. The label key comes from the HotkeyManager.
    return node(PrefType::HOTKEY, HotkeyManager::getInstance()->getI18nId(hotkeyName), hotkeyName);
}

PrefData::Ptr PrefDataFactory::createFilePref(const wxString& prefKey, const wxString& labelKey) {
    return node(PrefType::FILE, labelKey, prefKey);
}

PrefData::Ptr PrefDataFactory::createCombo(const wxString& prefKey, const wxString& labelKey,
                                           const std::vector<PrefData::Option>& options) {
    return node(PrefType::COMBO, labelKey, prefKey)->setOptions(options);
}
