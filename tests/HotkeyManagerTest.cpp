/*
 * Runs HotkeyManager against a hotkeys.pref in a temporary directory and checks what it loads,
 * matches, labels, reports and writes. The fixture puts its own English texts behind the global
 * languagePrefs for the length of a test, because labels are looked up there. A test that needs
 * stored keys writes the file first and calls init() afterwards, since init() is what reads it.
 * Restarts are played by a second manager on the same directory. Keys are strings of modifiers and
 * a decimal key code, such as CTRL+66 for Ctrl+B, and an empty string means a cleared hotkey.
 */
#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/log.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "support/TestUtils.h"

namespace {

// Keeps what it hears in order as "key:type", so that a test can compare whole histories, for
// example {"BOLD_KEY:4"}, and notices an event too many as well as a missing one.
struct Observer : PreferenceObserver {
    void onPreferenceEvent(wxString key, PreferenceEventType type) override {
        events.push_back(key + wxString::Format(":%d", int(type)));
    }
    std::vector<wxString> events;
};

// A key press without a window: the code goes straight into the event's field and the modifiers
// are set one by one. keyEvent('C', true, true) is Ctrl+Shift+C.
wxKeyEvent keyEvent(int code, bool ctrl = false, bool shift = false, bool alt = false, bool meta = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    event.SetShiftDown(shift);
    event.SetAltDown(alt);
    event.SetMetaDown(meta);
    return event;
}

class HotkeyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The English texts the labels use.
        previousTexts = languagePrefs;
        // The global now points at a member of this fixture, so it must be put back before the
        // fixture is destroyed.
        languagePrefs = &texts;
        preferenceMap english;
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"KEY_ALT", "Alt"}, {"KEY_BACKSPACE", "Backspace"}, {"KEY_CTRL", "Ctrl"},
                 {"KEY_DEL", "Del"}, {"KEY_ENTER", "Enter"}, {"KEY_NUM", "Num"},
                 {"KEY_SHIFT", "Shift"}, {"KEY_SPACE", "Space"}, {"KEY_TAB", "Tab"},
                 {"HOTKEYLABEL_BOLD", "Bold"}, {"HOTKEYLABEL_COPY", "Copy"}})
            english[key] = text;
        texts.SetPreferences(english);
    }
    // Runs before the members are destroyed, so languagePrefs never points at a dead object.
    void TearDown() override { languagePrefs = previousTexts; }

    wxString dir() const { return wxString(tmp.path().string()) + "/"; }
    std::string file() const { return (tmp.path() / "hotkeys.pref").string(); }
    void writeFile(const std::string& content) { vntest::writeFileBytes(tmp.path() / "hotkeys.pref", content); }
    // Splits the file at line ends and each line at its first '=', so a value may itself hold '='.
    // The last line needs no line end. "MEMO_KEY=" gives an entry with an empty value, which is
    // different from having no entry. Of two lines with the same name the later one counts.
    std::map<std::string, std::string> fileEntries() const {
        std::map<std::string, std::string> entries;
        std::string content = vntest::readFileBytes(file());
        std::size_t start = 0;
        while (start < content.size()) {
            std::size_t end = content.find('\n', start);
            if (end == std::string::npos) end = content.size();
            const std::string line = content.substr(start, end - start);
            const std::size_t eq = line.find('=');
            entries[line.substr(0, eq)] = line.substr(eq + 1);
            start = end + 1;
        }
        return entries;
    }
    void init() {
        // Silences wxWidgets' log messages until the end of this function only.
        wxLogNull quiet;
        hotkeys.init(dir());
    }
    // Every hotkey has an entry, statics hold their defaults, no two share a key.
    void expectConsistent() {
        // insert() reports false for a key that is already in the set. Empty keys are left out,
        // because any number of hotkeys may be cleared at once.
        std::set<wxString> used;
        int count = 0;
        for (const wxString& name : allNames()) {
            ++count;
            const wxString key = hotkeys.getHotkey(name);
            if (hotkeys.isStaticHotkey(name)) EXPECT_EQ(key, defaultOf(name)) << name;
            if (!key.empty()) EXPECT_TRUE(used.insert(key).second) << name << " shares " << key;
        }
        // Counts the list in allNames(), so a hotkey added there changes this number and the two
        // counts of written entries in the tests below.
        EXPECT_EQ(count, 59);
    }
    // Kept by hand: a hotkey missing here escapes the checks for shared keys and for static
    // defaults.
    static std::vector<wxString> allNames() {
        return {BOLD_KEY, CODE_WITH_LASTCODE_KEY, KEY_COPY, KEY_COPY2, KEY_COPY_WITH_REFERENCE,
                KEY_COPY_WITH_REFERENCE2, CUT_KEY, CUT_KEY2, DELETE_WORD_BACKWARD_KEY, DELETE_WORD_FORWARD_KEY,
                FORWARD_HOTKEY, FULLSCREEN_KEY, HELP_KEY, ITALIC_KEY, LOAD_KEY, OPEN_SEARCH_KEY, MEMO_KEY,
                NEW_CODE_KEY, KEY_NEW_TEXT, NO_STYLE_KEY, PASTE_KEY, KEY_PASTE2, PLAY_HOTKEY, PLAYPAUSE_HOTKEY,
                RATE_MINUS_KEY, RATE_PLUS_KEY, REDO_KEY, REDO_KEY2, REDO_KEY3, REWIND_HOTKEY, SAVE_KEY,
                SAVEAS_KEY, SEARCH_NEXT_KEY, SEARCH_PREV_KEY, SELECT_ALL_KEY, SELECT_MEMO_OR_QUOTE_KEY,
                SHOW_HIDE_MEMOS_KEY, SHOW_HIDE_CODINGS_KEY, KEY_SHOW_HIDE_CODEMANAGER,
                KEY_SHOW_HIDE_TEXTMANAGER, STOP_HOTKEY, TIMESTAMP_HOTKEY, TIMESTAMP_AREA_HOTKEY, UNDERLINE_KEY,
                STRIKETHROUGH_KEY, UNDO_KEY, KEY_UNDO2, KEY_VIEW_TEXT, KEY_VIEW_SELECTION, KEY_VIEW_GROUP,
                KEY_VIEW_SUMMARY, KEY_VIEW_DISTRIBUTION, KEY_VIEW_SEARCH, KEY_VIEW_FORWARD, KEY_VIEW_BACKWARD,
                VOLUME_MINUS_KEY, VOLUME_PLUS_KEY, ZOOM_IN_KEY, ZOOM_OUT_KEY};
    }
    wxString defaultOf(const wxString& name) {
        // A fresh manager without a file holds the defaults.
        static vntest::TempDir emptyDir;
        // Built at the first call and shared by all later ones. It lives until the process ends
        // and has a directory of its own, so nothing a test writes can alter the defaults it
        // gives.
        static HotkeyManager* fresh = [] {
            auto* m = new HotkeyManager;
            wxLogNull quiet;
            m->init(wxString(emptyDir.path().string()) + "/");
            return m;
        }();
        return fresh->getHotkey(name);
    }

    vntest::TempDir tmp;
    PreferenceManager texts{""};
    PreferenceManager* previousTexts = nullptr;
    // Not yet initialised when a test begins, so that the test can still prepare the file.
    HotkeyManager hotkeys;
};

}  // namespace

TEST_F(HotkeyManagerTest, FirstStartGivesEveryHotkeyItsDefaultAndWritesNothing) {
    init();
    expectConsistent();
    EXPECT_EQ(hotkeys.getHotkey(SAVE_KEY), "CTRL+83");
    EXPECT_EQ(hotkeys.getHotkey(BOLD_KEY), "CTRL+66");
    EXPECT_EQ(hotkeys.getHotkey(HELP_KEY), "340");
    EXPECT_EQ(hotkeys.getHotkey(REDO_KEY3), "SHIFT+ALT+8");
    EXPECT_EQ(hotkeys.getHotkey(KEY_VIEW_BACKWARD), "CTRL+SHIFT+9");
    // Needed besides expectConsistent(), which accepts empty keys: by default no hotkey is
    // cleared.
    for (const wxString& name : allNames()) EXPECT_FALSE(hotkeys.getHotkey(name).empty()) << name;
    // Loading defaults creates no file; the explicit save below is what first writes one, with a
    // line for each hotkey.
    EXPECT_FALSE(boost::filesystem::exists(file()));

    hotkeys.save();
    const auto entries = fileEntries();
    EXPECT_EQ(entries.size(), 59u);
    EXPECT_EQ(entries.at("BOLD_KEY"), "CTRL+66");
    EXPECT_EQ(entries.at("HELP_KEY"), "340");
}

TEST_F(HotkeyManagerTest, StaticSetAndLabels) {
    init();
    const std::set<wxString> expected = {"CUT_KEY", "CUT_KEY2", "DELETE_WORD_BACKWARD_KEY", "DELETE_WORD_FORWARD_KEY",
                                         "KEY_COPY", "KEY_COPY2", "KEY_COPY_WITH_REFERENCE",
                                         "KEY_COPY_WITH_REFERENCE2", "KEY_PASTE2", "KEY_UNDO2", "PASTE_KEY",
                                         "REDO_KEY", "REDO_KEY2", "REDO_KEY3", "SELECT_ALL_KEY", "UNDO_KEY"};
    std::set<wxString> statics;
    for (const wxString& name : allNames())
        if (hotkeys.isStaticHotkey(name)) statics.insert(name);
    EXPECT_EQ(statics, expected);
    // A label id does not follow from the hotkey's name: the second copy key gives the id of the
    // plain copy label, and others use ids from elsewhere.
    EXPECT_EQ(hotkeys.getI18nId(KEY_COPY2), "HOTKEYLABEL_COPY");
    EXPECT_EQ(hotkeys.getI18nId(KEY_NEW_TEXT), "NEW_TEXT");
    EXPECT_EQ(hotkeys.getI18nId(KEY_VIEW_GROUP), "EDITOR_MODE_LABEL_06");
}

TEST_F(HotkeyManagerTest, LoadResolvesConflicts) {
    struct Case {
        const char* file;
        std::map<wxString, wxString> expected;
        bool written;  // the load itself wrote the file
    };
    // Only the third case changes the file during the load: there the stored key of BOLD is taken
    // away in favour of UNDO. In the first case BOLD ends up without a key too, and in the fourth
    // UNDO drops its stored key, yet the file stays as it was.
    const std::vector<Case> cases = {
        // The file step goes by file lines: BOLD has none, so ITALIC keeps
        // BOLD's default and BOLD finds it taken.
        {"ITALIC_KEY=CTRL+66\n", {{ITALIC_KEY, "CTRL+66"}, {BOLD_KEY, ""}}, false},
        // The earlier hotkey wins; the later one gets its free default.
        {"BOLD_KEY=CTRL+66\nITALIC_KEY=CTRL+66\n", {{BOLD_KEY, "CTRL+66"}, {ITALIC_KEY, "CTRL+73"}}, false},
        // A static hotkey takes its default back.
        {"BOLD_KEY=CTRL+90\n", {{BOLD_KEY, ""}, {UNDO_KEY, "CTRL+90"}}, true},
        // A static hotkey's other key from the file is free for the defaults.
        {"UNDO_KEY=CTRL+66\n", {{UNDO_KEY, "CTRL+90"}, {BOLD_KEY, "CTRL+66"}}, false},
        // Cleared hotkeys stay cleared, however many there are.
        {"BOLD_KEY=\nITALIC_KEY=\nHELP_KEY=\n", {{BOLD_KEY, ""}, {ITALIC_KEY, ""}, {HELP_KEY, ""}}, false},
        // Stored keys are taken as they are; unknown names have no effect.
        {"SAVE_KEY=CTRL+SHIFT+ALT+83\nNO_SUCH_KEY=CTRL+1\nLOAD_KEY=ALT+abc\n",
         {{SAVE_KEY, "CTRL+SHIFT+ALT+83"}, {LOAD_KEY, "ALT+abc"}, {"NO_SUCH_KEY", ""}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A directory and a manager for each case, so that no keys carry over from the case
        // before.
        vntest::TempDir caseDir;
        vntest::writeFileBytes(caseDir.path() / "hotkeys.pref", c.file);
        HotkeyManager manager;
        {
            wxLogNull quiet;
            manager.init(wxString(caseDir.path().string()) + "/");
        }
        for (const auto& [name, key] : c.expected) EXPECT_EQ(manager.getHotkey(name), key) << name;
        EXPECT_EQ(vntest::readFileBytes(caseDir.path() / "hotkeys.pref") != c.file, c.written);
        // Checked over all hotkeys, not just the expected ones, since a conflict solved for one
        // pair could leave a third hotkey on the same key.
        std::set<wxString> used;
        for (const wxString& name : allNames()) {
            const wxString key = manager.getHotkey(name);
            if (!key.empty()) EXPECT_TRUE(used.insert(key).second) << name;
        }
    }
}

// BOLD takes CTRL+77 from the file, which is the default of MEMO, so MEMO starts cleared. The save
// then writes MEMO with an empty value and leaves out the unknown name.
TEST_F(HotkeyManagerTest, UnknownLinesDisappearAtTheNextWrite) {
    writeFile("NO_SUCH_KEY=CTRL+1\nBOLD_KEY=CTRL+77\n");
    init();
    EXPECT_EQ(hotkeys.getHotkey(BOLD_KEY), "CTRL+77");
    EXPECT_EQ(hotkeys.getHotkey(MEMO_KEY), "");  // its default CTRL+77 is taken
    hotkeys.save();
    const auto entries = fileEntries();
    EXPECT_EQ(entries.count("NO_SUCH_KEY"), 0u);
    EXPECT_EQ(entries.size(), 59u);
    EXPECT_EQ(entries.at("MEMO_KEY"), "");
}

TEST_F(HotkeyManagerTest, KeyEventsMatchExactModifiers) {
    init();
    struct Case {
        wxString name;
        wxKeyEvent event;
        bool matches;
    };
    // KEY_COPY is CTRL+SHIFT+67, so Ctrl+C lacks a modifier and Ctrl+Shift+Alt+C has one too many;
    // neither matches. SEARCH_NEXT_KEY is a bare Return and must not answer to Shift or Ctrl with
    // it. An unknown name matches no event.
    const std::vector<Case> cases = {
        {KEY_COPY, keyEvent('C', true, true), true},
        {KEY_COPY, keyEvent('C', true, true, false, true), true},  // Meta takes no part
        {KEY_COPY, keyEvent('C', true), false},
        {KEY_COPY, keyEvent('C', true, true, true), false},
        {KEY_COPY, keyEvent('V', true, true), false},
        {SEARCH_NEXT_KEY, keyEvent(WXK_RETURN), true},
        {SEARCH_NEXT_KEY, keyEvent(WXK_RETURN, false, true), false},
        {SEARCH_NEXT_KEY, keyEvent(WXK_RETURN, true), false},
        {REDO_KEY3, keyEvent(WXK_BACK, false, true, true), true},
        {"NO_SUCH_KEY", keyEvent('C', true, true), false},
    };
    for (const auto& c : cases) EXPECT_EQ(hotkeys.isHotkeyEvent(c.event, c.name), c.matches) << c.name;

    hotkeys.setHotkey(BOLD_KEY, "");
    // Key code 0 is the tempting match for a cleared hotkey, if its empty string were read as the
    // number 0.
    EXPECT_FALSE(hotkeys.isHotkeyEvent(keyEvent(0), BOLD_KEY));
    // A stored key whose code is no number never matches a real key.
    hotkeys.setHotkey(BOLD_KEY, "CTRL+B");
    EXPECT_FALSE(hotkeys.isHotkeyEvent(keyEvent('B', true), BOLD_KEY));
}

TEST_F(HotkeyManagerTest, KeyIdOfEvents) {
    init();
    // The modifiers come in the fixed order CTRL, SHIFT, ALT, the one the stored keys use, and
    // Meta is dropped. All four pressed with A thus give CTRL+SHIFT+ALT+65.
    EXPECT_EQ(HotkeyManager::keyStringOf(keyEvent('A', true, true, true, true)), "CTRL+SHIFT+ALT+65");
    EXPECT_EQ(HotkeyManager::keyStringOf(keyEvent(WXK_F5)), "344");
    EXPECT_EQ(hotkeys.getKeyId(keyEvent('C', true, true)), "KEY_COPY");
    EXPECT_EQ(hotkeys.getKeyId(keyEvent(WXK_INSERT, true)), "KEY_COPY_WITH_REFERENCE2");
    // A combination that belongs to no hotkey gives an empty id.
    EXPECT_EQ(hotkeys.getKeyId(keyEvent(WXK_F12, true, false, true)), "");
    EXPECT_EQ(hotkeys.getKeyId(wxString("CTRL+66")), "BOLD_KEY");
}

TEST_F(HotkeyManagerTest, LabelsAndToolTips) {
    init();
    // In "Ctrl++" the second plus is the key itself, code 43. Where the code has no label (322) or
    // is no number (abc), the modifiers remain with nothing after them.
    const std::vector<std::pair<wxString, wxString>> labels = {
        {"CTRL+SHIFT+67", "Ctrl+Shift+C"},
        {"340", "F1"},
        {"ALT+13", "Alt+Enter"},
        {"CTRL+32", "Ctrl+Space"},
        {"CTRL+43", "Ctrl++"},
        {"CTRL+322", "Ctrl+"},
        {"", ""},
        {"SHIFT+ALT+8", "Shift+Alt+Backspace"},
        {"CTRL+127", "Ctrl+Del"},
        {"370", "Num Enter"},
        {"CTRL+SHIFT+9", "Ctrl+Shift+Tab"},
        {"ALT+abc", "Alt+"},
        {"CTRL+316", wxString::FromUTF8("Ctrl+\xE2\x86\x92")},
    };
    for (const auto& [key, label] : labels) {
        // One hotkey carries each key in turn. setHotkey takes the strings as they are, even
        // ALT+abc.
        hotkeys.setHotkey(ZOOM_IN_KEY, key);
        EXPECT_EQ(hotkeys.getLabel(ZOOM_IN_KEY), label) << key;
    }
    EXPECT_EQ(hotkeys.getTooltip(BOLD_KEY), "Bold (Ctrl+B)");
    EXPECT_EQ(hotkeys.addLabelWithBrackets("Fett", BOLD_KEY), "Fett (Ctrl+B)");
    // Label and key are both empty for an unknown name, and only the frame of the format is left.
    EXPECT_EQ(hotkeys.getTooltip("NO_SUCH_KEY"), " ()");
    EXPECT_EQ(hotkeys.getLabel("NO_SUCH_KEY"), "");

    // Goes from the key to its hotkey and from there to the label text; a key without a hotkey
    // gives an empty string.
    EXPECT_EQ(hotkeys.getLabelForKeyString("CTRL+66"), "Bold");
    EXPECT_EQ(hotkeys.getLabelForKeyString("CTRL+SHIFT+ALT+1"), "");
    // A label key without text shows the hotkey's name.
    EXPECT_EQ(hotkeys.getLabelForKeyString("CTRL+81"), "CODE_WITH_LASTCODE_KEY");
}

TEST_F(HotkeyManagerTest, ChangesNotifyAndWriteTheFile) {
    init();
    Observer first, second;
    hotkeys.registerObserver(&first, BOLD_KEY);
    hotkeys.registerObserver(&second, BOLD_KEY);
    hotkeys.registerObserver(&first, ITALIC_KEY);

    hotkeys.setHotkey(BOLD_KEY, "CTRL+SHIFT+ALT+66");
    hotkeys.setHotkey(BOLD_KEY, "CTRL+SHIFT+ALT+66");  // no change: nothing happens
    // One event after two calls: setting the key a hotkey already has is not reported.
    EXPECT_EQ(first.events, std::vector<wxString>{"BOLD_KEY:4"});
    EXPECT_EQ(second.events, std::vector<wxString>{"BOLD_KEY:4"});
    // setHotkey wrote the file by itself; no save() was called.
    EXPECT_EQ(fileEntries().at("BOLD_KEY"), "CTRL+SHIFT+ALT+66");

    // Gives the reset a second key to change. The events are cleared afterwards, so that the lists
    // below hold the reset's events alone.
    hotkeys.setHotkey(ITALIC_KEY, "");
    first.events.clear();
    second.events.clear();
    hotkeys.resetToDefaultKeys();
    EXPECT_EQ(first.events, (std::vector<wxString>{"BOLD_KEY:4", "ITALIC_KEY:4"}));
    EXPECT_EQ(second.events, std::vector<wxString>{"BOLD_KEY:4"});
    const auto entries = fileEntries();
    EXPECT_EQ(entries.at("BOLD_KEY"), "CTRL+66");
    EXPECT_EQ(entries.at("ITALIC_KEY"), "CTRL+73");
    expectConsistent();

    // Withdrawn observers hear nothing more: one key, then every key.
    first.events.clear();
    second.events.clear();
    // Withdraws the first observer from BOLD only, so it must still hear of ITALIC; the call
    // without a key withdraws the second altogether.
    hotkeys.deregisterObserver(&first, BOLD_KEY);
    hotkeys.deregisterObserver(&second);
    hotkeys.setHotkey(BOLD_KEY, "CTRL+SHIFT+ALT+66");
    hotkeys.setHotkey(ITALIC_KEY, "CTRL+SHIFT+ALT+73");
    EXPECT_EQ(first.events, std::vector<wxString>{"ITALIC_KEY:4"});
    EXPECT_TRUE(second.events.empty());
}

TEST_F(HotkeyManagerTest, StoredKeysSurviveARestart) {
    init();
    // BOLD is cleared before ITALIC takes CTRL+66, its default. After the restart BOLD's empty
    // entry must keep that default from coming back, and ITALIC must keep the key.
    hotkeys.setHotkey(BOLD_KEY, "");
    hotkeys.setHotkey(ITALIC_KEY, "CTRL+66");
    hotkeys.setHotkey(UNDERLINE_KEY, "");
    hotkeys.setHotkey(ZOOM_IN_KEY, "");
    hotkeys.save();
    HotkeyManager again;
    {
        wxLogNull quiet;
        again.init(dir());
    }
    EXPECT_EQ(again.getHotkey(BOLD_KEY), "");
    EXPECT_EQ(again.getHotkey(ITALIC_KEY), "CTRL+66");
    EXPECT_EQ(again.getHotkey(UNDERLINE_KEY), "");
    EXPECT_EQ(again.getHotkey(ZOOM_IN_KEY), "");
}

// A hotkey file that is there but cannot be read keeps its keys: no save
// puts the defaults in their place. One line that is no text costs that
// hotkey only.
TEST_F(HotkeyManagerTest, AnUnreadableFileIsKeptAndABadLineCostsOneKey) {
    const boost::filesystem::path path = tmp.path() / "hotkeys.pref";
    // Reading the process's memory from its start fails.
    boost::filesystem::create_symlink("/proc/self/mem", path);
    // Set on the class and not on one manager, so it would outlast this test if it were not
    // emptied again below.
    PreferenceManager::setSaveFailureReporter([](const wxString&, PreferenceManager::SaveFailure) { return true; });
    init();
    expectConsistent();
    hotkeys.setHotkey(BOLD_KEY, "CTRL+SHIFT+ALT+66");
    hotkeys.save();
    PreferenceManager::setSaveFailureReporter({});
    // A save that put a new file in this place would have left a regular file instead of the link.
    EXPECT_TRUE(boost::filesystem::is_symlink(path));

    // Removes the link, not what it points at. It has to go before writeFile, which would
    // otherwise write through it.
    boost::filesystem::remove(path);
    // The file starts with a UTF-8 byte order mark, which must not become part of the first name.
    // The literal is split after it because B is a hex digit and would be read into the escape.
    // The byte FF occurs in no valid UTF-8 text, so the ITALIC line is the bad one.
    writeFile("\xEF\xBB\xBF" "BOLD_KEY=CTRL+77\nITALIC_KEY=\xFF\nZOOM_IN_KEY=CTRL+SHIFT+ALT+90\n");
    HotkeyManager again;
    {
        wxLogNull quiet;
        again.init(dir());
    }
    EXPECT_EQ(again.getHotkey(BOLD_KEY), "CTRL+77");
    // The default, not an empty key: a line that cannot be read does not count as a cleared
    // hotkey. The line after it is still loaded.
    EXPECT_EQ(again.getHotkey(ITALIC_KEY), defaultOf(ITALIC_KEY));
    EXPECT_EQ(again.getHotkey(ZOOM_IN_KEY), "CTRL+SHIFT+ALT+90");
}
