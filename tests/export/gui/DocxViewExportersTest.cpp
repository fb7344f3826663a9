// The text and selection views written as DOCX documents from a real
// editor's blocks.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "../DocxTestSupport.h"
#include "../ExportFixture.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "export/BlockUtils.h"
#include "export/DocxSelectionViewExporter.h"
#include "export/DocxTextViewExporter.h"
#include "support/GuiTestUtils.h"

// The views are written from the editor's blocks and not from the texts directly, so each test
// fills a real editor with addText() and hands its first block to an exporter. The result is read
// back as lines: "P" with the paragraph's style, then "R" for each run, with "h" if it is
// highlighted and "-" if not.
class DocxViewExportersTest : public vntest::ExportFixture {
protected:
    void SetUp() override {
        // The project has to be active before the editor is made, and TearDown() goes the opposite
        // way.
        ExportFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "export", wxPoint(20, 20), wxSize(700, 500));
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        vntest::pumpEvents(10);
    }
    void TearDown() override {
        // Destroying a top-level window in wxWidgets is deferred to the event loop. The events are
        // pumped so that the frame and the editor in it are gone before the project is taken down.
        frame->Destroy();
        vntest::pumpEvents(10);
        ExportFixture::TearDown();
    }
    // The last block of the editor's chain.
    Block* last() const {
        // Null while the editor is still empty. The tests pass the result to addText() to append
        // behind what is already shown.
        Block* b = editor->getStartBlock();
        while (b && b->getNextBlock()) b = b->getNextBlock();
        return b;
    }
    std::string exported(DocxTextViewExporter& exporter) {
        exporter.doExport(dir.file("view.docx"));
        return vntest::readAsOutsider(dir.file("view.docx"));
    }

    vntest::UiTextsAndPrefs prefs;
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
};

TEST_F(DocxViewExportersTest, BlockListsFollowGroupLeaders) {
    auto a = text(L"A", {L"one", L"two"});
    auto b = text(L"B", {L"other"});
    // The range is "one", a separator and "two", which gives two blocks, one for each paragraph.
    editor->addText(a, 0, 7, false, nullptr);
    editor->addText(b, 0, 5, false, last());
    editor->addText(a, 0, 7, false, last());
    std::vector<size_t> sizes;
    for (const auto& list : BlockUtils::buildBlockLists(editor->getStartBlock(), &BlockUtils::sameLeader))
        sizes.push_back(list.size());
    // Text A appears twice but not as one list, since the block of B stands between. Lists follow
    // the order of the chain and don't gather blocks by document.
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1, 2}));
    const auto lists = BlockUtils::buildBlockLists(editor->getStartBlock(), &BlockUtils::sameLeader);
    // Two blocks with only a separator between them make one range.
    const auto passages = BlockUtils::buildBlockPassages(lists.front());
    ASSERT_EQ(passages.size(), 1u);
    // The blocks cover 0 to 2 and 4 to 6, and position 3 is the separator, so the joined range is
    // seven long.
    EXPECT_EQ(passages.front()->getRange(), Range(0, 7));
    EXPECT_EQ(BlockUtils::buildReferenceString(lists.front()), L"A, Paragraph 1 - 2");
    // A null start block stands for an empty view and gives no lists.
    EXPECT_TRUE(BlockUtils::buildBlockLists(nullptr, &BlockUtils::sameLeader).empty());
}

TEST_F(DocxViewExportersTest, TextViewDropsEmptyTextParagraphsAndHighlightsComments) {
    auto t = text(L"Interview", {L"first", L"", L"third"});
    comment(t, 0, 5, {L"on first"});
    memo(t, {L"memo one", L"", L"memo three"});
    editor->addText(t, 0, 0, false, nullptr);
    DocxTextViewExporter exporter(t, editor->getStartBlock());
    // The rule for empty paragraphs differs: the one in the text vanishes, the one in the memo
    // stays as a paragraph without a run. The run "first" is highlighted because a comment covers
    // it.
    EXPECT_EQ(exported(exporter), "P vnberschrift1\nR - Interview\n"
                                  "P vnStandard\nR h first\nP vnStandard\nR - third\n"
                                  "P vnberschrift2\nR - Comment\n"
                                  "P vnKommentar\nR - memo one\nP vnKommentar\nP vnKommentar\nR - memo three\n");
    // A view without damaged documents must not raise the flag; the last test of this class shows
    // the opposite case.
    EXPECT_FALSE(exporter.withWarnings());
}

TEST_F(DocxViewExportersTest, TextViewShowsMemosAsMemoParagraphs) {
    auto t = text(L"T", {L"body"});
    auto m = memo(t, {L"shown", L"", L"memo"});
    editor->addText(t, 0, 0, false, nullptr);
    // Puts the text's own memo into the view behind the text, where its paragraphs take the memo
    // style and not the comment style used at the document's end.
    editor->addText(m, 0, 0, false, last());
    auto plain = text(L"Plain", {L"x"});
    DocxTextViewExporter exporter(t, editor->getStartBlock());
    const std::string out = exported(exporter);
    EXPECT_NE(out.find("P vnMemo\nR - shown\nP vnMemo\nP vnMemo\nR - memo\n"), std::string::npos) << out;

    // No memo: the heading and the writing of the empty memo.
    DocxTextViewExporter none(plain, nullptr);
    EXPECT_EQ(exported(none), "P vnberschrift1\nR - Plain\nP vnberschrift2\nR - Comment\nP vnKommentar\n");
}

TEST_F(DocxViewExportersTest, SelectionView) {
    auto x = code(L"X");
    auto y = code(L"Y", x);
    auto z = code(L"Z");
    auto t = text(L"Interview", {L"one", L"two", L"three"});
    auto u = text(L"Other", {L"far"});
    memo(u, {L"other memo"});
    memo(t, {L"text memo"});
    memo(z, {L"code memo"});
    auto note = comment(t, 0, 3, {L"comment memo"});
    auto g = group(L"G", {t});
    // Only "one" and "two" are shown, so the reference names paragraphs 1 - 2 and "three" doesn't
    // appear in the export.
    editor->addText(t, 0, 7, false, nullptr);
    editor->addText(note->getMemo(), 0, 0, false, last());

    // The memos are handed over in the order code, text, text, but the export sorts them by kind:
    // groups, texts, codes. The group heading is written although no group memo is passed.
    const SelectionViewData sideA({x, y, z}, CodeFilterOperator::NAND, {t}, {g}, editor->getStartBlock(),
                                  {z->getMemo(), t->getMemo(), u->getMemo()});
    // The second side is left empty, and nothing of it appears in the export, not even a heading.
    DocxSelectionViewExporter exporter(SelectionViewExportData(sideA, SelectionViewData()));
    exporter.doExport(dir.file("sel.docx"));
    EXPECT_EQ(vntest::readAsOutsider(dir.file("sel.docx")),
              "P vnberschrift1\nR - Selection A\n"
              "P vnberschrift4\nR - Codes\nP vnAuswahl\nR - X\nP vnStandard\nR - AND NOT\n"
              "P vnAuswahl\nR - Y\nP vnAuswahl\nR - Z\n"
              "P vnberschrift4\nR - Texts\nP vnAuswahl\nR - Interview\n"
              "P vnberschrift4\nR - Groups\nP vnAuswahl\nR - G\nP vnStandard\n"
              // One block list of the text (commented run highlighted), one
              // of the comment's memo, each with one reference.
              "P vnStandard\nR h one\nP vnStandard\nR - two\n"
              "P vnStandard\nR - Interview, Paragraph 1 - 2\n"
              "P vnMemo\nR - comment memo\n"
              "P vnStandard\nR - " + Converter::wstr2str(note->getMemo()->getReferenceString(Range(0, 12))) + "\n"
              "P vnberschrift2\nR - Comments\n"
              "P vnberschrift3\nR - Group comments\n"
              "P vnberschrift3\nR - Text comments\n"
              "P vnberschrift4\nR - Interview\nP vnKommentar\nR - text memo\n"
              "P vnberschrift4\nR - Other\nP vnKommentar\nR - other memo\n"
              "P vnberschrift3\nR - Code comments\n"
              "P vnberschrift4\nR - Z\nP vnKommentar\nR - code memo\n");
    // Alignment is not part of the lines read back above, so it is looked up in the document's
    // XML.
    EXPECT_NE(vntest::documentPart(dir.file("sel.docx")).find("<w:jc w:val=\"right\"/>"), std::string::npos);

    // Operators and code counts in the header; both sides share one
    // tokenizer per document.
    const std::pair<std::list<boost::shared_ptr<Code>>, std::string> headers[] = {
        {{x, y}, "P vnAuswahl\nR - X\nP vnStandard\nR - AND\nP vnAuswahl\nR - Y\n"},
        {{x}, "P vnAuswahl\nR - X\n"},
        {{}, ""},
    };
    // The operator stands after the first code only, and only when a second one follows: with X, Y
    // and Z above it is written once, and a single code has none.
    for (const auto& [codes, lines] : headers) {
        const SelectionViewData side(codes, CodeFilterOperator::AND, {}, {}, editor->getStartBlock(), {});
        DocxSelectionViewExporter both(SelectionViewExportData(side, side));
        both.doExport(dir.file("both.docx"));
        const std::string out = vntest::readAsOutsider(dir.file("both.docx"));
        EXPECT_NE(out.find("P vnberschrift4\nR - Codes\n" + lines + "P vnberschrift4\nR - Texts\n"), std::string::npos)
            << out;
        EXPECT_NE(out.find("R - Selection B\n"), std::string::npos);
        // The editor shows two documents, the text and the comment's memo. Both sides use the same
        // blocks, yet the count is 2 and not 4.
        EXPECT_EQ(both.getTokenizedDocumentCount(), 2u);
    }
    // Nothing shown: an empty body.
    DocxSelectionViewExporter nothing{SelectionViewExportData()};
    nothing.doExport(dir.file("nothing.docx"));
    EXPECT_EQ(vntest::readAsOutsider(dir.file("nothing.docx")), "");
}

TEST_F(DocxViewExportersTest, BlockRangesAndQuotableRange) {
    auto t = text(L"T", {L"abc def"});
    auto m = memo(t, {L"memo"});
    editor->addText(t, 0, 3, false, nullptr);
    // "abc" is 0 to 2 and "def" 4 to 6, so the blank at 3 is left out and stands between the two
    // blocks.
    editor->addText(t, 4, 3, false, last());
    editor->addText(m, 0, 4, false, last());
    Block* first = editor->getStartBlock();
    Block* second = first->getNextBlock();
    Block* inMemo = second->getNextBlock();
    ASSERT_NE(inMemo, nullptr);
    // A character other than a separator between them: two ranges.
    EXPECT_EQ(BlockUtils::buildBlockPassages({first, second}).size(), 2u);
    EXPECT_FALSE(BlockUtils::adjecting(first, second));
    // A list from a text into a memo is quoted up to its last text block.
    EXPECT_EQ(BlockUtils::getQuotableRange({first, second, inMemo}), Range(0, 7));
    EXPECT_EQ(BlockUtils::buildReferenceString({first, second, inMemo}), L"T, Paragraph 1");
    EXPECT_TRUE(BlockUtils::buildBlockPassages({}).empty());
}

TEST_F(DocxViewExportersTest, SelectionMemoKindsOrphansAndWarnings) {
    auto t = text(L"T", {L"body"});
    auto m = memo(t, {L"text memo", L"", L"end"});
    editor->addText(m, 0, 0, false, nullptr);
    // A memo whose owner is gone is skipped with a note; a broken one is
    // written and flagged.
    auto gone = code(L"gone");
    // The owning text is a temporary that nothing else holds, so the weak pointer has expired by
    // the end of this statement.
    auto orphan = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(boost::make_shared<Text>(
                                               L"x", std::list<std::wstring>{L"x"}, NullMemo::getShPtr(), project)),
                                           std::list<std::wstring>{L"lost"});
    auto broken = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(gone), L"a\u2029b", std::vector<int>{0});
    // The code stays alive in the local variable, whatever its name suggests, so this memo has an
    // owner and is written under that owner's heading.
    gone->setMemo(broken);
    const SelectionViewData side({}, CodeFilterOperator::OR, {}, {}, editor->getStartBlock(), {orphan, broken});
    DocxSelectionViewExporter exporter(SelectionViewExportData(side, SelectionViewData()));
    // The note about the skipped memo goes to standard output. It is captured around the export so
    // that its exact text, printed once, can be compared.
    testing::internal::CaptureStdout();
    exporter.doExport(dir.file("sel.docx"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Das soll nicht passieren!\n");
    const std::string out = vntest::readAsOutsider(dir.file("sel.docx"));
    // A text's memo shown in the view: comment paragraphs, empty ones kept.
    EXPECT_NE(out.find("P vnKommentar\nR - text memo\nP vnKommentar\nP vnKommentar\nR - end\nP vnStandard\nR - "),
              std::string::npos)
        << out;
    // The orphan's content must not slip into the document under some other heading.
    EXPECT_EQ(out.find("lost"), std::string::npos);
    EXPECT_NE(out.find("P vnberschrift4\nR - gone\nP vnKommentar\nR - a"), std::string::npos) << out;
    // Writing the broken memo must not pass silently: its text is in the document, and the caller
    // can still learn of the damage from this flag.
    EXPECT_TRUE(exporter.withWarnings());
}
