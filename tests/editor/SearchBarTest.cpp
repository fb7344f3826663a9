/*
 * Drives a real SearchBar inside a frame with hand-made wx events and checks which search actions
 * it announces, in which order and with which term. ActionLog pairs each announced action with the
 * term the bar holds at that moment, and the fixture builds frame, bar and log anew for each test.
 * The tests first empty the log with take(), so that a comparison sees just the announcements of
 * the step under check. Hotkeys, the controller and the last term live in process-wide singletons,
 * which is why set-up clears the term and a changed hotkey is put back.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "controllers/SearchBarToolBarController.h"
#include "editor/SearchBar.h"
#include "gui/VnButton.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnTextCtrl.h"
#include "pins/SearchBarSyncController.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace {

using Announcement = std::pair<SearchAction, std::wstring>;

class ActionLog : public ActionListener {
public:
    explicit ActionLog(SearchBar* bar) : bar(bar) {
        bar->connectSearchAction(SearchAction::VALUE_CHANGED, &ActionLog::valueChanged, this);
        bar->connectSearchAction(SearchAction::NEXT, &ActionLog::next, this);
        bar->connectSearchAction(SearchAction::PREV, &ActionLog::prev, this);
        bar->connectSearchAction(SearchAction::SHOWN, &ActionLog::shown, this);
        bar->connectSearchAction(SearchAction::HIDDEN, &ActionLog::hidden, this);
        bar->connectSearchAction(SearchAction::ACTIVATE, &ActionLog::activate, this);
        bar->connectSearchAction(SearchAction::DEACTIVATE, &ActionLog::deactivate, this);
    }
    SlotResult valueChanged(SearchActionSlotData) { return add(SearchAction::VALUE_CHANGED); }
    SlotResult next(SearchActionSlotData) { return add(SearchAction::NEXT); }
    SlotResult prev(SearchActionSlotData) { return add(SearchAction::PREV); }
    SlotResult shown(SearchActionSlotData) { return add(SearchAction::SHOWN); }
    SlotResult hidden(SearchActionSlotData) { return add(SearchAction::HIDDEN); }
    SlotResult activate(SearchActionSlotData) { return add(SearchAction::ACTIVATE); }
    SlotResult deactivate(SearchActionSlotData) { return add(SearchAction::DEACTIVATE); }
    // Returns the entries and leaves the log empty in one step, so the next check starts from
    // nothing.
    std::vector<Announcement> take() { return std::exchange(log, {}); }

private:
    // The term is read while the slot runs, so an entry tells whether the bar had already updated
    // its data when it announced. That is how HIDDEN with "ab" and HIDDEN with an empty term can
    // be told apart.
    SlotResult add(SearchAction a) {
        log.emplace_back(a, bar->getData().searchString);
        return NEXT_SLOT;
    }
    SearchBar* bar;
    std::vector<Announcement> log;
};

class SearchBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        vntest::initHotkeysOnce();
        frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(20, 20), wxSize(700, 200));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        bar = new SearchBar(frame);
        sizer->Add(bar, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        vntest::pumpEvents(20);
        // The remembered term starts empty for every test.
        bar->Show(false);
        // Connected after the hiding above, so the announcements of that Show(false) are not
        // recorded.
        log = std::make_unique<ActionLog>(bar);
    }
    // The log goes while its bar still exists. Destroy() on a frame only schedules the deletion,
    // and pumping events carries it out, together with the bar as the frame's child, before the
    // next test begins.
    void TearDown() override {
        log.reset();
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    // The user edits the field: the native text changes, then its change event.
    void type(const wxString& text) {
        wxTextCtrl* native = bar->getSearchField()->getTextCtrl();
        // ChangeValue sends no wxEVT_TEXT, unlike SetValue, so the event below is the only one and
        // each edit is announced once.
        native->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT, native->GetId());
        event.SetEventObject(native);
        native->GetEventHandler()->ProcessEvent(event);
    }
    // A key pressed in the field; true when the bar let it pass.
    bool press(int code, bool shift = false, bool ctrl = false) {
        wxTextCtrl* native = bar->getSearchField()->getTextCtrl();
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_shiftDown = shift;
        event.m_controlDown = ctrl;
        event.SetEventObject(native);
        native->GetEventHandler()->ProcessEvent(event);
        // Skipped means a handler called Skip() and left the key to others. A consumed key gives
        // false.
        return event.GetSkipped();
    }
    // The event goes straight to the bar and carries nothing but the id, so the bar has to tell
    // its buttons apart by id.
    void click(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        bar->GetEventHandler()->ProcessEvent(event);
    }

    vntest::UiTextsAndPrefs texts;
    wxFrame* frame = nullptr;
    SearchBar* bar = nullptr;
    std::unique_ptr<ActionLog> log;
};

using Log = std::vector<Announcement>;

}  // namespace

// The ids are fixed numbers that other tests here send in their events: 253 for the field, 254 and
// 255 for the steps, 5001 for closing.
TEST_F(SearchBarTest, BuiltWithItsIdsCaptionAndIcons) {
    EXPECT_EQ(bar->getSearchField()->GetId(), 253);
    EXPECT_EQ(bar->getNextButton()->GetId(), 254);
    EXPECT_EQ(bar->getPrevButton()->GetId(), 255);
    EXPECT_EQ(bar->getCloseButton()->GetId(), 5001);
    EXPECT_FALSE(bar->getSearchIcon()->IsEnabled());
    EXPECT_EQ(bar->GetBackgroundColour(), wxColour(71, 71, 71));
    EXPECT_TRUE(bar->isWrapAround());
    EXPECT_FALSE(bar->isActive());
    EXPECT_EQ(bar->getSearchFieldPanel()->GetMinSize().GetHeight(), 44);
    EXPECT_TRUE(bar->getNextButton()->GetToolTipText().Contains("("));
    bar->hideLabel();
    EXPECT_FALSE(bar->getLabel()->IsShown());
    EXPECT_FALSE(bar->getLabelSpacer()->IsShown());
}

// A term that is too short is still announced, but as an empty one. Going back from "ab" to "a"
// therefore gives VALUE_CHANGED with no term, so listeners do not stay with "ab".
TEST_F(SearchBarTest, TypingAnnouncesTermsOfTwoCharactersOrMore) {
    bar->Show(true);
    log->take();
    type("a");
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L""}}));
    type("ab");
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L"ab"}}));
    EXPECT_EQ(bar->getData().searchMode, SearchMode::NONE);
    type("a");
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L""}}));
    // The other bars are given the last term.
    type("xy");
    EXPECT_EQ(SearchBarSyncController::getInstance().getSearchTerm(), L"xy");
}

TEST_F(SearchBarTest, EscapeAndCloseButtonHideWithAnEmptyTerm) {
    // Closing announces HIDDEN while the term is still "ab", then empties the field and hides.
    // Show(false) by itself announces just the last two entries.
    const Log expected{{SearchAction::HIDDEN, L"ab"}, {SearchAction::VALUE_CHANGED, L""}, {SearchAction::HIDDEN, L""}};
    bar->Show(true);
    type("ab");
    log->take();
    EXPECT_FALSE(press(WXK_ESCAPE));
    EXPECT_EQ(log->take(), expected);
    EXPECT_FALSE(bar->IsShown());

    bar->Show(true);
    type("ab");
    log->take();
    click(5001);
    EXPECT_EQ(log->take(), expected);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(SearchBarTest, KeysAndButtonsStepThroughHits) {
    bar->Show(true);
    type("ab");
    log->take();
    // Shift turns the direction for Return alone: Shift+Return steps back, while Shift+Down still
    // steps forward.
    struct Case {
        int code;
        bool shift;
        SearchAction expected;
    };
    const Case cases[] = {
        {WXK_DOWN, false, SearchAction::NEXT},    {WXK_PAGEDOWN, false, SearchAction::NEXT},
        {WXK_RETURN, false, SearchAction::NEXT},  {WXK_UP, false, SearchAction::PREV},
        {WXK_PAGEUP, false, SearchAction::PREV},  {WXK_RETURN, true, SearchAction::PREV},
        {WXK_DOWN, true, SearchAction::NEXT},
    };
    wxTextCtrl* native = bar->getSearchField()->getTextCtrl();
    // Between the two letters of "ab", so that a move to either side would show in the check after
    // the loop.
    native->SetInsertionPoint(1);
    for (const Case& c : cases) {
        EXPECT_FALSE(press(c.code, c.shift)) << c.code;
        EXPECT_EQ(log->take(), (Log{{c.expected, L"ab"}})) << c.code;
    }
    // Consumed: the caret of the field stays where it was.
    EXPECT_EQ(native->GetInsertionPoint(), 1);
    // Any other key goes on to the field and announces nothing.
    EXPECT_TRUE(press('Q'));
    EXPECT_TRUE(log->take().empty());
    click(254);
    click(255);
    // Both clicks are compared in one go, which also checks their order.
    EXPECT_EQ(log->take(), (Log{{SearchAction::NEXT, L"ab"}, {SearchAction::PREV, L"ab"}}));
}

TEST_F(SearchBarTest, ShowingAnnouncesShownThenTheFieldText) {
    // Typed while the bar is hidden: the field holds "x", but the bar's term stays empty because
    // one character is too short. That is why the first SHOWN below comes with an empty term and
    // the second, after the full field text was taken over, with "x".
    type("x");
    log->take();
    EXPECT_TRUE(bar->Show(true));
    // No minimum length on showing.
    EXPECT_EQ(log->take(), (Log{{SearchAction::SHOWN, L""}, {SearchAction::VALUE_CHANGED, L"x"}}));
    // Again while shown: the same announcements, the toolkit's false.
    EXPECT_FALSE(bar->Show(true));
    EXPECT_EQ(log->take(), (Log{{SearchAction::SHOWN, L"x"}, {SearchAction::VALUE_CHANGED, L"x"}}));
    bar->Show(false);
    log->take();
    EXPECT_FALSE(bar->Show(false));
    // Hiding runs in the opposite order to showing: the term is emptied first, then HIDDEN
    // follows. It is announced even though the bar was hidden already and Show returned false.
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L""}, {SearchAction::HIDDEN, L""}}));
}

TEST_F(SearchBarTest, AShownBarGetsTheLastTermOfAnyBar) {
    auto* other = new SearchBar(frame);
    other->Show(true);
    other->getSearchField()->getTextCtrl()->ChangeValue("term");
    // Done by hand because type() works on the fixture's bar only. The event is what makes the
    // term known to the other bars, as ChangeValue alone tells nobody.
    wxCommandEvent event(wxEVT_TEXT, 253);
    event.SetEventObject(other->getSearchField()->getTextCtrl());
    other->getSearchField()->getTextCtrl()->GetEventHandler()->ProcessEvent(event);
    log->take();
    bar->Show(true);
    EXPECT_EQ(bar->getSearchField()->GetValue(), "term");
    // The remembered term reaches the field while SHOWN is delivered.
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L"term"},
                               {SearchAction::SHOWN, L"term"},
                               {SearchAction::VALUE_CHANGED, L"term"}}));
    // A bar whose field already holds the remembered term hears nothing more.
    bar->Show(true);
    EXPECT_EQ(log->take(), (Log{{SearchAction::SHOWN, L"term"}, {SearchAction::VALUE_CHANGED, L"term"}}));
    other->Destroy();
}

TEST_F(SearchBarTest, SetDataAnnouncesOnlyAChangedFieldText) {
    bar->Show(true);
    log->take();
    // The field is empty already, so the same text brings no announcement.
    bar->setData({L"", SearchMode::NONE});
    EXPECT_TRUE(log->take().empty());
    bar->setData({L"q", SearchMode::CASE_SENSITIVE});
    EXPECT_EQ(bar->getSearchField()->GetValue(), "q");
    // A single character passes unshortened here, as the minimum length holds for typing and not
    // for setData.
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L"q"}}));
    EXPECT_EQ(bar->getData().searchMode, SearchMode::CASE_SENSITIVE);
    // A new mode with the text the field shows: stored, nothing announced.
    bar->setData({L"q", SearchMode::WHOLE_WORD});
    EXPECT_TRUE(log->take().empty());
    EXPECT_EQ(bar->getData().searchMode, SearchMode::WHOLE_WORD);
    // Resetting empties field and term silently and leaves the search mode as it was.
    bar->reset();
    EXPECT_TRUE(log->take().empty());
    EXPECT_EQ(bar->getSearchField()->GetValue(), "");
    EXPECT_EQ(bar->getData().searchString, L"");
    EXPECT_EQ(bar->getData().searchMode, SearchMode::WHOLE_WORD);
}

TEST_F(SearchBarTest, DisablingHidesAndEnablingRestores) {
    bar->Show(true);
    log->take();
    bar->Enable(false);
    EXPECT_FALSE(bar->IsShown());
    // The same pair as for Show(false), so listeners need no special case for a disabled bar.
    EXPECT_EQ(log->take(), (Log{{SearchAction::VALUE_CHANGED, L""}, {SearchAction::HIDDEN, L""}}));
    // A disabled bar refuses to be shown and stays silent. Enabling it brings it back, since it
    // was visible when it was disabled.
    EXPECT_FALSE(bar->Show(true));
    EXPECT_TRUE(log->take().empty());
    bar->Enable(true);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(log->take(), (Log{{SearchAction::SHOWN, L""}, {SearchAction::VALUE_CHANGED, L""}}));
    // A hidden bar stays hidden across disabling and enabling.
    bar->Show(false);
    bar->Enable(false);
    bar->Enable(true);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(SearchBarTest, OneActiveBarAndTheOpenSearchKey) {
    auto& controller = SearchBarToolBarController::getInstance();
    auto* other = new SearchBar(frame);
    ActionLog otherLog(other);
    bar->setActive(true);
    // The second call changes nothing, so a single ACTIVATE is expected.
    bar->setActive(true);
    EXPECT_EQ(log->take(), (Log{{SearchAction::ACTIVATE, L""}}));
    EXPECT_EQ(controller.getActiveSearchBar(), bar);
    // Activating one bar deactivates the one active before, which hears DEACTIVATE without any
    // call on it.
    other->setActive(true);
    EXPECT_FALSE(bar->isActive());
    EXPECT_EQ(log->take(), (Log{{SearchAction::DEACTIVATE, L""}}));
    EXPECT_EQ(controller.getActiveSearchBar(), other);

    // The catcher opens the active bar on the hotkey and consumes it.
    other->Show(false);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'F';
    key.m_controlDown = true;
    // False means the controller consumed the key. The same letter without Ctrl passes, as the
    // check on the plain key shows.
    EXPECT_FALSE(controller.handleEvent(key));
    EXPECT_TRUE(other->IsShown());
    wxKeyEvent plain(wxEVT_KEY_DOWN);
    plain.m_keyCode = 'F';
    EXPECT_TRUE(controller.handleEvent(plain));

    // A destroyed bar is no longer the active one and hears no hotkey change.
    other->Destroy();
    vntest::pumpEvents(10);
    EXPECT_EQ(controller.getActiveSearchBar(), nullptr);
    // The same hotkey now passes through, because no active bar is left to open.
    EXPECT_TRUE(controller.handleEvent(key));
    HotkeyManager* keys = HotkeyManager::getInstance();
    const wxString oldKey = keys->getHotkey(SEARCH_NEXT_KEY);
    // The key is stored by its code, here "CTRL+74", while the tool tip shows it as "Ctrl+J".
    keys->setHotkey(SEARCH_NEXT_KEY, wxString::Format("CTRL+%d", int('J')));
    // The living bar's tool tip follows the change at once.
    EXPECT_TRUE(bar->getNextButton()->GetToolTipText().Contains("Ctrl+J")) << bar->getNextButton()->GetToolTipText();
    // The manager outlives the test, so the old key is put back. The check before it is an EXPECT,
    // so a failure there still gets to this line.
    keys->setHotkey(SEARCH_NEXT_KEY, oldKey);
}
