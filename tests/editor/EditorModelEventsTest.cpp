// How the editor follows changes of the project under it, and the flush of
// an off-screen rebuilt content.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "commands/CodeCommand.h"
#include "commands/CommandContext.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "commands/StylingCommand.h"
#include "controllers/StatusController.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/StyleList.h"
#include "editor/EditorInputFixture.h"
#include "gui/StatusCtrl.h"
#include "pins/CodeAssignmentDlg.h"

namespace {

using EditorModelEventsTest = vntest::EditorInputFixture;

std::vector<Range> ranges(Editor* editor) {
    std::vector<Range> out;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) out.push_back(b->getRange());
    return out;
}

}  // namespace

TEST_F(EditorModelEventsTest, BlocksFollowInsertionsAndRemovals) {
    auto text = addText(L"T", L"0123456789abcdefghij");
    editor->addText(text, 2, 3, false, nullptr);
    editor->addText(text, 10, 3, false, nullptr);
    editor->renderAll(false, wxString());
    editor->activate(true);
    // In the gap between the two shown stretches: the later one moves.
    DocumentCommand::createInsertTextCommand(text, 7, L"++", {})->execute();
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(2, 3), Range(12, 3)}));
    DocumentCommand::createDeleteContentCommand(text, Range(7, 2))->execute();
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(2, 3), Range(10, 3)}));
    // Inside a stretch: it grows and the caret goes behind the insert.
    DocumentCommand::createInsertTextCommand(text, 11, L"xy", {})->execute();
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(2, 3), Range(10, 5)}));
    EXPECT_EQ(caret(), 13);
    // Outside every stretch: nothing moves.
    DocumentCommand::createInsertTextCommand(text, 20, L"!", {})->execute();
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(2, 3), Range(10, 5)}));
}

TEST_F(EditorModelEventsTest, ARemovalAcrossTwoBlocksNarrowsBoth) {
    auto text = addText(L"T", L"abcd\u2029efgh");
    show(text, 8);
    editor->addSelection(text, 0, 1);
    DocumentCommand::createDeleteContentCommand(text, Range(2, 5))->execute();
    EXPECT_EQ(text->getContent(), L"abgh");
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(0, 4)}));
    EXPECT_EQ(caret(), 2);
    EXPECT_TRUE(editor->getSelections().empty());
}

TEST_F(EditorModelEventsTest, StylingRelaysOnlyTheTouchedBlocks) {
    auto text = addText(L"T", L"first\u2029second\u2029third");
    show(text);
    Block* first = editor->getStartBlock();
    Block* second = first->getNextBlock();
    Block* third = second->getNextBlock();
    // Marks: a block laid out again gets a fresh styled text.
    second->setStyledText(StyledText());
    third->setStyledText(StyledText());
    StylingCommand::createInsertCommand(text, Range(7, 2), Style::BOLD)->execute();
    EXPECT_FALSE(second->getCurrentStyledText().empty());
    EXPECT_TRUE(third->getCurrentStyledText().empty());
    EXPECT_FALSE(editor->isDirty());
}

TEST_F(EditorModelEventsTest, DeletingTheShownTextLeavesTheNullDocument) {
    auto text = addText(L"T", L"gone soon");
    show(text);
    DocumentCommand::createDeleteDocumentCommand(text)->execute();
    EXPECT_TRUE(editor->hasNoDocument());
}

TEST_F(EditorModelEventsTest, RemovedCodesAndCodingsAreForgotten) {
    auto text = addText(L"T", L"coded words");
    CodeRegistry::create(project->getRootCode(), L"C", -1, false);
    auto code = CodeRegistry::getRecent();
    PassageRegistry::insert(PassageRegistry::create(text, Range(0, 5), code), false);
    show(text);
    auto coding = PassageRegistry::getCodings(text).front();
    editor->getPassageHandler().setPassage(coding);
    editor->getCodeAssignmentDlg()->Show(true);
    PassageCommand::createDeletePassageCommand(coding)->execute();
    EXPECT_FALSE(editor->getPassageHandler().isPassageSet());
    EXPECT_FALSE(editor->getCodeAssignmentDlg()->IsShown());

    Editor::lastCodingCode = code;
    CodeCommand::createDeleteCodeCommand(code)->execute();
    EXPECT_EQ(Editor::lastCodingCode, nullptr);
}

TEST_F(EditorModelEventsTest, AMergeBringsTheViewBack) {
    std::wstring content;
    for (int i = 0; i < 60; ++i) content += L"paragraph number " + std::to_wstring(i) + L"\u2029";
    auto text = addText(L"T", content + L"end");
    show(text);
    editor->scrollTo(600, 0);
    vntest::pumpEvents(20);
    const int before = editor->getViewRect().y;
    ASSERT_GT(before, 0);
    ContextCommand::createStartCommand(CommandContext::MERGE_PROJECTS, project)->execute();
    editor->scrollTo(0, 0);
    vntest::pumpEvents(20);
    ContextCommand::createEndCommand(CommandContext::MERGE_PROJECTS, project)->execute();
    EXPECT_NEAR(editor->getViewRect().y, before, 2);
}

TEST_F(EditorModelEventsTest, FlushKeepsUnchangedBlocksAndShowsProgress) {
    auto status = new StatusCtrl(frame, wxID_ANY, -1);
    StatusController::getInstance().addStatusCtrl(status);
    auto text = addText(L"T", L"one\u2029two\u2029three\u2029four");
    show(text);
    std::vector<Block*> before;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) before.push_back(b);
    ASSERT_EQ(before.size(), 4u);
    // The same content rebuilt off screen: every old block object stays.
    editor->addText(text, 0, 0, true, nullptr);
    editor->flushBuffer("Loading");
    std::vector<Block*> after;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) after.push_back(b);
    EXPECT_EQ(after, before);
    EXPECT_EQ(editor->getBufferStartBlock(), nullptr);
    EXPECT_EQ(status->getText(), "Loading");
    EXPECT_EQ(status->getProgress(), 75);
    // A block that shows another stretch is a new object.
    status->clear();
    editor->addText(text, 4, 2, true, nullptr);
    editor->flushBuffer(wxString());
    EXPECT_TRUE(status->getText().empty());
    ASSERT_EQ(ranges(editor), (std::vector<Range>{Range(4, 2)}));
    EXPECT_EQ(std::find(before.begin(), before.end(), editor->getStartBlock()), before.end());
    // An empty buffer leaves the editor empty.
    editor->flushBuffer(wxString());
    EXPECT_EQ(editor->getStartBlock(), nullptr);
    StatusController::getInstance().removeStatusCtrl(status);
}

namespace {

std::vector<Block*> blocks(Editor* editor) {
    std::vector<Block*> out;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) out.push_back(b);
    return out;
}

// What a layout gave each block: its range, size and line starts.
struct BlockLayout {
    Range range;
    wxSize size;
    std::vector<int> lineStarts;
    bool operator==(const BlockLayout& other) const {
        return range == other.range && size == other.size && lineStarts == other.lineStarts;
    }
};

std::vector<BlockLayout> layouts(Editor* editor) {
    std::vector<BlockLayout> out;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) {
        BlockLayout l{b->getRange(), b->getSize(), {}};
        for (const auto& [offset, rect] : b->getLineStarts()) l.lineStarts.push_back(offset);
        out.push_back(l);
    }
    return out;
}

}  // namespace

// The content a view rebuilds unchanged after its editor painted it with
// overlapping codings of two codes: every old block object stays, with the
// layout it had.
TEST_F(EditorModelEventsTest, APaintedCodedContentRebuiltUnchangedKeepsEveryBlock) {
    std::wstring content;
    for (int i = 0; i < 6; ++i)
        content += L"Paragraph " + std::to_wstring(i) +
                   L" holds words enough to wrap over more than one line in a narrow editor, and then some.\u2029";
    auto text = addText(L"T", content + L"end");
    CodeRegistry::create(project->getRootCode(), L"A", -1, false);
    auto a = CodeRegistry::getRecent();
    a->setColour(wxColour(200, 40, 40));
    CodeRegistry::create(project->getRootCode(), L"B", -1, false);
    auto b = CodeRegistry::getRecent();
    b->setColour(wxColour(40, 40, 200));
    PassageRegistry::insert(PassageRegistry::create(text, Range(5, 120), a), false);
    PassageRegistry::insert(PassageRegistry::create(text, Range(30, 300), b), false);
    PassageRegistry::insert(PassageRegistry::create(text, Range(200, 40), a), false);
    show(text);
    editor->Refresh();
    editor->Update();
    vntest::pumpEvents(30);
    const std::vector<Block*> before = blocks(editor);
    const std::vector<BlockLayout> laidOut = layouts(editor);
    ASSERT_EQ(before.size(), 7u);
    for (int round = 0; round < 2; ++round) {
        editor->addText(text, 0, 0, true, nullptr);
        editor->restoreMemosToBuffer();
        editor->flushBuffer(wxString());
        EXPECT_EQ(blocks(editor), before) << "round " << round;
        EXPECT_EQ(layouts(editor), laidOut) << "round " << round;
        EXPECT_FALSE(editor->isDirty());
        editor->Refresh();
        editor->Update();
        vntest::pumpEvents(10);
    }
}

// A rebuild that shows another stretch in the middle: the blocks around it
// stay, the new one is laid out as a fresh build lays it out, and an old
// block of the same stretch whose kept text no longer is the stretch's is
// taken over and laid out anew.
TEST_F(EditorModelEventsTest, ARebuildWithAChangedMiddleLaysOutOnlyTheChange) {
    auto text = addText(L"T",
                        L"alpha one\u2029beta two two\u2029gamma three three three three three three three three "
                        L"three three three three three three three\u2029delta four\u2029epsilon");
    std::vector<Range> shown{Range(0, 9), Range(10, 12), Range(23, 95), Range(119, 10), Range(130, 7)};
    for (const Range& r : shown) editor->addText(text, r.getStart(), r.getLength(), false, nullptr);
    editor->renderAll(false, wxString());
    editor->Update();
    vntest::pumpEvents(10);
    const std::vector<Block*> before = blocks(editor);
    ASSERT_EQ(ranges(editor), shown);
    // The fourth block's kept text is not its stretch's any more.
    before[3]->setStyledText(StyledText());

    // The middle now shows a part of its paragraph.
    shown[2] = Range(29, 85);
    auto build = [&](bool toBuffer) {
        for (const Range& r : shown) editor->addText(text, r.getStart(), r.getLength(), toBuffer, nullptr);
    };
    build(true);
    editor->flushBuffer(wxString());
    const std::vector<Block*> after = blocks(editor);
    ASSERT_EQ(ranges(editor), shown);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(std::find(before.begin(), before.end(), after[2]), before.end());
    EXPECT_FALSE(after[3]->getCurrentStyledText().empty());
    EXPECT_FALSE(editor->isDirty());
    const std::vector<BlockLayout> flushed = layouts(editor);
    const wxSize flushedSize = editor->getRealSize();
    ASSERT_GT(flushed[2].lineStarts.size(), 1u);

    editor->clear();
    build(false);
    editor->renderAll(false, wxString());
    EXPECT_EQ(flushed, layouts(editor));
    EXPECT_EQ(flushedSize, editor->getRealSize());
}

// An editor that never had a width (the editor of a view not shown yet) is
// rebuilt with the same content: it keeps its blocks, and once it has a
// width they are laid out as a fresh build lays them out.
TEST_F(EditorModelEventsTest, AnEditorWithoutWidthRebuiltUnchangedKeepsItsBlocks) {
    auto text = addText(L"T", L"one\u2029two two\u2029three three three\u2029four");
    auto* narrow = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(0, 0));
    narrow->Hide();
    narrow->addText(text, 0, 0, false, nullptr);
    narrow->renderAll(false, wxString());
    const std::vector<Block*> before = blocks(narrow);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_TRUE(before[1]->getCurrentStyledText().empty()) << "laid out without a width";
    for (int round = 0; round < 2; ++round) {
        narrow->addText(text, 0, 0, true, nullptr);
        narrow->flushBuffer(wxString());
        EXPECT_EQ(blocks(narrow), before) << "round " << round;
    }
    narrow->SetSize(600, 400);
    narrow->Show();
    vntest::pumpEvents(20);
    const std::vector<BlockLayout> flushed = layouts(narrow);
    EXPECT_FALSE(narrow->isDirty());
    EXPECT_GT(flushed[2].size.GetHeight(), 0);
    narrow->clear();
    narrow->addText(text, 0, 0, false, nullptr);
    narrow->renderAll(false, wxString());
    EXPECT_EQ(layouts(narrow), flushed);
    narrow->Destroy();
}

// A stretch shown twice (with another text between): each of its showings
// takes over an old block of its own, in the chain's order.
TEST_F(EditorModelEventsTest, AStretchShownTwiceKeepsBothItsBlocks) {
    auto text = addText(L"T", L"one two\u2029three");
    auto other = addText(L"O", L"between");
    auto build = [&](bool toBuffer) {
        editor->addText(text, 0, 7, toBuffer, nullptr);
        Block* first = toBuffer ? editor->getBufferStartBlock() : editor->getStartBlock();
        editor->addText(other, 0, 0, toBuffer, first);
        editor->addText(text, 0, 7, toBuffer, first->getNextBlock());
        editor->addText(text, 8, 5, toBuffer, Block::getLastBlock(first));
    };
    build(false);
    editor->renderAll(false, wxString());
    const std::vector<Block*> before = blocks(editor);
    ASSERT_EQ(ranges(editor), (std::vector<Range>{Range(0, 7), Range(0, 7), Range(0, 7), Range(8, 5)}));
    for (int round = 0; round < 2; ++round) {
        build(true);
        editor->flushBuffer(wxString());
        EXPECT_EQ(blocks(editor), before) << "round " << round;
        EXPECT_FALSE(editor->isDirty());
    }
}

namespace {

// The paragraphs of a content, as the blocks of the text shown whole hold
// them.
std::vector<Range> paragraphsOf(const std::wstring& content) {
    std::vector<Range> out;
    int from = 0;
    for (int i = 0; i <= static_cast<int>(content.size()); ++i)
        if (i == static_cast<int>(content.size()) || content[static_cast<std::size_t>(i)] == L'\u2029') {
            out.emplace_back(from, i - from);
            from = i + 1;
        }
    return out;
}

// The editor's block tops, blocks at a height and caret block are those a
// walk of the chain from its start finds.
void expectAnswersOfAWalk(Editor* editor, const std::string& step) {
    wxPoint origin;
    ASSERT_NE(editor->getBlockOnPoint(wxPoint(0, 0), &origin), nullptr) << step;
    const int marginTop = origin.y;
    int top = 0;
    Block* holder = nullptr;
    for (Block* b = editor->getStartBlock(); b; b = b->getNextBlock()) {
        EXPECT_EQ(editor->getBlockRect(b).y, top) << step;
        const int height = b->getSize().GetHeight();
        // Inside the block and on its lower border (which is its own).
        for (int y : {top + 1, top + height})
            if (height > 1) {
                EXPECT_EQ(editor->getBlockOnPoint(wxPoint(0, marginTop + y), &origin), b) << step << " at " << y;
                EXPECT_EQ(origin.y, marginTop + top) << step;
            }
        if (!holder && b->hasCaret()) holder = b;
        top += height;
    }
    EXPECT_EQ(editor->getBlockOnPoint(wxPoint(0, marginTop + top + 1), nullptr), nullptr) << step;
    EXPECT_EQ(editor->getBlockWithCaret(), holder) << step;
    EXPECT_FALSE(editor->isDirty()) << step;
}

}  // namespace

TEST_F(EditorModelEventsTest, EditsAnywhereInALongTextKeepItsBlocksAndGeometry) {
    std::wstring content;
    for (int i = 0; i < 60; ++i) content += L"paragraph " + std::to_wstring(i) + L" of words\u2029";
    content += L"the last one";
    auto text = addText(L"T", content);
    show(text, 0);
    expectAnswersOfAWalk(editor, "shown");
    struct Edit {
        const char* what;
        int at;  // below 0: from the text's end
        std::wstring inserted;  // empty: remove `removed` characters
        int removed;
    };
    const Edit edits[] = {
        {"typing at the end", -1, L"xy", 0},
        {"typing at the top", 0, L"ab", 0},
        {"a new paragraph inside one", 300, L"\u2029", 0},
        {"typing at a paragraph's start", 22, L"q", 0},
        {"typing at a paragraph's end", 20, L"z", 0},
        {"two paragraphs typed in the middle", 500, L"one\u2029two\u2029", 0},
        {"a removal across three paragraphs", 100, L"", 70},
        {"a separator removed", 21, L"", 1},
        {"a removal near the end", -21, L"", 10},
        {"typing near the end", -3, L"w", 0},
    };
    for (Edit e : edits) {
        if (e.at < 0) e.at += text->getContentLength() + 1;
        if (!e.inserted.empty()) {
            std::vector<int> starts;
            for (int i = 0; i < static_cast<int>(e.inserted.size()); ++i)
                if (e.inserted[static_cast<std::size_t>(i)] == L'\u2029') starts.push_back(i + 1);
            DocumentCommand::createInsertTextCommand(text, e.at, e.inserted, starts)->execute();
            EXPECT_EQ(caret(), e.at + static_cast<int>(e.inserted.size())) << e.what;
        } else {
            DocumentCommand::createDeleteContentCommand(text, Range(e.at, e.removed))->execute();
            EXPECT_EQ(caret(), e.at) << e.what;
        }
        EXPECT_EQ(ranges(editor), paragraphsOf(text->getContent())) << e.what;
        expectAnswersOfAWalk(editor, e.what);
    }
    // The caret set anywhere, on a separator, at the end and past it.
    const int separator = static_cast<int>(text->getContent().find(L'\u2029', 200));
    for (int p : {0, 250, separator, separator + 1, text->getContentLength(), -1}) {
        editor->setCaretPosition(p, text);
        EXPECT_EQ(caret(), p < 0 ? text->getContentLength() : p) << p;
        expectAnswersOfAWalk(editor, "caret set to " + std::to_string(p));
    }
}

// A block laid out again outside the editor's own pass (as another editor's
// pass changes sizes too), then memo boxes opened behind many paragraphs,
// one of them where the caret stands: the tops, the blocks at heights and
// the caret's block still are those a walk of the chain finds.
TEST_F(EditorModelEventsTest, GeometryAndCaretFollowALayoutOutsideThePassAndOpenedBoxes) {
    std::wstring content;
    for (int i = 0; i < 40; ++i) content += L"paragraph " + std::to_wstring(i) + L" of a few more words\u2029";
    content += L"the last one";
    auto text = addText(L"T", content);
    show(text, 45);
    expectAnswersOfAWalk(editor, "shown");
    Block* third = editor->getStartBlock()->getNextBlock()->getNextBlock();
    const int height = third->getSize().GetHeight();
    third->render(third->createStyledText(editor->getZoom(), 60), 60);
    ASSERT_GT(third->getSize().GetHeight(), height);
    expectAnswersOfAWalk(editor, "a block laid out outside the pass");

    const std::vector<Range> paragraphs = paragraphsOf(content);
    std::list<boost::shared_ptr<Comment>> comments;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i % 3 != 0 && i != 1) continue;
        auto comment = boost::make_shared<Comment>(text, paragraphs[i], NullMemo::getShPtr());
        comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment),
                                                      std::list<std::wstring>{L"memo"}));
        PassageRegistry::insert(comment, false);
        comments.push_back(comment);
    }
    editor->setCaretPosition(paragraphs[1].getEnd(), text);
    editor->showComments(comments, false);
    EXPECT_EQ(caret(), paragraphs[1].getEnd());
    expectAnswersOfAWalk(editor, "boxes opened");
}

TEST_F(EditorModelEventsTest, EditsOfATextShownOutOfItsOrder) {
    auto text = addText(L"T", L"0123456789abcdefghij");
    auto other = addText(L"O", L"between");
    // The later stretch first, then one that overlaps it: not in the order
    // of the text.
    editor->addText(text, 10, 6, false, nullptr);
    Block* first = editor->getStartBlock();
    editor->addText(other, 0, 0, false, first);
    editor->addText(text, 2, 10, false, first->getNextBlock());
    editor->renderAll(false, wxString());
    editor->activate(true);
    ASSERT_EQ(ranges(editor), (std::vector<Range>{Range(10, 6), Range(0, 7), Range(2, 10)}));
    expectAnswersOfAWalk(editor, "shown");
    // Where both stretches lie, both grow.
    DocumentCommand::createInsertTextCommand(text, 11, L"xy", {})->execute();
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(10, 8), Range(0, 7), Range(2, 12)}));
    EXPECT_EQ(caret(), 13);
    expectAnswersOfAWalk(editor, "typed where both lie");
    // In the second only: it grows, and the first moves on.
    DocumentCommand::createInsertTextCommand(text, 4, L"++", {})->execute();
    EXPECT_EQ(ranges(editor), (std::vector<Range>{Range(12, 8), Range(0, 7), Range(2, 14)}));
    EXPECT_EQ(caret(), 6);
    expectAnswersOfAWalk(editor, "typed in the second only");
    // A position before the chain's first block of the text goes to that
    // block's start.
    editor->setCaretPositionAndScroll(3, text, 9);
    EXPECT_EQ(caret(), 12);
    expectAnswersOfAWalk(editor, "caret set");
}
