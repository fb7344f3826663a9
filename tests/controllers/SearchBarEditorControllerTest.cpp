// A search bar over several editors: stepping from hit to hit within one
// editor and across the shown editors, a term found nowhere, and the term
// taken from the selection when the bar opens.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <wx/sizer.h>

#include "controllers/SearchBarEditorController.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "editor/Selection.h"
#include "support/GuiProjectFixture.h"

namespace {

// Three editors side by side, each with its own text, and one search bar below them. The term
// "key" occurs at 4 and 12 in the first text, at 0 in the second and at 5 in the third. Only the
// bar is attached in SetUp; each test adds the editors it wants listed, because the number of
// listed editors changes how stepping works.
class SearchAcrossEditorsTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "search", wxDefaultPosition, wxSize(900, 500));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < 3; ++i) {
            editors[i] = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(280, 300));
            row->Add(editors[i], 1, wxEXPAND);
        }
        bar = new SearchBar(frame);
        sizer->Add(row, 1, wxEXPAND);
        sizer->Add(bar, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        vntest::pumpEvents(20);
        //                     0         1
        //                     0123456789012345
        texts[0] = addText(L"A", L"one key two key");
        texts[1] = addText(L"B", L"key three");
        texts[2] = addText(L"C", L"four key");
        for (int i = 0; i < 3; ++i) {
            editors[i]->addText(texts[i], 0, 0, false, nullptr);
            editors[i]->renderAll(false, wxString());
        }
        controller.setSearchBar(bar);
    }
    void TearDown() override {
        // Destroying a top-level window is deferred, so events are pumped to let it happen before
        // the project is torn down. The controller is a member of the fixture and outlives the
        // frame, the bar and the editors.
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    void search(const std::wstring& term) {
        // The data is read, changed and written back so that the bar's other search options stay
        // as they are.
        SearchBarData data = bar->getData();
        data.searchString = term;
        bar->setData(data);
    }
    // The hit the current editor selected: (editor index, start), or (-1, -1).
    std::pair<int, int> hit() const {
        Editor* current = controller.getCurrentEditor();
        for (int i = 0; i < 3; ++i)
            if (editors[i] == current && !current->getSelections().empty())
                return {i, current->getSelections().back()->getStart()};
        // Reached when there is no current editor, when it is none of the three, or when it has no
        // selection.
        return {-1, -1};
    }
    using Hit = std::pair<int, int>;

    wxFrame* frame = nullptr;
    Editor* editors[3] = {};
    boost::shared_ptr<Text> texts[3];
    SearchBar* bar = nullptr;
    SearchBarEditorController controller;
};

}  // namespace

TEST_F(SearchAcrossEditorsTest, OneEditorFollowsTheWrapAroundFlag) {
    controller.addEditor(editors[0]);
    search(L"key");
    editors[0]->initCaretPosition();
    bar->setWrapAround(false);
    controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
    EXPECT_EQ(hit(), (Hit{0, 4}));
    controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
    EXPECT_EQ(hit(), (Hit{0, 12}));
    // Without wrap-around the step past the last hit keeps the selection at 12; with the flag set,
    // the same step goes to 4.
    controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
    EXPECT_EQ(hit(), (Hit{0, 12}));
    bar->setWrapAround(true);
    controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
    EXPECT_EQ(hit(), (Hit{0, 4}));
}

TEST_F(SearchAcrossEditorsTest, SeveralEditorsCycleOverTheShownOnes) {
    for (Editor* editor : editors) controller.addEditor(editor);
    EXPECT_EQ(controller.getCurrentEditor(), editors[0]);
    search(L"key");
    editors[0]->initCaretPosition();
    bar->setWrapAround(false);  // plays no part with several editors
    const auto next = [this] {
        controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
        return hit();
    };
    // The first editor's two hits come before any change of editor. The fifth step has used up all
    // four hits and returns to the first one, although the flag is off.
    EXPECT_EQ(next(), (Hit{0, 4}));
    EXPECT_EQ(next(), (Hit{0, 12}));
    EXPECT_EQ(next(), (Hit{1, 0}));
    EXPECT_EQ(next(), (Hit{2, 5}));
    EXPECT_EQ(next(), (Hit{0, 4}));

    // Backwards from the first hit of the first editor: the last hit of the
    // last shown editor; a hidden editor is skipped.
    editors[2]->Hide();
    controller.gotoNextSearchResult(SearchBarEditorController::PREV);
    EXPECT_EQ(hit(), (Hit{1, 0}));
    // From the second editor's only hit the step passes over the hidden third editor and its hit
    // at 5.
    EXPECT_EQ(next(), (Hit{0, 4}));
    EXPECT_EQ(controller.findNextEditor(editors[1], SearchBarEditorController::NEXT), editors[0]);
}

TEST_F(SearchAcrossEditorsTest, ATermFoundNowhereEndsOnTheStartEditorAtItsStart) {
    controller.addEditor(editors[0]);
    controller.addEditor(editors[1]);
    search(L"absent");
    editors[1]->activate(true);
    // The caret starts at 5 so that the 0 expected below proves it was moved. The second editor is
    // the start, which tells "back to the start editor" apart from "back to the first listed
    // editor".
    editors[1]->setCaretPosition(5, texts[1]);
    ASSERT_EQ(controller.getCurrentEditor(), editors[1]);
    controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
    EXPECT_EQ(controller.getCurrentEditor(), editors[1]);
    EXPECT_TRUE(editors[1]->getSelections().empty());
    EXPECT_EQ(editors[1]->getCaretPosition().getPos(), 0);
    EXPECT_EQ(editors[1]->getCaretPosition().getDocument(), texts[1]);

    // No listed editor shown: the search ends after one cycle.
    editors[0]->Hide();
    editors[1]->Hide();
    // With no shown editor to go to, the function hands back the one it was given, which is how a
    // caller can tell that the cycle is over.
    EXPECT_EQ(controller.findNextEditor(editors[1], SearchBarEditorController::NEXT), editors[1]);
    // Nothing is checked after these two calls; the point is that they return instead of cycling
    // forever.
    controller.gotoNextSearchResult(SearchBarEditorController::NEXT);
    controller.gotoNextSearchResult(SearchBarEditorController::PREV);
}

TEST_F(SearchAcrossEditorsTest, OpeningTheBarTakesTheLastSelectionWithoutParagraphSigns) {
    auto twoLines = DocumentRegistry::createText(L"P", {L"alpha", L"key"}, project);
    DocumentRegistry::insert(twoLines, -1, project, false);
    editors[0]->clear();
    editors[0]->addText(twoLines, 0, 0, false, nullptr);
    editors[0]->renderAll(false, wxString());
    controller.addEditor(editors[0]);
    controller.addEditor(editors[1]);
    // This earlier selection, "al", must lose against the one added after it. Range takes a start
    // and a length, so the next one covers five letters and the paragraph sign.
    editors[0]->addSelection(boost::make_shared<Selection>(twoLines, Range(0, 2)));
    // "alpha¶": the paragraph sign is trimmed.
    editors[0]->addSelection(boost::make_shared<Selection>(twoLines, Range(0, 6)));
    bar->Show(true);
    EXPECT_EQ(bar->getData().searchString, L"alpha");
    // The term reaches both listed editors, though only the first has a selection.
    for (Editor* editor : {editors[0], editors[1]}) EXPECT_EQ(editor->getSearchString(), L"alpha");
    bar->Show(false);
    // Hiding the bar clears the term in the editor, so its hits are no longer marked for a closed
    // search.
    EXPECT_TRUE(editors[0]->getSearchString().empty());
}

TEST_F(SearchAcrossEditorsTest, RemovingAndReplacingEditorsKeepsACurrentOne) {
    for (Editor* editor : editors) controller.addEditor(editor);
    editors[2]->activate(true);
    ASSERT_EQ(controller.getCurrentEditor(), editors[2]);
    // The shown editor before the removed current one takes its place.
    editors[1]->Hide();
    controller.removeEditor(editors[2]);
    EXPECT_EQ(controller.getCurrentEditor(), editors[0]);
    // The hidden editor was passed over as successor but stays in the list; hiding does not unlist
    // it.
    EXPECT_EQ(controller.getEditors(), (std::vector<Editor*>{editors[0], editors[1]}));

    // A replacement of an unlisted editor is appended; in place otherwise.
    controller.replaceEditor(nullptr, editors[2]);
    // A null old editor is never found in the list, so the new one goes to the end.
    EXPECT_EQ(controller.getEditors(), (std::vector<Editor*>{editors[0], editors[1], editors[2]}));
    controller.replaceEditor(editors[0], editors[0]);
    EXPECT_EQ(controller.getEditors().front(), editors[0]);

    // An editor that was never added is not followed; a destroyed current
    // editor is forgotten.
    Editor* gone = new Editor(frame, wxID_ANY);
    gone->activate(true);
    EXPECT_EQ(controller.getCurrentEditor(), editors[0]);
    // Once listed, the same activation that was ignored above makes this editor the current one.
    controller.addEditor(gone);
    gone->activate(true);
    EXPECT_EQ(controller.getCurrentEditor(), gone);
    // The pointer is dangling from here on, so the checks below ask only the controller.
    gone->Destroy();
    vntest::pumpEvents(10);
    EXPECT_EQ(controller.getCurrentEditor(), nullptr);
}
