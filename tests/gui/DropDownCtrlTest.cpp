/*
 * Drives a drop-down control and its popup list, mostly with events made by hand and in two tests
 * with simulated pointer or key input. The fixture builds the control over options it owns and
 * feeds it keys, button presses and canvas clicks. Moving the highlight changes the pending option
 * and the shown title, and only a confirmation changes the selected option. The choice or the
 * abort then reaches the parent frame as a queued event, which the fixture counts. Tests therefore
 * have to pump events before they read those counters.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <vector>

#include "GlobalEventManager.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/ScrollBar.h"
#include "gui/VnButton.h"
#include "gui/VnCanvas.h"
#include "gui/VnDialog.h"
#include "gui/VnTextCtrl.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "utils/gui/GuiUtils.h"
#include "utils/signals/ActionSignal.h"

namespace {

constexpr int CTRL_ID = 4242;
constexpr int ROW = 30;  // row height at scale 1

// Counts the popup's two signals, a moved highlight (soft) and a confirmed row (hard), alongside
// the control's own handling of them.
struct PopupListener : ActionListener {
    SlotResult onSoft(DropDownPopupActionSlotData) {
        ++soft;
        return NEXT_SLOT;
    }
    SlotResult onHard(DropDownPopupActionSlotData) {
        ++hard;
        return NEXT_SLOT;
    }
    int soft = 0;
    int hard = 0;
};

class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "drop-down", wxPoint(40, 40), wxSize(420, 320));
        frame->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            // Text events of the inner field can travel up to the frame as well; the id leaves
            // only those sent in the control's own name.
            if (e.GetId() == CTRL_ID) ++selections;
        });
        frame->Bind(ABORT_DD_SELECTION, [this](wxCommandEvent& e) {
            if (e.GetId() == CTRL_ID) ++aborts;
            abortObject = e.GetEventObject();
        });
        // The controls keep the places the tests give them.
        base = new wxPanel(frame);
        frame->Show();
    }

    void TearDown() override {
        // Lets events that are still queued arrive while the frame and the counters exist. The
        // frame itself is deleted during the second round of pumping.
        vntest::pumpEvents(20);
        frame->Destroy();
        vntest::pumpEvents(10);
    }

    // Builds the control over the options; `selected` indexes them (−1: none).
    DropDownCtrl* build(const std::vector<wxString>& titles, int selected, const wxPoint& at = wxPoint(10, 10)) {
        // Frees the options of an earlier control, so a test that builds twice destroys its first
        // control beforehand.
        options.clear();
        for (const wxString& t : titles) options.push_back(std::make_unique<DropDownOption>(t));
        std::vector<DropDownOption*> pointers;
        // The control gets bare pointers; the fixture must keep the options alive as long as the
        // control uses them.
        for (auto& o : options) pointers.push_back(o.get());
        ctrl = new DropDownCtrl(base, CTRL_ID, pointers, selected >= 0 ? pointers[selected] : nullptr,
                                BaseSize<int>(ROW));
        // The parts exist only after the first call, so connecting and filling them has to follow
        // in this order.
        ctrl->createComponents();
        ctrl->connectComponents();
        ctrl->initComponents();
        ctrl->SetSize(wxRect(at, wxSize(240, ctrl->GetBestSize().y)));
        // Connected after the set-up, so signals sent while the control was being initialised
        // would not be counted.
        ctrl->getPopup()->connectDropDownPopupAction(DropDownPopupAction::SOFT_SELECT, &PopupListener::onSoft,
                                                     &listener);
        ctrl->getPopup()->connectDropDownPopupAction(DropDownPopupAction::HARD_SELECT, &PopupListener::onHard,
                                                     &listener);
        vntest::pumpEvents(20);
        return ctrl;
    }

    wxTextCtrl* native() { return ctrl->getTextCtrl()->getTextCtrl(); }

    // A key as the toolkit delivers it first: a char hook on the focused
    // native field, travelling up to the control. True when it was skipped.
    bool key(int code, wxChar uni = 0, long timestamp = 0) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = code;
        e.m_uniChar = uni;
        // The time is set by hand, so the type-ahead gap can be tested to the millisecond without
        // waiting.
        e.SetTimestamp(timestamp);
        e.SetEventObject(native());
        e.SetId(native()->GetId());
        native()->GetEventHandler()->ProcessEvent(e);
        return e.GetSkipped();
    }
    // Imitates the toolkit: the key code of an ASCII letter is its upper case, while the Unicode
    // value keeps the case typed. For 'a' that is code 65 with the character 'a'. Beyond ASCII
    // both are the character itself.
    void typeChar(wxChar c, long timestamp) { key(c < 128 ? static_cast<int>(wxToupper(c)) : static_cast<int>(c), c, timestamp); }

    // Works as a toggle: the first press opens the list, the next one closes it.
    void pressOpenButton() {
        wxCommandEvent e(wxEVT_BUTTON, DropDownCtrl::OPEN_BUTTON_ID);
        e.SetEventObject(ctrl->getOpenButton());
        ctrl->GetEventHandler()->ProcessEvent(e);
    }

    // Left button down and up at a content point of the list's canvas.
    void clickCanvas(const wxPoint& at) {
        VnCanvas* canvas = ctrl->getPopup()->getCanvas();
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent e(type);
            e.SetEventObject(canvas);
            e.SetPosition(at);
            canvas->GetEventHandler()->ProcessEvent(e);
        }
    }

    DropDownOption* option(size_t i) { return options[i].get(); }
    DropDownPopup* popup() { return ctrl->getPopup(); }

    wxFrame* frame = nullptr;
    wxPanel* base = nullptr;
    DropDownCtrl* ctrl = nullptr;
    std::vector<std::unique_ptr<DropDownOption>> options;
    PopupListener listener;
    int selections = 0;
    int aborts = 0;
    // Starts as a dummy that is not null, so a null sender in the abort event can be told from no
    // event at all.
    wxObject* abortObject = reinterpret_cast<wxObject*>(1);
};

}  // namespace

TEST_F(DropDownTest, AfterInitialisationTheFieldShowsTheSelectedTitleAndTheButtonIsSquare) {
    build({"Apple", "Banana"}, 1);
    EXPECT_EQ(ctrl->GetValue(), "Banana");
    EXPECT_EQ(ctrl->getSelectedOption(), option(1));
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(ctrl->GetBestSize().y, ROW);
    EXPECT_EQ(ctrl->getOpenButton()->GetMinSize().x, ROW);
    // The right side has no border, as the button joins the field there.
    EXPECT_EQ(ctrl->getTextCtrl()->getBorderSides(), wxLEFT | wxTOP | wxBOTTOM);
    EXPECT_EQ(popup()->GetId(), DropDownPopup::WINDOW_ID);
    EXPECT_EQ(ctrl->getTextCtrl()->GetId(), DropDownCtrl::TEXT_FIELD_ID);
    EXPECT_FALSE(native()->IsEditable());
    // Enabling again leaves the field read-only.
    ctrl->Enable(false);
    ctrl->Enable(true);
    EXPECT_FALSE(native()->IsEditable());
    // Neither the set-up nor switching the control off and on counts as a choice.
    EXPECT_EQ(selections, 0);
}

TEST_F(DropDownTest, AfterAStyleChangeTheButtonIsAsWideAsTheNewHeight) {
    options.push_back(std::make_unique<DropDownOption>("one"));
    // Two base sizes, 44 normally and 32 for the xsmall style, make the style change visible in
    // the height and in the button's width.
    ctrl = new DropDownCtrl(base, CTRL_ID, {option(0)}, option(0), BaseSize<int>(44).xsmall(32));
    ctrl->createComponents();
    ctrl->connectComponents();
    ctrl->initComponents();
    EXPECT_EQ(ctrl->GetBestSize().y, 44);
    EXPECT_EQ(ctrl->getOpenButton()->GetMinSize().x, 44);
    ctrl->notifyElementStyleChange(ElementStyleEvent(ElementStyle::xsmall, ElementStyleSource::PREFERENCE));
    // wxWidgets caches the best size, so without this the old height of 44 would come back.
    ctrl->InvalidateBestSize();
    EXPECT_EQ(ctrl->GetBestSize().y, 32);
    EXPECT_EQ(ctrl->getOpenButton()->GetMinSize().x, 32);
}

TEST_F(DropDownTest, ListHeightFollowsRowsAndShownCount) {
    build({"a", "b", "c"}, 0);
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    // Three rows of 30 and the list's padding of 1 at top and bottom make 92.
    EXPECT_EQ(popup()->GetSize().y, 3 * ROW + 2);
    EXPECT_EQ(popup()->GetSize().x, ctrl->GetSize().x);
    EXPECT_FALSE(popup()->getScrollBar()->IsShown());
    EXPECT_EQ(listener.soft + listener.hard, 0);  // the highlight follows without a signal
    EXPECT_TRUE(popup()->getRow(0)->isSelected());
    pressOpenButton();
    EXPECT_FALSE(popup()->IsShown());

    std::vector<wxString> many;
    for (int i = 0; i < 20; ++i) many.push_back(wxString::Format("option %d", i));
    // The first control must go before build frees the options it points to.
    ctrl->Destroy();
    build(many, 0);
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    // Of 20 options ten are shown at once, which gives 10 * 30 + 2 = 302; the scroll bar covers
    // the rest.
    EXPECT_EQ(popup()->GetSize().y, 10 * ROW + 2);
    EXPECT_EQ(popup()->GetSize().x, ctrl->GetSize().x);
    EXPECT_TRUE(popup()->getScrollBar()->IsShown());
    // The rows were measured again without the bar's width.
    EXPECT_LT(popup()->getRow(0)->getWidth(), ctrl->GetSize().x - 2);
    EXPECT_EQ(popup()->getRow(0)->getWidth(), popup()->getCanvas()->GetSize().x);
    key(WXK_DOWN);
    vntest::pumpEvents(50);
    vntest::screenshotIfRequested("dropdown-open-list");

    // Moving the highlight below the view scrolls the list along.
    for (int i = 1; i < 14; ++i) key(WXK_DOWN);
    // One press before the screenshot and 13 in the loop lead from row 0 to row 14, which begins
    // about 420 pixels down and so lies outside the 300 pixels shown.
    EXPECT_EQ(popup()->getSelectedOption(), option(14));
    ScrollBar* bar = popup()->getScrollBar();
    EXPECT_GT(bar->getScrollPosition(), 0);
    // The canvas follows the scroll bar only as events are processed, so its position is waited
    // for before the visible area is read.
    ASSERT_TRUE(vntest::pumpUntil([&] { return popup()->getCanvas()->getScrollPos().y == bar->getScrollPosition(); }));
    const wxRect visible = popup()->getCanvas()->getVisibleArea();
    EXPECT_TRUE(visible.Contains(popup()->getRows()[14].getRect().GetTopLeft()));
    EXPECT_TRUE(visible.Contains(popup()->getRows()[14].getRect().GetBottomRight()));
}

TEST_F(DropDownTest, EmptyListIsOnlyThePadding) {
    build({}, -1);
    EXPECT_EQ(ctrl->GetValue(), "");
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    EXPECT_EQ(popup()->GetSize().y, 2);
    // Without rows there is nothing to wrap around to: both calls must leave the highlight null
    // and send no signal.
    popup()->selectNext();
    popup()->selectPrev();
    EXPECT_EQ(popup()->getSelectedOption(), nullptr);
    EXPECT_EQ(listener.soft, 0);
    // Enter is still consumed and closes the list, but no choice is reported.
    EXPECT_FALSE(key(WXK_RETURN));
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(selections, 0);
}

TEST_F(DropDownTest, DetailsMakeARowTallerButNeverMoreThanFiveLines) {
    build({"plain"}, 0);
    DropDownOption shortDetails("title", "a few words");
    wxString longText;
    for (int i = 0; i < 200; ++i) longText += "word ";
    DropDownOption longDetails("title", longText);
    // Twice the text must give the same height, which shows that the line limit and not the text
    // decides it.
    DropDownOption longerDetails("title", longText + longText);
    wxDC* dc = ctrl->getSilentDc();
    ASSERT_NE(dc, nullptr);
    // Renders a row of its own at a fixed width of 200, without the list. The height depends on
    // how the details wrap, so it can be read only after render.
    auto heightOf = [&](DropDownOption* o) {
        PaintedDropDownOption row(1.0, ElementStyle::normal, o, BaseSize<int>(ROW));
        row.setWidth(200);
        row.render(1.0, ElementStyle::normal, dc);
        return row.getSize().y;
    };
    EXPECT_EQ(heightOf(option(0)), ROW);
    const int one = heightOf(&shortDetails);
    EXPECT_GT(one, ROW);
    const int capped = heightOf(&longDetails);
    EXPECT_GT(capped, one);
    EXPECT_EQ(heightOf(&longerDetails), capped);
}

TEST_F(DropDownTest, LongTitleEndsInAnEllipsisWithinTheRow) {
    build({"A title much too long to fit into the narrow row of this drop-down list, it goes on and on", "b"}, 1);
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    PaintedDropDownOption* row = popup()->getRow(0);
    // The title is shortened while the row is painted, so a painting has to happen before the
    // shown title can be read.
    popup()->getCanvas()->Refresh();
    ASSERT_TRUE(vntest::pumpUntil([&] { return !row->getShownTitle().empty(); }));
    EXPECT_TRUE(row->getShownTitle().EndsWith(wxString::FromUTF8("\xE2\x80\xA6")));
    EXPECT_LE(row->getTitleWidth(), row->getWidth() - 2 * row->getPaddingLeftRight());
    // The option rows have the control's text padding plus one.
    EXPECT_EQ(row->getPaddingLeftRight(), 7);
}

// The field's text starts as far from the control's edge as the list's texts
// from the list's edge (the list's padding of 1 plus the rows' 7).
TEST_F(DropDownTest, FieldTextLinesUpWithTheListRows) {
    build({"one", "two"}, 0);
    EXPECT_EQ(native()->GetPosition().x, 6);
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    EXPECT_EQ(popup()->getRow(0)->getPaddingLeftRight(), 7);
    pressOpenButton();
    // The rows follow the control's padding plus one: 10 here gives 11 there, as 6 gave 7 before.
    ctrl->setPaddingLeftBase(BaseSize<int>(10));
    EXPECT_EQ(native()->GetPosition().x, 10);
    EXPECT_EQ(popup()->getRow(0)->getPaddingLeftRight(), 11);
}

// Keyboard focus on the open button must be visible, not only a step in the
// arrow's opacity: an outline that stands out from the control's background.
TEST_F(DropDownTest, FocusedOpenButtonShowsAnOutline) {
    build({"one", "two"}, 0);
    VnButton* button = ctrl->getOpenButton();
    const wxSize size = button->GetSize();
    ASSERT_GT(size.x, 18);
    // Sends the button a focus event made by hand and draws it into a bitmap, so the result
    // depends neither on the real keyboard focus nor on what covers the window.
    auto paint = [&](bool focused) {
        wxFocusEvent focus(focused ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, button->GetId());
        focus.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(focus);
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        button->draw(&dc, nullptr);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage before = paint(false);
    const wxImage after = paint(true);
    const wxColour background = ctrl->GetBackgroundColour();
    int outline = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const wxColour was(before.GetRed(x, y), before.GetGreen(x, y), before.GetBlue(x, y));
            const wxColour now(after.GetRed(x, y), after.GetGreen(x, y), after.GetBlue(x, y));
            // A pixel counts only if it changed clearly with the focus and also stands out from
            // the control's background. A mere step in the arrow's opacity would not yield enough
            // of them.
            if (GuiUtils::contrastRatio(was, now) >= 3.0 && GuiUtils::contrastRatio(now, background) >= 3.0)
                ++outline;
        }
    // 68 pixels are what a one-pixel outline around a square of 18 by 18 has.
    EXPECT_GE(outline, 4 * 17);
}

TEST_F(DropDownTest, HoveredRowIsGreyUnlessSelected) {
    build({"a", "b", "c"}, 0);
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    VnCanvas* canvas = popup()->getCanvas();
    // With rows 30 high, y = 35 falls into row 1.
    canvas->setHover(wxPoint(5, ROW + 5), 1);
    canvas->Refresh();
    ASSERT_TRUE(vntest::pumpUntil([&] { return popup()->getRow(1)->getLastFill().IsOk(); }));
    // The result of this wait is not checked: if the colour never comes, the comparison below
    // fails and prints the actual one.
    vntest::pumpUntil([&] { return popup()->getRow(1)->getLastFill() == wxColour(232, 232, 232); });
    EXPECT_EQ(popup()->getRow(1)->getLastFill(), wxColour(232, 232, 232));
    EXPECT_EQ(popup()->getRow(2)->getLastFill(), wxColour(255, 255, 255));
    // The pointer moves onto the selected row, which must keep the selection colour, while row 1
    // turns white again.
    canvas->setHover(wxPoint(5, 5), 1);
    canvas->Refresh();
    vntest::pumpUntil([&] { return popup()->getRow(1)->getLastFill() == wxColour(255, 255, 255); });
    EXPECT_EQ(popup()->getRow(0)->getLastFill(), wxColour(250, 122, 32));
}

TEST_F(DropDownTest, OpensAboveWhenThereIsNoRoomBelow) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    // Leaves 120 pixels from the frame's top to the lower edge of the display area. The list of
    // five rows needs 5 * 30 + 2 = 152, so it cannot fit below the control.
    frame->Move(area.x + 40, area.y + area.height - 120);
    // Moving a window takes effect with a delay, and the list chooses its side by the real
    // position.
    vntest::pumpUntil([&] { return frame->GetScreenPosition().y > area.y + area.height - 200; });
    build({"a", "b", "c", "d", "e"}, 0, wxPoint(10, 20));
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    const int ctrlTop = ctrl->GetScreenPosition().y;
    // The list's lower edge touches the control's upper one.
    EXPECT_EQ(popup()->GetPosition().y + popup()->GetSize().y, ctrlTop);
    pressOpenButton();

    // With room below, it opens under the control.
    frame->Move(area.x + 40, area.y + 40);
    vntest::pumpUntil([&] { return frame->GetScreenPosition().y < area.y + 200; });
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    EXPECT_EQ(popup()->GetPosition().y, ctrl->GetScreenPosition().y + ctrl->GetSize().y);
}

TEST_F(DropDownTest, ArrowKeysHighlightAndEnterConfirms) {
    build({"one", "two", "three"}, 0);
    // A single Down both opens the list and moves the highlight from option 0 to option 1; it is
    // consumed, hence false.
    EXPECT_FALSE(key(WXK_DOWN));
    ASSERT_TRUE(popup()->IsShown());
    EXPECT_EQ(listener.soft, 1);
    EXPECT_EQ(ctrl->GetValue(), "two");
    EXPECT_EQ(ctrl->getPendingOption(), option(1));
    EXPECT_EQ(ctrl->getSelectedOption(), option(0));
    // Gives a wrongly queued choice the time to arrive before the counter is checked.
    vntest::pumpEvents(10);
    EXPECT_EQ(selections, 0);

    EXPECT_FALSE(key(WXK_RETURN));
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(ctrl->getSelectedOption(), option(1));
    // Queued: the parent sees it after the handler returned.
    EXPECT_EQ(selections, 0);
    vntest::pumpUntil([&] { return selections > 0; });
    EXPECT_EQ(selections, 1);

    // Enter on the highlight of the selected option only closes the list.
    key(WXK_DOWN);
    // Down has opened the list and gone on to option 2; Up returns to option 1, which is the
    // confirmed one.
    key(WXK_UP);
    EXPECT_EQ(popup()->getSelectedOption(), option(1));
    key(WXK_NUMPAD_ENTER);
    EXPECT_FALSE(popup()->IsShown());
    // Enter without any highlight closes the list too.
    pressOpenButton();
    key(WXK_RETURN);
    EXPECT_FALSE(popup()->IsShown());
    vntest::pumpEvents(30);
    // Still the one choice from before: closing with Enter reported nothing new in either case.
    EXPECT_EQ(selections, 1);
}

TEST_F(DropDownTest, HighlightWrapsAroundAtBothEnds) {
    build({"one", "two", "three"}, 2);
    // From the last option, index 2, Down goes to 0 and Up comes back to 2, with one soft signal
    // per step.
    key(WXK_DOWN);
    EXPECT_EQ(popup()->getSelectedOption(), option(0));
    key(WXK_UP);
    EXPECT_EQ(popup()->getSelectedOption(), option(2));
    EXPECT_EQ(listener.soft, 2);
    EXPECT_EQ(ctrl->GetValue(), "three");

    // Without a highlighted row Down takes the first, Up the last.
    popup()->setSelectedOption(nullptr, false, false, false);
    popup()->selectNext();
    EXPECT_EQ(popup()->getSelectedOption(), option(0));
    popup()->setSelectedOption(nullptr, false, false, false);
    popup()->selectPrev();
    EXPECT_EQ(popup()->getSelectedOption(), option(2));
}

TEST_F(DropDownTest, ShowingAgainFollowsTheConfirmedOptionWithoutSignal) {
    build({"one", "two", "three"}, 0);
    pressOpenButton();
    pressOpenButton();
    pressOpenButton();
    EXPECT_EQ(listener.soft + listener.hard, 0);
    // After three presses the list is open, so this is the first real move of the highlight and
    // the first signal.
    key(WXK_DOWN);
    EXPECT_EQ(listener.soft, 1);
    // Closing with the button reverts the shown title.
    pressOpenButton();
    EXPECT_EQ(ctrl->GetValue(), "one");
    EXPECT_EQ(ctrl->getPendingOption(), nullptr);
    pressOpenButton();
    // Opened again, the list starts from the confirmed option and not from the row last
    // highlighted, and sends no signal for it.
    EXPECT_EQ(popup()->getSelectedOption(), option(0));
    EXPECT_TRUE(popup()->getRow(0)->isSelected());
    EXPECT_FALSE(popup()->getRow(1)->isSelected());
    EXPECT_EQ(listener.soft, 1);
    EXPECT_EQ(listener.hard, 0);
}

// Hiding the popup directly stands for the list closing on its own. Unlike the button and Escape,
// this does not bring back the old title: the field shows "two" while "one" is still selected.
TEST_F(DropDownTest, ClosedByItsOwnRulesTheHighlightedTitleStays) {
    build({"one", "two"}, 0);
    key(WXK_DOWN);
    popup()->Hide();
    EXPECT_EQ(ctrl->GetValue(), "two");
    EXPECT_EQ(ctrl->getSelectedOption(), option(0));
}

TEST_F(DropDownTest, EscapeRevertsAndSendsAbort) {
    build({"one", "two"}, 0);
    key(WXK_DOWN);
    EXPECT_EQ(ctrl->GetValue(), "two");
    EXPECT_FALSE(key(WXK_ESCAPE));
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(ctrl->GetValue(), "one");
    // The abort is queued like a choice, so it has to be waited for.
    vntest::pumpUntil([&] { return aborts > 0; });
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(abortObject, nullptr);

    // Also with the list hidden; the insertion point goes to the end.
    native()->SetInsertionPoint(0);
    key(WXK_ESCAPE);
    vntest::pumpUntil([&] { return aborts > 1; });
    EXPECT_EQ(aborts, 2);
    // Escape works with the list closed too, and moves the insertion point from the 0 set above to
    // the end of the text.
    EXPECT_EQ(native()->GetInsertionPoint(), native()->GetLastPosition());
    EXPECT_EQ(selections, 0);
}

TEST_F(DropDownTest, ClickOnARowConfirmsIt) {
    build({"one", "two", "three"}, 0);
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    // y = 65 lies in the third row, which covers 60 to 89.
    clickCanvas(wxPoint(10, 2 * ROW + 5));
    EXPECT_EQ(listener.hard, 1);
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(ctrl->getSelectedOption(), option(2));
    EXPECT_EQ(ctrl->GetValue(), "three");
    vntest::pumpUntil([&] { return selections > 0; });
    EXPECT_EQ(selections, 1);

    // The row of the selected option still reports a choice.
    pressOpenButton();
    // The same row again. Enter on the selected option only closes the list, but a click on it is
    // reported once more.
    clickCanvas(wxPoint(10, 2 * ROW + 5));
    vntest::pumpUntil([&] { return selections > 1; });
    EXPECT_EQ(selections, 2);

    // A click that hits no row changes nothing and leaves the list open.
    pressOpenButton();
    // Empty slot data stands for a click that hit no element.
    popup()->onOption(VnCanvasActionSlotData{});
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(listener.hard, 2);
}

TEST_F(DropDownTest, TypeAheadMatchesPrefixesWithinTheGap) {
    build({"Banana", "Apple", "Apricot", "Apple"}, 0);
    typeChar('a', 1000);
    // 200 ms after the first key, so the prefix grows to "ap". Options 1 to 3 all match it, and
    // the first of them is taken.
    typeChar('p', 1200);
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(ctrl->getPendingOption(), option(1));
    EXPECT_EQ(ctrl->GetValue(), "Apple");
    typeChar('r', 1400);
    // "apr" fits only Apricot, so the highlight moves on from Apple.
    EXPECT_EQ(ctrl->getPendingOption(), option(2));
    EXPECT_EQ(ctrl->getTypedText(), "apr");

    struct Case {
        long second;  // time stamp of the second key, the first at 5000
        const char* typed;
    };
    // The gap limit is inclusive: 500 ms after 'b' the 'a' still extends the prefix to "ba", and
    // at 501 ms it starts a new one.
    for (const Case& c : {Case{5500, "ba"}, Case{5501, "a"}}) {
        typeChar('b', 5000);
        typeChar('a', c.second);
        EXPECT_EQ(ctrl->getTypedText(), c.typed) << c.second;
    }
    // Upper case letters match the same; equal titles land on the first one.
    typeChar('A', 9000);
    typeChar('P', 9100);
    typeChar('P', 9200);
    EXPECT_EQ(ctrl->getPendingOption(), option(1));
    // A prefix that matches nothing changes nothing.
    typeChar('x', 9300);
    EXPECT_EQ(ctrl->getPendingOption(), option(1));
    EXPECT_EQ(ctrl->GetValue(), "Apple");
    // Typing moves only the pending option; the selected one stays until it is confirmed.
    EXPECT_EQ(ctrl->getSelectedOption(), option(0));
}

// Case folding does not depend on the process locale (the tests run in "C").
TEST_F(DropDownTest, TypeAheadFoldsCaseBeyondAscii) {
    build({wxString::FromUTF8("Banana"), wxString::FromUTF8("\xC3\x84pfel"),
           wxString::FromUTF8("\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"),
           wxString::FromUTF8("Stra\xC3\x9F" "e"), wxString::FromUTF8("\xC3\xA9t\xC3\xA9")},
          0);
    struct Case {
        const char* typed;  // UTF-8
        size_t option;
    };
    const Case cases[] = {
        {"\xC3\xA4", 1},          // ä finds Äpfel
        {"\xC3\x84PF", 1},        // Ä, P, F
        {"\xD1\x80", 2},          // р finds Русский
        {"\xD0\xA0\xD0\xA3", 2},  // Р, У
        {"STRASS", 3},            // ß folds to ss
        {"\xC3\x89", 4},          // É finds été
    };
    long time = 1000;
    for (const Case& c : cases) {
        // 2000 ms is well beyond the gap of 500, while the characters within a case are only 1 ms
        // apart and so form one prefix.
        time += 2000;  // a new prefix for each case
        for (wxUniChar ch : wxString::FromUTF8(c.typed)) typeChar(static_cast<wxChar>(ch.GetValue()), time++);
        EXPECT_EQ(ctrl->getPendingOption(), option(c.option)) << c.typed;
        // Drops the highlight, so the next case cannot pass on the match of the one before.
        key(WXK_ESCAPE);
    }
}

TEST_F(DropDownTest, TypeAheadWithoutMatchOpensTheListOnly) {
    build({"Banana", "Apple"}, 0);
    typeChar('z', 100);
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(ctrl->GetValue(), "Banana");
    EXPECT_EQ(ctrl->getPendingOption(), nullptr);
    // The key opens the list, but without a match the highlight does not move and nothing is
    // signalled.
    EXPECT_EQ(listener.soft, 0);
}

TEST_F(DropDownTest, OtherKeysAreConsumedAndTabAndHotkeysPassOn) {
    build({"one", "two"}, 0);
    for (int code : {WXK_LEFT, WXK_RIGHT, WXK_HOME, WXK_END}) {
        // False means the key was consumed: it neither opens the list nor joins the typed prefix.
        EXPECT_FALSE(key(code)) << code;
        EXPECT_EQ(ctrl->getTypedText(), "") << code;
    }
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_TRUE(key(WXK_TAB));
    // Function keys and keys with Control or Alt are the program's hotkeys.
    auto withModifiers = [&](int code, wxChar uni, bool ctrl, bool alt) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = code;
        e.m_uniChar = uni;
        e.SetControlDown(ctrl);
        e.SetAltDown(alt);
        e.SetEventObject(native());
        native()->GetEventHandler()->ProcessEvent(e);
        return e.GetSkipped();
    };
    EXPECT_TRUE(key(WXK_F2));
    // True means the key was skipped and can reach the program. A letter with Control or Alt must
    // not count as typing, which the empty prefix below confirms.
    EXPECT_TRUE(withModifiers('Z', 'Z', true, false));
    EXPECT_TRUE(withModifiers(WXK_F1, 0, true, false));
    EXPECT_TRUE(withModifiers('O', 'O', false, true));
    EXPECT_EQ(ctrl->getTypedText(), "");
    EXPECT_FALSE(popup()->IsShown());
}

TEST_F(DropDownTest, SetSelectionWithAndWithoutNotification) {
    build({"one", "two"}, 0);
    ctrl->setSelection(option(1), false);
    EXPECT_EQ(ctrl->GetValue(), "two");
    vntest::pumpEvents(30);
    EXPECT_EQ(selections, 0);
    // Option 1 is selected already, yet the choice is reported: the flag alone decides, not
    // whether the selection changed.
    ctrl->setSelection(option(1), true);
    vntest::pumpUntil([&] { return selections > 0; });
    EXPECT_EQ(selections, 1);
}

TEST_F(DropDownTest, WithoutSelectedOptionTheFieldIsEmptyAndKeysStillWork) {
    build({"one", "two"}, -1);
    EXPECT_EQ(ctrl->GetValue(), "");
    pressOpenButton();
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(popup()->getSelectedOption(), nullptr);
    pressOpenButton();
    key(WXK_ESCAPE);
    EXPECT_EQ(ctrl->GetValue(), "");
    // With the list closed and nothing highlighted, Enter does not open it.
    key(WXK_RETURN);
    EXPECT_FALSE(popup()->IsShown());
    // A highlighted option is confirmed by Enter.
    key(WXK_DOWN);
    // With nothing selected, Down starts at the first option.
    EXPECT_EQ(ctrl->GetValue(), "one");
    key(WXK_RETURN);
    EXPECT_EQ(ctrl->getSelectedOption(), option(0));
    vntest::pumpUntil([&] { return selections > 0; });
    EXPECT_EQ(selections, 1);
}

TEST_F(DropDownTest, HideHidesTheListAndTheControl) {
    build({"one"}, 0);
    pressOpenButton();
    ctrl->Hide();
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_FALSE(ctrl->IsShown());
}

// The list is a frame of its own: it goes when the control goes from the
// screen, by whatever window is hidden, and stays for any other window.
TEST_F(DropDownTest, TheListGoesWhenAWindowThatHoldsTheControlIsHidden) {
    struct Case {
        const char* hidden;
        // A function and not a pointer, because the control and the window beside it are made anew
        // in each round, after this table was built.
        std::function<wxWindow*()> window;
        bool listStays;
    };
    wxPanel* other = nullptr;
    const Case cases[] = {
        {"the control", [&]() -> wxWindow* { return ctrl; }, false},
        {"the panel it lies in", [&]() -> wxWindow* { return base; }, false},
        {"a window beside it", [&]() -> wxWindow* { return other; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        // The second case hides this panel, and without showing it again the control of the next
        // case could not appear.
        base->Show();
        other = new wxPanel(frame, wxID_ANY, wxPoint(300, 200), wxSize(20, 20));
        build({"one", "two"}, 0);
        pressOpenButton();
        ASSERT_TRUE(popup()->IsShown());
        c.window()->Show(false);
        EXPECT_EQ(popup()->IsShown(), c.listStays);
        ctrl->Destroy();
        other->Destroy();
        vntest::pumpEvents(20);
    }
    // The last control is already destroyed, so the fixture must not keep pointing to it.
    ctrl = nullptr;
}

// The open button moves the keyboard nowhere by itself: the field takes it
// as the list opens, so that the list's keys reach the control.
TEST_F(DropDownTest, TheOpenButtonGivesTheFieldTheKeyboard) {
    // The keyboard focus belongs to the whole display, so other test programs that take this lock
    // are kept out meanwhile.
    vntest::PointerLock lock;
    build({"one", "two"}, 0);
    frame->Raise();
    auto* elsewhere = new wxTextCtrl(base, wxID_ANY, "elsewhere", wxPoint(10, 80), wxSize(120, -1));
    elsewhere->SetFocus();
    // Focus changes arrive with a delay. Only once the other field really has the keyboard does
    // the check below prove that opening the list moved it.
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == elsewhere; }));
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), native());
    // Taking the focus must not select the field's text.
    EXPECT_EQ(native()->GetStringSelection(), "");
    key(WXK_ESCAPE);
    EXPECT_FALSE(popup()->IsShown());
}

TEST_F(DropDownTest, DestroyedWhileTheListIsOpen) {
    build({"one", "two"}, 0);
    key(WXK_DOWN);
    ASSERT_TRUE(popup()->IsShown());
    ctrl->Destroy();
    ctrl = nullptr;
    vntest::pumpEvents(20);
    // The point lies where the list stood: the frame is at 40, 40 and the control at 10, 10 in it
    // with a height of 30, so the list began near y = 80 and was 62 high. No dialog may be found
    // there any more.
    EXPECT_EQ(VnDialog::getDlgOnPos(wxPoint(60, 100)), nullptr);
}

// The whole road with the real pointer: the open button, the list's closing
// rules and the canvas's click.
TEST_F(DropDownTest, RealClicksOpenTheListAndChooseARow) {
    vntest::PointerLock lock;
    // Away from where other test programs on the display put their windows.
    frame->Move(1100, 560);
    frame->Raise();
    vntest::pumpUntil([&] { return frame->GetScreenPosition() == wxPoint(1100, 560); });
    build({"one", "two", "three"}, 0);
    wxUIActionSimulator sim;
    // Test programs that warp the pointer without the lock may move it under
    // a click: a click that did not take effect is tried again.
    auto clickUntil = [&](const std::function<wxPoint()>& where, const std::function<bool()>& done) {
        // The condition is tested before each attempt, so a click that has worked is not repeated;
        // a second one on the open button would close the list again.
        for (int attempt = 0; attempt < 3 && !done(); ++attempt) {
            // Worked out anew for each attempt, as the list may have been closed or moved since
            // the last one.
            const wxPoint screen = where();
            sim.MouseMove(screen);
            // The simulator only posts its input. Each step waits until the display reports it, at
            // most one second, so that the button does not go down before the pointer has arrived.
            vntest::pumpUntil([&] { return wxGetMousePosition() == screen; }, 1000);
            vntest::pumpEvents(20);
            sim.MouseDown();
            vntest::pumpUntil([] { return wxGetMouseState().LeftIsDown(); }, 1000);
            vntest::pumpEvents(20);
            sim.MouseUp();
            vntest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 1000);
            vntest::pumpUntil(done, 1000);
        }
        return done();
    };
    VnButton* button = ctrl->getOpenButton();
    ASSERT_TRUE(clickUntil(
        [&] { return button->GetScreenPosition() + wxPoint(button->GetSize().x / 2, button->GetSize().y / 2); },
        [&] { return popup()->IsShown(); }));
    ASSERT_TRUE(clickUntil(
        [&] {
            // A stray click may have closed the list, and without an open list there is no row to
            // aim at.
            if (!popup()->IsShown()) pressOpenButton();
            // Half a row below the first one, y = 45, is the middle of row 1.
            return popup()->getCanvas()->GetScreenPosition() + wxPoint(20, ROW + ROW / 2);
        },
        [&] { return selections > 0; }));
    EXPECT_EQ(ctrl->getSelectedOption(), option(1));
    EXPECT_FALSE(popup()->IsShown());
}

// Real key presses without a window manager: opening the list must not take
// the keyboard focus from the field, and after Escape Tab still moves on.
TEST_F(DropDownTest, KeyboardFocusStaysInTheFieldWhileTheListIsOpenAndAfter) {
    vntest::PointerLock lock;
    build({"one", "two", "three"}, 0);
    auto* after = new wxTextCtrl(base, wxID_ANY, "next", wxPoint(10, 80), wxSize(120, -1));
    frame->Raise();
    native()->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == native(); }));
    wxUIActionSimulator sim;
    auto press = [&](int code) {
        // Goes through the display and not straight to a window, so the key lands wherever the
        // focus really is.
        sim.Char(code);
        vntest::pumpEvents(80);
    };

    press(WXK_DOWN);
    ASSERT_TRUE(vntest::pumpUntil([&] { return popup()->IsShown(); }));
    vntest::pumpEvents(100);
    // The list is a window of its own, and showing it could have taken the focus away.
    EXPECT_EQ(wxWindow::FindFocus(), native());
    EXPECT_TRUE(frame->IsActive());
    // The keys still reach the control while the list is open.
    press(WXK_DOWN);
    // The first Down went to "two" as it opened the list, this one goes on to "three".
    EXPECT_TRUE(vntest::pumpUntil([&] { return ctrl->GetValue() == "three"; }));

    press(WXK_ESCAPE);
    ASSERT_TRUE(vntest::pumpUntil([&] { return !popup()->IsShown(); }));
    vntest::pumpEvents(100);
    EXPECT_EQ(ctrl->GetValue(), "one");
    EXPECT_EQ(wxWindow::FindFocus(), native());
    press(WXK_TAB);
    // Only leaving the field is checked, not which control gets the focus.
    EXPECT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() != native(); }));
    (void)after;
}

TEST_F(DropDownTest, InADialogEscapeFromTheFieldBelongsToTheOpenList) {
    auto* dialog = new VnDialog(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), false, 0);
    options.push_back(std::make_unique<DropDownOption>("one"));
    options.push_back(std::make_unique<DropDownOption>("two"));
    ctrl = new DropDownCtrl(dialog->getContentPanel(), CTRL_ID, {option(0), option(1)}, option(0), BaseSize<int>(ROW));
    ctrl->createComponents();
    ctrl->connectComponents();
    ctrl->initComponents();
    dialog->Show();
    // Hands the key to the global event handling, where the dialog gets its say before the field.
    // True means the event may go on, false that it was consumed.
    auto escape = [&] {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = WXK_ESCAPE;
        e.SetId(DropDownCtrl::TEXT_FIELD_ID);
        e.SetEventObject(native());
        return GlobalEventManager::handleEvent(e);
    };
    pressOpenButton();
    ASSERT_TRUE(popup()->IsShown());
    // With the list open, the dialog lets Escape pass and stays.
    EXPECT_TRUE(escape());
    EXPECT_TRUE(dialog->IsShown());
    popup()->Hide();
    // With the list hidden, the same key belongs to the dialog, which consumes it and closes.
    EXPECT_FALSE(escape());
    EXPECT_FALSE(dialog->IsShown());
    // The control goes before the dialog that holds it, and the fixture's pointer is cleared with
    // it.
    ctrl->Destroy();
    ctrl = nullptr;
    dialog->Destroy();
}

TEST(NoKeyPanelTest, KeyboardNavigationPassesOver) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "panel");
    auto* panel = new NoKeyPanel(frame, wxID_ANY);
    EXPECT_FALSE(panel->AcceptsFocusFromKeyboard());
    frame->Destroy();
}

// At exit every top-level window is deleted on its own, the control's list
// among them, before the windows that hold the control.
TEST_F(DropDownTest, AListDeletedBeforeItsControlIsForgotten) {
    build({"a", "b"}, 0);
    // Deletes the list directly, without the control's help. The control has to learn of it and
    // clear its pointer, as checked next.
    delete popup();
    EXPECT_EQ(ctrl->getPopup(), nullptr);
    ctrl->Destroy();  // must not delete the list a second time
    ctrl = nullptr;
}
