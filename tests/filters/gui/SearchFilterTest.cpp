/*
 * Drives a SearchFilter panel inside the shared panel fixture and checks its buttons, its held
 * data and the order of its signals. A probe connected to START_SEARCH stands in for the search:
 * it runs while the panel's own search call is still on the stack, reports counts back to the
 * panel, and can start a nested search or throw. The fixture's log records the signal names, and
 * taking them empties it, so many tests drain the log just before the step they look at. Further
 * tests cover Escape, clearing, the word range preference and changes in the registries.
 */
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "Constants.h"
#include "PreferenceManager.h"
#include "data/CodeRegistry.h"
#include "filters/gui/FilterPanelTestSupport.h"
#include "filters/gui/SearchFilter.h"
#include "gui/VnDialog.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "gui/VnTextCtrl.h"
#include "mainframe/MainFrame.h"

namespace {

using vntest::Names;

// Plays the search controller inside START_SEARCH.
struct SearchProbe : ActionListener {
    // Runs inside startSearch, so what it sets on the panel is in place before the panel goes on
    // to SEARCH_FINISHED. The public fields steer the next run (hits, passages, reenter, fail) or
    // record what was seen (runs, lockedWithPanel).
    SlotResult onStart(SearchFilterActionSlotData data) {
        auto* filter = dynamic_cast<SearchFilter*>(data.sender);
        ++runs;
        // The lock has to be read here, since it is free again once the search call has returned.
        // The panel must be the lock's exception, otherwise its own controls would count as locked
        // too.
        lockedWithPanel = MainFrame::isLocked() && MainFrame::getLockException() == filter;
        filter->setAborted(false);
        filter->setResultCount(hits);
        // The user presses Enter and Find while the search yields.
        if (reenter) {
            // ProcessEvent handles both events at once, in the middle of this slot. If the panel
            // let either of them through, this slot would be entered again and runs would pass 1.
            wxCommandEvent enter(wxEVT_TEXT_ENTER, filter->getInputCtrl()->GetId());
            filter->getInputCtrl()->GetEventHandler()->ProcessEvent(enter);
            wxCommandEvent find(wxEVT_BUTTON, SearchFilter::FIND_BUTTON_ID);
            filter->getFindButton()->GetEventHandler()->ProcessEvent(find);
            vntest::pumpEvents(20);
        }
        filter->setPassageCount(passages);
        // Thrown after runs has been raised and the counts are set, so a failed search still
        // counts as a run.
        if (fail) throw std::runtime_error("search failed");
        return NEXT_SLOT;
    }
    int runs = 0;
    int hits = 0;
    int passages = 0;
    bool reenter = false;
    bool fail = false;
    bool lockedWithPanel = false;
};

class SearchFilterTest : public vntest::FilterPanelFixture {
protected:
    // The word range of 10 is added before the panel is built, because a new panel already shows
    // this number in the label of its word count button.
    void SetUp() override {
        FilterPanelFixture::SetUp();
        mainPrefs->Add(SEARCHRESULT_WORDRANGE, 10, true);
        panel = new SearchFilter(frame);
        place(panel);
        log.listen(panel);
        panel->connectSearchFilterAction(SearchFilterAction::START_SEARCH, &SearchProbe::onStart, &probe);
    }
    // The panel is switched off while the fixture's objects still exist; the base TearDown comes
    // last.
    void TearDown() override {
        panel->setActive(false);
        FilterPanelFixture::TearDown();
    }
    // Typing replaces the field's text and sends the text event.
    void type(const wxString& value) {
        // SetValue, unlike ChangeValue, sends a text event, which the panel needs to notice the
        // new term. The short pump lets queued follow-up events run before the caller looks at the
        // log.
        panel->getInputCtrl()->getTextCtrl()->SetValue(value);
        vntest::pumpEvents(5);
    }
    // Handled synchronously: when this returns, a search started by Enter has already finished.
    void enter() {
        wxCommandEvent event(wxEVT_TEXT_ENTER, panel->getInputCtrl()->getTextCtrl()->GetId());
        event.SetEventObject(panel->getInputCtrl()->getTextCtrl());
        panel->getInputCtrl()->getTextCtrl()->GetEventHandler()->ProcessEvent(event);
    }
    // Returns what the global handler returns. In these tests false means that the panel took the
    // Escape, true that it was passed on.
    bool escapeFrom(wxWindow* window) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(window);
        return GlobalEventManager::handleEvent(key);
    }

    SearchFilter* panel = nullptr;
    SearchProbe probe;
};

}  // namespace

TEST_F(SearchFilterTest, ANewPanel) {
    EXPECT_TRUE(panel->getSearchTerm().empty());
    EXPECT_FALSE(panel->getFindButton()->IsEnabled());
    EXPECT_TRUE(panel->getWordCountButton()->isSwitched());
    EXPECT_EQ(panel->getWordCountButton()->getLabel(), wxString::Format(text("WORD_COUNT"), 10));
    EXPECT_FALSE(panel->getCaseButton()->isSwitched());
    EXPECT_FALSE(panel->getWholeWordButton()->isSwitched());
    EXPECT_TRUE(panel->getWholeProjectLabel()->IsShown());
    EXPECT_TRUE(panel->getScopeHint()->IsShown());
    EXPECT_FALSE(panel->getScopeList()->IsShown());
    for (VnButton* button : {panel->getSubCodeButton(), panel->getClearButton(), panel->getAutoCodeButton()})
        EXPECT_FALSE(button->IsShown()) << button->GetId();
    // -1 stands for no search so far, which keeps it apart from a search that found 0.
    EXPECT_EQ(panel->getResultCount(), -1);
    EXPECT_EQ(panel->getPassageCount(), -1);
    EXPECT_EQ(panel->getData().resultUnit, SearchResultUnit::WORDCOUNT);
}

TEST_F(SearchFilterTest, TheFindButtonAndEnterNeedTwoCharacters) {
    type("a");
    EXPECT_EQ(log.take(), Names{"DATA_CHANGED"});
    EXPECT_FALSE(panel->getFindButton()->IsEnabled());
    // With one character Enter is ignored altogether: not even DATA_CHANGED is sent.
    enter();
    EXPECT_TRUE(log.take().empty());
    type("ab");
    EXPECT_TRUE(panel->getFindButton()->IsEnabled());
    EXPECT_EQ(panel->getData().term, L"ab");
    log.take();
    // Passed to the panel by the probe and then shown in the label: 12 passages give "Autocode
    // passages (12)".
    probe.passages = 12;
    enter();
    EXPECT_EQ(log.take(), (Names{"DATA_CHANGED", "START_SEARCH", "SEARCH_FINISHED"}));
    EXPECT_TRUE(probe.lockedWithPanel);
    EXPECT_FALSE(MainFrame::isLocked());
    EXPECT_TRUE(panel->getAutoCodeButton()->IsShown());
    EXPECT_EQ(panel->getAutoCodeButton()->getLabel(), "Autocode passages (12)");

    // Autocode hides the button; the undo of its coding shows it again.
    press(panel->getAutoCodeButton());
    EXPECT_EQ(log.take(), Names{"AUTOCODE"});
    EXPECT_FALSE(panel->getAutoCodeButton()->IsShown());
    // The passage count of 12 is still held after the press, so the refresh can bring the button
    // back without a new search.
    panel->refreshAutoCodeButton();
    EXPECT_TRUE(panel->getAutoCodeButton()->IsShown());

    // No shown passage: no autocode button.
    probe.passages = 0;
    press(panel->getFindButton());
    EXPECT_FALSE(panel->getAutoCodeButton()->IsShown());
    panel->resetSearch();
    EXPECT_EQ(panel->getResultCount(), -1);
    EXPECT_EQ(panel->getPassageCount(), -1);
}

TEST_F(SearchFilterTest, NoSecondSearchStartsFromWithinTheFirst) {
    type("ab");
    probe.reenter = true;
    log.take();
    // The probe sends Enter and Find from within this one press; still one run, one START_SEARCH
    // and one SEARCH_FINISHED are expected.
    press(panel->getFindButton());
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(log.count("START_SEARCH"), 1);
    EXPECT_EQ(log.count("SEARCH_FINISHED"), 1);
    // The lock is free again afterwards.
    probe.reenter = false;
    press(panel->getFindButton());
    EXPECT_EQ(probe.runs, 2);
}

TEST_F(SearchFilterTest, AThrowingSlotLeavesNothingLocked) {
    type("ab");
    probe.fail = true;
    EXPECT_THROW(panel->startSearch(), std::runtime_error);
    EXPECT_FALSE(MainFrame::isLocked());
    probe.fail = false;
    panel->startSearch();
    // The throwing run was the first and this is the second. A lock left behind by the exception
    // would have kept the count at 1.
    EXPECT_EQ(probe.runs, 2);
}

TEST_F(SearchFilterTest, EscapeAbortsOnceAndOnlyInThePanelsWindow) {
    panel->Show(true);
    EXPECT_FALSE(escapeFrom(panel->getInputCtrl()));
    // The second Escape is taken as well, but sends no further ABORT_SEARCH because the panel is
    // already aborted.
    EXPECT_FALSE(escapeFrom(panel->getInputCtrl()));
    EXPECT_EQ(log.count("ABORT_SEARCH"), 1);
    EXPECT_TRUE(panel->isAborted());
    // Takes back the aborted state; the last check of this test relies on it being false from here
    // on.
    panel->resetSearch();
    log.take();

    // An Escape typed into a pop-up over the view is left to the pop-up.
    auto* popup = new wxFrame(frame, wxID_ANY, "popup", wxPoint(80, 80), wxSize(120, 80));
    auto* inside = new wxPanel(popup, wxID_ANY);
    // The pop-up is a child of the same frame, so being below the frame is not enough: the key
    // must come from the panel's own top-level window.
    EXPECT_TRUE(escapeFrom(inside));
    EXPECT_EQ(log.count("ABORT_SEARCH"), 0);
    popup->Destroy();

    // A hidden panel lets Escape pass, even when it comes from its own input field.
    panel->Show(false);
    EXPECT_TRUE(escapeFrom(panel->getInputCtrl()));
    EXPECT_FALSE(panel->isAborted());
}

TEST_F(SearchFilterTest, ClearEmptiesTermOptionsAndScopeButKeepsTheSubCodeState) {
    auto parent = addCode(L"parent");
    // The sub-code button appears for a chosen code that has children, so the parent needs one.
    addCode(L"child", parent);
    auto text1 = addText(L"T1");
    type("abc");
    press(panel->getCaseButton());
    press(panel->getParagraphButton());
    EXPECT_EQ(panel->getData().resultUnit, SearchResultUnit::PARAGRAPH);
    panel->setTextFilterData(TextFilterData{{text1}});
    CodeFilterData codes;
    codes.codes.push_back(parent);
    // AND and the sub-code switch pressed below are the two settings that must outlive clear(), so
    // both are set beforehand.
    codes.codeOperator = CodeFilterOperator::AND;
    panel->setCodeFilterData(codes);
    EXPECT_TRUE(panel->getScopeList()->IsShown());
    EXPECT_EQ(chipsOf(panel->getTextGroupChipPanel()).size(), 1u);
    EXPECT_EQ(chipsOf(panel->getCodeChipPanel()).size(), 1u);
    ASSERT_TRUE(panel->getSubCodeButton()->IsShown());
    log.take();
    press(panel->getSubCodeButton());
    EXPECT_EQ(log.take(), Names{"DATA_CHANGED"});

    panel->clear();
    // Term, options and scope are all emptied, yet DATA_CHANGED comes once and after the scope
    // signals.
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "CODE", "FILTER", "DATA_CHANGED"}));
    const SearchFilterData data = panel->getData();
    EXPECT_TRUE(data.term.empty());
    EXPECT_TRUE(panel->getSearchTerm().empty());
    EXPECT_FALSE(data.caseSensitive);
    EXPECT_EQ(data.resultUnit, SearchResultUnit::WORDCOUNT);
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(data.withSubcodes);
    EXPECT_EQ(data.codeOperator, CodeFilterOperator::AND);
    EXPECT_TRUE(panel->getSubCodeButton()->isSwitched());
    EXPECT_FALSE(panel->getFindButton()->IsEnabled());
    EXPECT_TRUE(panel->getWordCountButton()->isSwitched());
    EXPECT_FALSE(panel->getParagraphButton()->isSwitched());
    EXPECT_FALSE(panel->getCaseButton()->isSwitched());
    EXPECT_TRUE(panel->getWholeProjectLabel()->IsShown());
}

TEST_F(SearchFilterTest, TheWordRangePreferenceRelabelsAtOnce) {
    mainPrefs->ChangePref("SEARCHRESULT_WORDRANGE", 7);
    EXPECT_EQ(panel->getWordCountButton()->getLabel(), wxString::Format(text("WORD_COUNT"), 7));
    // Puts back the value that SetUp added.
    mainPrefs->ChangePref("SEARCHRESULT_WORDRANGE", 10);
}

TEST_F(SearchFilterTest, MinimumHeightIsTheFieldPlusTwiceTheMargin) {
    panel->getInputCtrl()->SetSize(wxSize(200, 30));
    // With a field 30 high and a margin of 32 this is 30 + 2 * 32 = 94. At another scale the
    // numbers differ, so the check is skipped there.
    if (panel->determineScale() == 1.0) EXPECT_EQ(panel->getMinSizeBase().getStandard(), 94);
}

TEST_F(SearchFilterTest, ScopeFollowsTheRegistries) {
    auto t1 = addText(L"T1");
    auto t2 = addText(L"T2");
    // A new text while none is chosen counts as a change of the scope.
    log.take();
    addText(L"T3");
    // Two texts are added since the log was emptied, but one round of signals is expected for both
    // together.
    DocumentRegistry::insert(DocumentRegistry::createText(L"T4", std::list<std::wstring>{L"x"}, project), -1,
                             project, true);
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "FILTER"}));
    panel->setTextFilterData(TextFilterData{{t1, t2}});
    log.take();
    // The same two texts in another order are the same scope, so nothing is announced.
    panel->setTextFilterData(TextFilterData{{t2, t1}});
    EXPECT_TRUE(log.take().empty());
    // A deleted text drops out of the scope by itself: of t1 and t2 one chip is left, which the
    // next step removes by hand.
    DocumentRegistry::remove(t1);
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "FILTER"}));
    EXPECT_EQ(chipsOf(panel->getTextGroupChipPanel()).size(), 1u);
    // The last chip removed: the clear button stays until the next update.
    removeByChip(chipsOf(panel->getTextGroupChipPanel()).front());
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_TRUE(panel->getClearButton()->IsShown());
    // setFilterData keeps the held data and announces both changes.
    FilterData other;
    other.setTexts(std::list<boost::weak_ptr<Text>>{t2});
    log.take();
    panel->setFilterData(other);
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "CODE", "FILTER"}));
}
