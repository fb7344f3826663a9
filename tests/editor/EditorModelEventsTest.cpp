// How the editor follows changes of the project under it, and the flush of
// an off-screen rebuilt content.
#include <gtest/gtest.h>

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
