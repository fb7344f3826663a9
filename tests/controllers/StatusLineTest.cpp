#include <gtest/gtest.h>
#include <wx/frame.h>

#include "controllers/StatusController.h"
#include "controllers/ViewSelectorSearchFilterStatusCtrlController.h"
#include "filters/gui/SearchFilter.h"
#include "gui/StatusCtrl.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "views/ViewSelector.h"

namespace {

// Plays the search view's controller inside START_SEARCH: writes the hit
// count back into the filter.
struct SearchRun : ActionListener {
    SlotResult onStart(SearchFilterActionSlotData data) {
        auto* filter = dynamic_cast<SearchFilter*>(data.sender);
        filter->setAborted(false);
        filter->setResultCount(hits);
        return NEXT_SLOT;
    }
    int hits = 0;
};

}  // namespace

TEST(StatusController, EveryRegisteredLineGetsEachMessage) {
    vntest::UiTextsAndPrefs texts;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "status");
    auto* first = new StatusCtrl(frame, wxID_ANY, -1);
    auto* second = new StatusCtrl(frame, wxID_ANY, -1);
    StatusController& status = StatusController::getInstance();

    // None registered: the message is dropped.
    status.setStatusText("Saved", 5000, -1, wxNullColour);
    EXPECT_TRUE(first->getText().empty());

    status.addStatusCtrl(first);
    status.addStatusCtrl(second);
    status.setStatusText("Loaded", 1000, 40, wxNullColour);
    for (auto* line : {first, second}) {
        EXPECT_EQ(line->getText(), "Loaded");
        EXPECT_EQ(line->getProgress(), 40);
        EXPECT_TRUE(line->isTimerRunning());
    }

    status.setErrorText("Failed");
    EXPECT_EQ(second->getText(), "Failed");
    EXPECT_EQ(second->getColour(), wxColour(255, 50, 50));
    EXPECT_EQ(second->getProgress(), -1);
    EXPECT_TRUE(second->isTimerRunning());

    // A line that is destroyed leaves the list; the others go on receiving.
    first->Destroy();
    vntest::pumpEvents(10);
    status.setStatusText("Exported", -1, -1, wxNullColour);
    EXPECT_EQ(second->getText(), "Exported");
    EXPECT_FALSE(second->isTimerRunning());
    frame->Destroy();
    vntest::pumpEvents(10);
    status.setStatusText("After", 5000, -1, wxNullColour);
}

class SearchStatusTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new vntest::ViewTestFrame();
        // The search view's real filter, as the main window hands it over.
        filter = new SearchFilter(frame);
        filter->connectSearchFilterAction(SearchFilterAction::START_SEARCH, &SearchRun::onStart, &run);
        frame->searchStatus->setSearchFilter(filter);
        frame->Show();
    }
    // The panels leave the preference store, which goes with the fixture.
    void TearDown() override {
        filter->setActive(false);
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }

    wxString line() const { return frame->statusCtrl->getText(); }

    vntest::UiTextsAndPrefs texts;
    SearchFilter* filter = nullptr;
    SearchRun run;
    vntest::ViewTestFrame* frame = nullptr;
};

TEST_F(SearchStatusTest, TheSearchViewShowsTheOutcomeOfTheLastSearch) {
    ViewSelector* selector = frame->viewSelector;
    // Before any search the search view shows an empty line.
    selector->setSelectedView(ViewId::SEARCH);
    EXPECT_TRUE(line().empty());

    run.hits = 12;
    filter->startSearch();
    EXPECT_EQ(line(), "Search completed (12 results)");
    EXPECT_FALSE(frame->statusCtrl->isTimerRunning());  // stays until replaced

    // Another view empties the line, also a message of the status controller.
    selector->setSelectedView(ViewId::TEXT);
    EXPECT_TRUE(line().empty());
    StatusController::getInstance().setStatusText("Project saved", 5000, -1, wxNullColour);
    EXPECT_EQ(line(), "Project saved");
    selector->setSelectedView(ViewId::SEARCH);
    EXPECT_EQ(line(), "Search completed (12 results)");
    selector->setSelectedView(ViewId::TABLE);
    EXPECT_TRUE(line().empty());

    filter->setResultCount(7);
    filter->setAborted(true);
    EXPECT_EQ(line(), "Search canceled (7 results)");
    filter->resetSearch();
    EXPECT_TRUE(line().empty());
}
