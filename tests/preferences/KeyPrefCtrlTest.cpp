/*
 * Drives a hotkey row through whole captures and checks what the hotkey store, the messages and
 * the button say afterwards. A click on the row's button starts a capture, made-up key events feed
 * it, and the release of a key decides whether the combination is stored, refused or has to be
 * confirmed. Answers to a question must be queued before the keys are sent, since the question
 * opens while the release is handled. The store and the event catchers are shared by the whole
 * program, so logs and catchers that a test registers have to be taken out again.
 */
#include "preferences/KeyPrefCtrl.h"

#include "GlobalEventManager.h"
#include "HotkeyConstants.h"
#include "PreferenceFixture.h"
#include "dialogs/MessageDlg.h"

namespace {

// One key event to be sent. The flags are the modifiers that the event itself reports as held,
// which can differ from the keys pressed so far.
struct Key {
    wxEventType type;
    int code;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    long at = 0;  // the event's time in milliseconds
};

Key down(int code, bool ctrl = false, bool shift = false) { return {wxEVT_KEY_DOWN, code, ctrl, shift}; }
Key up(int code, bool ctrl = false, bool shift = false) { return {wxEVT_KEY_UP, code, ctrl, shift}; }
// A release at a given time with no modifier flag set, so the times alone can tell whether a
// modifier was let go together with the key.
Key upAt(long at, int code) { return {wxEVT_KEY_UP, code, false, false, false, at}; }

// Counts the key events that get past the catchers in front of it.
struct Behind : GlobalEventCatcher {
    bool handleEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_KEY_DOWN) ++keyDowns;
        return true;
    }
    int keyDowns = 0;
};

class HotkeyRow : public vntest::PreferenceFixture {
protected:
    void TearDown() override {
        // The hotkey manager lives longer than the fixture, so the logs are taken out before they
        // are destroyed; otherwise it would keep pointers to dead observers.
        for (auto& [name, log] : logs) HotkeyManager::getInstance()->deregisterObserver(log.get(), name);
        PreferenceFixture::TearDown();
    }
    KeyPrefCtrl* row(const wxString& name, std::initializer_list<int> allowed = {}) {
        auto* r = place(new KeyPrefCtrl(frame, "caption", name));
        for (int code : allowed) r->addAllowedKeyCode(code);
        return r;
    }
    // A click on the row's button.
    void click(KeyPrefCtrl* r) {
        // Calls the press handler directly and then pumps, so that whatever the press has queued
        // is done before the first key is sent.
        r->getKeyButton()->onPress();
        vntest::pumpEvents(20);
    }
    // One key event through the application's event path (filter, catchers,
    // then the window); true when it reached the window.
    bool send(KeyPrefCtrl* r, const Key& key) {
        wxKeyEvent event(key.type);
        event.m_keyCode = key.code;
        event.SetControlDown(key.ctrl);
        event.SetShiftDown(key.shift);
        event.SetAltDown(key.alt);
        event.SetTimestamp(key.at);
        event.SetEventObject(r->getKeyButton());
        bool reached = false;
        // Needs a name: Unbind finds a handler by the very object that was given to Bind, so an
        // equal lambda written out again would not match.
        auto seen = [&](wxKeyEvent& e) {
            reached = true;
            e.Skip();
        };
        VnButton* button = r->getKeyButton();
        button->Bind(wxEVT_KEY_DOWN, seen);
        button->Bind(wxEVT_KEY_UP, seen);
        button->GetEventHandler()->ProcessEvent(event);
        button->Unbind(wxEVT_KEY_DOWN, seen);
        button->Unbind(wxEVT_KEY_UP, seen);
        return reached;
    }
    vntest::EventLog& watch(const wxString& name) {
        // Each log has its own allocation. The reference returned and the pointer registered stay
        // valid when the vector grows.
        auto& log = logs.emplace_back(name, std::make_unique<vntest::EventLog>()).second;
        HotkeyManager::getInstance()->registerObserver(log.get(), name);
        return *log;
    }
    static HotkeyManager* keys() { return HotkeyManager::getInstance(); }
    static wxString unavailable() { return languagePrefs->GetPref("HOTKEY_UNAVAILABLE"); }

    std::vector<std::pair<wxString, std::unique_ptr<vntest::EventLog>>> logs;
};

}  // namespace

TEST_F(HotkeyRow, CapturedCombinationsAreCheckedAtTheRelease) {
    struct Case {
        const char* what;
        // Refers to one of the hotkey name constants, which outlive the table.
        const wxString& name;
        std::vector<Key> keys;
        wxString stored;  // the hotkey's key string afterwards ("=" keeps the default)
        bool refused;     // HOTKEY_UNAVAILABLE shown
        bool capturing;   // still capturing at the end
    };
    // A letter needs Ctrl, while F6 may stand alone or with Shift. 74 is the code of J and 345
    // that of F6. When Ctrl goes up at 1000 and J at 1400, the 400 ms between them make it a plain
    // J, which is refused; with J at 1002 the 2 ms count as one release and Ctrl+J is stored. The
    // modifier must also have been held when J went down: a Shift let go before that is left out,
    // even 2 ms before J's release.
    const Case cases[] = {
        {"Ctrl+J", BOLD_KEY, {down(WXK_CONTROL, true), down('J', true), up('J', true)}, "CTRL+74", false, false},
        {"Ctrl released first",
         BOLD_KEY,
         {down(WXK_CONTROL, true), down('J', true), upAt(1000, WXK_CONTROL), upAt(1400, 'J')},
         "=",
         true,
         false},
        {"Ctrl and J released together, Ctrl a moment first",
         BOLD_KEY,
         {down(WXK_CONTROL, true), down('J', true), upAt(1000, WXK_CONTROL), upAt(1002, 'J')},
         "CTRL+74",
         false,
         false},
        {"Shift let go together with J after Ctrl+Shift",
         BOLD_KEY,
         {down('J', true, true), upAt(1000, WXK_SHIFT), upAt(1001, WXK_CONTROL), upAt(1001, 'J')},
         "CTRL+SHIFT+74",
         false,
         false},
        {"Shift held at J's press only counts, not an earlier one",
         BOLD_KEY,
         {down(WXK_SHIFT, false, true), upAt(1000, WXK_SHIFT), down('J', true), upAt(1001, WXK_CONTROL),
          upAt(1002, 'J')},
         "CTRL+74",
         false,
         false},
        {"modifiers alone", BOLD_KEY, {down(WXK_SHIFT, false, true), up(WXK_SHIFT), down(WXK_ALT), up(WXK_ALT)}, "=",
         false, true},
        {"first event a key-up", BOLD_KEY, {up('J', true)}, "=", false, true},
        {"F6", BOLD_KEY, {down(WXK_F6), up(WXK_F6)}, "345", false, false},
        {"Shift+F6", BOLD_KEY, {down(WXK_F6, false, true), up(WXK_F6, false, true)}, "SHIFT+345", false, false},
        {"F13", BOLD_KEY, {down(WXK_F13), up(WXK_F13)}, "=", true, false},
        {"Shift+J", BOLD_KEY, {down('J', false, true), up('J', false, true)}, "=", true, false},
        {"Ctrl+Shift+J", BOLD_KEY, {down('J', true, true), up('J', true, true)}, "CTRL+SHIFT+74", false, false},
        {"Enter on a row without it", BOLD_KEY, {down(WXK_RETURN), up(WXK_RETURN)}, "=", true, false},
        {"Enter where allowed", FULLSCREEN_KEY, {down(WXK_RETURN), up(WXK_RETURN)}, "13", false, false},
        {"fixed KEY_COPY", BOLD_KEY, {down('C', true, true), up('C', true, true)}, "=", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default keys, as an earlier one may have given this hotkey a
        // new key or taken a combination that is tried again.
        keys()->resetToDefaultKeys();
        keys()->setHotkey(SEARCH_NEXT_KEY, "");  // frees the plain Enter
        // Forgets the messages of the case before, so that the count below is 0 or 1 for this case
        // alone.
        vntest::ModalAnswers::clear();
        // Read after the reset, because "=" in the table stands for this value.
        const wxString before = keys()->getHotkey(c.name);
        // Only the fullscreen row gets Enter (13) as an extra key; the same key on the bold row
        // has to be refused.
        KeyPrefCtrl* r = row(c.name, c.name == FULLSCREEN_KEY ? std::initializer_list<int>{13}
                                                              : std::initializer_list<int>{});
        click(r);
        ASSERT_TRUE(r->isCapturing());
        ASSERT_TRUE(r->getKeyButton()->isSwitched());
        for (const Key& key : c.keys) send(r, key);
        EXPECT_EQ(keys()->getHotkey(c.name), c.stored == "=" ? before : c.stored);
        EXPECT_EQ(vntest::ModalAnswers::shownCount(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(vntest::ModalAnswers::shownTitles().back(), unavailable());
        }
        EXPECT_EQ(r->isCapturing(), c.capturing);
        EXPECT_EQ(r->getKeyButton()->isSwitched(), c.capturing);
        // Two of the cases end with the capture still running. The row has to be gone before the
        // next case, or it could take the keys meant for the new one.
        r->Destroy();
        vntest::pumpEvents(10);
    }
}

TEST_F(HotkeyRow, TabPassesAndLeavingTheRowEndsTheCapture) {
    KeyPrefCtrl* r = row(BOLD_KEY);
    auto* other = place(new wxPanel(frame, wxID_ANY));
    click(r);
    // Tab gets through to the window in the middle of a capture, so the keyboard can still move
    // the focus, and by itself it ends nothing.
    EXPECT_TRUE(send(r, down(WXK_TAB)));
    EXPECT_TRUE(r->isCapturing());
    // Focus moving inside the row is consumed; moving out ends the capture.
    wxFocusEvent inside(wxEVT_KILL_FOCUS);
    // For a loss of focus, the event's window is the one that receives the focus. Here that is the
    // row itself, below it is a panel outside the row.
    inside.SetWindow(r);
    inside.SetEventObject(r->getKeyButton());
    r->getKeyButton()->GetEventHandler()->ProcessEvent(inside);
    EXPECT_TRUE(r->isCapturing());
    wxFocusEvent outside(wxEVT_KILL_FOCUS);
    outside.SetWindow(other);
    outside.SetEventObject(r->getKeyButton());
    r->getKeyButton()->GetEventHandler()->ProcessEvent(outside);
    EXPECT_FALSE(r->isCapturing());
    EXPECT_EQ(keys()->getHotkey(BOLD_KEY), BOLD_KEY_DEFAULT);
}

TEST_F(HotkeyRow, EscapeEndsTheCaptureAndStillReachesTheCatchersBehind) {
    KeyPrefCtrl* r = row(BOLD_KEY);
    Behind behind;
    // Registered before the capture begins, and still the row gets J first and keeps it.
    GlobalEventManager::registerCatcher(&behind, wxEVT_KEY_DOWN, false);
    click(r);
    send(r, down('J', true));
    EXPECT_EQ(behind.keyDowns, 0);  // consumed while capturing
    // Unlike J, Escape is handed on after it has ended the capture, so the count goes from 0 to 1.
    send(r, down(WXK_ESCAPE));
    EXPECT_EQ(behind.keyDowns, 1);
    EXPECT_FALSE(r->isCapturing());
    EXPECT_EQ(keys()->getHotkey(BOLD_KEY), BOLD_KEY_DEFAULT);
    // The catcher is a local variable and must not stay registered after the test.
    GlobalEventManager::deregisterCatcher(&behind);
}

TEST_F(HotkeyRow, ClickingTheSwitchedButtonAgainEndsTheCapture) {
    // Counted before the row exists. A running capture holds three registrations, and the number
    // is back to the start while the row is still alive, so an idle row holds none.
    const int registrations = GlobalEventManager::size();
    KeyPrefCtrl* r = row(BOLD_KEY);
    click(r);
    EXPECT_EQ(GlobalEventManager::size(), registrations + 3);
    click(r);
    EXPECT_FALSE(r->isCapturing());
    EXPECT_EQ(GlobalEventManager::size(), registrations);
}

TEST_F(HotkeyRow, AnotherRowsKeyMovesOnlyAfterYes) {
    KeyPrefCtrl* bold = row(BOLD_KEY);
    KeyPrefCtrl* italic = row(ITALIC_KEY);
    // One log for both hotkeys shows the order of the two assignments.
    vntest::EventLog order;
    keys()->registerObserver(&order, ITALIC_KEY);
    keys()->registerObserver(&order, BOLD_KEY);
    // Sent twice to the bold row: the same keys lead to two different results, depending on the
    // answer queued before.
    const Key italicKey[] = {down('I', true), up('I', true)};

    vntest::ModalAnswers::push(MessageDlg::ID_NO);
    click(bold);
    for (const Key& k : italicKey) send(bold, k);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    // A failed EXPECT doesn't stop the test, so the list is checked before back(), which is
    // undefined on an empty vector.
    const wxString question = vntest::ModalAnswers::shownTitles().empty() ? wxString()
                                                                          : vntest::ModalAnswers::shownTitles().back();
    EXPECT_NE(question.find("Italic"), wxString::npos);
    EXPECT_NE(question.find(languagePrefs->GetPref("HOTKEY_MOVE_QUESTION")), wxString::npos);
    EXPECT_EQ(keys()->getHotkey(BOLD_KEY), BOLD_KEY_DEFAULT);
    EXPECT_EQ(keys()->getHotkey(ITALIC_KEY), ITALIC_KEY_DEFAULT);
    // After No nothing is written at all, not even the old values again.
    EXPECT_TRUE(order.events.empty());

    vntest::pumpEvents(50);  // the question window goes away before the next capture
    vntest::ModalAnswers::push(MessageDlg::ID_YES);
    click(bold);
    EXPECT_TRUE(bold->isCapturing());
    for (const Key& k : italicKey) send(bold, k);
    // The old owner loses the key and is left with an empty one; it does not get the former key of
    // the bold row in exchange.
    EXPECT_EQ(keys()->getHotkey(ITALIC_KEY), "");
    EXPECT_EQ(keys()->getHotkey(BOLD_KEY), ITALIC_KEY_DEFAULT);
    // The rows show what the store now holds.
    EXPECT_EQ(italic->getKeyButton()->getLabel(), "");
    EXPECT_EQ(bold->getKeyButton()->getLabel(), keys()->getLabel(BOLD_KEY));
    using Event = std::pair<wxString, PreferenceObserver::PreferenceEventType>;
    // The italic hotkey is emptied before the bold one gets the key, so at no time do two hotkeys
    // share it.
    EXPECT_EQ(order.events, (std::vector<Event>{{ITALIC_KEY, PreferenceObserver::CHANGED},
                                                 {BOLD_KEY, PreferenceObserver::CHANGED}}));
    // This log is a local variable outside the list that TearDown clears, so it has to be taken
    // out here.
    keys()->deregisterObserver(&order);
    const wxString saved = wxString::FromUTF8(vntest::readFileBytes(hotkeysFile.ToStdString()));
    // The file is already up to date without a separate save. An emptied hotkey keeps its line,
    // with nothing after the equals sign.
    EXPECT_NE(saved.find("ITALIC_KEY=\n"), wxString::npos);
    EXPECT_NE(saved.find("BOLD_KEY=" + ITALIC_KEY_DEFAULT), wxString::npos);
}

TEST_F(HotkeyRow, TheSameKeyWritesNothingAndTheStoreStateGreysTheButton) {
    KeyPrefCtrl* r = row(BOLD_KEY);
    vntest::EventLog& log = watch(BOLD_KEY);
    click(r);
    // Ctrl+B is the key the row already has. It must cause neither a change event nor a message
    // about a key in use by another hotkey.
    send(r, down('B', true));
    send(r, up('B', true));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0);

    const wxString boldKey = keys()->getHotkey(BOLD_KEY);
    keys()->disableHotkey(BOLD_KEY);
    EXPECT_FALSE(r->getKeyButton()->IsEnabled());
    // Another hotkey's state leaves this row alone.
    keys()->enableHotkey(ITALIC_KEY);
    EXPECT_FALSE(r->getKeyButton()->IsEnabled());
    keys()->enableHotkey(BOLD_KEY);
    EXPECT_TRUE(r->getKeyButton()->IsEnabled());
    // Neither call changes the key.
    EXPECT_EQ(keys()->getHotkey(BOLD_KEY), boldKey);
    // The whole log of the test: an entry for the repeated key at the start would make this
    // comparison fail too.
    EXPECT_EQ(log.events, (std::vector<std::pair<wxString, PreferenceObserver::PreferenceEventType>>{
                              {BOLD_KEY, PreferenceObserver::DISABLED}, {BOLD_KEY, PreferenceObserver::ENABLED}}));
}

TEST_F(HotkeyRow, ReturnDuringACaptureIsAKeyNotAPressOfTheButton) {
    // Search-next holds the plain Enter by default. Freeing it lets the fullscreen row take the
    // key without a question.
    keys()->setHotkey(SEARCH_NEXT_KEY, "");
    KeyPrefCtrl* r = row(FULLSCREEN_KEY, {13});
    click(r);
    // The key's char hook comes first; it must not switch the button off and
    // goes no further (no dialog closes, the button is not pressed).
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = WXK_RETURN;
    hook.SetEventObject(r->getKeyButton());
    r->getKeyButton()->GetEventHandler()->ProcessEvent(hook);
    EXPECT_FALSE(hook.GetSkipped());
    vntest::pumpEvents(20);
    EXPECT_TRUE(r->isCapturing());
    // The capture is still running after the hook, so the press and release that follow store
    // Enter under its code, 13.
    send(r, down(WXK_RETURN));
    send(r, up(WXK_RETURN));
    EXPECT_EQ(keys()->getHotkey(FULLSCREEN_KEY), "13");
}
