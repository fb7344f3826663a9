/*
 * Tests the panel that holds the six view areas and shows at most one of them. Most tests use the
 * real panel and check lookup by id, switching, window styles and the export record. The order of
 * a reset cannot be seen from outside, so a second panel is filled with areas that write their ids
 * into a log shared with the test. Visibility is checked on the areas themselves as well as
 * through the panel's own answer.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

#include "support/GuiTestUtils.h"
#include "views/RTFExportData.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

namespace {

// shownCount looks only at the ids listed here, so an area missing from the list would escape the
// check that just one is shown.
const int ALL_VIEWS[] = {ViewId::TEXT, ViewId::SELECTION, ViewId::GROUP, ViewId::SUMMARY, ViewId::SEARCH, ViewId::TABLE};

class ViewPanelAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(0, 0), wxSize(800, 600));
        panel = ViewPanelArea::create(frame);
        frame->Show();
    }

    // Asks each area for its own visibility instead of trusting getShownView. This finds an area
    // left visible next to the current one.
    int shownCount() const {
        int shown = 0;
        for (int id : ALL_VIEWS) shown += panel->getView(id)->IsShown() ? 1 : 0;
        return shown;
    }

    vntest::UiTextsAndPrefs texts;
    wxFrame* frame = nullptr;
    ViewPanelArea* panel = nullptr;
};

// An area that notes each reset in a shared log.
class RecordingArea : public ViewAreaBase {
public:
    // The log is held by reference, so the test's vector has to exist for as long as areas may be
    // reset.
    RecordingArea(wxWindow* parent, int viewId, std::vector<int>& log) : ViewAreaBase(parent, viewId), log(log) {}
    void setActive(bool) override {}
    void reset() override { log.push_back(GetId()); }
    void initControllers() override {}
    void createComponents() override {}
    void connectComponents() override {}

private:
    std::vector<int>& log;
};

// The panel with recording areas, added in the selector's tab order.
class RecordingPanel : public ViewPanelArea {
public:
    RecordingPanel(wxWindow* parent, std::vector<int>& log) : ViewPanelArea(parent), log(log) {}
    // The text view is added first although its id, 283, is among the highest. The order of adding
    // thus differs from the order of ids, and the reset test can tell them apart.
    void createComponents() override {
        for (int id : {ViewId::TEXT, ViewId::SELECTION, ViewId::GROUP, ViewId::SUMMARY, ViewId::TABLE, ViewId::SEARCH})
            addView(new RecordingArea(this, id, log));
    }

private:
    std::vector<int>& log;
};

}  // namespace

TEST_F(ViewPanelAreaTest, ResetReachesEveryAreaOnceInAscendingIdOrder) {
    std::vector<int> log;
    auto* recording = new RecordingPanel(frame, log);
    // Called by hand because a base class constructor cannot reach this override.
    recording->createComponents();
    recording->reset();
    // The text view, added first, is reset fifth: the ids decide, not the order of adding.
    EXPECT_EQ(log, (std::vector<int>{269, 273, 275, 281, 283, 285}));
    // The real panel resets its own six areas without touching others.
    panel->reset();
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ViewPanelAreaTest, HoldsTheSixAreasByIdAndShowsNoneAfterCreation) {
    EXPECT_EQ(panel->GetId(), 272);
    for (int id : ALL_VIEWS) {
        ViewAreaBase* area = panel->getView(id);
        ASSERT_NE(area, nullptr) << id;
        EXPECT_EQ(area->GetId(), id);
        EXPECT_EQ(area->GetParent(), panel);
        EXPECT_TRUE(area->isInitialized()) << id;
        EXPECT_FALSE(area->IsShown()) << id;
    }
    EXPECT_EQ(panel->getView(999), nullptr);
    // The panel's own id is no view either. The lookup goes through the areas and does not find
    // the panel itself.
    EXPECT_EQ(panel->getView(272), nullptr);
    EXPECT_EQ(panel->getShownView(), nullptr);
    // The tab labels come from the interface texts.
    EXPECT_EQ(panel->getView(ViewId::TEXT)->getData().label, "Text");
    EXPECT_FALSE(panel->getView(ViewId::TABLE)->getData().label.empty());
}

TEST_F(ViewPanelAreaTest, TheAreasWithTheirOwnKeysWantEveryKey) {
    // Tab and Return reach these areas' own handlers instead of moving the
    // focus or pressing a default button; the selection view has no such style.
    for (int id : {ViewId::TEXT, ViewId::GROUP, ViewId::SUMMARY, ViewId::SEARCH, ViewId::TABLE})
        EXPECT_TRUE(panel->getView(id)->HasFlag(wxWANTS_CHARS)) << id;
}

TEST_F(ViewPanelAreaTest, ShowsExactlyOneAreaAndIgnoresUnknownIds) {
    // With nothing shown, an unknown id must not make any area appear. The same call further down,
    // with the text view shown, must not hide it either.
    panel->setShownView(999);
    EXPECT_EQ(panel->getShownView(), nullptr);
    EXPECT_EQ(shownCount(), 0);

    panel->setShownView(ViewId::TEXT);
    ViewAreaBase* text = panel->getView(ViewId::TEXT);
    EXPECT_EQ(panel->getShownView(), text);
    EXPECT_TRUE(text->IsShown());

    panel->setShownView(999);
    // The cast states that the overload taking an area is meant, not the one taking an id.
    panel->setShownView(static_cast<ViewAreaBase*>(nullptr));
    EXPECT_EQ(panel->getShownView(), text);
    EXPECT_TRUE(text->IsShown());

    panel->setShownView(panel->getView(ViewId::TABLE));
    EXPECT_TRUE(panel->getView(ViewId::TABLE)->IsShown());
    EXPECT_EQ(shownCount(), 1);
    panel->setShownView(ViewId::TEXT);
    // Asking again for the area that is already shown must leave it visible. A switch that showed
    // the new area and then hid the old one would hide it here.
    panel->setShownView(ViewId::TEXT);
    EXPECT_TRUE(text->IsShown());
    EXPECT_EQ(shownCount(), 1);
    // The shown area gets the whole panel.
    vntest::pumpEvents(20);
    EXPECT_EQ(text->GetSize(), panel->GetClientSize());
}

TEST_F(ViewPanelAreaTest, AnAreaIsLookedUpByItsId) {
    // Another area is shown first, so the change to the text view below is really caused by the
    // call with the stranger.
    panel->setShownView(ViewId::SEARCH);
    // A second text view under the same id is not the registered one.
    TextViewArea* stranger = TextViewArea::create(frame);
    // Only the id of the given area counts: the panel shows its own text view, and the stranger
    // stays outside it.
    panel->setShownView(stranger);
    EXPECT_EQ(panel->getShownView(), panel->getView(ViewId::TEXT));
    EXPECT_NE(panel->getShownView(), stranger);
}

TEST_F(ViewPanelAreaTest, TheTextViewsExportRecordNamesTheViewOnly) {
    auto* text = dynamic_cast<ViewRTFExportable*>(panel->getView(ViewId::TEXT));
    ASSERT_NE(text, nullptr);
    std::unique_ptr<RTFExportData> record(text->getRTFExportData());
    // The number is written out instead of the constant, so the test also notices a changed id.
    EXPECT_EQ(record->viewId, 283);
    EXPECT_TRUE(record->searchTerm.empty());
    EXPECT_TRUE(record->group.expired());
    // The table view does not offer the export interface, so callers must expect null from this
    // cast.
    EXPECT_EQ(dynamic_cast<ViewRTFExportable*>(panel->getView(ViewId::TABLE)), nullptr);
    // A record that no view has filled in starts with id 0 and without an editor.
    RTFExportData fresh;
    EXPECT_EQ(fresh.viewId, 0);
    EXPECT_EQ(fresh.editor, nullptr);
}
