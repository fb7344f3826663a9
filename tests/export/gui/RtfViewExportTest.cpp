// The RTF documents of the views, built from a real editor's blocks.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <sstream>

#include "../ExportFixture.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "export/RtfWriter.h"
#include "support/GuiTestUtils.h"
#include "views/RTFExportData.h"

namespace {
bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}
}  // namespace

// Every test gets a shown frame with a live Editor inside it, and exported() turns the filled
// export data into one string. The views differ only in the data and the viewId handed over, so a
// new view needs a new data record here and no new helper.
class RtfViewExportTest : public vntest::ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "export", wxPoint(20, 20), wxSize(700, 500));
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        vntest::pumpEvents(10);
    }
    void TearDown() override {
        // Destroying the frame takes its child editor along. wxWidgets deletes a top-level window
        // only later, from the event loop, so events are pumped before the base fixture tears down
        // what the editor may still use.
        frame->Destroy();
        vntest::pumpEvents(10);
        ExportFixture::TearDown();
    }
    std::string ui(const char* key) { return RtfWriter::getPrefAsRtf(key); }
    // The check is EXPECT and not ASSERT: ASSERT cannot be used in a function that returns a
    // value, and the partial text is still worth printing.
    std::string exported(const RTFExportData& data) {
        std::ostringstream out;
        EXPECT_TRUE(RtfWriter::exportView(out, data));
        return out.str();
    }

    vntest::UiTextsAndPrefs prefs;
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
};

TEST_F(RtfViewExportTest, TextView) {
    auto t = text(L"Interview", {L"one", L"two"});
    memo(t, {});
    // The range 0 to 7 covers the whole text: "one" is 3 characters, the line break 1 and "two" 3.
    editor->addText(t, 0, 7, false, nullptr);
    RTFExportData data;
    data.viewId = 283;
    data.editor = editor;
    data.texts = {t};
    data.memoables = {t};
    const std::string rtf = exported(data);
    // The expected tail runs to the brace that closes the document. Comparing the end, rather than
    // searching for the piece, also proves that nothing is written after the text.
    const std::string expectedEnd = RtfWriter::headingPrefix + "Interview\\par" + RtfWriter::style5 + "{one\n\\par " +
                                    "two\\par}\n}\n";
    EXPECT_TRUE(contains(rtf, RtfWriter::style1 + " " + ui("EDITOR_MODE_LABEL_01") + "\\par\n")) << rtf;
    // An empty memo: no comment header; no reference lines in the text view.
    EXPECT_EQ(rtf.substr(rtf.size() - expectedEnd.size()), expectedEnd) << rtf;
    EXPECT_EQ(RtfWriter::activeViewId, 283);

    // The same data is exported again with a filled memo, and now the comment header and the memo
    // paragraph appear.
    memo(t, {L"A note"});
    EXPECT_TRUE(contains(exported(data), RtfWriter::style2 + "{" + ui("SINGLE_VIEW_COMMENTPART_HEADER") + "\\par}\n" +
                                             RtfWriter::style5 + " {A note\\par}\n"));
}

TEST_F(RtfViewExportTest, SelectionView) {
    auto t = text(L"T", {L"coded words"});
    auto a = code(L"A");
    auto b = code(L"B");
    memo(a, {L"code memo"});
    editor->setEditorStyle(editor->getEditorStyle() | 8);
    // The end of the range is exclusive: 0 to 5 of "coded words" gives "coded", which is the text
    // expected below.
    editor->addText(t, 0, 5, false, nullptr);
    SelectiveRTFExportData data;
    data.viewId = 275;
    data.editorB = editor;
    // Both codes belong in the filter list, joined by the operator, but just A is given as an item
    // with a memo, so only A is expected under the code comments.
    data.codesB = {a, b};
    data.codeFilterOperatorB = CodeFilterOperator::AND;
    data.memoablesB = {a};
    const std::string rtf = exported(data);
    // A without codes writes nothing; B then starts without a page break.
    EXPECT_TRUE(contains(rtf, ui("EDITOR_MODE_LABEL_02") + "\\par\n" + RtfWriter::styleSubHeadline + " " +
                                  ui("SELECTION") + " B\\par\n"))
        << rtf;
    EXPECT_TRUE(contains(rtf, "\\fs24 {- A\\line " + ui("EXPORT_FILTER_OP_AND") + "\\line - B\\par}\n\n")) << rtf;
    // No texts: the all-texts label, then one more paragraph end.
    EXPECT_TRUE(contains(rtf, RtfWriter::style2 + " " + ui("ALL_TEXTS_FILTER_LABEL") + "\\par\\par" +
                                  RtfWriter::style5 + "{coded\\par}\n" + RtfWriter::style7 + "{"))
        << rtf;
    EXPECT_TRUE(contains(rtf, ui("SELECTIVE_VIEW_CODECOMMENT_HEADER") + "\\par}\n" + RtfWriter::style4 + "{A\\par}\n" +
                                  RtfWriter::style5 + "{code memo\\par}\n"))
        << rtf;

    // One code on the A side is enough to make that side write something, so B must now begin on a
    // new page.
    data.codes = {b};
    EXPECT_TRUE(contains(exported(data), RtfWriter::styleSubHeadlineWithPageBreak + " " + ui("SELECTION") + " B"));
}

TEST_F(RtfViewExportTest, SummaryAndGroupViews) {
    SummaryRTFExportData summary;
    summary.viewId = 281;
    summary.editor = editor;
    summary.codes = {code(L"A")};
    // The three labels come out as codings, memos, comments, whatever the order in which the flags
    // are set here.
    summary.showCodings = summary.showComments = summary.showMemos = true;
    EXPECT_TRUE(contains(exported(summary), "\\fs24 {- " + ui("SUMMARY_CODINGS_BUT") + "\\line - " +
                                                ui("SUMMARY_MEMOS_BUT") + "\\line - " + ui("SUMMARY_COMMENTS_BUT") +
                                                ",\\line \\par}\n\n"));
    // With the memo code as the sole code, the list of shown parts is left out entirely although
    // the three flags are still set.
    summary.codes = {project->getMemoCode()};
    EXPECT_FALSE(contains(exported(summary), "\\fs24 {"));

    auto member = text(L"Member", {L"x"});
    memo(member, {L"member memo"});
    auto g = group(L"Crew", {member});
    RTFExportData groupData;
    groupData.viewId = 285;
    // The group has no memo of its own, so its comment heading is followed by an empty paragraph.
    // The member's memo is written under the member's title.
    groupData.group = g;
    const std::string rtf = exported(groupData);
    EXPECT_TRUE(contains(rtf, RtfWriter::style1 + "{Crew\\par}\n" + RtfWriter::headingPrefix + "{" +
                                  ui("GROUP_COMMENT") + "\\par}\n" + RtfWriter::style5 + "{\\par}\n"))
        << rtf;
    EXPECT_TRUE(contains(rtf, RtfWriter::style2 + "{Member\\par}" + RtfWriter::style5 + "{member memo\\par}\n")) << rtf;

    RTFExportData other;
    // For this id the export still succeeds, but gives just the RTF header and the closing brace.
    other.viewId = 7;
    EXPECT_EQ(exported(other), "{\\rtf1" + RtfWriter::buildHeader() + "}\n");
}
