/*
 * Checks codings and comments, the two kinds of passage that mark a range of a document, together
 * with the registry that creates, stores and announces them. A passage from
 * PassageRegistry::create is the recent one at once but can be looked up only after insert, and
 * its notifications depend on the document's switch and on each observer's scope. PassageRecorder
 * turns the callbacks into lines of text, so that their order and content can be compared as a
 * list. commentOn builds comments whose memo points back to them, a link that the reference and
 * memo tests rely on.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {
// Each callback adds one line, so the log shows the order of calls as well as their number.
class PassageRecorder : public PassageRegistryObserver {
public:
    void beforeInsertPassage(boost::shared_ptr<Passage> p) override { log.push_back(entry("beforeInsert", p.get())); }
    void afterInsertPassage(Passage* p) override { log.push_back(entry("afterInsert", p)); }
    void beforeUpdatePassage(PassageEvent e) override { log.push_back(update("beforeUpdate", e)); }
    void afterUpdatePassage(PassageEvent e) override { log.push_back(update("afterUpdate", e)); }
    void beforeDeletePassage(Passage* p) override { log.push_back(entry("beforeDelete", p)); }
    // The entry reads the type through the pointer, so the passage must still be alive at this
    // point. The test that removes a passage keeps its own shared pointer to it across the call.
    void afterDeletePassage(void* p) override { log.push_back(entry("afterDelete", static_cast<Passage*>(p))); }

    std::string entry(const std::string& name, Passage* p) { return name + " " + std::to_string(p->getType()); }
    // Gives name, mode, property and code name, as in "beforeUpdate 1 4 A". The code is read
    // during the callback, which is what lets the log tell the state before a change from the
    // state after it. For a passage that is no coding the last part stays empty.
    std::string update(const std::string& name, const PassageEvent& e) {
        std::string code;
        if (auto* coding = dynamic_cast<Coding*>(e.getPassage())) code = vntest::narrow(coding->getCode()->getName());
        return name + " " + std::to_string(static_cast<int>(e.getMode())) + " " + std::to_string(e.getProperty()) +
               " " + code;
    }
    std::vector<std::string> log;
};
}  // namespace

class CodingCommentTest : public ProjectFixture {
protected:
    boost::shared_ptr<Comment> commentOn(const boost::shared_ptr<Document>& document, Range range,
                                         const std::wstring& note = L"") {
        // The comment has to exist before its memo, because the memo is created with a weak
        // pointer to its owner. The null memo fills the place until then. The comment is not
        // inserted into the registry.
        auto comment = PassageRegistry::create(document, range, NullMemo::getShPtr());
        comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), {note}));
        return comment;
    }
};

TEST_F(CodingCommentTest, CodingsAreItemsOfTheirDocumentsProject) {
    auto text = addText(L"T", {L"Hello world"});
    auto code = addCode(L"A");
    Coding coding(text, Range(0, 5), code);
    EXPECT_EQ(coding.getProject(), project);
    EXPECT_EQ(coding.getType(), PassageType::CODING);
    EXPECT_FALSE(coding.isMemoable());
    EXPECT_EQ(DataItem::findById(coding.getId()), static_cast<DataItem*>(&coding));

    // clone returns a plain pointer that the caller owns.
    std::unique_ptr<Passage> clone(coding.clone());
    auto* copy = dynamic_cast<Coding*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getId(), coding.getId());
    EXPECT_EQ(copy->getCode(), code);
    EXPECT_EQ(copy->getDocument(), coding.getDocument());
    EXPECT_EQ(copy->getRange(), coding.getRange());
    EXPECT_EQ(copy->getProject(), project);
    // Equal although the ids differ, so the id does not enter the hash.
    EXPECT_EQ(copy->hashCode(), coding.hashCode());
}

TEST_F(CodingCommentTest, MergeabilityOfCodingsAndComments) {
    auto text = addText(L"T", {L"Hello wonderful world"});
    auto other = addText(L"U", {L"Hello wonderful world"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    // A range is a start and a length: this one ends at 5, so a coding starting at 5 touches it
    // and one starting at 6 leaves a gap of one character. Document and code must match as well.
    auto c1 = boost::make_shared<Coding>(text, Range(0, 5), a);
    EXPECT_TRUE(c1->mergeable(boost::make_shared<Coding>(text, Range(5, 2), a)));
    EXPECT_FALSE(c1->mergeable(boost::make_shared<Coding>(text, Range(5, 2), b)));
    EXPECT_FALSE(c1->mergeable(boost::make_shared<Coding>(other, Range(5, 2), a)));
    EXPECT_FALSE(c1->mergeable(boost::make_shared<Coding>(text, Range(6, 2), a)));
    EXPECT_FALSE(c1->mergeable(boost::shared_ptr<Passage>()));

    auto m1 = commentOn(text, Range(0, 5), L"one");
    // Overlapping ranges count as well as touching ones: 3 lies inside 0 to 5.
    auto m2 = commentOn(text, Range(3, 4), L"two");
    EXPECT_TRUE(m1->mergeable(boost::static_pointer_cast<Passage>(m2)));  // memos differ: still mergeable
    EXPECT_FALSE(m1->mergeable(boost::static_pointer_cast<Passage>(c1)));
    EXPECT_FALSE(c1->mergeable(boost::static_pointer_cast<Passage>(m1)));
    // The same range is not enough; the other passage must be a comment too.
    EXPECT_FALSE(m1->mergeable(boost::make_shared<DocRange>(text, Range(0, 5))));
    // The plain-pointer rule ignores codes.
    EXPECT_TRUE(c1->isDirectNeighbour(boost::make_shared<Coding>(text, Range(5, 2), b).get()));
}

TEST_F(CodingCommentTest, EqualRangesAreOrderedByCodePath) {
    auto text = addText(L"T", {L"Hello wonderful world"});
    auto a = addCode(L"A");
    auto child = addCode(L"child", a);
    auto b = addCode(L"B");
    // Three equal ranges leave the decision to the paths: "A", then "A — child", then "B".
    Coding withA(text, Range(2, 3), a);
    Coding withChild(text, Range(2, 3), child);
    Coding withB(text, Range(2, 3), b);
    Coding earlier(text, Range(1, 3), b);
    EXPECT_TRUE(withA.isLessThen(&withChild));  // a prefix comes first
    EXPECT_FALSE(withChild.isLessThen(&withA));
    EXPECT_TRUE(withChild.isLessThen(&withB));
    EXPECT_TRUE(earlier.isLessThen(&withA));  // by range first, whatever the codes
    EXPECT_FALSE(withA.isLessThen(&earlier));
    EXPECT_TRUE(withA == withB);  // the passage comparison ignores codes
}

TEST_F(CodingCommentTest, SetCodeNotifiesOnlyARealChange) {
    auto text = addText(L"T", {L"Hello world"});
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto coding = PassageRegistry::create(text, Range(0, 5), a);
    PassageRecorder recorder;
    // The registry calls this very object, which lives on the test's stack, so it has to be
    // deregistered before the test ends.
    PassageRegistry::enregisterObserver(recorder, true);

    // Setting the code that is already there sends nothing, neither a before nor an after record.
    coding->setCode(a);
    EXPECT_TRUE(recorder.log.empty());
    coding->setCode(b);
    // The before record is sent while the old code is still set.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"beforeUpdate 1 4 A", "afterUpdate 1 4 B"}));

    // With the document's notification switch off nothing is sent.
    recorder.log.clear();
    text->setInfoOnUpdate(false);
    coding->setCode(a);
    // The switch silences the notification only; the code itself is changed.
    EXPECT_EQ(coding->getCode(), a);
    EXPECT_TRUE(recorder.log.empty());
    PassageRegistry::deregisterObserver(recorder);
}

TEST_F(CodingCommentTest, PassageNotificationsFollowTheSwitchAndTheScope) {
    auto text = addText(L"T", {L"Hello world"});
    auto code = addCode(L"A");
    auto other = ProjectRegistry::create();
    auto foreignText = DocumentRegistry::createText(L"F", {L"foreign"}, other);
    DocumentRegistry::insert(foreignText, -1, other, false);

    PassageRecorder activeOnly;
    PassageRecorder everything;
    PassageRegistry::enregisterObserver(activeOnly, true);
    PassageRegistry::enregisterObserver(everything, false);

    // Set before any of the calls below, so that inserting, updating and removing all run under
    // the same switch.
    text->setInfoOnUpdate(false);
    auto coding = PassageRegistry::create(text, Range(0, 5), code);
    // The before record needs this call of its own: insert sends only the after record, as the
    // foreign passage further down shows.
    PassageRegistry::beforeInsertNotification(coding);
    PassageRegistry::insert(coding, true);
    PassageRegistry::updateNotification(PassageEvent(coding.get(), EditMode::MOVE, PassageEvent::RANGE));
    EXPECT_TRUE(PassageRegistry::remove(coding));
    // Insert and delete ignore the switch; updates do not.
    const std::vector<std::string> expected{"beforeInsert 1", "afterInsert 1", "beforeDelete 1", "afterDelete 1"};
    EXPECT_EQ(activeOnly.log, expected);
    EXPECT_EQ(everything.log, expected);

    activeOnly.log.clear();
    everything.log.clear();
    // The code belongs to the active project, the text to the other one. The observer limited to
    // the active project hears nothing, so the document decides the scope and not the code.
    auto foreign = PassageRegistry::create(foreignText, Range(0, 3), code);
    PassageRegistry::insert(foreign, true);
    PassageRegistry::updateNotification(PassageEvent(foreign.get(), EditMode::MOVE, PassageEvent::RANGE));
    EXPECT_TRUE(activeOnly.log.empty());
    // The switch of this text was left on, so the update arrives here although the same call for
    // the first text was silent. No before record appears, because updateNotification sends only
    // the after one.
    EXPECT_EQ(everything.log, (std::vector<std::string>{"afterInsert 1", "afterUpdate 10 1 A"}));

    PassageRegistry::deregisterObserver(activeOnly);
    PassageRegistry::deregisterObserver(everything);
    ProjectRegistry::clearRegistries(other);
}

TEST_F(CodingCommentTest, RegistryStorageAndRecentPassages) {
    auto text = addText(L"T", {L"Hello world"});
    auto code = addCode(L"A");
    auto coding = PassageRegistry::create(text, Range(0, 5), code);
    EXPECT_EQ(PassageRegistry::getRecent(), coding);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);  // not registered yet
    auto comment = PassageRegistry::create(text, Range(6, 5), NullMemo::getShPtr());
    // The recent passage is a single slot for both kinds. Creating the comment displaced the
    // coding, so asking for a recent coding gives null instead of the older one.
    EXPECT_EQ(PassageRegistry::getRecentCoding(), nullptr);
    EXPECT_EQ(PassageRegistry::getRecent(), comment);

    PassageRegistry::insert(coding, false);
    PassageRegistry::insert(coding, false);  // listed twice
    PassageRegistry::insert(comment, false);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), coding);
    EXPECT_EQ(PassageRegistry::getPassage(comment.get()), comment);
    EXPECT_TRUE(PassageRegistry::remove(coding));  // takes out both entries
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);
    // A passage that was never registered is reported as not removed.
    EXPECT_FALSE(PassageRegistry::remove(boost::make_shared<DocRange>(text, Range(0, 1))));

    PassageRegistry::bulkInsert({coding});
    EXPECT_EQ(PassageRegistry::getRecent(), coding);
    // Clears codings and comments alike and also empties the recent slot. The comment was still
    // registered up to here, so its failed lookup below is due to this call.
    PassageRegistry::bulkClear(project);
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);
    EXPECT_EQ(PassageRegistry::getComment(comment.get()), nullptr);
    EXPECT_EQ(PassageRegistry::getRecent(), nullptr);
}

TEST_F(CodingCommentTest, References) {
    // Paragraphs: 1 "One", 2 "", 3 "Two", 4 "Three", 5 "Four".
    auto text = addText(L"Interview", {L"One", L"", L"Two", L"Three", L"Four"});
    // Each paragraph takes its length plus one separator: "One" fills 0 to 3, the empty paragraph
    // only 4, so "Two" starts at 5, "Three" at 5 + 3 + 1 = 9 and "Four" at 9 + 5 + 1 = 15.
    const int two = 5;     // start of "Two"
    const int three = 9;   // start of "Three"
    const int four = 15;   // start of "Four"
    // These stop the test if the offsets are off, since the references below would then be
    // compared for the wrong paragraphs.
    ASSERT_EQ(text->getSubcontent(two, 3), L"Two");
    ASSERT_EQ(text->getSubcontent(three, 5), L"Three");
    ASSERT_EQ(text->getSubcontent(four, 4), L"Four");
    auto code = addCode(L"A");

    // Empty paragraphs are not counted: "Two" is the third paragraph of the text but is named as
    // number 2.
    EXPECT_EQ(Coding(text, Range(two, 2), code).buildReference(), L"Interview, Paragraph 2");
    EXPECT_EQ(Coding(text, Range(two, four + 2 - two), code).buildReference(), L"Interview, Paragraph 2 - 4");
    // Ending exactly where a later paragraph starts names that paragraph.
    EXPECT_EQ(Coding(text, Range(two, three - two), code).buildReference(), L"Interview, Paragraph 2 - 3");
    EXPECT_EQ(commentOn(text, Range(three, 2))->buildReference(), L"Interview, Paragraph 3");

    // Codings in memos name the memo's item.
    auto textMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(text), {L"memo text"});
    EXPECT_EQ(Coding(textMemo, Range(0, 4), code).buildReference(), L"Interview, Text comment");
    auto group = GroupRegistry::create(L"Group 1", project, -1, false);
    auto groupMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(group), {L"memo text"});
    EXPECT_EQ(Coding(groupMemo, Range(0, 4), code).buildReference(), L"Group 1, Group comment");
    auto codeMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(code), {L"memo text"});
    EXPECT_EQ(Coding(codeMemo, Range(0, 4), code).buildReference(), L"A, Code comment");
    auto comment = commentOn(text, Range(two, 3), L"note");
    // A coding in a comment's memo is named through the comment's own reference. A comment on that
    // same memo gets an empty reference instead.
    EXPECT_EQ(Coding(comment->getMemo(), Range(0, 2), code).buildReference(),
              L"Memo from Interview, Paragraph 2");
    EXPECT_EQ(commentOn(comment->getMemo(), Range(0, 2))->buildReference(), L"");

    boost::shared_ptr<Memo> orphanMemo;
    {
        // The group dies at the end of this block, while the memo lives on with an expired owner.
        // With no item left to name, the reference is empty.
        auto gone = boost::make_shared<Group>(L"gone");
        orphanMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(gone), {L"memo text"});
    }
    EXPECT_EQ(Coding(orphanMemo, Range(0, 4), code).buildReference(), L"");
    // A plain document is neither a text nor a memo, so there is nothing to name either.
    EXPECT_EQ(Coding(boost::make_shared<Document>(std::wstring(L"plain")), Range(0, 4), code).buildReference(), L"");
}

TEST_F(CodingCommentTest, ShortInfoQuotesShortCommentsWholeAndLongOnesInPart) {
    const std::wstring sixty(60, L'x');
    auto text = addText(L"T", {sixty + L"y and more"});
    EXPECT_EQ(commentOn(text, Range(0, 60))->getShortInfo(), L"- <<" + sixty + L">> -");
    // 61 characters, few words: whole.
    EXPECT_EQ(commentOn(text, Range(0, 61))->getShortInfo(), L"- <<" + sixty + L"y>> -");

    // At 71 characters and thirteen words this is long in both respects, so only the first three
    // and the last four words are quoted.
    auto words = addText(L"W", {L"one two three four five six seven eight nine ten eleven twelve thirteen"});
    auto comment = commentOn(words, Range(0, words->getContentLength()));
    EXPECT_EQ(comment->getShortInfo(), L"- <<one two three ... ten eleven twelve thirteen>> -");

    // With nothing to quote, the brackets and dashes are left out too.
    auto empty = addText(L"E");
    EXPECT_EQ(commentOn(empty, Range(0, 0))->getShortInfo(), L"");
    EXPECT_EQ(commentOn(NullDocument::getShPtr(), Range(0, 4))->getShortInfo(), L"");
}

TEST_F(CodingCommentTest, CommentsCloneSharingTheMemo) {
    auto text = addText(L"T", {L"Hello world"});
    auto comment = commentOn(text, Range(0, 5), L"note");
    EXPECT_EQ(comment->getName(), L"");
    EXPECT_EQ(comment->getTitle(), L"");
    EXPECT_TRUE(comment->isMemoable());
    EXPECT_EQ(comment->getProject(), project);
    std::unique_ptr<Passage> clone(comment->clone());
    auto* copy = dynamic_cast<Comment*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getId(), comment->getId());
    EXPECT_EQ(copy->getMemo(), comment->getMemo());
    // Text appended through the copy shows up in the original, because both hold the same memo and
    // not two equal ones.
    copy->getMemo()->appendText(L" more");
    EXPECT_EQ(comment->getMemo()->getContent(), L"note more");
    EXPECT_EQ(copy->hashCode(), comment->hashCode());
}

TEST_F(CodingCommentTest, MemoOfComment) {
    auto text = addText(L"T", {L"Hello world"});
    auto code = addCode(L"A");
    auto comment = commentOn(text, Range(0, 5));
    EXPECT_TRUE(Comment::isMemoOfComment(comment->getMemo()));
    EXPECT_FALSE(Comment::isMemoOfComment(text));
    EXPECT_FALSE(Comment::isMemoOfComment(boost::shared_ptr<Document>()));
    EXPECT_FALSE(Comment::isMemoOfComment(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(code))));
    // This pointer keeps the memo alive after its comment is gone.
    boost::shared_ptr<Memo> memo = comment->getMemo();
    comment.reset();
    // commentOn creates through the registry, whose recent slot also holds the comment. Resetting
    // the local pointer alone would leave the owner alive and the memo would still count as a
    // comment's.
    PassageRegistry::setRecent(boost::shared_ptr<Comment>());
    EXPECT_FALSE(Comment::isMemoOfComment(memo));
}
