/*
 * Checks the selection, search and summary views inside a complete test frame: which windows a tab
 * shows, which filters are active, where the focus goes and what the export records contain. The
 * fixture fetches the three views from the frame's view panel, and the tests switch between views
 * through the view selector, as this is what activates and deactivates the filters. Editor focus
 * is partly simulated by sending the focus signal directly, which the tab controller remembers as
 * the last editor. Several tests build on the state left by their earlier steps, so the order of
 * the calls matters.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <memory>

#include "controllers/SelectiveViewSelectorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/VnButton.h"
#include "gui/VnTextCtrl.h"
#include "pins/CommentArea.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "views/RTFExportData.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

class SelectionSearchSummaryViewsTest : public vntest::GuiProjectFixture {
protected:
    // The base fixture is set up before the frame is built. A failed assertion here makes gtest
    // skip the test body, so the tests can use the three view pointers without checking them,
    // while TearDown still runs.
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new vntest::ViewTestFrame();
        frame->Show();
        vntest::pumpEvents(20);
        // The cast gives null if the panel holds another type under this id, which the assertions
        // below turn into a clear failure.
        selection = dynamic_cast<SelectiveViewArea*>(frame->viewPanel->getView(ViewId::SELECTION));
        search = dynamic_cast<SearchViewArea*>(frame->viewPanel->getView(ViewId::SEARCH));
        summary = dynamic_cast<SummaryViewArea*>(frame->viewPanel->getView(ViewId::SUMMARY));
        ASSERT_NE(selection, nullptr);
        ASSERT_NE(search, nullptr);
        ASSERT_NE(summary, nullptr);
    }
    // Reverses SetUp. A wxFrame is deleted from the event loop and not inside Destroy(), so events
    // are pumped before the base fixture takes its own state down.
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // Switches the view and lets pending events run, so that layout and focus changes have a
    // chance to settle before the caller checks them.
    void showView(int id) {
        frame->viewSelector->setSelectedView(id);
        vntest::pumpEvents(20);
    }

    // None of these pointers owns its object: the frame is released through Destroy() and the
    // views belong to its panel.
    vntest::ViewTestFrame* frame = nullptr;
    SelectiveViewArea* selection = nullptr;
    SearchViewArea* search = nullptr;
    SummaryViewArea* summary = nullptr;
};

}  // namespace

TEST_F(SelectionSearchSummaryViewsTest, TheSelectionViewStartsWithSideAAlone) {
    EXPECT_EQ(selection->getActiveTab(), 278);
    EXPECT_EQ(selection->getData().label, "Selection");
    EXPECT_FALSE(selection->getSearchBar()->IsShown());
    // The casts give the list one element type, as the filter, editor and comment area are of
    // different classes.
    for (wxWindow* window : {static_cast<wxWindow*>(selection->getFilterA()), static_cast<wxWindow*>(selection->getEditorA()),
                             static_cast<wxWindow*>(selection->getCommentAreaA())})
        EXPECT_TRUE(window->IsShown());
    for (wxWindow* window : {static_cast<wxWindow*>(selection->getFilterB()), static_cast<wxWindow*>(selection->getEditorB()),
                             static_cast<wxWindow*>(selection->getCommentAreaB()),
                             static_cast<wxWindow*>(selection->getFilterDivider()),
                             static_cast<wxWindow*>(selection->getEditorDivider())})
        EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(selection->getCommentGap()->IsShown());
    EXPECT_EQ(selection->getEditorA()->GetId(), 276);
    EXPECT_EQ(selection->getEditorB()->GetId(), 277);
    // No filter is active before the view is shown.
    EXPECT_FALSE(selection->getFilterA()->isActive());
    EXPECT_FALSE(selection->getFilterB()->isActive());
}

TEST_F(SelectionSearchSummaryViewsTest, TheComparisonTabShowsBothSidesWithDividers) {
    showView(ViewId::SELECTION);
    // Showing the view activates the filter of the current tab, still 278, so side B stays
    // inactive.
    EXPECT_TRUE(selection->getFilterA()->isActive());
    EXPECT_FALSE(selection->getFilterB()->isActive());

    // Tab 280 shows both sides and activates both filters; 278 and 279 each show one side alone.
    selection->setActiveTab(280);
    vntest::pumpEvents(20);
    for (wxWindow* window : {static_cast<wxWindow*>(selection->getFilterA()), static_cast<wxWindow*>(selection->getFilterB()),
                             static_cast<wxWindow*>(selection->getEditorA()), static_cast<wxWindow*>(selection->getEditorB()),
                             static_cast<wxWindow*>(selection->getFilterDivider()),
                             static_cast<wxWindow*>(selection->getEditorDivider())})
        EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(selection->getCommentGap()->IsShown());
    // The expected width goes through the view's own scaling, so the comparison holds at other
    // display resolutions too.
    const int ten = selection->basedOn(BaseSize<int>(10));
    EXPECT_EQ(selection->getFilterDivider()->GetSize().x, ten);
    EXPECT_EQ(selection->getEditorDivider()->GetSize().x, ten);
    EXPECT_EQ(selection->getCommentGap()->GetSize().x, ten);
    EXPECT_TRUE(selection->getFilterA()->isActive());
    EXPECT_TRUE(selection->getFilterB()->isActive());
    EXPECT_FALSE(selection->getFilterA()->getPassagesAsCodingsButton()->IsShown());

    selection->setActiveTab(279);
    EXPECT_FALSE(selection->getFilterA()->isActive());
    EXPECT_TRUE(selection->getFilterB()->isActive());
    // The hidden side is checked again because the step before had both sides on screen; a tab
    // must hide what it does not use.
    EXPECT_FALSE(selection->getEditorA()->IsShown());

    selection->setActiveTab(278);
    EXPECT_FALSE(selection->getFilterB()->IsShown());
    EXPECT_FALSE(selection->getEditorDivider()->IsShown());
    EXPECT_FALSE(selection->getCommentGap()->IsShown());

    // An unknown id changes nothing; leaving the view deactivates both sides
    // and keeps the tab.
    selection->setActiveTab(999);
    EXPECT_EQ(selection->getActiveTab(), 278);
    showView(ViewId::TEXT);
    EXPECT_FALSE(selection->getFilterA()->isActive());
    EXPECT_FALSE(selection->getFilterB()->isActive());
    EXPECT_EQ(selection->getActiveTab(), 278);
}

TEST_F(SelectionSearchSummaryViewsTest, TabChangesMoveTheFocusByTheSideAndKeepTheSearchField) {
    showView(ViewId::SELECTION);
    auto* tabs = selection->getTabController();
    Editor* commentA = selection->getCommentAreaA()->getCommentEditor();
    // The focus in comment editor A: tab 279 leaves it where it is.
    commentA->notifyEditorAction(EditorAction::FOCUS_SET);
    selection->setActiveTab(279);
    EXPECT_EQ(tabs->getLastEditor(), commentA);
    // From 278 to 280 with editor A last: editor A keeps it, both filters lose
    // their options.
    selection->setActiveTab(278);
    selection->getEditorA()->notifyEditorAction(EditorAction::FOCUS_SET);
    selection->setActiveTab(280);
    EXPECT_EQ(tabs->getLastEditor(), selection->getEditorA());
    // Here the toolkit's real focus is compared, not just the remembered editor, so pending events
    // must run first.
    vntest::pumpEvents(20);
    EXPECT_EQ(wxWindow::FindFocus(), selection->getEditorA());

    // The search field keeps the focus across a tab change.
    selection->getSearchBar()->Show();
    selection->Layout();
    // The field is looked up by its id among the search bar's descendants. FindWindow returns a
    // plain wxWindow, so the cast is needed to reach the inner text control, the window that
    // FindFocus() reports.
    auto* box = dynamic_cast<VnTextCtrl*>(selection->getSearchBar()->FindWindow(SelectiveViewSelectorController::SEARCH_FIELD_ID));
    ASSERT_NE(box, nullptr);
    wxWindow* field = box->getTextCtrl();
    field->SetFocus();
    vntest::pumpEvents(20);
    // Whether the field receives the focus depends on the window system, so the check applies just
    // when it did.
    if (wxWindow::FindFocus() == field) {
        selection->setActiveTab(278);
        vntest::pumpEvents(20);
        EXPECT_EQ(wxWindow::FindFocus(), field);
    }

    // Leaving the view forgets the editor; coming back focuses side A's editor.
    showView(ViewId::TEXT);
    EXPECT_EQ(tabs->getLastEditor(), nullptr);
    showView(ViewId::SELECTION);
    // The last editor was cleared on leaving, so this value comes from showing the view again with
    // tab 278, not from the earlier signals.
    EXPECT_EQ(tabs->getLastEditor(), selection->getEditorA());
}

TEST_F(SelectionSearchSummaryViewsTest, TheSelectionViewHandsBothSidesToTheExporters) {
    auto x = addCode(L"x");
    auto text = addText(L"T1");
    FilterData dataA;
    dataA.setCodes(std::list<boost::shared_ptr<Code>>{x});
    // Side A gets an operator that differs from the one side B reports without being set, OR, so
    // mixing up the two sides would show.
    dataA.codeOperator = CodeFilterOperator::NAND;
    selection->getFilterA()->setFilterData(dataA);
    FilterData dataB;
    dataB.setTexts(std::list<boost::shared_ptr<Text>>{text});
    selection->getFilterB()->setFilterData(dataB);

    // The caller owns the returned record, hence the unique_ptr. The cast pointer below merely
    // looks into it and must not outlive it.
    std::unique_ptr<RTFExportData> record(selection->getRTFExportData());
    auto* both = dynamic_cast<SelectiveRTFExportData*>(record.get());
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->viewId, 275);
    EXPECT_EQ(both->editor, selection->getEditorA());
    EXPECT_EQ(both->editorB, selection->getEditorB());
    EXPECT_TRUE(both->searchTerm.empty());
    ASSERT_EQ(both->codes.size(), 1u);
    // The record refers to codes weakly and does not keep them alive, so a reader has to lock each
    // one before use.
    EXPECT_EQ(both->codes.front().lock(), x);
    EXPECT_TRUE(both->texts.empty());
    EXPECT_EQ(both->codeFilterOperatorA, CodeFilterOperator::NAND);
    ASSERT_EQ(both->textsB.size(), 1u);
    EXPECT_EQ(both->codeFilterOperatorB, CodeFilterOperator::OR);

    // The second export path returns its data by value, with one part for each side, and must
    // agree with the record above on codes, operator and texts.
    const SelectionViewExportData exported = selection->getExportData();
    EXPECT_EQ(exported.getSvdA().getCodes(), std::list<boost::shared_ptr<Code>>{x});
    EXPECT_EQ(exported.getSvdA().getCfOperator(), CodeFilterOperator::NAND);
    EXPECT_EQ(exported.getSvdB().getTexts(), std::list<boost::shared_ptr<Text>>{text});
    // The side's content is handed over as the first block of its editor, from which the others
    // can be reached.
    EXPECT_EQ(exported.getSvdB().getStartBlock(), selection->getEditorB()->getStartBlock());
    EXPECT_TRUE(exported.getSvdB().getGroups().empty());

    // reset() empties both sides and keeps the tab.
    selection->setActiveTab(279);
    selection->reset();
    EXPECT_TRUE(selection->getFilterA()->isEmpty());
    EXPECT_TRUE(selection->getFilterB()->isEmpty());
    EXPECT_EQ(selection->getEditorA()->getStartBlock(), nullptr);
    EXPECT_EQ(selection->getActiveTab(), 279);
}

TEST_F(SelectionSearchSummaryViewsTest, TheSearchViewExportsResetsAndFocusesItsField) {
    EXPECT_EQ(search->getData().label, "Search");
    EXPECT_EQ(search->getEditor()->GetId(), 274);
    EXPECT_EQ(search->getFixedFocusWindow(), search->getFilter()->getInputCtrl());
    // Taken before any search as a baseline: view id and editor are already filled in, while term,
    // codes and texts are empty.
    std::unique_ptr<RTFExportData> before(search->getRTFExportData());
    EXPECT_EQ(before->viewId, 273);
    EXPECT_EQ(before->editor, search->getEditor());
    EXPECT_TRUE(before->searchTerm.empty());
    EXPECT_TRUE(before->codes.empty());
    EXPECT_TRUE(before->texts.empty());

    auto text = addText(L"T1", L"a word and a word");
    auto group = addGroup(L"G");
    // The group takes its member as a weak reference; the local text variable is a strong one that
    // lasts for the whole test.
    group->add(boost::weak_ptr<Groupable>(text));
    showView(ViewId::SEARCH);
    EXPECT_TRUE(search->getFilter()->isActive());
    // Limits the search to the group, whose one member contains "word" twice, which gives the two
    // results expected below.
    search->getFilter()->setGroupFilterData(GroupFilterData{{group}});
    search->getFilter()->getInputCtrl()->getTextCtrl()->SetValue("word");
    // Lets events that follow from the changed text run before the search starts.
    vntest::pumpEvents(5);
    search->getFilter()->startSearch();
    EXPECT_EQ(search->getFilter()->getResultCount(), 2);
    std::unique_ptr<RTFExportData> after(search->getRTFExportData());
    EXPECT_EQ(after->searchTerm, "word");
    // Groups are not listed as texts.
    EXPECT_TRUE(after->texts.empty());

    search->reset();
    // Reset has to clear both the results in the editor and the input that led to them, the term
    // as well as the group filter.
    EXPECT_EQ(search->getEditor()->getStartBlock(), nullptr);
    EXPECT_TRUE(search->getFilter()->getSearchTerm().empty());
    EXPECT_TRUE(search->getFilter()->isEmpty());
}

TEST_F(SelectionSearchSummaryViewsTest, TheSummaryViewActivatesOnceAndExportsItsToggles) {
    EXPECT_EQ(summary->getData().label, "Summary");
    EXPECT_EQ(summary->getEditor()->GetId(), 282);
    EXPECT_FALSE(summary->getSearchBar()->IsShown());
    EXPECT_EQ(summary->getFocusWindow(), summary->getEditor());

    int activations = 0;
    // Counts activation signals through a pointer to the test's local variable, which must be set
    // before the first signal arrives.
    struct Counter : ActionListener {
        int* count;
        SlotResult onActivate(FilterActionSlotData) {
            ++*count;
            return NEXT_SLOT;
        }
    } counter;
    counter.count = &activations;
    summary->getSummaryFilter()->connectFilterAction(FilterAction::ACTIVATE, &Counter::onActivate, &counter);
    summary->setActive(true);
    // Activating a view that is already active must not signal again: two calls, one count.
    summary->setActive(true);
    EXPECT_EQ(activations, 1);
    summary->setActive(false);

    std::unique_ptr<RTFExportData> empty(summary->getRTFExportData());
    // This pointer is used for two records in turn. Each is kept alive by its own unique_ptr, so
    // it must be reassigned before the second one is read.
    auto* record = dynamic_cast<SummaryRTFExportData*>(empty.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->viewId, 281);
    EXPECT_EQ(record->editor, summary->getEditor());
    EXPECT_TRUE(record->searchTerm.empty());
    EXPECT_TRUE(record->codes.empty());
    EXPECT_TRUE(record->texts.empty());

    auto group = addGroup(L"G");
    SummaryFilterData data;
    data.setGroups(std::list<boost::shared_ptr<Group>>{group});
    summary->getSummaryFilter()->setData(data);
    // Changing the button's state is one step and reporting the press is another; the event made
    // by hand below stands in for the user's click.
    summary->getSummaryFilter()->getCodingsButton()->setSelected(true);
    wxCommandEvent press(wxEVT_BUTTON, SummaryFilter::CODINGS_BUTTON_ID);
    // ProcessEvent runs the handlers before it returns, so the export that follows already sees
    // the toggle without pumping events.
    summary->getSummaryFilter()->GetEventHandler()->ProcessEvent(press);
    std::unique_ptr<RTFExportData> withGroup(summary->getRTFExportData());
    record = dynamic_cast<SummaryRTFExportData*>(withGroup.get());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->texts.empty());
    // The filter holds a group at this point, yet the record names neither it nor its texts; what
    // it does carry are the toggles.
    EXPECT_TRUE(record->group.expired());
    EXPECT_TRUE(record->showCodings);
    // The comments toggle was never pressed, which shows that the two flags are reported
    // separately.
    EXPECT_FALSE(record->showComments);

    summary->reset();
    EXPECT_TRUE(summary->getSummaryFilter()->getData().empty());
    EXPECT_EQ(summary->getEditor()->getStartBlock(), nullptr);
}
