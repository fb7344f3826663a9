/*
 * Drives a ViewSelector with five left views and one right view, and checks the tab order, the
 * selected view and the announcements of each change. SetUp builds a new frame per test, with the
 * selector above the panel that supplies the views, and connects the log before a test sets data,
 * so the selection made by the first setData is recorded too. The tests compare the logged ids
 * with exact lists, so a missing announcement fails as surely as a surplus one.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "support/GuiTestUtils.h"
#include "views/SelectorTab.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

struct ViewLog : ActionListener {
    SlotResult onViewSelected(ViewSelectorActionSlotData data) {
        auto* selector = dynamic_cast<ViewSelector*>(data.sender);
        // The id is read back from the sender during the call, so the log holds what the selector
        // reports at that moment; 0 marks a sender of another type.
        ids.push_back(selector ? selector->getSelectedViewId() : 0);
        return NEXT_SLOT;
    }
    std::vector<int> ids;
};

class ViewSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "selector", wxPoint(0, 0), wxSize(1000, 400));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        selector = new ViewSelector(frame, ViewId::SELECTOR, wxDefaultPosition);
        panel = ViewPanelArea::create(frame);
        sizer->Add(selector, 0, wxEXPAND);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        selector->connectViewSelectorAction(ViewSelectorAction::VIEW_SELECTED, &ViewLog::onViewSelected, &log);
        frame->Show();
    }

    ViewSelectorData mainWindowViews() const {
        ViewSelectorData views;
        // The order here is the expected tab order: 283, 275, 285, 281, 269.
        for (int id : {ViewId::TEXT, ViewId::SELECTION, ViewId::GROUP, ViewId::SUMMARY, ViewId::TABLE})
            views.leftViews.push_back(panel->getView(id));
        views.rightViews.push_back(panel->getView(ViewId::SEARCH));
        return views;
    }

    vntest::UiTextsAndPrefs texts;
    wxFrame* frame = nullptr;
    ViewSelector* selector = nullptr;
    ViewPanelArea* panel = nullptr;
    ViewLog log;
};

}  // namespace

TEST_F(ViewSelectorTest, TabsReadLeftViewsThenSpacerThenRightViews) {
    EXPECT_EQ(selector->getSelectedViewId(), -1);
    EXPECT_EQ(selector->GetBackgroundColour(), wxColour(36, 36, 36));
    selector->setData(mainWindowViews());

    std::vector<int> order;
    for (wxSizerItem* item : selector->getSizer()->GetChildren()) {
        if (item->IsSpacer()) {
            // With proportion 1 the spacer takes the spare width, which pushes the right views to
            // the far edge.
            EXPECT_EQ(item->GetProportion(), 1);
            order.push_back(0);
        } else {
            order.push_back(item->GetWindow()->GetId());
        }
    }
    // The 0 is the mark pushed for the spacer, not a view id.
    EXPECT_EQ(order, (std::vector<int>{283, 275, 285, 281, 269, 0, 273}));
    EXPECT_EQ(selector->getTabs()[0]->getLabel(), "Text");
    EXPECT_EQ(selector->getSelectedViewId(), 283);
    EXPECT_EQ(selector->getSelectedIndex(), 0);
    EXPECT_EQ(log.ids, std::vector<int>{283});
    EXPECT_TRUE(selector->getTabs()[0]->isSwitched());

    // The search tab stands at the right end of the row.
    vntest::pumpEvents(20);
    const SelectorTab* search = selector->getTabs().back();
    EXPECT_EQ(search->GetPosition().x + search->GetSize().x, selector->GetClientSize().x);

    // Equal lists change nothing.
    selector->setData(mainWindowViews());
    // Five left tabs plus one right tab; the spacer is not among the tabs.
    EXPECT_EQ(selector->getTabs().size(), 6u);
    EXPECT_EQ(log.ids.size(), 1u);
}

TEST_F(ViewSelectorTest, SelectionByIdStepsAndTabs) {
    selector->setData(mainWindowViews());
    // Drops the 283 logged by setData, so the lists below hold only later changes.
    log.ids.clear();

    selector->setSelectedView(283);  // selected already
    selector->setSelectedView(999);
    EXPECT_TRUE(log.ids.empty());

    selector->setNextSelectedView(false);  // backward from the first: the last
    EXPECT_EQ(selector->getSelectedViewId(), 273);
    selector->setNextSelectedView(true);  // forward from the last: the first
    EXPECT_EQ(selector->getSelectedViewId(), 283);
    selector->setNextSelectedView(true);
    // One entry per step: 283 back to 273, forward to 283, forward to 275.
    EXPECT_EQ(log.ids, (std::vector<int>{273, 283, 275}));

    // A press on a tab selects its view once the queued event is handled;
    // exactly that tab is on.
    selector->getTabs()[4]->onPress();
    // The selection changes only when the event loop runs, so the checks must come after this.
    vntest::pumpEvents(20);
    EXPECT_EQ(selector->getSelectedViewId(), 269);
    int on = 0;
    for (auto* tab : selector->getTabs()) on += tab->isSwitched() ? 1 : 0;
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(selector->getTabs()[4]->isSwitched());
    // A press on the tab that is on announces nothing.
    selector->getTabs()[4]->onPress();
    vntest::pumpEvents(20);
    EXPECT_EQ(log.ids, (std::vector<int>{273, 283, 275, 269}));
}
