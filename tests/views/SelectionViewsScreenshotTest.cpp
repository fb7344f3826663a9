/*
 * Pictures of the comparison, search and summary views are taken here from one small project of
 * three identical texts. The fixture fills the registries with codes, passages and a memo before
 * it creates the frame, so the views open on a complete project. Each test then switches to its
 * view, feeds that view's filter, and checks that content arrived. It ends in shoot, which lets
 * layout and painting settle before the screenshot is requested.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "data/Comment.h"
#include "editor/Editor.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/VnButton.h"
#include "gui/VnTextCtrl.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SummaryViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

class SelectionViewsScreenshot : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        mainPrefs->Add("SEARCHRESULT_WORDRANGE", 10);
        const std::wstring words =
            L"We talked about the move to the city and how the family found work there. The interview "
            L"went on for an hour; she remembered the school, the house and the first years.";
        for (int i = 1; i <= 3; ++i) texts.push_back(addText(L"Interview " + std::to_wstring(i), words));
        family = addCode(L"Family");
        work = addCode(L"Work");
        for (const auto& text : texts) {
            // A Range is a start and a length: this passage covers positions 40 to 89 and the next
            // one 70 to 109. Their overlap, 70 to 89, gives a filter that joins both codes with
            // AND something to find.
            PassageRegistry::insert(PassageRegistry::create(text, Range(40, 50), family), false);
            PassageRegistry::insert(PassageRegistry::create(text, Range(70, 40), work), false);
        }
        auto note = PassageRegistry::create(texts[0], Range(95, 20), DocumentRegistry::getNullMemo());
        // The memo is made with a pointer to its owner, so the passage has to exist first. It
        // starts with the null memo, gets the real one here, and is inserted only when complete.
        note->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(note), {L"Asked twice about the school."}));
        PassageRegistry::insert(note, false);
        frame = new vntest::ViewTestFrame(wxSize(1400, 860));
        frame->Show();
        vntest::pumpEvents(50);
    }
    void TearDown() override {
        // Destroy on a top-level window only schedules the deletion. The events pumped next let it
        // happen while the project that the views show still exists.
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    void shoot(const std::string& name) {
        frame->Layout();
        vntest::pumpEvents(300);
        vntest::screenshotIfRequested(name);
    }

    std::vector<boost::shared_ptr<Text>> texts;
    boost::shared_ptr<Code> family, work;
    vntest::ViewTestFrame* frame = nullptr;
};

}  // namespace

// The comparison tab with passages on both sides.
TEST_F(SelectionViewsScreenshot, ComparisonWithBothSides) {
    auto* view = dynamic_cast<SelectiveViewArea*>(frame->viewPanel->getView(ViewId::SELECTION));
    frame->viewSelector->setSelectedView(ViewId::SELECTION);
    view->setActiveTab(280);
    FilterData a;
    a.setCodes(std::list<boost::shared_ptr<Code>>{family});
    view->getFilterA()->setFilterData(a);
    FilterData b;
    b.setCodes(std::list<boost::shared_ptr<Code>>{family, work});
    b.codeOperator = CodeFilterOperator::AND;
    view->getFilterB()->setFilterData(b);
    EXPECT_NE(view->getEditorA()->getStartBlock(), nullptr);
    EXPECT_NE(view->getEditorB()->getStartBlock(), nullptr);
    shoot("selection-comparison");
}

// A search result with its autocode button.
TEST_F(SelectionViewsScreenshot, SearchResultWithAutocode) {
    auto* view = dynamic_cast<SearchViewArea*>(frame->viewPanel->getView(ViewId::SEARCH));
    frame->viewSelector->setSelectedView(ViewId::SEARCH);
    view->getFilter()->getInputCtrl()->getTextCtrl()->SetValue("school");
    vntest::pumpEvents(5);
    view->getFilter()->startSearch();
    // The shared wording holds "school" once, so three texts give three results. The memo contains
    // the word as well, but does not add to the count.
    EXPECT_EQ(view->getFilter()->getResultCount(), 3);
    EXPECT_TRUE(view->getFilter()->getAutoCodeButton()->IsShown());
    shoot("search-result");
}

// The summary of a code.
TEST_F(SelectionViewsScreenshot, CodeSummary) {
    auto* view = dynamic_cast<SummaryViewArea*>(frame->viewPanel->getView(ViewId::SUMMARY));
    frame->viewSelector->setSelectedView(ViewId::SUMMARY);
    SummaryFilterData data;
    data.setCodes(std::list<boost::shared_ptr<Code>>{work});
    view->getSummaryFilter()->setData(data);
    for (auto [button, id] : {std::make_pair(view->getSummaryFilter()->getCodingsButton(), SummaryFilter::CODINGS_BUTTON_ID),
                              std::make_pair(view->getSummaryFilter()->getMemosButton(), SummaryFilter::MEMOS_BUTTON_ID)}) {
        // The button is marked as selected before the event goes out, so a handler that reads its
        // state finds it on. ProcessEvent runs the handlers at once, and no events need pumping
        // before the editor is checked.
        button->setSelected(true);
        wxCommandEvent press(wxEVT_BUTTON, id);
        view->getSummaryFilter()->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_NE(view->getEditor()->getStartBlock(), nullptr);
    shoot("summary-code");
}
