/*
 * Checks that appending one document to another joins their text at a paragraph boundary and
 * carries passages, comment memos and bold runs along, shifted by the join position. The first two
 * tests look at content and paragraph starts alone. The last builds a coding, a comment and bold
 * runs, appends their text to another and reads the result back from the passage registry, while
 * an observer registered just around the append counts the insertions.
 */
#include <gtest/gtest.h>

#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {
const std::wstring PS = L"\u2029";

class InsertRecorder : public PassageRegistryObserver {
public:
    void afterInsertPassage(Passage* p) override { inserted.push_back(p); }
    std::vector<Passage*> inserted;
};
}  // namespace

class DocumentAppendTest : public ProjectFixture {};

TEST_F(DocumentAppendTest, ContentAndParagraphStarts) {
    auto cd = boost::make_shared<Document>(std::wstring(L"cd"));
    // The last paragraph is empty and its start, 3, is already the join position, so no second
    // separator and no new start are added.
    auto endsEmpty = boost::make_shared<Document>(std::wstring(L"ab" + PS), std::vector<int>{0, 3});
    endsEmpty->appendDocument(cd);
    EXPECT_EQ(endsEmpty->getContent(), L"ab" + PS + L"cd");
    EXPECT_EQ(endsEmpty->getParaStarts(), (std::vector<int>{0, 3}));

    // Here the last paragraph has text, so a separator goes in first: "ab" fills 0 and 1, the
    // separator is at 2, and the new paragraph starts at 3.
    auto plain = boost::make_shared<Document>(std::wstring(L"ab"));
    plain->appendDocument(cd);
    EXPECT_EQ(plain->getContent(), L"ab" + PS + L"cd");
    EXPECT_EQ(plain->getParaStarts(), (std::vector<int>{0, 3}));

    auto empty = boost::make_shared<Document>();
    empty->appendDocument(boost::make_shared<Document>(std::list<std::wstring>{L"x", L"yz"}));
    EXPECT_EQ(empty->getContent(), L"x" + PS + L"yz");
    EXPECT_EQ(empty->getParaStarts(), (std::vector<int>{0, 2}));

    plain->appendDocument(NullDocument::getShPtr());
    plain->appendDocument(NullMemo::getShPtr());
    EXPECT_EQ(plain->getContent(), L"ab" + PS + L"cd");

    // A document appended to itself doubles.
    auto twice = boost::make_shared<Document>(std::wstring(L"ab"));
    twice->appendDocument(twice);
    EXPECT_EQ(twice->getContent(), L"ab" + PS + L"ab");
    EXPECT_EQ(twice->getParaStarts(), (std::vector<int>{0, 3}));
}

TEST_F(DocumentAppendTest, UnownedDocumentIsLeftUnchanged) {
    // Lives on the stack with no shared pointer owning it, so the append throws; it must do so
    // before content or paragraph starts change.
    Document loose(std::wstring(L"ab"));
    EXPECT_THROW(loose.appendDocument(boost::make_shared<Document>(std::wstring(L"cd"))), boost::bad_weak_ptr);
    EXPECT_EQ(loose.getContent(), L"ab");
    EXPECT_EQ(loose.getParaStarts(), (std::vector<int>{0}));
}

TEST_F(DocumentAppendTest, PassagesAndStylesFollow) {
    // Ends with an empty paragraph: the join position is right after "ab" and
    // its separator.
    auto joined = addText(L"Joined", {L"ab", L""});
    auto appended = addText(L"Appended", {L"cd"});
    auto code = addCode(L"A");
    joined->getStyles().addStyle(Range(0, 3), Style::BOLD);
    appended->getStyles().addStyle(Range(0, 2), Style::BOLD);
    auto coding = PassageRegistry::create(appended, Range(0, 2), code);
    PassageRegistry::insert(coding, false);
    auto comment = PassageRegistry::create(appended, Range(1, 1), NullMemo::getShPtr());
    comment->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(comment), {L"the note"}));
    PassageRegistry::insert(comment, false);

    InsertRecorder recorder;
    PassageRegistry::enregisterObserver(recorder, false);
    joined->appendDocument(appended);
    // The recorder is a local object, so the registry must let go of it before the test ends.
    PassageRegistry::deregisterObserver(recorder);

    auto codings = PassageRegistry::getCodings(joined);
    ASSERT_EQ(codings.size(), 1u);
    // The join position is 3, so the coding moves from 0 to 3 and the comment from 1 to 4, with
    // their lengths kept.
    EXPECT_EQ(codings.front()->getRange(), Range(3, 2));
    EXPECT_EQ(codings.front()->getCode(), code);
    auto comments = PassageRegistry::getComments(joined);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getRange(), Range(4, 1));
    // The memo is copied, not shared, and the copy names the joined text as its owner, not the new
    // comment.
    EXPECT_NE(comments.front()->getMemo(), comment->getMemo());
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"the note");
    EXPECT_EQ(comments.front()->getMemo()->getOwner().lock().get(), static_cast<Memoable*>(joined.get()));
    EXPECT_EQ(recorder.inserted.size(), 2u);
    // The appended document keeps its own passages.
    EXPECT_EQ(PassageRegistry::getCodings(appended).size(), 1u);

    EXPECT_EQ(joined->getContent(), L"ab" + PS + L"cd");
    // Touching bold runs become one.
    EXPECT_EQ(joined->getStyles().getStyleRanges(Style::BOLD), (std::list<Range>{Range(0, 5)}));
}
