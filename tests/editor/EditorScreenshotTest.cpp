// Two editors as the views show them: a text (four character styles,
// overlapping codings, a comment with its marker and handle, a search hit, a
// selection, paragraph numbers and a timestamp) and a passage view (style 44:
// two texts with their quotes and an open memo box). With VN_SCREENSHOT_DIR
// set, the screen is saved there as "editor.png" (scripts/screenshot-editor).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <boost/make_shared.hpp>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "support/GuiTestUtils.h"

namespace {

// Builds a text directly, without inserting it into DocumentRegistry; the editors get it only
// through addText.
boost::shared_ptr<Text> makeText(const std::wstring& title, const std::wstring& content,
                                 const boost::shared_ptr<Project>& project) {
    // One start per paragraph: 0, then the index behind each U+2029. "The neighbours were the
    // first to help." has 38 characters, so its separator is at 38 and the starts are {0, 39}.
    // Empty content still gives {0}.
    std::vector<int> starts{0};
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
    return boost::make_shared<Text>(title, content, starts, NullMemo::getShPtr(), project);
}

boost::shared_ptr<Code> makeCode(const std::wstring& name, const wxColour& colour,
                                 const boost::shared_ptr<Project>& project) {
    auto code = boost::make_shared<Code>(name, project->getRootCode());
    code->setColour(colour);
    return code;
}

}  // namespace

TEST(EditorScreenshot, TextViewAndPassageView) {
    // Declared first, so it is destroyed last, after the project and passages below.
    vntest::UiTextsAndPrefs texts;
    auto project = ProjectRegistry::create();
    Project::setActiveProject(project);
    const std::wstring first =
        L"Interviewer: How did the move change your daily routine?\u2029"
        L"Respondent: At first it was hard. \uF475 I had to learn the bus lines, find a new doctor and "
        L"get used to the noise. Later on it became easier, mostly because of my neighbours.\u2029"
        L"Interviewer: What helped you most?\u2029"
        L"Respondent: Talking to people at the market every Saturday.";
    auto text = makeText(L"Interview 1", first, project);
    // The content already holds the U+F475 character; the timestamp is recorded at its index, 91,
    // so changing the words before it needs no change here.
    text->insertTimestamp(first.find(L'\uF475'), 83500);
    text->insertStyling(Range(0, 12), Style::BOLD);
    // These ranges are fixed offsets (start, length) into the second paragraph, which starts at
    // 57. Editing the words before them shifts what they cover.
    text->insertStyling(Range(71, 8), Style::ITALIC);
    text->insertStyling(Range(80, 9), Style::UNDERLINE);
    text->insertStyling(Range(100, 10), Style::STRIKETHROUGH);
    auto place = makeCode(L"Place", wxColour(46, 134, 222), project);
    auto people = makeCode(L"People", wxColour(232, 65, 24), project);
    auto coding1 = boost::make_shared<Coding>(text, Range(71, 60), place);
    // Overlaps the first coding: that one covers 71 to 130, this one 110 to 179, so 21 characters
    // carry both.
    auto coding2 = boost::make_shared<Coding>(text, Range(110, 70), people);
    const int askAt = static_cast<int>(first.find(L"What helped"));
    // The comment starts with the null memo because its real memo is made from a pointer to the
    // comment, which must exist first. Its 21 characters are exactly the question, without
    // "Interviewer: ".
    auto comment = boost::make_shared<Comment>(text, Range(askAt, 21), NullMemo::getShPtr());
    auto commentMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment),
                                                    std::list<std::wstring>{L"Follow up in the second interview."});
    comment->setMemo(commentMemo);
    PassageRegistry::insert(coding1, false);
    PassageRegistry::insert(coding2, false);
    PassageRegistry::insert(comment, false);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(1400, 700));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* textView = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(700, 700));
    auto* passageView = new Editor(frame, wxID_ANY, wxDefaultPosition, wxSize(700, 700));
    sizer->Add(textView, 1, wxEXPAND);
    sizer->Add(passageView, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    // Lets the sizer settle both editors' sizes before any text is laid out in them.
    vntest::pumpEvents(50);

    textView->addText(text, 0, 0, false, nullptr);
    textView->setSearchString(L"market", SearchMode::NONE);
    textView->addSelection(boost::make_shared<Selection>(text, Range(16, 20)));
    textView->getPassageHandler().setPassage(coding2);
    textView->renderAll(false, wxString());

    auto second = makeText(L"Interview 2", L"The neighbours were the first to help.\u2029We cooked together.",
                           project);
    passageView->setEditorStyle(44);
    passageView->addText(second, 0, 38, false, nullptr);
    // 35 characters from the question run past its 21 and the separator into the next paragraph,
    // ending after "Respondent: T".
    passageView->addText(text, askAt, 35, false, nullptr);
    passageView->addText(commentMemo, 0, 0, false, nullptr);
    passageView->renderAll(false, wxString());
    frame->Refresh();
    vntest::pumpEvents(200);

    EXPECT_FALSE(textView->isDirty());
    EXPECT_FALSE(passageView->isDirty());
    // Of the three passages only the comment counts here; the two codings add no marker.
    EXPECT_EQ(textView->getVisibleComments().getMarkers().size(), 1u);
    // The passage view shows its quotes: every group ender has a quote.
    int quotes = 0;
    // Blocks without a quote have NULL_RECT, so only blocks that carry one are counted.
    for (Block* b = passageView->getStartBlock(); b; b = b->getNextBlock())
        if (b->getQouteRect() != NULL_RECT) ++quotes;
    EXPECT_GE(quotes, 2);
    // Taken while the frame is still shown. The checks above are EXPECTs, so a failed one still
    // lets the screenshot and the cleanup run.
    vntest::screenshotIfRequested("editor");

    // A frame's Destroy is deferred, so events are pumped to let it and its editors go before
    // their passages and project are cleared.
    frame->Destroy();
    vntest::pumpEvents(10);
    // The element type is spelled out because Coding and Comment pointers in one braced list give
    // no common type to deduce.
    for (const auto& p : std::initializer_list<boost::shared_ptr<Passage>>{coding1, coding2, comment})
        PassageRegistry::remove(p);
    ProjectRegistry::clearRegistries(project);
    Project::setActiveProject(nullptr);
}
