/*
 * Exercises the commands that create, delete, move, rename and merge whole documents and their
 * memos. Each test builds its starting point through the fixture's registry helpers, which bypass
 * the command stack, dumps the project, executes a command and compares dumps across undo and
 * redo. The dump leaves out ids and sorts group members, so identity, ids and member order are
 * checked separately through pointers held by the test. checkUndoRedo starts with an undo and ends
 * with a redo, which lets a test go on from the changed state.
 */
#include "DocumentFixture.h"

#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"

using namespace vntest;

namespace {

class DocumentCommandTest : public DocumentFixture {};

TEST_F(DocumentCommandTest, NewTextRedoRegistersTheSameObject) {
    // Occupies the title, so the new text has to be called "A_1".
    addText(L"A", L"a");
    const std::wstring before = dump();
    DocumentCommand::createNewTextCommand(L"A", project)->execute();
    auto created = DocumentRegistry::getRecentText(project);
    ASSERT_TRUE(created);
    // Kept aside because the dump contains no ids; a redo that built a new text could otherwise go
    // unnoticed.
    const int id = created->getId();
    EXPECT_EQ(created->getTitle(), L"A_1");
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    // The test's pointer keeps the text alive after the undo, so its absence from the registry can
    // be checked and the redo compared with the very same object.
    EXPECT_EQ(DocumentRegistry::getIndex(created), -1);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(DocumentRegistry::getAllTexts(project).back(), created);
    EXPECT_EQ(created->getId(), id);
    checkUndoRedo(before, after);
}

TEST_F(DocumentCommandTest, DeleteTextWithMemoCodingsAndGroupThenUndo) {
    auto first = addText(L"A", L"aaaa");
    auto text = addText(L"B", L"bbbbbbbb");
    addText(L"C", L"c");
    auto memo = addMemo(text, L"memo of B");
    auto code = addCode(L"K");
    addCoding(text, Range(0, 2), code);
    addCoding(text, Range(4, 2), code);
    addComment(text, Range(1, 3), L"comment");
    GroupCommand::createNewGroupCommand(L"G", project, -1)->execute();
    auto group = GroupRegistry::getRecent(project);
    // The text to be deleted joins the group ahead of the other one. Had it been last already, its
    // return to the end after the undo would not show.
    GroupCommand::createInsertToGroupCommand(group, text)->execute();
    GroupCommand::createInsertToGroupCommand(group, first)->execute();
    const std::wstring before = dump();

    // One command also takes out the memo, the passages and the group membership, and the single
    // undo below must bring all of them back.
    DocumentCommand::createDeleteDocumentCommand(text)->execute();
    EXPECT_EQ(DocumentRegistry::getIndex(text), -1);
    EXPECT_EQ(DocumentRegistry::getIndex(memo), -1);
    EXPECT_TRUE(PassageRegistry::getPassages(text).empty());
    EXPECT_FALSE(group->contains(text));
    const std::wstring after = dump();

    undo();
    EXPECT_EQ(DocumentRegistry::getIndex(text), 1);
    EXPECT_EQ(text->getMemo(), memo);
    // Two of the three passages are codings; the comment is not counted here.
    EXPECT_EQ(PassageRegistry::getCodings(text).size(), 2u);
    // Membership comes back at the end of the group.
    ASSERT_EQ(group->size(), 2);
    EXPECT_EQ(group->getMember().back().lock(), boost::shared_ptr<Groupable>(text));
    redo();
    EXPECT_EQ(dump(), after);
}

TEST_F(DocumentCommandTest, MoveLastBeforeFirstAndBack) {
    auto a = addText(L"A", L"a");
    addText(L"B", L"b");
    auto c = addText(L"C", L"c");
    const std::wstring before = dump();
    // Puts the first argument in front of the second: C goes from index 2 to 0.
    DocumentCommand::createMoveCommand(c, a)->execute();
    EXPECT_EQ(DocumentRegistry::getIndex(c), 0);
    checkUndoRedo(before, dump());
    undo();
    EXPECT_EQ(DocumentRegistry::getIndex(c), 2);
}

TEST_F(DocumentCommandTest, TitleAndMediaChanges) {
    auto text = addText(L"A", L"a");
    const std::wstring before = dump();
    DocumentCommand::createSetTitleCommand(text, L"New")->execute();
    EXPECT_EQ(text->getTitle(), L"New");
    checkUndoRedo(before, dump());
    // The second command is measured from the titled state, so its undo may take back only the
    // media file and must leave the new title.
    const std::wstring titled = dump();
    DocumentCommand::createSetMediaCommand(text, L"/m/a.mp3")->execute();
    EXPECT_EQ(text->getMediaFile(), L"/m/a.mp3");
    checkUndoRedo(titled, dump());
}

TEST_F(DocumentCommandTest, NewMemoUndoKeepsTheLinkAndRedoRegistersItAgain) {
    auto text = addText(L"A", L"a");
    const std::wstring before = dump();
    DocumentCommand::createNewMemoCommand(text, L"hello", {0})->execute();
    auto memo = text->getMemo();
    EXPECT_EQ(memo->getContent(), L"hello");
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    // The undo takes the memo out of the registry but leaves the owner's link in place. The dumps
    // still match, because dumpMemo writes "-" for an unregistered memo. Code that follows
    // getMemo() therefore can't take the memo to be registered.
    EXPECT_EQ(text->getMemo(), memo);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(DocumentRegistry::getRecent(), memo);
}

struct MergeCase {
    const char* name;
    const wchar_t* first;   // null: the null memo
    const wchar_t* second;  // null: the null memo
    const wchar_t* expected;  // null: no new memo
};

class MemoMergeTable : public DocumentFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MemoMergeTable, JoinsTwoMemos) {
    const MergeCase& c = GetParam();
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto target = addCode(L"T");
    // A null pointer in the table stands for the shared NullMemo object, which is what the command
    // receives for an item without a memo.
    auto first = c.first ? addMemo(a, c.first) : NullMemo::getShPtr();
    auto second = c.second ? addMemo(b, c.second) : NullMemo::getShPtr();
    const std::wstring before = dump();
    DocumentCommand::createMergeMemoCommand(target, first, second)->execute();
    if (c.expected)
        EXPECT_EQ(target->getMemo()->getContent(), c.expected);
    else
        EXPECT_EQ(target->getMemo(), NullMemo::getShPtr());
    // The sources' memos are part of both dumps, so the undo must remove the target's memo and
    // leave those of A and B as they were.
    checkUndoRedo(before, dump());
}

// Two memos with text are joined by a paragraph of "====". A first memo that exists but has no
// text still adds a paragraph break, though not the "====" line. A null memo adds nothing, and two
// of them create no memo at all.
INSTANTIATE_TEST_SUITE_P(Cases, MemoMergeTable,
                         ::testing::Values(MergeCase{"Both", L"one", L"two", L"one\u2029====\u2029two"},
                                           MergeCase{"EmptyFirst", L"", L"two", L"\u2029two"},
                                           MergeCase{"NullFirst", nullptr, L"two", L"two"},
                                           MergeCase{"NullSecond", L"one", nullptr, L"one"},
                                           MergeCase{"BothNull", nullptr, nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentCommandTest, DeleteContentWithNullRangeRemovesTheDocument) {
    addText(L"A", L"a");
    auto text = addText(L"B", L"b");
    const std::wstring before = dump();
    // For this command NULL_RANGE means the document itself, not all of its content: the text
    // leaves the registry instead of staying behind empty.
    DocumentCommand::createDeleteContentCommand(text, Range::NULL_RANGE)->execute();
    EXPECT_EQ(DocumentRegistry::getIndex(text), -1);
    checkUndoRedo(before, dump());
}

}  // namespace
