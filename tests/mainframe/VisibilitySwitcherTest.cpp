/*
 * Checks a switcher that registers windows, sizer items and whole sizers under integer keys and
 * then shows the members of one key while hiding the others. The tests register panels of a small
 * frame, call showOnly, show or hide, and compare the shown flags of all five panels. Where a
 * panel is registered more than once, the order in which the switcher walks its registrations
 * decides the result.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <vector>

#include "mainframe/VisibilitySwitcher.h"

namespace {

// A frame with five panels; the last two sit in a sizer of their own.
struct Panels {
    Panels() {
        frame = new wxFrame(nullptr, wxID_ANY, "switcher");
        auto* outer = new wxBoxSizer(wxVERTICAL);
        inner = new wxBoxSizer(wxHORIZONTAL);
        for (auto*& panel : panel) panel = new wxPanel(frame);
        outer->Add(panel[0]);
        outer->Add(panel[1]);
        outer->Add(panel[2]);
        inner->Add(panel[3]);
        inner->Add(panel[4]);
        outer->Add(inner);
        frame->SetSizer(outer);
    }
    ~Panels() { frame->Destroy(); }
    // Reads each panel's own flag and not whether it is visible on screen, so the frame never has
    // to be shown.
    std::vector<bool> shown() const {
        std::vector<bool> result;
        for (auto* p : panel) result.push_back(p->IsShown());
        return result;
    }
    // GetItem does not search nested sizers by default, so this works for panels 0 to 2 only; the
    // last two belong to inner.
    wxSizerItem* itemOf(int index) { return frame->GetSizer()->GetItem(panel[index]); }

    wxFrame* frame;
    wxBoxSizer* inner;
    wxPanel* panel[5];
};

using Shown = std::vector<bool>;

TEST(VisibilitySwitcher, ShowOnlyShowsOneKeysMembersAndHidesTheRest) {
    Panels p;
    VisibilitySwitcher switcher;
    switcher.addWindow(1, p.panel[0]);
    switcher.addWindow(1, p.panel[0]);  // twice under one key: same as once
    switcher.addSizerItem(2, p.itemOf(1));
    switcher.addWindow(3, p.panel[2]);
    switcher.addSizer(3, p.inner);

    switcher.showOnly(1);
    EXPECT_EQ(p.shown(), Shown({true, false, false, false, false}));
    // Hiding a sizer item hides its window too, so the item and panel 1 have to agree.
    EXPECT_FALSE(p.itemOf(1)->IsShown());
    switcher.showOnly(2);
    EXPECT_TRUE(p.itemOf(1)->IsShown());
    EXPECT_EQ(p.shown(), Shown({false, true, false, false, false}));
    switcher.showOnly(3);
    EXPECT_EQ(p.shown(), Shown({false, false, true, true, true}));
    // A key with no members hides everything.
    switcher.showOnly(99);
    EXPECT_EQ(p.shown(), Shown({false, false, false, false, false}));

    switcher.show(true);
    EXPECT_EQ(p.shown(), Shown({true, true, true, true, true}));
    switcher.hide();
    EXPECT_EQ(p.shown(), Shown({false, false, false, false, false}));
}

TEST(VisibilitySwitcher, TheLastRegistrationReachedDecides) {
    Panels p;
    VisibilitySwitcher switcher;
    // Under keys 1 and 2: the pass reaches key 2 last.
    switcher.addWindow(1, p.panel[0]);
    switcher.addWindow(2, p.panel[0]);
    // Key 1 shows the panel first and key 2, which is not the chosen one, hides it again. The
    // panel stays hidden although its own key was asked for.
    switcher.showOnly(1);
    EXPECT_FALSE(p.panel[0]->IsShown());
    switcher.showOnly(2);
    EXPECT_TRUE(p.panel[0]->IsShown());

    // A window under key 1 inside a sizer under key 2: sizers come last.
    VisibilitySwitcher nested;
    nested.addWindow(1, p.panel[3]);
    nested.addSizer(2, p.inner);
    // The window entry shows panel 3, then the sizer entry hides it with the rest of inner. With
    // key 2 the two steps run the other way round and the panel ends up shown.
    nested.showOnly(1);
    EXPECT_FALSE(p.panel[3]->IsShown());
    nested.showOnly(2);
    EXPECT_TRUE(p.panel[3]->IsShown());
}

TEST(VisibilitySwitcher, AnEmptySwitcherChangesNothing) {
    Panels p;
    // One panel is hidden beforehand, so a stray show would be noticed as well as a stray hide.
    p.panel[1]->Hide();
    VisibilitySwitcher switcher;
    switcher.showOnly(1);
    switcher.show(true);
    switcher.hide();
    EXPECT_EQ(p.shown(), Shown({true, false, true, true, true}));
}

TEST(VisibilitySwitcher, KeysAreSharedByAllSwitchersAndCountUp) {
    // Other tests in the process may have drawn keys already, so the values are compared with the
    // first one drawn here and not with fixed numbers.
    const int first = VisibilitySwitcher::createId();
    EXPECT_GE(first, 1);
    VisibilitySwitcher a, b;
    (void)a;
    (void)b;
    // Creating the two switchers has used up no key.
    EXPECT_EQ(VisibilitySwitcher::createId(), first + 1);
    EXPECT_EQ(VisibilitySwitcher::createId(), first + 2);
    EXPECT_EQ(VisibilitySwitcher::createId(), first + 3);
    EXPECT_EQ(VisibilitySwitcher::createId(), first + 4);
}

}  // namespace
