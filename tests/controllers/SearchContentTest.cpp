/*
 * Runs searches over project texts through a search filter and checks the passages that arrive in
 * the result editor, with their counts, progress steps, aborts and auto-coding. Most tests go
 * through search(), which picks a result unit, types the term and starts the run from the filter;
 * the abort tests call onStartSearch() themselves because they need its return value. shown()
 * reads the outcome back from the editor's blocks. Hits and shown passages are counted separately,
 * since pieces can merge and a run can stop early.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

#include "commands/CommandRegistry.h"
#include "controllers/SearchFilterEditorController.h"
#include "data/Memo.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "gui/VnButton.h"
#include "gui/VnTextCtrl.h"
#include "support/DisplayRoundTrips.h"
#include "support/GuiProjectFixture.h"

namespace {

// Records the progress steps instead of painting them.
class RecordingController : public SearchFilterEditorController {
public:
    // Grows with each progress call and is never emptied by the controller, so a test must clear
    // it before the run it wants to measure.
    std::vector<int> steps;

protected:
    void showProgress(int progress) override {
        steps.push_back(progress);
        // The step is still handed to the base class, so the run goes on as it would without the
        // recording.
        SearchFilterEditorController::showProgress(progress);
    }
};

class SearchContentTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(0, 0), wxSize(900, 700));
        filter = new SearchFilter(frame);
        editor = new Editor(frame, 274);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(filter, 0, wxEXPAND);
        sizer->Add(editor, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        controller = std::make_unique<RecordingController>();
        controller->setSearchFilter(filter);
        controller->setEditor(editor);
        // The filter becomes active only after the controller knows both the filter and the
        // editor.
        filter->setActive(true);
    }
    void TearDown() override {
        // The order matters: the filter is deactivated while its controller still exists, and the
        // controller goes before the frame, which owns the filter and the editor it points to.
        filter->setActive(false);
        controller.reset();
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }

    void type(const wxString& term) {
        // SetValue sends a text event, unlike ChangeValue, so the reaction to an edit runs as it
        // does for real typing.
        filter->getInputCtrl()->getTextCtrl()->SetValue(term);
        vntest::pumpEvents(5);
    }
    void press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        // ProcessEvent handles the click before it returns, so callers can check the effect at
        // once without pumping events.
        filter->GetEventHandler()->ProcessEvent(event);
    }
    void search(const wxString& term, int unitButton = SearchFilter::WORD_BUTTON_ID) {
        press(unitButton);
        type(term);
        // Cleared after the unit and the term are set, so that the steps belong to this run alone.
        controller->steps.clear();
        filter->startSearch();
    }
    std::vector<std::pair<Document*, Range>> shown() {
        std::vector<std::pair<Document*, Range>> result;
        for (const auto& [document, range] : Block::getPassagesFrom(editor->getStartBlock()))
            result.emplace_back(document.get(), range);
        return result;
    }

    wxFrame* frame = nullptr;
    SearchFilter* filter = nullptr;
    Editor* editor = nullptr;
    std::unique_ptr<RecordingController> controller;
};

using Shown = std::vector<std::pair<Document*, Range>>;

}  // namespace

TEST_F(SearchContentTest, WordHitsAreShownAloneWithAProgressStepEach) {
    auto text = addText(L"T1", L"interview one and interview two, then interview");
    search("interview");
    EXPECT_EQ(shown(), (Shown{{text.get(), Range(0, 9)}, {text.get(), Range(18, 9)}, {text.get(), Range(38, 9)}}));
    // One step before the first hit and one after each of the three, rounded down: 1 of 3 gives
    // 33, 2 of 3 gives 66.
    EXPECT_EQ(controller->steps, (std::vector<int>{0, 33, 66, 100}));
    EXPECT_EQ(filter->getResultCount(), 3);
    EXPECT_EQ(filter->getPassageCount(), 3);
    EXPECT_EQ(editor->getSearchString(), L"interview");
    EXPECT_FALSE(controller->isSearchRunning());
}

TEST_F(SearchContentTest, ContextUnitsCountMergedPiecesOnce) {
    // Up to two words on either side of a hit are shown. The last hit ends the text, so its piece
    // only reaches back: "ten eleven und".
    mainPrefs->Add("SEARCHRESULT_WORDRANGE", 2);
    auto text = addText(L"T1", L"one two und three four und five six seven eight nine ten eleven und");
    search("und", SearchFilter::WORD_COUNT_BUTTON_ID);
    // The first two pieces overlap and become one block; the third stands alone.
    EXPECT_EQ(filter->getResultCount(), 3);
    EXPECT_EQ(filter->getPassageCount(), 2);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].second.getStart(), 0);

    auto twoInOne = addText(L"T2", L"und here und there");
    filter->setTextFilterData(TextFilterData{{twoInOne}});
    search("und", SearchFilter::PARAGRAPH_BUTTON_ID);
    // Only the two hits of the chosen text count; those of the first text are outside the filter
    // now. Both lie in its single paragraph, hence one passage.
    EXPECT_EQ(filter->getResultCount(), 2);
    EXPECT_EQ(filter->getPassageCount(), 1);
    EXPECT_EQ(shown(), (Shown{{twoInOne.get(), Range(0, twoInOne->getContentLength())}}));
}

TEST_F(SearchContentTest, ChosenTextsComeFirstInTheOrderOfChoice) {
    // T2 is added before T1, so the display order is T2, T1, T3 and differs from the order of
    // choice tested below.
    auto later = addText(L"T2", L"term in the second text");
    auto first = addText(L"T1", L"term in the first text");
    auto other = addText(L"T3", L"term elsewhere");
    // Without chips: the display order.
    search("term");
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[0].first, later.get());
    EXPECT_EQ(shown()[2].first, other.get());
    // T1 chosen before T2: T1's hits first, whatever the display order.
    filter->setTextFilterData(TextFilterData{{first}});
    filter->setTextFilterData(TextFilterData{{first, later}});
    search("term");
    // T3 has a hit too, but it is missing here because the chips restrict the search to the chosen
    // texts.
    EXPECT_EQ(shown(), (Shown{{first.get(), Range(0, 4)}, {later.get(), Range(0, 4)}}));
}

TEST_F(SearchContentTest, SearchModeAddsTheOptions) {
    // Case sensitivity adds 1 and whole words add 2, so each combination has its own value.
    EXPECT_EQ(static_cast<int>(SearchFilterEditorController::searchModeOf(false, false)), 0);
    EXPECT_EQ(static_cast<int>(SearchFilterEditorController::searchModeOf(true, false)), 1);
    EXPECT_EQ(static_cast<int>(SearchFilterEditorController::searchModeOf(false, true)), 2);
    EXPECT_EQ(static_cast<int>(SearchFilterEditorController::searchModeOf(true, true)), 3);
}

TEST_F(SearchContentTest, AnAbortDuringAYieldKeepsTheHitsAndBreaksTheHandling) {
    std::wstring many;
    for (int i = 0; i < 500; ++i) many += L"ab ";
    addText(L"T1", many);
    type("ab");
    // The first hit yields (its progress does not rise); the abort arrives there.
    frame->CallAfter([this] { filter->setAborted(true); });
    // CallAfter only queues the abort; it runs when the search first turns the event loop. With
    // 500 hits one percent is five hits, so the first hit still stands at 0 percent.
    EXPECT_EQ(controller->onStartSearch(SearchFilterActionSlotData{filter}), BREAK_HANDLING);
    EXPECT_TRUE(filter->isAborted());
    EXPECT_FALSE(controller->isSearchRunning());
    // The result count keeps the full number of hits found; only the passage count tells how far
    // the display got.
    EXPECT_EQ(filter->getResultCount(), 500);
    EXPECT_GE(filter->getPassageCount(), 1);
    EXPECT_LT(filter->getPassageCount(), 500);
}

// The Escape key held on the display, as the controller asks for it: before
// the first hit it stops the run at once; pressed while the run yields, it
// stops the run before the hit after that turn of the event loop, long
// before the next turn could hand its key event to anyone.
TEST_F(SearchContentTest, AHeldEscapeStopsTheRunAtTheNextHit) {
    std::wstring many;
    for (int i = 0; i < 500; ++i) many += L"ab ";
    addText(L"T1", many);
    type("ab");
    wxUIActionSimulator keys;
    // Asks for the state of the key itself, which does not depend on a key event having been
    // delivered to a window.
    const auto escapeDown = [] { return wxGetKeyState(WXK_ESCAPE); };
    struct Case {
        const char* name;
        bool before;
        int passages;
    };
    // Held from the start, the key stops the run before anything is shown. Pressed in the first
    // yield, it comes after one passage and stops the run before the second.
    for (const Case& c : {Case{"held before the run", true, 0}, Case{"pressed in the first yield", false, 1}}) {
        if (c.before) {
            keys.KeyDown(WXK_ESCAPE);
            ASSERT_TRUE(vntest::pumpUntil(escapeDown, 2000)) << c.name;
        } else {
            // The first hit yields (its progress does not rise).
            frame->CallAfter([&keys, escapeDown] {
                keys.KeyDown(WXK_ESCAPE);
                // The callback waits until the display reports the key as down. Returning earlier
                // could let the run show further hits first, and the expected count of one would
                // fail by chance.
                const auto until = wxGetLocalTimeMillis() + 2000;
                while (!escapeDown() && wxGetLocalTimeMillis() < until) wxMilliSleep(5);
            });
        }
        EXPECT_EQ(controller->onStartSearch(SearchFilterActionSlotData{filter}), BREAK_HANDLING) << c.name;
        // The release is awaited before the next case. A key still down would stop the second run
        // before its first hit, with 0 passages instead of 1.
        keys.KeyUp(WXK_ESCAPE);
        ASSERT_TRUE(vntest::pumpUntil([escapeDown] { return !escapeDown(); }, 2000)) << c.name;
        EXPECT_TRUE(filter->isAborted()) << c.name;
        EXPECT_FALSE(controller->isSearchRunning()) << c.name;
        EXPECT_EQ(filter->getResultCount(), 500) << c.name;
        EXPECT_EQ(filter->getPassageCount(), c.passages) << c.name;
    }
}

// 5,000 hits turn the event loop a hundred times (progress rises every fifty
// hits, one after each turn); the Escape key is asked of the display once,
// not after each turn.
TEST_F(SearchContentTest, TheRunDoesNotAskTheDisplayForTheKeyAfterEachTurn) {
    std::wstring many;
    for (int i = 0; i < 5000; ++i) many += L"ab ";
    addText(L"T1", many);
    type("ab");
    // Work left over from typing is finished first, so that its questions to the display are not
    // counted as part of the run.
    vntest::pumpEvents(20);
    controller->steps.clear();
    const long before = vntest::displayRoundTrips();
    EXPECT_EQ(controller->onStartSearch(SearchFilterActionSlotData{filter}), NEXT_SLOT);
    const long roundTrips = vntest::displayRoundTrips() - before;
    EXPECT_EQ(filter->getResultCount(), 5000);
    // The steps are 0 to 100, one for every 50 of the 5,000 hits plus the initial 0.
    EXPECT_EQ(controller->steps.size(), 101u);
    // What else the run asks (the result editor's switch to enabled) is a
    // few questions, far fewer than the turns.
    EXPECT_LT(roundTrips, 40);
}

TEST_F(SearchContentTest, EveryEditOfTermOrChipsClearsTheResult) {
    auto text = addText(L"T1", L"alpha beta alpha");
    search("alpha");
    ASSERT_FALSE(shown().empty());
    // The shorter term would still match inside "alpha", but no search is started: the edit alone
    // empties the editor.
    type("alph");
    EXPECT_TRUE(shown().empty());
    // The count becomes -1 rather than 0, which keeps "no result" distinct from a search without
    // hits.
    EXPECT_EQ(filter->getResultCount(), -1);

    search("alpha");
    ASSERT_FALSE(shown().empty());
    filter->setTextFilterData(TextFilterData{{text}});
    EXPECT_TRUE(shown().empty());
}

TEST_F(SearchContentTest, AutocodeMemoRecordsHowTheResultWasMade) {
    auto a = addCode(L"A");
    auto b = addCode(L"B", a);
    auto t1 = addText(L"Interview 1");
    auto group = addGroup(L"Group one");
    auto group2 = addGroup(L"Group two");
    // The memo for the word count unit takes its "+- 10 words" from this preference; the search
    // data carries only the unit.
    mainPrefs->Add("SEARCHRESULT_WORDRANGE", 10);
    struct Case {
        const char* name;
        bool caseSensitive;
        bool wholeWord;
        SearchResultUnit unit;
        std::list<boost::shared_ptr<Text>> texts;
        std::list<boost::shared_ptr<Group>> groups;
        std::list<boost::shared_ptr<Code>> codes;
        std::wstring expected;
    };
    const std::wstring dash = L" \u2014 ";
    const std::vector<Case> cases = {
        {"codes, word count", false, false, SearchResultUnit::WORDCOUNT, {}, {}, {a, b},
         L"Search term: interview\nRange: A; A" + dash + L"B; \nResults as: +- 10 words"},
        {"case-sensitive, whole project, word", true, false, SearchResultUnit::WORD, {}, {}, {},
         L"Search term: interview(case-sensitive)\nRange: Whole project\nResults as: Word"},
        {"whole words, a text, paragraph", false, true, SearchResultUnit::PARAGRAPH, {t1}, {}, {},
         L"Search term: interview(only whole words)\nRange: Interview 1; \nResults as: Paragraph"},
        {"both options; texts before codes; groups beside them left out", true, true, SearchResultUnit::WORD, {t1},
         {group}, {a},
         L"Search term: interview(case-sensitive, only whole words)\nRange: Interview 1; A; \nResults as: Word"},
        {"groups alone", false, false, SearchResultUnit::WORD, {}, {group, group2}, {},
         L"Search term: interview\nRange: Group one; Group two; \nResults as: Word"},
    };
    for (const auto& c : cases) {
        // Fresh data for each case, so no option or list carries over from the one before.
        SearchFilterData data;
        data.term = L"interview";
        data.caseSensitive = c.caseSensitive;
        data.wholeWord = c.wholeWord;
        data.resultUnit = c.unit;
        data.setTexts(c.texts);
        data.setGroups(c.groups);
        data.setCodes(c.codes);
        EXPECT_EQ(SearchFilterEditorController::buildAutocodeMemo(data), c.expected) << c.name;
    }
}

TEST_F(SearchContentTest, AutocodeCodesTheShownPassagesInOneUndoStep) {
    // A code with the same name as the term exists already. Auto-coding must still make a new one,
    // which the comparison with "made" checks.
    auto same = addCode(L"und");
    auto text = addText(L"T1", L"und here und there");
    addText(L"T2", L"nothing to find");
    search("und", SearchFilter::PARAGRAPH_BUTTON_ID);
    ASSERT_EQ(filter->getPassageCount(), 1);
    ASSERT_TRUE(filter->getAutoCodeButton()->IsShown());
    // Taken after the existing code was added, so exactly one more child is expected for the new
    // code.
    const int codesBefore = root()->getChildCount();

    press(SearchFilter::AUTOCODE_BUTTON_ID);
    EXPECT_TRUE(controller->isResultAutocoded());
    EXPECT_FALSE(filter->getAutoCodeButton()->IsShown());
    ASSERT_EQ(root()->getChildCount(), codesBefore + 1);
    const auto made = CodeRegistry::getRecent();
    EXPECT_NE(made, same);
    EXPECT_EQ(made->getName(), L"und");
    EXPECT_EQ(root()->getChildren().front(), made);
    EXPECT_EQ(made->getColour(), wxColour(239, 124, 0));
    ASSERT_TRUE(made->hasMemo());
    // The first line of the memo is 16 characters and its line break the 17th; the lines on range
    // and unit are left to the memo test above.
    EXPECT_EQ(made->getMemo()->getContent().substr(0, 17), L"Search term: und\n");
    // Two hits in one paragraph: one coding over the whole paragraph.
    const auto codings = PassageRegistry::getCodings(made);
    ASSERT_EQ(codings.size(), 1u);
    // The coding follows the shown passage, not the hits: it starts at 0 and runs to the end of
    // the content.
    EXPECT_EQ(codings.front()->getRange(), Range(0, text->getContentLength()));

    // Undo of the coding of the shown result offers the button again, redo hides it.
    CommandRegistry::undo(project);
    // One undo takes back the code and its coding together, so the user never sees a half-undone
    // state.
    EXPECT_EQ(root()->getChildCount(), codesBefore);
    EXPECT_TRUE(PassageRegistry::getCodings(made).empty());
    EXPECT_TRUE(filter->getAutoCodeButton()->IsShown());
    CommandRegistry::redo(project);
    EXPECT_EQ(root()->getChildCount(), codesBefore + 1);
    EXPECT_FALSE(filter->getAutoCodeButton()->IsShown());

    // After a new search, the undo of that coding leaves the button alone.
    search("here", SearchFilter::WORD_BUTTON_ID);
    ASSERT_TRUE(filter->getAutoCodeButton()->IsShown());
    // Hidden by hand, so if the button showed up after the undo, only the undo of the earlier
    // coding could have brought it back.
    filter->hideAutoCodeButton();
    CommandRegistry::undo(project);
    EXPECT_FALSE(filter->getAutoCodeButton()->IsShown());
}
