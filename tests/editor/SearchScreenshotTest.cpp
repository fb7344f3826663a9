// The search bar above a text editor: the hits of the term are marked, the
// first one selected by a search step, a comment's memo box is open and the
// memo button stands beside the selection. With VN_SCREENSHOT_DIR set, the
// screen is saved there as "editor-search.png" (scripts/screenshot-editor).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <boost/make_shared.hpp>

#include "HotkeyManager.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "editor/Selection.h"
#include "gui/VnButton.h"
#include "gui/VnTextCtrl.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

TEST(EditorScreenshot, SearchBarAboveAnEditorWithHits) {
    vntest::UiTextsAndPrefs texts;
    // Static, so the directory lasts as long as the process, like the HotkeyManager that was
    // initialised with it.
    static vntest::TempDir config;
    HotkeyManager::getInstance()->init(wxString(config.path().string()) + "/");
    auto project = ProjectRegistry::create();
    Project::setActiveProject(project);
    const std::wstring content =
        L"Interviewer: Where do you meet your neighbours?\u2029"
        L"Respondent: Mostly at the market. The market is where everybody goes on Saturday, "
        L"and after the market we sit in the cafe.\u2029"
        L"Interviewer: And during the week?\u2029"
        L"Respondent: Sometimes at the bus stop.";
    // Paragraph starts: 0 and each position right after a separator. The three separators here
    // give four starts, and with no separator at the end there is no empty last paragraph.
    std::vector<int> starts{0};
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
    auto text = DocumentRegistry::createText(L"Interview 1", content, starts, NullMemo::getShPtr(), project);
    DocumentRegistry::insert(text, -1, project, false);
    const int cafeAt = static_cast<int>(content.find(L"we sit in the cafe"));
    // The range is a start and a length: "we sit in the cafe" has 18 characters. The two must be
    // changed together with the phrase searched for above.
    auto comment = boost::make_shared<Comment>(text, Range(cafeAt, 18), NullMemo::getShPtr());
    // The memo needs its comment first and refers to it weakly, so the comment starts with the
    // null memo and is given the real one afterwards. Neither keeps the other alive in a circle.
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment),
                                             std::list<std::wstring>{L"Ask about the cafe in the next interview."});
    comment->setMemo(memo);
    PassageRegistry::insert(comment, false);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(0, 0), wxSize(900, 600));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* bar = new SearchBar(frame);
    auto* editor = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 500));
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(editor, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    // Lets the frame be shown and sized before the text is rendered into the editor.
    vntest::pumpEvents(50);

    editor->addText(text, 0, 0, false, nullptr);
    editor->renderAll(false, wxString());
    bar->Show(true);
    bar->setData({L"market", SearchMode::NONE});
    // The test itself carries the term and mode from the bar to the editor.
    editor->setSearchString(bar->getData().searchString, bar->getData().searchMode);
    editor->showMemo(editor->getStartBlock(), comment.get());
    EXPECT_TRUE(editor->gotoNextSearchResult(true));
    // back() needs a selection, which the search step just before has made.
    editor->getPassageHandler().setPassage(editor->getSelections().back());
    editor->Refresh();
    // Refresh only marks the window for painting. The painting happens here, before the memo
    // button is asked for.
    vntest::pumpEvents(200);
    editor->showMemoBut();
    frame->Layout();
    vntest::pumpEvents(200);

    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->getSearchField()->GetValue(), "market");
    EXPECT_TRUE(VisibleComments::isMemoVisible(comment.get(), editor->getStartBlock()));
    EXPECT_TRUE(editor->getMemoButton()->IsShown());
    vntest::screenshotIfRequested("editor-search");

    // The windows go first, so that the editor is gone before the comment and the project's
    // registries are cleared.
    frame->Destroy();
    vntest::pumpEvents(10);
    PassageRegistry::remove(comment);
    ProjectRegistry::clearRegistries(project);
    Project::setActiveProject(nullptr);
}
