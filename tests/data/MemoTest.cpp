/*
 * Checks how a memo and the object it belongs to work together, without a registry: the memoable
 * holds its memo, while the memo refers back weakly. As long as the owner lives, it decides the
 * memo's project and adds to its hash and reference string; after that the memo falls back on its
 * own data. The fixture supplies the one language text these strings need and a text that the test
 * alone owns.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/HashCode.h"

namespace {
class MemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        languagePrefs = new PreferenceManager("lang");
        preferenceMap texts;
        texts["COMMENT_OF_TEXT"] = "Comment of text";
        languagePrefs->SetPreferences(texts);
        project = boost::make_shared<Project>(nullptr, nullptr);
        // Made directly and held only by this pointer, so a test can destroy the owner by
        // resetting it.
        text = boost::make_shared<Text>(L"Interview 1", NullMemo::getShPtr(), project);
    }
    void TearDown() override {
        delete languagePrefs;
        // Set to null so that no later test finds a pointer to the deleted object.
        languagePrefs = nullptr;
    }
    boost::shared_ptr<Project> project;
    boost::shared_ptr<Text> text;
};
}  // namespace

TEST_F(MemoFixture, MemoablesHoldTheNullMemoUntilOneIsSet) {
    EXPECT_FALSE(text->hasMemo());
    EXPECT_EQ(text->getMemo(), NullMemo::getShPtr());
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(text));
    text->setMemo(memo);
    EXPECT_TRUE(text->hasMemo());  // an empty real memo counts
    EXPECT_EQ(text->getMemoRef(), memo);
    EXPECT_EQ(memo->getOwner().lock(), boost::static_pointer_cast<Memoable>(text));
    EXPECT_EQ(memo->getDocType(), 2);
    EXPECT_EQ(memo->getParaStarts(), std::vector<int>{0});
    EXPECT_EQ(memo->getNullObject(), boost::shared_ptr<Document>(NullMemo::getShPtr()));
    // A text's name is its title.
    EXPECT_EQ(text->getName(), L"Interview 1");
    EXPECT_EQ(text->getTitle(), text->getName());
}

TEST_F(MemoFixture, ProjectComesFromTheLivingOwner) {
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(text), std::list<std::wstring>{L"a", L"b"});
    auto memoProject = boost::make_shared<Project>(nullptr, nullptr);
    memo->setProject(memoProject);
    EXPECT_EQ(memo->getProject(), project);
    EXPECT_EQ(memo->getContent(), L"a\u2029b");

    HashCode withOwner;
    // The qualified call skips Memo's own version and gives the document's part alone, to which
    // the owner's hash is added second.
    withOwner.add(memo->Document::hashCode());
    withOwner.add(text->hashCode());
    EXPECT_EQ(memo->hashCode(), withOwner.getHashCode());
    EXPECT_EQ(memo->getReferenceString(Range(0, 1)), L"Comment of text: Interview 1");

    text.reset();  // the owner goes away
    EXPECT_TRUE(memo->getOwner().expired());
    EXPECT_EQ(memo->getProject(), memoProject);
    HashCode alone;
    alone.add(memo->Document::hashCode());
    EXPECT_EQ(memo->hashCode(), alone.getHashCode());
    EXPECT_EQ(memo->getReferenceString(Range(0, 1)), L"");
    EXPECT_EQ(NullMemo::getShPtr()->getReferenceString(Range(0, 1)), L"");
}

TEST_F(MemoFixture, CloneIsAnIndependentMemoOfTheNewOwner) {
    // "x" is at 0, the separator at 1 and "yz" begins at 2, which gives the starts 0 and 2; the
    // style below covers only the "y".
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(text), std::wstring(L"x\u2029yz"),
                                         std::vector<int>{0, 2});
    memo->getStyles().addStyle(Range(2, 1), Style::ITALIC);
    memo->setInfoOnUpdate(false);
    auto other = boost::make_shared<Text>(L"Other", NullMemo::getShPtr(), project);

    boost::shared_ptr<Memo> clone = memo->clone(boost::weak_ptr<Memoable>(other));
    EXPECT_NE(clone->getId(), memo->getId());
    EXPECT_EQ(clone->getContent(), memo->getContent());
    EXPECT_EQ(clone->getParaStarts(), memo->getParaStarts());
    EXPECT_EQ(clone->getStyles().getStyleRanges(Style::ITALIC), std::list<Range>{Range(2, 1)});
    EXPECT_EQ(clone->getOwner().lock(), boost::static_pointer_cast<Memoable>(other));
    // The switch was turned off in the original; the clone starts with it on.
    EXPECT_TRUE(clone->getInfoOnUpdate());
    // Asks for the stored project, since the plain call would give that of the living owner.
    EXPECT_EQ(clone->DataItem::getProject(), NullProject::getShPtr());

    clone->appendText(L"!");
    clone->getStyles().addStyle(Range(0, 1), Style::BOLD);
    EXPECT_EQ(memo->getContent(), L"x\u2029yz");
    EXPECT_TRUE(memo->getStyles().getStyleRanges(Style::BOLD).empty());
}
