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
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"
#include "utils/gui/GuiUtils.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace fs = boost::filesystem;

namespace {

constexpr int WAIT = 15000;
const std::wstring WORDS = L"Plain words here.";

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

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        program.writePreferences("LANGUAGE=en\n");
        const fs::path file = work.file("Keys.vnq3");
        {
            auto project = ProjectRegistry::create();
            auto text = DocumentRegistry::createText(std::wstring(L"Interview"), {WORDS}, project);
            DocumentRegistry::insert(text, -1, project, false);
            CodeRegistry::create(project->getRootCode(), L"Mother", -1, false);
            ASSERT_TRUE(ProjectFileWriter::save(project, file));
            ProjectRegistry::clearRegistries(project);
            ProjectRegistry::remove(project);
        }
        ASSERT_TRUE(program.start({file.string()}));
        frame = program.frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        vntest::pumpEvents(200);
    }
    void TearDown() override {
        vntest::ModalAnswers::clear();
        program.stop();
    }

    boost::shared_ptr<Text> text() const {
        const auto all = DocumentRegistry::getAllTexts(Project::getActiveProject());
        return all.empty() ? nullptr : *all.begin();
    }
    std::wstring content() const { return text() ? text()->getContent() : std::wstring(); }
    Editor* editor() const {
        auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
        return view ? view->getEditor() : nullptr;
    }
    void moveTo(const wxPoint& screen) {
        sim.MouseMove(screen);
        vntest::pumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        vntest::pumpEvents(30);
    }
    void clickAt(const wxPoint& screen) {
        moveTo(screen);
        sim.MouseClick();
        vntest::pumpEvents(100);
    }
    static wxPoint centreOf(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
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
        EXPECT_TRUE(vntest::pumpUntil([&] { return mother()->getName() == L"Mother"; }, 3000)) << "Ctrl+Z " << where;
        keys.type(L'y', vntest::RealKeys::CTRL);
        EXPECT_TRUE(vntest::pumpUntil([&] { return mother()->getName() == L"Father"; }, 3000)) << "Ctrl+Y " << where;
    }
    // The pin board opened by its button and closed by its own button.
    void openAndCloseThePinBoard() {
        clickAt(centreOf(frame->FindWindow(MainFrame::PIN_BOARD_BUTTON_ID)));
        PinBoard* board = PinBoard::getInstance(nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return board->IsShown(); }, WAIT));
        vntest::pumpEvents(200);
        clickAt(centreOf(board->getCloseButton()));
        ASSERT_TRUE(vntest::pumpUntil([&] { return !board->IsShown(); }, WAIT));
        vntest::pumpEvents(200);
    }
    void globalHotkeysFromEveryControl();
    void everyViewHotkeySwitches();

    vntest::PointerLock lock;
    vntest::TempDir home;
    vntest::TempDir work;
    vntest::ProgramStart program{home.path()};
    MainFrame* frame = nullptr;
    wxUIActionSimulator sim;
    vntest::RealKeys keys;
};

// The same on a display with a window manager, which decides where the
// keyboard focus goes when a window closes.
class KeyboardWithWindowManager : public Keyboard {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.start()) << "openbox did not start";
        Keyboard::SetUp();
    }
    vntest::WindowManager manager;
};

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
        // No hotkey holds these.
        ASSERT_TRUE(keys.type(L'#', K::CTRL));
        ASSERT_TRUE(keys.type(L'=', K::CTRL));
        ASSERT_TRUE(keys.type(L'q', K::ALT));
        ASSERT_TRUE(keys.type(L'7', K::ALT));
        vntest::pumpEvents(300);
        EXPECT_EQ(content(), before);

        // Typing is untouched: a plus, and on the German layout AltGr's at sign.
        ASSERT_TRUE(keys.type(L'+'));
        std::wstring typed = L"+";
        if (layout == "de") {
            ASSERT_EQ(keys.strokeFor(L'@').modifiers, K::ALTGR);
            ASSERT_TRUE(keys.type(L'@'));
            typed += L"@";
        }
        EXPECT_TRUE(vntest::pumpUntil([&] { return content() == before + typed; }, 3000)) << content().c_str();
        // Back to the text as it was for the next layout.
        for (size_t i = 0; i < typed.size(); ++i) keys.pressSymbol(XK_BackSpace);
        ASSERT_TRUE(vntest::pumpUntil([&] { return content() == before; }, 3000));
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
            vntest::pumpEvents(100);
            // The same key once more, so that a hotkey that toggles a panel
            // leaves the window as it was.
            keys.press(stroke, modifiers);
            vntest::pumpEvents(100);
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
        ASSERT_TRUE(vntest::pumpUntil([&] { return selected() == presses[i].view; }, 3000))
            << "press " << i << ": from view " << previous << " to " << presses[i].view << ", the focus is "
            << (wxWindow::FindFocus() ? typeid(*wxWindow::FindFocus()).name() : "nowhere");
        previous = selected();
    }
    // Round the tabs forwards and backwards.
    const std::vector<int> order = {ViewId::TEXT,    ViewId::SELECTION, ViewId::GROUP,
                                    ViewId::SUMMARY, ViewId::TABLE,     ViewId::SEARCH};
    keys.pressSymbol(XK_F1, K::CTRL);
    ASSERT_TRUE(vntest::pumpUntil([&] { return selected() == ViewId::TEXT; }, 3000));
    for (int modifiers : {int(K::CTRL), K::CTRL | K::SHIFT}) {
        std::size_t at = 0;
        for (std::size_t step = 0; step < 2 * order.size(); ++step) {
            at = modifiers & K::SHIFT ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
            keys.pressSymbol(XK_Tab, modifiers);
            ASSERT_TRUE(vntest::pumpUntil([&] { return selected() == order[at]; }, 3000))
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
// taken and written to the hotkeys file, Escape ends the capture; each time
// the button leaves its capturing look.
TEST_F(Keyboard, TheHotkeyPreferenceCapturesRealKeys) {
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
    auto capture = [&](unsigned long symbol, int modifiers) {
        // Apart from the last click by more than the double-click time.
        vntest::pumpEvents(700);
        clickAt(centreOf(button));
        ASSERT_TRUE(vntest::pumpUntil([&] { return row->isCapturing(); }, WAIT));
        keys.pressSymbol(symbol, modifiers);
        EXPECT_TRUE(vntest::pumpUntil([&] { return !row->isCapturing(); }, 3000)) << "still capturing";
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

    capture(XK_Escape, vntest::RealKeys::NONE);
    EXPECT_EQ(hotkeys->getHotkey(name), "345");
    EXPECT_TRUE(dlg->IsShown()) << "Escape of the capture closed the dialog";
    dlg->Hide();
    hotkeys->resetToDefaultKeys();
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
    vntest::pumpEvents(200);

    // The first opening: a click on the sixth swatch.
    vntest::ModalAnswers::pushAction([&](VnDialog& shown) {
        auto& colours = dynamic_cast<ColourDlg&>(shown);
        vntest::pumpEvents(200);
        clickAt(centreOf(colours.getSwatches()[5]));
        vntest::pumpUntil([&] { return !colours.IsShown(); }, 3000);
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
        moveTo(centreOf(&shown));
        vntest::pumpEvents(300);
        focused = wxWindow::FindFocus();
        keys.pressSymbol(XK_Return);
        vntest::pumpEvents(200);
        return shown.IsShown() ? VnDialog::RESULT_CANCELLED : VnDialog::RESULT_ACCEPTED;
    });
    clickAt(centreOf(dlg->getColourButton()));
    vntest::pumpEvents(200);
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
        moveTo(centreOf(&shown));
        vntest::pumpEvents(300);
        focused = wxWindow::FindFocus();
        return shown.IsShown() ? VnDialog::RESULT_CANCELLED : VnDialog::RESULT_ACCEPTED;
    });
    clickAt(centreOf(dlg->getColourButton()));
    vntest::pumpEvents(200);
    EXPECT_EQ(focused, swatches[9]) << "the focus is " << (focused ? typeid(*focused).name() : "nowhere") << ", in the pop-up: "
                                    << (focused && GuiUtils::isChildOf(colours, focused));
    dlg->Hide();
}

}  // namespace
