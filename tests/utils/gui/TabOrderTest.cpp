/*
 * Runs the focus chain against real wxWidgets windows: each test builds a small frame, fills a
 * TabOrder and compares the recorded windows, or the window a move lands on, with the expected
 * one. A move starts from the window that holds the toolkit's focus, so the tests place the focus
 * first and let events run. KeyNavable is driven through the same kind of chain with events made
 * by hand and passed straight to navigate().
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "gui/VnButton.h"
#include "support/GuiTestUtils.h"
#include "utils/gui/KeyNavable.h"
#include "utils/gui/TabOrder.h"

namespace {

struct Fixture {
    Fixture() {
        frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(400, 300));
        root = new wxPanel(frame);
        a = new wxTextCtrl(root, wxID_ANY, "a", wxPoint(0, 0));
        // The text control b sits one level deeper than its siblings, so a test can disable it
        // through its container without touching its own flag.
        holder = new wxPanel(root, wxID_ANY, wxPoint(0, 40), wxSize(200, 40));
        b = new wxTextCtrl(holder, wxID_ANY, "b");
        c = new wxTextCtrl(root, wxID_ANY, "c", wxPoint(0, 100));
        outside = new wxTextCtrl(root, wxID_ANY, "x", wxPoint(0, 140));
        frame->Show();
        frame->Raise();
        vntest::pumpEvents(50);
    }
    // Destroying the frame also deletes its child windows, so the raw pointers below need no
    // delete and are dead afterwards.
    ~Fixture() { frame->Destroy(); }
    // Gives the window the focus and waits until the toolkit reports it.
    bool focus(wxWindow* w) {
        w->SetFocus();
        return vntest::pumpUntil([w] { return wxWindow::FindFocus() == w; }, 1000);
    }
    wxFrame* frame;
    wxPanel* root;
    wxPanel* holder;
    wxTextCtrl *a, *b, *c, *outside;
};

}  // namespace

TEST(TabOrder, MovesWrapAndSkipHiddenOrDisabledWindows) {
    Fixture f;
    TabOrder order;
    order.addWindow(f.a);
    // A null window is accepted and ignored: four calls leave three entries.
    order.addWindow(nullptr);
    order.addWindow(f.b);
    order.addWindow(f.c);
    EXPECT_EQ(order.getWindows().size(), 3u);

    ASSERT_TRUE(f.focus(f.c));
    // c is last, so forward wraps to a. That move also sets the focus, which is why the backward
    // step starts at a, the first entry, and wraps to c.
    EXPECT_EQ(order.switchFocus(TabOrder::FORWARD), f.a);
    EXPECT_EQ(order.switchFocus(TabOrder::BACKWARD), f.c);

    f.focus(f.a);
    f.b->Hide();
    EXPECT_EQ(order.switchFocus(TabOrder::FORWARD), f.c);
    f.b->Show();

    // B's container disabled, C hidden: a full cycle comes back to A.
    f.focus(f.a);
    // b keeps its own enabled flag here, yet it counts as disabled because wxWidgets includes the
    // parents in that state.
    f.holder->Enable(false);
    f.c->Hide();
    EXPECT_EQ(order.switchFocus(TabOrder::FORWARD), f.a);
    f.holder->Enable(true);
    f.c->Show();

    // The focused window is not in the chain: nothing moves.
    f.focus(f.outside);
    // Null tells the caller that no move took place; it is not the window that kept the focus.
    EXPECT_EQ(order.switchFocus(TabOrder::FORWARD), nullptr);
    EXPECT_EQ(wxWindow::FindFocus(), f.outside);
}

TEST(TabOrder, ChainsAreCopiedAndTheFirstOccurrenceCounts) {
    Fixture f;
    TabOrder first;
    first.addWindow(f.a);
    first.addWindow(f.b);
    TabOrder second;
    second.addWindow(f.c);
    second.addTabOrder(&first);
    first.addWindow(f.outside);  // later changes do not reach the copy
    EXPECT_EQ(second.getWindows(), (std::list<wxWindow*>{f.c, f.a, f.b}));
    // Appending a chain to itself must end after the entries it had at the start: c, a, b becomes
    // c, a, b, c, a, b.
    second.addTabOrder(&second);
    EXPECT_EQ(second.getWindows().size(), 6u);
    // The focus on A, held twice: the move starts at the first A.
    ASSERT_TRUE(f.focus(f.a));
    EXPECT_EQ(second.switchFocus(TabOrder::FORWARD), f.b);
}

TEST(KeyNavable, TabAndArrowKeysMoveAlongTheChain) {
    Fixture f;
    auto* button = new VnButton(f.root, wxID_ANY, "B", wxALIGN_CENTER);
    button->SetPosition(wxPoint(250, 0));
    KeyNavable navable;
    navable.getTabOrder()->addWindow(f.a);
    navable.getTabOrder()->addWindow(button);
    navable.getTabOrder()->addWindow(f.c);

    // Builds a key-down event without a keyboard by filling the public wxKeyEvent fields; shift
    // and control default to released.
    auto key = [](int code, bool shift = false, bool control = false) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_shiftDown = shift;
        event.m_controlDown = control;
        return event;
    };
    ASSERT_TRUE(f.focus(f.a));
    wxKeyEvent tab = key(WXK_TAB);
    EXPECT_TRUE(navable.navigate(tab));
    EXPECT_EQ(wxWindow::FindFocus(), button);
    // Arrow keys move on a button...
    wxKeyEvent down = key(WXK_DOWN);
    // The same event object is passed twice. The result differs because the focus has moved from
    // the button to a text entry in between.
    EXPECT_TRUE(navable.navigate(down));
    EXPECT_EQ(wxWindow::FindFocus(), f.c);
    // ...but not in a text entry.
    EXPECT_FALSE(navable.navigate(down));
    EXPECT_EQ(wxWindow::FindFocus(), f.c);
    wxKeyEvent backTab = key(WXK_TAB, true);
    EXPECT_TRUE(navable.navigate(backTab));
    EXPECT_EQ(wxWindow::FindFocus(), button);
    wxKeyEvent controlTab = key(WXK_TAB, false, true);
    // Control does not change the direction: from the button the move goes forward to c, as a
    // plain Tab would.
    EXPECT_TRUE(navable.navigate(controlTab));
    EXPECT_EQ(wxWindow::FindFocus(), f.c);

    wxNavigationKeyEvent backward;
    backward.SetDirection(false);
    EXPECT_TRUE(navable.navigate(backward));
    EXPECT_EQ(wxWindow::FindFocus(), button);

    // Focus outside the chain: still used.
    f.focus(f.outside);
    wxKeyEvent tab2 = key(WXK_TAB);
    // True means that the key was consumed, not that the focus moved.
    EXPECT_TRUE(navable.navigate(tab2));
    EXPECT_EQ(wxWindow::FindFocus(), f.outside);

    // With no chain set, both overloads report the event as unused, so it stays available for
    // other handling.
    navable.setTabOrder(nullptr);
    EXPECT_FALSE(navable.navigate(tab2));
    EXPECT_FALSE(navable.navigate(backward));
}

TEST(TabOrder, AWindowWithAnInnerEntryIsRecordedByThatEntry) {
    Fixture f;
    // Stands for a compound control: a panel whose inner text entry takes the keyboard focus.
    struct Field : wxPanel, FocusEntryOwner {
        explicit Field(wxWindow* parent) : wxPanel(parent) { entry = new wxTextCtrl(this, wxID_ANY); }
        wxWindow* getFocusEntry() const override { return entry; }
        wxTextCtrl* entry;
    };
    auto* field = new Field(f.root);
    TabOrder order;
    order.addWindow(field);
    // The chain must hold the inner entry, since that is the window the toolkit reports as focused
    // and so the one a move can find.
    EXPECT_EQ(order.getWindows(), (std::list<wxWindow*>{field->entry}));
}
