/*
 * Checks the tree of preference nodes, first the node class by itself (ids, search, copies), then
 * the whole tree that the factory builds. Small helpers turn a node's children or options into
 * vectors, so a single comparison covers content, number and order. The factory tests run in the
 * preference fixture because the expected labels, request texts and key combinations are read from
 * the language store and the hotkey manager. Categories and rows are picked by index, so adding or
 * moving a row in the factory means changing the tables and indices here as well.
 */
#include "preferences/PrefData.h"

#include <boost/make_shared.hpp>

#include "Constants.h"
#include "HotkeyConstants.h"
#include "PreferenceFixture.h"
#include "preferences/PrefDataFactory.h"

namespace {

using Ptr = PrefData::Ptr;

std::vector<Ptr> children(const Ptr& node) {
    // Kept in a variable because getChildren() returns a copy: begin() and end() taken from two
    // calls would belong to two different lists.
    const auto list = node->getChildren();
    return {list.begin(), list.end()};
}

std::vector<wxString> labels(const Ptr& node) {
    std::vector<wxString> result;
    for (const Ptr& child : node->getChildren()) result.push_back(child->getLocalizedLabel());
    return result;
}

std::vector<wxString> keys(const Ptr& node) {
    std::vector<wxString> result;
    for (const Ptr& child : node->getChildren()) result.push_back(child->getPrefKeyId());
    return result;
}

// An option is a pair of shown title and stored value; this reads the first half, values() the
// second. Both keep the option order, so equal indices belong together.
std::vector<wxString> titles(const Ptr& node) {
    std::vector<wxString> result;
    for (const auto& option : node->getOptions()) result.push_back(option.first);
    return result;
}

std::vector<wxString> values(const Ptr& node) {
    std::vector<wxString> result;
    for (const auto& option : node->getOptions()) result.push_back(option.second);
    return result;
}

// Appends the node before its children, depth first, and does not clear the vector. The result is
// in tree order, from the top row to the last.
void collect(const Ptr& node, std::vector<Ptr>& all) {
    all.push_back(node);
    for (const Ptr& child : node->getChildren()) collect(child, all);
}

using PreferencesTree = vntest::PreferenceFixture;

}  // namespace

TEST(PrefData, AutomaticIdsRiseAndFixedIdsLeaveTheCounter) {
    // The counter is static and shared by all nodes of the process, so earlier tests may have
    // moved it on; the test therefore works from the value it finds. With a start of 9000, first
    // gets 9000, fixed keeps 151 and second gets 9001, since a given id uses up no number.
    const int start = PrefData::nextId;
    EXPECT_GE(start, 9000);
    auto first = boost::make_shared<PrefData>(PrefType::ROOT);
    auto fixed = boost::make_shared<PrefData>(PrefType::ACTION_BUTTON, "", "", 151);
    auto second = boost::make_shared<PrefData>(PrefType::CATEGORY);
    EXPECT_EQ(first->getId(), start);
    EXPECT_EQ(fixed->getId(), 151);
    EXPECT_EQ(second->getId(), start + 1);
    // Made with only its type: empty label and key.
    EXPECT_TRUE(first->getLocalizedLabel().empty());
    EXPECT_TRUE(first->getPrefKeyId().empty());
}

TEST(PrefData, FindSearchesPreOrderAndCopiesLeaveTheNodeAlone) {
    // Ids 2 and 5 are each given twice on purpose. The search meets the nodes in the order 1, 2
    // (a), 5 (aChild), 2 (aSame), 3, 5 (bChild) and stops at the first match, so aSame and bChild
    // cannot be found by id.
    auto root = boost::make_shared<PrefData>(PrefType::ROOT, "", "", 1);
    auto a = boost::make_shared<PrefData>(PrefType::CATEGORY, "", "", 2);
    auto aChild = boost::make_shared<PrefData>(PrefType::CHECKBOX, "", "first", 5);
    auto aSame = boost::make_shared<PrefData>(PrefType::CHECKBOX, "", "inner", 2);
    auto b = boost::make_shared<PrefData>(PrefType::CATEGORY, "", "", 3);
    auto bChild = boost::make_shared<PrefData>(PrefType::CHECKBOX, "", "second", 5);
    a->add(aChild);
    a->add(aSame);
    b->add(bChild);
    root->add(a);
    root->add(b);

    EXPECT_EQ(root->find(1), root);
    EXPECT_EQ(root->find(2), a);       // the parent before its descendant
    EXPECT_EQ(root->find(5), aChild);  // the earlier sibling's subtree first
    // An id that is not in the tree gives an empty pointer.
    EXPECT_FALSE(root->find(77));

    // The getters return copies, so clearing what they return must not empty the node. setOptions
    // and addAdditonalKey hand back the node, which allows the chained calls below.
    auto list = root->getChildren();
    list.clear();
    auto options = a->setOptions({{"t", "v"}})->getOptions();
    options.clear();
    auto codes = a->addAdditonalKey(13)->getAdditionalKeys();
    codes.clear();
    EXPECT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(a->getOptions().size(), 1u);
    EXPECT_EQ(a->getAdditionalKeys().size(), 1u);
}

TEST_F(PreferencesTree, CategoriesAndSubcategoriesStandInOrder) {
    const Ptr root = PrefDataFactory::getInstance()->createPrefData();
    EXPECT_EQ(root->getGuiType(), PrefType::ROOT);
    // The tests below rely on this order when they index the categories: View is 0, Hotkeys 1,
    // Autosave 2, Language 3, Info and help 4.
    EXPECT_EQ(labels(root), (std::vector<wxString>{"View", "Hotkeys", "Autosave", "Language", "Info and help"}));
    for (const Ptr& category : root->getChildren()) EXPECT_EQ(category->getGuiType(), PrefType::CATEGORY);
    const Ptr hotkeys = children(root)[1];
    EXPECT_EQ(labels(hotkeys),
              (std::vector<wxString>{"Project", "Text and search", "Memos and codes", "Views", "Transcription"}));
    for (const Ptr& sub : hotkeys->getChildren()) EXPECT_EQ(sub->getGuiType(), PrefType::SUBCATEGORY);
}

TEST_F(PreferencesTree, ViewRowsCarryTheirKindsKeysLabelsAndOptions) {
    const Ptr view = children(PrefDataFactory::getInstance()->createPrefData())[0];
    // One expected row. An empty list of values is a check too: a check box must carry no options
    // at all.
    struct Row {
        PrefType type;
        const char* key;
        const char* label;
        std::vector<wxString> values;
    };
    const std::vector<wxString> lines{"1", "2", "3", "5", "10"};
    const std::vector<wxString> ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const Row rows[] = {
        {PrefType::CHECKBOX, "SPACE_SAVING_MODE", "Space-saving mode with small elements", {}},
        {PrefType::COMBO, "LINES_TEXTS", "Max. lines in text names", lines},
        {PrefType::COMBO, "LINES_GROUPS", "Max. lines in group names", lines},
        {PrefType::COMBO, "LINES_CODES", "Max. lines in code names", lines},
        {PrefType::COMBO, "VISIBLE_CODINGS_IN_EDITOR", "Coding underlines", ten},
        {PrefType::COMBO, "VISIBLE_CODINGS_IN_COMMENTS", "Underlines in comments", ten},
        {PrefType::CHECKBOX, "TEXT_AS_MONO", "Display texts as monospace", {}},
        {PrefType::CHECKBOX, "COMMENT_AS_MONO", "Display comments as monospace", {}},
        {PrefType::CHECKBOX, "FIXED_WIDTH_MODE", "Display texts in fixed width", {}},
        {PrefType::COMBO,
         "SEARCHRESULT_WORDRANGE",
         "Display results with wordrange +/-",
         {"1", "3", "5", "10", "15", "20", "25", "30", "35", "40"}},
        {PrefType::COMBO, "CODEMANAGER_INSERT_BOTTOM", "Insertion point for new codes", {"0", "1"}},
    };
    const auto nodes = children(view);
    // Has to stop the test on a mismatch, because the loop runs over the nodes and uses the same
    // index for the table; a longer tree would read past its end.
    ASSERT_EQ(nodes.size(), std::size(rows));
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(nodes[i]->getGuiType(), rows[i].type);
        EXPECT_EQ(nodes[i]->getPrefKeyId(), rows[i].key);
        EXPECT_EQ(nodes[i]->getLocalizedLabel(), rows[i].label);
        EXPECT_EQ(values(nodes[i]), rows[i].values);
        // The row with the values 0 and 1 is left out because its titles are words; they are
        // compared after the loop.
        if (rows[i].type == PrefType::COMBO && rows[i].values != std::vector<wxString>{"0", "1"})
            EXPECT_EQ(titles(nodes[i]), rows[i].values);  // numbers: title = value
    }
    EXPECT_EQ(titles(nodes[10]), (std::vector<wxString>{"Top", "Bottom"}));
    // The row at index 8 is FIXED_WIDTH_MODE. The second check is needed because two empty texts
    // would be equal as well.
    EXPECT_EQ(nodes[8]->getRequestMessage(), languagePrefs->GetPref("FIXED_WIDTH_REQUEST"));
    EXPECT_FALSE(nodes[8]->getRequestMessage().empty());
}

TEST_F(PreferencesTree, HotkeyRowsFollowTheSubcategoryTables) {
    const Ptr hotkeys = children(PrefDataFactory::getInstance()->createPrefData())[1];
    const auto subs = children(hotkeys);
    // The outer index is the subcategory: Project, Text and search, Memos and codes, Views,
    // Transcription. The inner order is the order of the rows on the page.
    const std::vector<std::vector<wxString>> expected = {
        {"FULLSCREEN_KEY", "HELP_KEY", "KEY_NEW_TEXT", "SAVE_KEY", "SAVEAS_KEY", "LOAD_KEY"},
        {"COPY_TYPE", "SELECT_MEMO_OR_QUOTE_KEY", "OPEN_SEARCH_KEY", "SEARCH_PREV_KEY", "SEARCH_NEXT_KEY",
         "ZOOM_IN_KEY", "ZOOM_OUT_KEY", "BOLD_KEY", "ITALIC_KEY", "UNDERLINE_KEY", "STRIKETHROUGH_KEY",
         "NO_STYLE_KEY"},
        {"MEMO_KEY", "SHOW_HIDE_MEMOS_KEY", "CODE_WITH_LASTCODE_KEY", "NEW_CODE_KEY", "SHOW_HIDE_CODINGS_KEY"},
        {"KEY_VIEW_TEXT", "KEY_VIEW_SELECTION", "KEY_VIEW_GROUP", "KEY_VIEW_SUMMARY", "KEY_VIEW_DISTRIBUTION",
         "KEY_VIEW_SEARCH", "KEY_VIEW_FORWARD", "KEY_VIEW_BACKWARD", "KEY_SHOW_HIDE_TEXTMANAGER",
         "KEY_SHOW_HIDE_CODEMANAGER"},
        {"PLAY_HOTKEY", "PLAYPAUSE_HOTKEY", "STOP_HOTKEY", "REWIND_HOTKEY", "FORWARD_HOTKEY", "TIMESTAMP_HOTKEY"},
    };
    // Guards the index into the expected table in the next line.
    ASSERT_EQ(subs.size(), expected.size());
    for (size_t i = 0; i < subs.size(); ++i) EXPECT_EQ(keys(subs[i]), expected[i]) << "subcategory " << i;

    HotkeyManager* manager = HotkeyManager::getInstance();
    for (const Ptr& sub : subs)
        for (const Ptr& row : sub->getChildren()) {
            // This row sits among the hotkeys but is a drop-down with a label of its own kind; it
            // is checked separately at the end.
            if (row->getPrefKeyId() == COPY_TYPE) continue;
            EXPECT_EQ(row->getGuiType(), PrefType::HOTKEY);
            // The label is found in two steps: the manager turns the preference key into a text
            // id, and the language store turns that id into the text.
            EXPECT_EQ(row->getLocalizedLabel(), languagePrefs->GetPref(manager->getI18nId(row->getPrefKeyId())));
        }
    // Two labels are also compared with fixed words, because the loop above takes its expected
    // text from the same sources as the tree and would accept a wrong text found on both sides.
    // Index 6 of the Views rows is KEY_VIEW_FORWARD.
    EXPECT_EQ(children(subs[0])[0]->getLocalizedLabel(), "Toggle fullscreen mode");
    EXPECT_EQ(children(subs[3])[6]->getLocalizedLabel(), "Next view");

    // The copy titles name the current combinations, the referencing one first for "1".
    const Ptr copyType = children(subs[1])[0];
    EXPECT_EQ(copyType->getGuiType(), PrefType::COMBO);
    const wxString copy = manager->getLabel(KEY_COPY);
    const wxString withReference = manager->getLabel(KEY_COPY_WITH_REFERENCE);
    // Without a combination the expected and the actual titles could agree and still name nothing.
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copyType->getOptions(),
              (std::vector<PrefData::Option>{{wxString::Format("%s (without %s)", copy, withReference), "0"},
                                             {wxString::Format("%s (without %s)", withReference, copy), "1"}}));
}

TEST_F(PreferencesTree, AutosaveLanguageAndInfoRows) {
    // Holds the categories of one tree, so the three parts below look at the same nodes.
    const auto categories = children(PrefDataFactory::getInstance()->createPrefData());
    const auto autosave = children(categories[2]);
    ASSERT_EQ(autosave.size(), 3u);
    EXPECT_EQ(autosave[0]->getPrefKeyId(), "AUTOSAVE_TIME");
    EXPECT_EQ(values(autosave[0]), (std::vector<wxString>{"1", "2", "5", "10", "20", "30", "40", "50", "60"}));
    EXPECT_EQ(autosave[1]->getGuiType(), PrefType::FILE);
    EXPECT_EQ(autosave[1]->getLocalizedLabel(), "Backup path");
    // This link button carries the key of the backup folder and no uri of its own; in the whole
    // tree only the manual row has one.
    EXPECT_EQ(autosave[2]->getGuiType(), PrefType::LINK_BUTTON);
    EXPECT_EQ(autosave[2]->getPrefKeyId(), "AUTOSAVE_DIR");

    const auto language = children(categories[3]);
    ASSERT_EQ(language.size(), 1u);
    // The Turkish title is split before its "e", a hex digit that the escape would otherwise take
    // in. The Portuguese one needs no split, as "s" is not a hex digit. Titles and values run in
    // parallel, so the fourth title stores "tr".
    EXPECT_EQ(titles(language[0]),
              (std::vector<wxString>{"Deutsch", "English", wxString::FromUTF8("Fran\xC3\xA7" "ais"),
                                     wxString::FromUTF8("T\xC3\xBCrk\xC3\xA7" "e"),
                                     wxString::FromUTF8("Portugu\xC3\xAAs")}));
    EXPECT_EQ(values(language[0]), (std::vector<wxString>{"de", "en", "fr", "tr", "pt"}));

    const auto info = children(categories[4]);
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[0]->getGuiType(), PrefType::LINK_BUTTON);
    EXPECT_EQ(info[0]->getUri(), languagePrefs->GetPref("MANUAL_LINK"));
    // These three buttons have fixed ids. They lie far below 9000, where the automatic ids begin,
    // so the two kinds cannot meet within a tree.
    EXPECT_EQ(info[1]->getId(), 151);
    EXPECT_EQ(info[2]->getId(), 219);
    EXPECT_EQ(info[3]->getId(), 220);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(info[i]->getGuiType(), PrefType::ACTION_BUTTON);
}

TEST_F(PreferencesTree, ExtrasOnlyWhereGivenAndASecondTreeTakesNewIds) {
    const Ptr first = PrefDataFactory::getInstance()->createPrefData();
    const Ptr second = PrefDataFactory::getInstance()->createPrefData();
    std::vector<Ptr> a, b;
    collect(first, a);
    collect(second, b);
    ASSERT_EQ(a.size(), b.size());
    // The ids of the first tree are gathered in a set so that each node of the second can be
    // looked up: automatic ids must be new, while the fixed ids of the action buttons come back in
    // every tree.
    std::set<int> firstIds;
    for (const Ptr& n : a) firstIds.insert(n->getId());
    for (const Ptr& n : b) {
        if (n->getGuiType() == PrefType::ACTION_BUTTON) {
            EXPECT_TRUE(firstIds.count(n->getId()));  // 151, 219, 220 again
        } else {
            EXPECT_GE(n->getId(), 9000);
            EXPECT_FALSE(firstIds.count(n->getId()));
        }
    }
    // Each list gathers the rows that carry one kind of extra, in tree order. Comparing whole
    // lists also proves that no other row has it.
    std::vector<wxString> requests, restarts, uris, enterRows;
    for (const Ptr& n : a) {
        if (!n->getRequestMessage().empty()) requests.push_back(n->getPrefKeyId());
        if (n->isRestartHint()) restarts.push_back(n->getPrefKeyId());
        if (!n->getUri().empty()) uris.push_back(n->getLocalizedLabel());
        if (!n->getAdditionalKeys().empty()) {
            // A row with additional keys has exactly this one code, not a longer list that
            // contains it.
            EXPECT_EQ(n->getAdditionalKeys(), std::list<int>{13});
            enterRows.push_back(n->getPrefKeyId());
        }
    }
    EXPECT_EQ(requests, std::vector<wxString>{"FIXED_WIDTH_MODE"});
    EXPECT_EQ(restarts, std::vector<wxString>{"LANGUAGE"});
    EXPECT_EQ(uris, std::vector<wxString>{"Online Manual"});
    // Tree order again: the first key belongs to Project, the other two to Text and search.
    EXPECT_EQ(enterRows, (std::vector<wxString>{"FULLSCREEN_KEY", "SEARCH_PREV_KEY", "SEARCH_NEXT_KEY"}));
}
