/*
 * Tests a row of grouped tabs: how it is built from a list of elements, how a selection by press,
 * id or pointer moves through it, and how its tabs are sized and painted. The fixture owns the
 * elements and hands the row pointers to them, so selections can be compared by address. A log
 * connected to the row before it gets data records the id behind each announcement. Tests
 * therefore check three things together: the row's selection, the on and off state of the tabs,
 * and what listeners were told.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <vector>

#include "Fonts.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"
#include "views/Selector.h"
#include "views/SelectorTab.h"

namespace {

using PillRow = Selector<SelectiveViewSelectorTab, SelectorElement>;
using RowBase = Selector<VnGroupedButton, SelectorElement>;

// Counts SELECTED and remembers the selection each time.
struct SelectionLog : ActionListener {
    // Reads the selection from the sender at the moment of the announcement, which shows that the
    // row has already switched when it tells its listeners. A sender of another type or a row
    // without a selection is logged as -1, so a test fails on the compared ids instead of
    // crashing.
    SlotResult onSelected(SelectorActionSlotData data) {
        auto* row = dynamic_cast<RowBase*>(data.sender);
        ids.push_back(row && row->getSelection() ? row->getSelection()->getId() : -1);
        return NEXT_SLOT;
    }
    std::vector<int> ids;
};

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(600, 120));
        frame->SetBackgroundColour(*wxWHITE);
        row = new PillRow(frame, wxID_ANY);
        // The ground of the row is what shows around the round ends of a pill, and the colour test
        // expects white there.
        row->SetBackgroundColour(*wxWHITE);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(row, 0, wxEXPAND | wxALL, 10);
        frame->SetSizer(sizer);
        // Connected before any data is set, so that the selection made by the first setData is
        // logged too.
        row->connectSelectorAction(SelectorAction::SELECTED, &SelectionLog::onSelected, &log);
        frame->Show();
    }

    // The pointers lead into the fixture's own array, so two calls give equal lists. The test that
    // sets the same data twice depends on this.
    SelectorData<SelectorElement> threeTabs() {
        SelectorData<SelectorElement> data;
        for (auto& e : elements) data.elements.push_back(&e);
        return data;
    }

    // A press as the user makes it, with the queued button event handled.
    void press(int index) {
        row->getTabs()[index]->onPress();
        vntest::pumpEvents(20);
    }

    std::vector<bool> switched() const {
        std::vector<bool> states;
        for (auto* tab : row->getTabs()) states.push_back(tab->isSwitched());
        return states;
    }

    vntest::UiTextsAndPrefs texts;
    // The ids are deliberately out of numeric order here: 278, 280, 279. A row that sorted its
    // tabs by id would fail the order checks.
    SelectorElement elements[3] = {{278, "Selection A"}, {280, "Selection B"}, {279, "Comparison"}};
    wxFrame* frame = nullptr;
    PillRow* row = nullptr;
    SelectionLog log;
};

}  // namespace

TEST_F(SelectorTest, SetDataBuildsTheTabsAndSelectsTheFirst) {
    EXPECT_EQ(row->getSelection(), nullptr);
    row->setData(threeTabs());
    ASSERT_EQ(row->getTabs().size(), 3u);
    EXPECT_EQ(row->getSelection(), &elements[0]);
    EXPECT_EQ(log.ids, std::vector<int>{278});
    EXPECT_EQ(switched(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(row->getIds(), (std::list<int>{278, 280, 279}));
    EXPECT_EQ(row->getTabs()[1]->GetId(), 280);
    EXPECT_EQ(row->getData().elements, threeTabs().elements);

    // Tab, 16 px, tab, 16 px, tab, each at the bottom of the row.
    const wxSizerItemList& items = row->getTabRowSizer()->GetChildren();
    // Three tabs and the two gaps between them make five items. Even positions are tabs, with item
    // 0, 2 and 4 matching tab 0, 1 and 2; odd positions are spacers. There is no gap before the
    // first tab or after the last.
    ASSERT_EQ(items.size(), 5u);
    int i = 0;
    for (wxSizerItem* item : items) {
        if (i % 2 == 0) {
            EXPECT_EQ(item->GetWindow(), row->getTabs()[i / 2]);
            EXPECT_TRUE(item->GetFlag() & wxALIGN_BOTTOM);
            EXPECT_EQ(item->GetProportion(), 0);
        } else {
            EXPECT_TRUE(item->IsSpacer());
            EXPECT_EQ(item->GetSize().x, 16);
        }
        ++i;
    }

    // The same elements again build nothing and announce nothing.
    row->setData(threeTabs());
    EXPECT_EQ(row->getTabs().size(), 3u);
    EXPECT_EQ(log.ids.size(), 1u);
}

TEST_F(SelectorTest, AnEmptyRowHasNoTabsAndNoSelection) {
    row->setData(SelectorData<SelectorElement>());
    EXPECT_TRUE(row->getTabs().empty());
    EXPECT_EQ(row->getSelection(), nullptr);
    // Both ways to select, by pointer and by id, must ignore an element that the row does not
    // hold, even though the element itself exists.
    row->setSelection(&elements[1]);
    row->setSelection(280);
    EXPECT_EQ(row->getSelection(), nullptr);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(SelectorTest, APressOnAnOffTabSelectsItOnce) {
    row->setData(threeTabs());
    log.ids.clear();

    press(0);  // already on: ignored
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(switched(), (std::vector<bool>{true, false, false}));

    // The third tab carries id 279. One press gives one announcement, and the tab that was on goes
    // off without an announcement of its own.
    press(2);
    EXPECT_EQ(log.ids, std::vector<int>{279});
    EXPECT_EQ(switched(), (std::vector<bool>{false, false, true}));

    // By id: an unknown id and the selected id change nothing.
    row->setSelection(999);
    row->setSelection(279);
    EXPECT_EQ(log.ids.size(), 1u);
    row->setSelection(280);
    EXPECT_EQ(log.ids, (std::vector<int>{279, 280}));
    EXPECT_EQ(switched(), (std::vector<bool>{false, true, false}));
}

TEST_F(SelectorTest, TabSizesFollowTheElementStyle) {
    // The expected sizes are plain pixels and hold only at a scale of 1.
    PPISupport::setLinuxContentScaleFactor(1.0);
    struct Case {
        ElementStyle style;
        int height;
        int pillExtra;  // best width minus label width
        int flatExtra;
    };
    // A pill at xsmall, for example, is its label plus 52 wide and 32 high, while a flat tab with
    // the same label adds only 32. From small to normal the pill stays the same and only the flat
    // tab grows wider, from 40 to 64 extra.
    const Case cases[] = {
        {ElementStyle::xsmall, 32, 52, 32},
        {ElementStyle::small, 44, 48, 40},
        {ElementStyle::normal, 44, 48, 64},
    };
    auto* pill = new SelectiveViewSelectorTab(frame, 1, "Selection A");
    pill->initialize();
    auto* flat = SelectorTab::create(frame, 2, "Selection A");
    for (const auto& c : cases) {
        const ElementStyleEvent event(c.style, ElementStyleSource::PREFERENCE);
        pill->notifyElementStyleChange(event);
        flat->notifyElementStyleChange(event);
        // The labels are measured after the style change, with the fonts then in force, so the
        // test checks the space around the label and not a fixed total width. The two kinds of tab
        // use different fonts and need separate measurements.
        wxMemoryDC dc;
        dc.SetFont(*Fonts::getFont(FILTER_MAIN_FONT));
        const int pillLabel = dc.GetTextExtent("Selection A").x;
        dc.SetFont(*Fonts::getFont(MAIN_FONT));
        const int flatLabel = dc.GetTextExtent("Selection A").x;

        EXPECT_EQ(pill->DoGetBestSize(), wxSize(pillLabel + c.pillExtra, c.height)) << int(c.style);
        // A radius of half the height, such as 22 for a height of 44, makes each end a half
        // circle.
        EXPECT_EQ(pill->getCornerRadius() * 2, c.height) << int(c.style);
        EXPECT_EQ(flat->DoGetBestSize(), wxSize(flatLabel + c.flatExtra, c.height)) << int(c.style);
    }
}

TEST_F(SelectorTest, BothLooksPaintTheirColours) {
    row->setData(threeTabs());
    auto* flat = SelectorTab::create(frame, 2, "Flat");
    flat->setSelected(true);
    frame->GetSizer()->Add(flat, 0, wxALL, 10);
    // The colours are read from the real screen, so layout and painting must be finished before
    // the picture is taken.
    frame->Layout();
    frame->Refresh();
    vntest::pumpEvents(100);

    vntest::TempDir tmp;
    const wxImage screen = vntest::grabScreen(tmp.file("screen.png").string());
    ASSERT_TRUE(screen.IsOk());
    auto* on = row->getTabs()[0];
    auto* off = row->getTabs()[1];
    const int h = on->GetSize().y;
    // The selected pill: dark in its middle, white in the corner outside its round end.
    EXPECT_EQ(vntest::colourOnScreen(screen, on, wxPoint(on->GetSize().x / 2, 2)), wxColour(36, 36, 36));
    EXPECT_EQ(vntest::colourOnScreen(screen, on, wxPoint(0, 0)), *wxWHITE);
    // At mid-height the round end reaches the left edge. With a height of 44 and a radius of 22,
    // the point (2, 22) lies 20 from the centre of the curve and is inside, while the corner (0,
    // 0) lies about 31 away and is outside.
    EXPECT_EQ(vntest::colourOnScreen(screen, on, wxPoint(2, h / 2)), wxColour(36, 36, 36));
    // An unselected pill is white all over its ground.
    EXPECT_EQ(vntest::colourOnScreen(screen, off, wxPoint(off->GetSize().x / 2, 2)), *wxWHITE);
    // The flat tab fills all of itself: switched on (71, 71, 71).
    EXPECT_EQ(vntest::colourOnScreen(screen, flat, wxPoint(0, 0)), wxColour(71, 71, 71));
    flat->setSelected(false);
    flat->Refresh();
    vntest::pumpEvents(100);
    const wxImage again = vntest::grabScreen(tmp.file("again.png").string());
    // The same dark grey means opposite things in the two looks: a pill has it when selected, a
    // flat tab when not selected.
    EXPECT_EQ(vntest::colourOnScreen(again, flat, wxPoint(1, 1)), wxColour(36, 36, 36));
}
