// The keyboard on the real main window, built by the real start-up: keys
// pressed on the display's keyboard (XTest) in several keyboard layouts reach
// the hotkeys, the editor and the focused controls as a user's keys do.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <X11/keysym.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GlobalEventManager.h"
#include "commands/CodeCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/CommandRegistry.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/ColourDlg.h"
#include "gui/VnButton.h"
#include "gui/VnDialog.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "pins/PinBoard.h"
#include "preferences/KeyPrefCtrl.h"
#include "preferences/PreferenceDlg.h"
#include "style/SharedStyle.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "filters/gui/SearchFilter.h"
#include "gui/VnTextCtrl.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealDialogs.h"
#include "support/RealKeys.h"
#include "support/RealMainWindow.h"
#include "support/TestUtils.h"
#include "utils/gui/FramePlace.h"
#include "utils/gui/GuiUtils.h"
#include "views/SearchViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

// Records the hotkey that the application's key-down events name, in the
// order of the presses (the modifier keys' own presses left out).
struct KeyDownLog : GlobalEventCatcher {
    KeyDownLog() { GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, true); }
    bool handleEvent(wxEvent& event) override {
        auto* key = dynamic_cast<wxKeyEvent*>(&event);
        if (!key) return true;
        const int code = key->GetKeyCode();
        if (code == WXK_CONTROL || code == WXK_SHIFT || code == WXK_ALT || code == WXK_NONE ||
            code == WXK_RAW_CONTROL || key->GetRawKeyCode() == XK_ISO_Level3_Shift)
            return true;
        names.push_back(HotkeyManager::getInstance()->getKeyId(*key));
        return true;
    }
    std::vector<wxString> names;
};

class Keyboard : public vntest::RealMainWindow {
protected:
    std::wstring content() const { return text() ? text()->getContent() : std::wstring(); }
    // Opens the text by a click on its row and puts the caret at its end.
    void caretAtTheEnd() {
        TextLabel* row = frame->getTextManager()->findTextLabel(text());
        ASSERT_NE(row, nullptr);
        clickAt(centreOf(row));
        ASSERT_TRUE(vntest::pumpUntil([&] { return editor()->getStartBlock() != nullptr; }, WAIT));
        clickAt(centreOf(editor()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == editor(); }, WAIT));
        keys.pressSymbol(XK_End, vntest::RealKeys::CTRL);
        ASSERT_TRUE(vntest::pumpUntil(
            [&] {
                Block* block = editor()->getBlockWithCaret();
                return block && block->getCaretPos() == static_cast<int>(WORDS.size());
            },
            WAIT));
    }

    boost::shared_ptr<Code> mother() const {
        for (const auto& c : Project::getActiveProject()->getRootCode()->getDescendants())
            if (c->getName() == L"Mother" || c->getName() == L"Father") return c;
        return nullptr;
    }
    // One step to undo: the code renamed.
    void renameTheCode() {
        ASSERT_NE(mother(), nullptr);
        CodeCommand::createRenameCodeCommand(mother(), L"Father")->execute();
        vntest::pumpEvents(100);
        ASSERT_EQ(mother()->getName(), L"Father");
    }
    // Ctrl+Z takes the rename back and Ctrl+Y makes it again, wherever the
    // focus is now.
    void undoAndRedoByHotkey(const std::string& where) {
        keys.type(L'z', vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return mother()->getName() == L"Mother"; }, WAIT)) << "Ctrl+Z " << where;
        keys.type(L'y', vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return mother()->getName() == L"Father"; }, WAIT)) << "Ctrl+Y " << where;
    }
    // The pin board opened by its button and closed by its own button.
    void openAndCloseThePinBoard() {
        clickAt(centreOf(frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID)));
        PinBoard* board = PinBoard::getInstance(nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShown(); }, WAIT));
        vntest::pumpUntilSeen(board->getCloseButton());
        clickAt(centreOf(board->getCloseButton()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT));
        // The keys go to the main window once the board has left the screen
        // and the display has given the keyboard back.
        ASSERT_TRUE(vntest::pumpUntil(
            [&] { return !FramePlace::isOnScreen(board) && vntest::keysGoTo(frame); }, WAIT))
            << "the keyboard did not come back to the main window";
    }
    void globalHotkeysFromEveryControl();
    void everyViewHotkeySwitches();
    void hotkeyPreferenceCapturesRealKeys();
    void editorEdgeKeysRightAfterAClick();
};

// The same on a display with a window manager, which decides where the
// keyboard focus goes when a window closes.
using KeyboardWithWindowManager = vntest::WithWindowManager<Keyboard>;

// Zoom in and out with Ctrl and the layout's plus and minus, and with the
// keypad's: the zoom changes and the text stays as it was; keys with Ctrl or
// Alt that no hotkey holds type nothing either; AltGr still types.
TEST_F(Keyboard, CtrlAndAltKeysNeverTypeAndCharacterHotkeysFollowTheLayout) {
    using K = vntest::RealKeys;
    ASSERT_NO_FATAL_FAILURE(caretAtTheEnd());
    for (const std::string layout : {"us", "de"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(keys.setLayout(layout));
        const std::wstring before = content();
        double zoom = editor()->getZoom();
        auto zoomed = [&](int direction) {
            const bool ok = vntest::pumpUntil(
                [&] { return direction > 0 ? editor()->getZoom() > zoom + 0.1 : editor()->getZoom() < zoom - 0.1; },
                2000);
            zoom = editor()->getZoom();
            return ok;
        };
        ASSERT_TRUE(keys.type(L'+', K::CTRL));
        EXPECT_TRUE(zoomed(+1)) << "Ctrl with the layout's plus";
        keys.pressSymbol(XK_KP_Add, K::CTRL);
        EXPECT_TRUE(zoomed(+1)) << "Ctrl with the keypad's plus";
        ASSERT_TRUE(keys.type(L'-', K::CTRL));
        EXPECT_TRUE(zoomed(-1)) << "Ctrl with the layout's minus";
        keys.pressSymbol(XK_KP_Subtract, K::CTRL);
        EXPECT_TRUE(zoomed(-1)) << "Ctrl with the keypad's minus";
        // No hotkey holds these: they type nothing, as the text after the
        // next keys shows (the keys are taken in the order pressed).
        ASSERT_TRUE(keys.type(L'#', K::CTRL));
        ASSERT_TRUE(keys.type(L'=', K::CTRL));
        ASSERT_TRUE(keys.type(L'q', K::ALT));
        ASSERT_TRUE(keys.type(L'7', K::ALT));

        // Typing is untouched: a plus, and on the German layout AltGr's at sign.
        ASSERT_TRUE(keys.type(L'+'));
        std::wstring typed = L"+";
        if (layout == "de") {
            ASSERT_EQ(keys.strokeFor(L'@').modifiers, K::ALTGR);
            ASSERT_TRUE(keys.type(L'@'));
            typed += L"@";
        }
        EXPECT_TRUE(vntest::pumpUntil([&] { return content() == before + typed; }, WAIT)) << content().c_str();
        // Back to the text as it was for the next layout.
        for (size_t i = 0; i < typed.size(); ++i) keys.pressSymbol(XK_BackSpace);
        ASSERT_TRUE(vntest::pumpUntil([&] { return content() == before; }, WAIT));
    }
}

// Right after the hits of a search were coded by the autocode button, Ctrl+Z
// takes that coding back and Ctrl+Y makes it again, in the US and the German
// layout (where Z and Y change places), the search started by Return in the
// field and by the find button. The term is left as it was typed.
TEST_F(KeyboardWithWindowManager, UndoAndRedoTakeBackTheCodingOfTheSearchHits) {
    using K = vntest::RealKeys;
    ASSERT_NO_FATAL_FAILURE(caretAtTheEnd());
    auto* view = dynamic_cast<SearchViewArea*>(frame->getViewPanelArea()->getView(ViewId::SEARCH));
    ASSERT_NE(view, nullptr);
    SearchFilter* search = view->getFilter();
    auto codeNamed = [](const std::wstring& name) -> boost::shared_ptr<Code> {
        for (const auto& c : Project::getActiveProject()->getRootCode()->getDescendants())
            if (c->getName() == name) return c;
        return nullptr;
    };
    struct Case {
        const char* layout;
        std::wstring term;
        bool byReturn;  // else by the find button
    };
    const Case cases[] = {{"us", L"words", true}, {"de", L"here", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(keys.setLayout(c.layout));
        keys.pressSymbol(XK_F6, K::CTRL);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->getViewSelector()->getSelectedViewId() == ViewId::SEARCH; },
                                      WAIT));
        vntest::pumpUntilSeen(search->getInputCtrl());
        clickAt(centreOf(search->getInputCtrl()));
        keys.pressSymbol(XK_End);
        while (!search->getSearchTerm().empty()) {
            const size_t length = search->getSearchTerm().length();
            keys.pressSymbol(XK_BackSpace);
            ASSERT_TRUE(vntest::pumpUntil([&] { return search->getSearchTerm().length() < length; }, WAIT));
        }
        for (wchar_t ch : c.term) ASSERT_TRUE(keys.type(ch));
        ASSERT_TRUE(vntest::pumpUntil([&] { return search->getSearchTerm() == c.term; }, WAIT));
        if (c.byReturn)
            keys.pressSymbol(XK_Return);
        else
            clickAt(centreOf(search->getFindButton()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return search->getAutoCodeButton()->IsShownOnScreen(); }, WAIT))
            << "no hit";
        vntest::pumpUntilSeen(search->getAutoCodeButton());
        clickAt(centreOf(search->getAutoCodeButton()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return codeNamed(c.term) != nullptr; }, WAIT)) << "nothing coded";
        const auto coded = codeNamed(c.term);
        ASSERT_EQ(PassageRegistry::getCodings(coded).size(), 1u);
        ASSERT_TRUE(vntest::pumpUntil([&] { return vntest::keysGoTo(frame); }, WAIT))
            << "the display's keyboard is not with the main window";

        keys.type(L'z', K::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return codeNamed(c.term) == nullptr; }, WAIT))
            << "Ctrl+Z left the coding; the focus is "
            << (wxWindow::FindFocus() ? typeid(*wxWindow::FindFocus()).name() : "nowhere");
        EXPECT_EQ(search->getSearchTerm(), c.term) << "Ctrl+Z took a letter of the term";
        EXPECT_TRUE(vntest::pumpUntil([&] { return search->getAutoCodeButton()->IsShownOnScreen(); }, WAIT))
            << "the autocode button is not offered again";
        keys.type(L'y', K::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return codeNamed(c.term) != nullptr; }, WAIT)) << "Ctrl+Y";
        if (auto again = codeNamed(c.term)) EXPECT_EQ(PassageRegistry::getCodings(again).size(), 1u);
        EXPECT_EQ(search->getSearchTerm(), c.term);
    }
}

// Every hotkey of the table named by a character is reached by the keys that
// type that character, in each layout, with the Shift or AltGr it takes
// there.
TEST_F(Keyboard, EveryCharacterHotkeyAnswersTheKeysThatTypeItsCharacter) {
    using K = vntest::RealKeys;
    ASSERT_NO_FATAL_FAILURE(caretAtTheEnd());
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    const wxString names[] = {ZOOM_IN_KEY, ZOOM_OUT_KEY, KEY_SHOW_HIDE_CODEMANAGER, KEY_SHOW_HIDE_TEXTMANAGER};
    for (const std::string layout : {"us", "de", "fr", "tr", "pt"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(keys.setLayout(layout));
        for (const wxString& name : names) {
            const wxString keyString = hotkeys->getHotkey(name);
            const int plus = keyString.Find('+', true);
            long code = 0;
            ASSERT_TRUE(keyString.Mid(plus + 1).ToLong(&code)) << keyString;
            const K::Stroke stroke = keys.strokeFor(static_cast<wchar_t>(code));
            ASSERT_TRUE(stroke) << "no key types " << static_cast<char>(code);
            const int modifiers = (keyString.Contains("CTRL") ? K::CTRL : 0) | (keyString.Contains("ALT") ? K::ALT : 0);
            KeyDownLog log;
            keys.press(stroke, modifiers);
            vntest::pumpUntil([&] { return !log.names.empty(); }, WAIT);
            // The same key once more, so that a hotkey that toggles a panel
            // leaves the window as it was.
            keys.press(stroke, modifiers);
            vntest::pumpUntil([&] { return log.names.size() >= 2; }, WAIT);
            ASSERT_EQ(log.names.size(), 2u) << name;
            EXPECT_EQ(log.names[0], name) << "Shift " << ((stroke.modifiers & K::SHIFT) != 0) << ", AltGr "
                                          << ((stroke.modifiers & K::ALTGR) != 0);
        }
    }
}

void Keyboard::globalHotkeysFromEveryControl() {
    ASSERT_NO_FATAL_FAILURE(caretAtTheEnd());
    ASSERT_NO_FATAL_FAILURE(renameTheCode());
    undoAndRedoByHotkey("in the editor");
    ASSERT_NO_FATAL_FAILURE(openAndCloseThePinBoard());
    undoAndRedoByHotkey("after the pin board closed");
}

// Undo and redo right after the pin board closed, without a window manager
// (the keyboard follows the pointer) ...
TEST_F(Keyboard, UndoAndRedoReachTheMainWindowAfterThePinBoard) { globalHotkeysFromEveryControl(); }

// ... and with one.
TEST_F(KeyboardWithWindowManager, UndoAndRedoReachTheMainWindowAfterThePinBoard) { globalHotkeysFromEveryControl(); }

void Keyboard::everyViewHotkeySwitches() {
    using K = vntest::RealKeys;
    ASSERT_NO_FATAL_FAILURE(caretAtTheEnd());
    ViewSelector* selector = frame->getViewSelector();
    auto selected = [&] { return selector->getSelectedView() ? selector->getSelectedView()->GetId() : 0; };
    struct Jump {
        unsigned long symbol;
        int view;
    };
    const Jump jumps[] = {{XK_F1, ViewId::TEXT},    {XK_F2, ViewId::SELECTION}, {XK_F3, ViewId::GROUP},
                          {XK_F4, ViewId::SUMMARY}, {XK_F5, ViewId::TABLE},     {XK_F6, ViewId::SEARCH}};
    // Every view left for every other one, each time by the very next press.
    std::vector<Jump> presses;
    for (const Jump& from : jumps)
        for (const Jump& to : jumps)
            if (to.view != from.view) {
                presses.push_back(from);
                presses.push_back(to);
            }
    int previous = selected();
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (presses[i].view == previous) continue;
        keys.pressSymbol(presses[i].symbol, K::CTRL);
        ASSERT_TRUE(vntest::pumpUntil([&] { return selected() == presses[i].view; }, WAIT))
            << "press " << i << ": from view " << previous << " to " << presses[i].view << ", the focus is "
            << (wxWindow::FindFocus() ? typeid(*wxWindow::FindFocus()).name() : "nowhere");
        previous = selected();
    }
    // Round the tabs forwards and backwards.
    const std::vector<int> order = {ViewId::TEXT,    ViewId::SELECTION, ViewId::GROUP,
                                    ViewId::SUMMARY, ViewId::TABLE,     ViewId::SEARCH};
    keys.pressSymbol(XK_F1, K::CTRL);
    ASSERT_TRUE(vntest::pumpUntil([&] { return selected() == ViewId::TEXT; }, WAIT));
    for (int modifiers : {int(K::CTRL), K::CTRL | K::SHIFT}) {
        std::size_t at = 0;
        for (std::size_t step = 0; step < 2 * order.size(); ++step) {
            at = modifiers & K::SHIFT ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
            keys.pressSymbol(XK_Tab, modifiers);
            ASSERT_TRUE(vntest::pumpUntil([&] { return selected() == order[at]; }, WAIT))
                << (modifiers & K::SHIFT ? "backwards" : "forwards") << " step " << step << " to view " << order[at];
        }
    }
}

// Every view hotkey switches the view, also right after a view hotkey
// switched it, without a window manager ...
TEST_F(Keyboard, EveryViewHotkeySwitchesRightAfterTheLastSwitch) { everyViewHotkeySwitches(); }

// ... and with one.
TEST_F(KeyboardWithWindowManager, EveryViewHotkeySwitchesRightAfterTheLastSwitch) { everyViewHotkeySwitches(); }

// A hotkey captured in the preferences with real keys: Ctrl+J and F6 are
// taken and written to the hotkeys file, and so is Ctrl+K let go at once as
// a quick hand does; Escape ends the capture and goes on to the dialog,
// which closes; each time the button leaves its capturing look.
void Keyboard::hotkeyPreferenceCapturesRealKeys() {
    PreferenceDlg* dlg = frame->getPreferenceDlg();
    ASSERT_NE(dlg, nullptr);
    dlg->Show();
    ASSERT_TRUE(vntest::pumpUntil([&] { return dlg->IsShownOnScreen(); }, WAIT));
    // The tab with the hotkeys: the first whose rows show a hotkey button.
    KeyPrefCtrl* row = nullptr;
    std::function<void(wxWindow*)> find = [&](wxWindow* w) {
        if (row) return;
        if (auto* r = dynamic_cast<KeyPrefCtrl*>(w); r && r->getKeyButton()->IsShownOnScreen()) row = r;
        for (wxWindow* child : w->GetChildren()) find(child);
    };
    for (wxWindow* child : dlg->getTabPanel()->GetChildren()) {
        auto* tab = dynamic_cast<PreferenceTabButton*>(child);
        if (!tab || row) continue;
        clickAt(centreOf(tab));
        vntest::pumpEvents(200);
        find(dlg);
    }
    ASSERT_NE(row, nullptr) << "no hotkey row shown";
    const wxString name = row->getPrefKey();
    const fs::path file = program.configDir() / "hotkeys.pref";
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    VnButton* button = row->getKeyButton();
    auto capture = [&](unsigned long symbol, int modifiers, bool chord = false) {
        // Apart from the last click by more than the double-click time.
        vntest::pumpEvents(700);
        clickAt(centreOf(button));
        ASSERT_TRUE(vntest::pumpUntil([&] { return row->isCapturing(); }, WAIT));
        if (chord)
            keys.pressChordSymbol(symbol, modifiers);
        else
            keys.pressSymbol(symbol, modifiers);
        EXPECT_TRUE(vntest::pumpUntil([&] { return !row->isCapturing(); }, WAIT)) << "still capturing";
        EXPECT_FALSE(button->isSwitched()) << "the button still looks capturing";
    };
    auto stored = [&] {
        return fs::exists(file) ? vntest::readFileBytes(file) : std::string();
    };
    const std::string lineJ = (name + "=CTRL+74").ToStdString();
    capture(XK_j, vntest::RealKeys::CTRL);
    EXPECT_EQ(hotkeys->getHotkey(name), "CTRL+74");
    EXPECT_NE(stored().find(lineJ), std::string::npos) << stored();

    const std::string lineF6 = (name + "=345").ToStdString();
    capture(XK_F6, vntest::RealKeys::NONE);
    EXPECT_EQ(hotkeys->getHotkey(name), "345");
    EXPECT_NE(stored().find(lineF6), std::string::npos) << stored();

    const std::string lineK = (name + "=CTRL+75").ToStdString();
    capture(XK_k, vntest::RealKeys::CTRL, true);
    EXPECT_EQ(hotkeys->getHotkey(name), "CTRL+75") << "the quick chord";
    EXPECT_NE(stored().find(lineK), std::string::npos) << stored();
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 0) << "a notification was shown";

    capture(XK_Escape, vntest::RealKeys::NONE);
    EXPECT_EQ(hotkeys->getHotkey(name), "CTRL+75");
    EXPECT_TRUE(vntest::pumpUntil([&] { return !dlg->IsShown(); }, WAIT)) << "Escape did not reach the dialog";
    dlg->Hide();
    hotkeys->resetToDefaultKeys();
}

// Without a window manager (the keyboard follows the pointer) ...
TEST_F(Keyboard, TheHotkeyPreferenceCapturesRealKeys) { hotkeyPreferenceCapturesRealKeys(); }

// ... and with one.
TEST_F(KeyboardWithWindowManager, TheHotkeyPreferenceCapturesRealKeys) { hotkeyPreferenceCapturesRealKeys(); }

// The colour pop-up of a code row takes the keyboard as it opens, from its
// very first opening under a window manager, with the pointer left where
// the click opened it: Escape cancels it, Return applies the focused swatch.
TEST_F(KeyboardWithWindowManager, TheColourPopUpOfACodeRowTakesTheKeysAtOnce) {
    boost::shared_ptr<Code> code = mother();
    ASSERT_NE(code, nullptr);
    CodeLabel* label = frame->getCodeManager()->findLabel(code);
    ASSERT_NE(label, nullptr);
    // A colour of the palette, whose swatch the pop-up focuses.
    CodeCommand::createChangeCodeColorCommand(code, CLR_CODE_PALETTE[9], false)->execute();
    vntest::pumpEvents(100);
    const wxColour before = code->getColour();
    // The colour bar at the row's left edge.
    const wxRect row = label->GetScreenRect();
    const wxPoint bar(row.x + 2, row.y + row.height / 2);
    struct Opening {
        unsigned long key;
        int result;  // how the pop-up ends
    };
    for (const Opening opening : {Opening{XK_Escape, VnDialog::RESULT_CANCELLED},
                                  Opening{XK_Return, VnDialog::RESULT_ACCEPTED}}) {
        SCOPED_TRACE(opening.key == XK_Escape ? "Escape" : "Return");
        int ended = 0;
        bool answered = false;
        std::string focused = "no window of the program";
        vntest::ModalAnswers::pushAction([&](VnDialog& shown) {
            // The key goes once the window manager has given the pop-up the
            // display's keyboard.
            vntest::pumpUntil([&] { return vntest::keysGoTo(&shown); }, WAIT);
            if (wxWindow* window = wxWindow::FindFocus())
                focused = std::string(typeid(*window).name()) + (GuiUtils::isChildOf(&shown, window) ? " in" : " outside") +
                          " the pop-up";
            keys.pressSymbol(opening.key);
            vntest::pumpUntil([&] { return !shown.IsShown(); }, WAIT);
            ended = shown.IsShown() ? 0 : shown.getResultId();
            answered = true;
            return shown.IsShown() ? VnDialog::RESULT_CANCELLED : shown.getResultId();
        });
        // A click of its own, not the second of the last opening's series.
        ASSERT_TRUE(vntest::pumpUntil([&] { return !label->isClicked(); }, WAIT));
        clickAt(bar);
        ASSERT_TRUE(vntest::pumpUntil([&] { return answered; }, WAIT)) << "no pop-up";
        EXPECT_EQ(ended, opening.result) << "the focus was in " << focused;
        EXPECT_EQ(code->getColour(), before);
        vntest::ModalAnswers::clear();
    }
}

// Return in the colour pop-up of the code dialog: after a swatch was picked in
// an earlier opening, a colour outside the palette leaves every swatch
// unfocused, so that Return recolours nothing; a palette colour has its own
// swatch focused.
TEST_F(Keyboard, ReturnInTheColourPopUpKeepsAColourOutsideThePalette) {
    auto project = Project::getActiveProject();
    boost::shared_ptr<Code> code;
    for (const auto& c : project->getRootCode()->getDescendants())
        if (c->getName() == L"Mother") code = c;
    ASSERT_NE(code, nullptr);
    CodeManager* codes = frame->getCodeManager();
    CodeLabel* label = codes->findLabel(code);
    ASSERT_NE(label, nullptr);
    codes->showCodeEditDlg(code, label);
    CodeEditDlg* dlg = codes->getCodeDlg();
    ASSERT_TRUE(vntest::pumpUntil([&] { return dlg && dlg->IsShownOnScreen(); }, WAIT));
    vntest::pumpUntilSeen(dlg->getColourButton());

    // The first opening: a click on the sixth swatch.
    vntest::ModalAnswers::pushAction([&](VnDialog& shown) {
        auto& colours = dynamic_cast<ColourDlg&>(shown);
        vntest::pumpUntilSeen(colours.getSwatches()[5]);
        clickAt(centreOf(colours.getSwatches()[5]));
        vntest::pumpUntil([&] { return !colours.IsShown(); }, WAIT);
        return VnDialog::RESULT_ACCEPTED;
    });
    clickAt(centreOf(dlg->getColourButton()));
    ASSERT_TRUE(vntest::pumpUntil([&] { return code->getColour() == CLR_CODE_PALETTE[5]; }, WAIT));

    // The code takes a colour of its own elsewhere; the next opening, then
    // Return.
    const wxColour own(0xFF, 0x00, 0x10);
    CodeCommand::createChangeCodeColorCommand(code, own, false)->execute();
    vntest::pumpEvents(700);
    wxWindow* focused = nullptr;
    vntest::ModalAnswers::pushAction([&](VnDialog& shown) {
        // The keyboard follows the pointer on a display without a window
        // manager: the hand rests on the pop-up.
        vntest::pumpUntilSeen(&shown);
        moveTo(centreOf(&shown));
        vntest::pumpUntil([&] { return vntest::keysGoTo(&shown); }, WAIT);
        focused = wxWindow::FindFocus();
        keys.pressSymbol(XK_Return);
        vntest::pumpUntil([&] { return !shown.IsShown(); }, WAIT);
        return shown.IsShown() ? VnDialog::RESULT_CANCELLED : VnDialog::RESULT_ACCEPTED;
    });
    int opened = vntest::ModalAnswers::shownCount();
    clickAt(centreOf(dlg->getColourButton()));
    vntest::pumpUntil([&] { return vntest::ModalAnswers::shownCount() > opened; }, WAIT);
    ColourDlg* colours = dlg->getColourDlg();
    ASSERT_NE(colours, nullptr);
    const auto& swatches = colours->getSwatches();
    EXPECT_EQ(std::find(swatches.begin(), swatches.end(), focused), swatches.end()) << "a swatch held the focus";
    EXPECT_EQ(code->getColour(), own);

    // A palette colour: its swatch holds the focus.
    CodeCommand::createChangeCodeColorCommand(code, CLR_CODE_PALETTE[9], false)->execute();
    vntest::pumpEvents(700);
    vntest::ModalAnswers::pushAction([&](VnDialog& shown) {
        // The keyboard follows the pointer on a display without a window
        // manager: the hand rests on the pop-up.
        vntest::pumpUntilSeen(&shown);
        moveTo(centreOf(&shown));
        vntest::pumpUntil([&] { return wxWindow::FindFocus() == swatches[9]; }, WAIT);
        focused = wxWindow::FindFocus();
        return shown.IsShown() ? VnDialog::RESULT_CANCELLED : VnDialog::RESULT_ACCEPTED;
    });
    opened = vntest::ModalAnswers::shownCount();
    clickAt(centreOf(dlg->getColourButton()));
    vntest::pumpUntil([&] { return vntest::ModalAnswers::shownCount() > opened; }, WAIT);
    EXPECT_EQ(focused, swatches[9]) << "the focus is " << (focused ? typeid(*focused).name() : "nowhere") << ", in the pop-up: "
                                    << (focused && GuiUtils::isChildOf(colours, focused));
    dlg->Hide();
}

// Ctrl+End and Ctrl+Home, also the keypad's and with Shift, pressed at once
// after a click into a text longer than the view (while the click may still
// become a double click), in the US and the German layout: the caret goes to
// the end or the start of the text and is painted in the view; with Shift the
// text from the click to there is selected, and stays selected once the click
// is over.
void Keyboard::editorEdgeKeysRightAfterAClick() {
    using K = vntest::RealKeys;
    std::wstring more;
    std::vector<int> starts;
    for (int i = 0; i < 150; ++i) {
        more += L'\u2029';
        starts.push_back(static_cast<int>(more.size()));
        more += L"Paragraph " + std::to_wstring(i) + L" of a long talk, with words enough to wrap its lines.";
    }
    DocumentCommand::createInsertTextCommand(text(), static_cast<int>(WORDS.size()), more, starts)->execute();
    const int length = static_cast<int>(content().size());
    clickAt(centreOf(frame->getTextManager()->findTextLabel(text())));
    ASSERT_TRUE(vntest::pumpUntil([&] { return editor()->getStartBlock() != nullptr; }, WAIT));
    vntest::pumpEvents(200);
    auto caret = [&] { return editor()->getCaretPosition().getPos(); };
    struct Case {
        const char* name;
        unsigned long symbol;
        int modifiers;
        bool toEnd;
    };
    const Case cases[] = {
        {"Ctrl+End", XK_End, K::CTRL, true},
        {"Ctrl+Home", XK_Home, K::CTRL, false},
        {"Ctrl+keypad End", XK_KP_End, K::CTRL, true},
        {"Ctrl+keypad Home", XK_KP_Home, K::CTRL, false},
        {"Shift+Ctrl+End", XK_End, K::CTRL | K::SHIFT, true},
        {"Shift+Ctrl+Home", XK_Home, K::CTRL | K::SHIFT, false},
    };
    for (const std::string layout : {"us", "de"}) {
        ASSERT_TRUE(keys.setLayout(layout));
        for (const Case& c : cases) {
            SCOPED_TRACE(layout + " " + c.name);
            // Apart from the last click by more than the double-click time.
            vntest::pumpEvents(700);
            clickAt(centreOf(editor()));
            ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == editor(); }, WAIT));
            const int clicked = caret();
            ASSERT_GT(clicked, 0);
            ASSERT_LT(clicked, length);
            keys.pressSymbol(c.symbol, c.modifiers);
            const int goal = c.toEnd ? length : 0;
            EXPECT_TRUE(vntest::pumpUntil([&] { return caret() == goal; }, WAIT)) << "the caret is at " << caret();
            // The click's series over.
            vntest::pumpUntil([&] { return !editor()->isClicked(); }, WAIT);
            vntest::pumpEvents(200);
            EXPECT_EQ(caret(), goal) << "after the click was over";
            const wxRect shown = editor()->getCaretRect();
            EXPECT_TRUE(wxRect(editor()->GetClientSize()).Contains(shown))
                << "the caret is painted at " << shown.x << ", " << shown.y;
            const auto& selections = editor()->getSelections();
            if (c.modifiers & K::SHIFT) {
                ASSERT_EQ(selections.size(), 1u) << "the selection is gone";
                // A paragraph mark right after the click is not selected.
                const int after = content()[static_cast<std::size_t>(clicked)] == L'\u2029' ? clicked + 1 : clicked;
                EXPECT_EQ(selections.front()->getStart(), c.toEnd ? after : 0);
                EXPECT_EQ(selections.front()->getEnd(), c.toEnd ? length : clicked);
            } else {
                EXPECT_TRUE(selections.empty());
            }
        }
    }
}

// Without a window manager (the keyboard follows the pointer) ...
TEST_F(Keyboard, CtrlEndAndHomeMoveTheCaretRightAfterAClick) { editorEdgeKeysRightAfterAClick(); }

// ... and with one.
TEST_F(KeyboardWithWindowManager, CtrlEndAndHomeMoveTheCaretRightAfterAClick) { editorEdgeKeysRightAfterAClick(); }

}  // namespace
