/*
 * Checks the line a memo gives as its source, which depends on the kind of its owner and, for
 * comments on passages, on how much of the memo the range covers. The wording comes from the
 * global languagePrefs, and the owner is held weakly, so either may be missing when the string is
 * built.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "RegistryTestSupport.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

class MemoReferenceTest : public ProjectFixture {};

TEST_F(MemoReferenceTest, EachOwnerKindNamesItself) {
    auto text = addText(L"Interview", {L"One", L"Two"});
    auto textMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(text), {L"about the text"});
    EXPECT_EQ(textMemo->getReferenceString(Range(0, 3)), L"Comment of text: Interview");

    auto group = GroupRegistry::create(L"Women", project, -1, false);
    auto groupMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(group), {L"about the group"});
    EXPECT_EQ(groupMemo->getReferenceString(Range(0, 3)), L"Comment of group: Women");

    auto a = addCode(L"A");
    auto b = addCode(L"B", a);
    auto codeMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(b), {L"about the code"});
    // A code is named by its path from the top, so B appears behind its parent A.
    EXPECT_EQ(codeMemo->getReferenceString(Range(0, 3)), L"Comment of code: A \u2014 B");

    auto projectMemo =
        DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(project->getMemoCode()), {L"about everything"});
    EXPECT_EQ(projectMemo->getReferenceString(Range(0, 3)), L"Comment of 'Memos'");
}

TEST_F(MemoReferenceTest, CommentMemosCiteTheCommentedPassage) {
    auto text = addText(L"Interview", {L"One", L"Two"});
    // "One" takes positions 0 to 2 and the separator 3, so the range from 4 with length 3 is
    // "Two", the second paragraph.
    auto comment = PassageRegistry::create(text, Range(4, 3), NullMemo::getShPtr());
    auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), {L"my note"});
    comment->setMemo(memo);
    const int n = memo->getContentLength();
    const std::wstring cited = L"Interview, Paragraph 2";
    EXPECT_EQ(memo->getReferenceString(Range(0, n)), L"Memo from: " + cited);
    // A range reaching past the end still counts as the whole memo; one that misses a character at
    // either end gives "Of memo from".
    EXPECT_EQ(memo->getReferenceString(Range(0, n + 5)), L"Memo from: " + cited);
    EXPECT_EQ(memo->getReferenceString(Range(1, n - 1)), L"Of memo from: " + cited);
    EXPECT_EQ(memo->getReferenceString(Range(0, n - 1)), L"Of memo from: " + cited);
}

TEST_F(MemoReferenceTest, MissingOwnersAndKeysGiveLittleOrNothing) {
    EXPECT_EQ(NullMemo::getShPtr()->getReferenceString(Range(0, 0)), L"");
    boost::shared_ptr<Memo> memo;
    {
        auto gone = Code::create(L"gone", project);
        memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(gone), {L"x"});
    }
    // The code died with the block, so the memo's weak owner can no longer be locked.
    EXPECT_EQ(memo->getReferenceString(Range(0, 1)), L"");

    // A key the catalogue lacks leaves the separator and the title.
    auto text = addText(L"T");
    auto textMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(text), {L"x"});
    delete languagePrefs;
    languagePrefs = new PreferenceManager("lang");
    EXPECT_EQ(textMemo->getReferenceString(Range(0, 1)), L": T");
}
