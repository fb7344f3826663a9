/*
 * Checks which documents a registry search covers for a given selection, and which ranges it
 * reports. The fixture puts "word" into two texts and into the memos of a text, a group, a code
 * and a comment. The tests then select nothing, a group, a text, a code or the project's all-memos
 * code and compare the documents found. Where the order of results is no matter, both sides are
 * sorted by address first.
 */
#include <gtest/gtest.h>

#include "RegistryTestSupport.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"

using vntest::ProjectFixture;

namespace {
using Found = std::list<std::pair<boost::shared_ptr<Document>, std::list<Range>>>;

// Drops the ranges and sorts by address, so that a comparison does not depend on the order of the
// search.
std::vector<const Document*> documentsOf(const Found& found) {
    std::vector<const Document*> out;
    for (const auto& entry : found) out.push_back(entry.first.get());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<const Document*> sorted(std::vector<const Document*> documents) {
    std::sort(documents.begin(), documents.end());
    return documents;
}
}  // namespace

class DocumentRegistrySearchTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        t1 = addText(L"T1", {L"a word and another word"});
        t2 = addText(L"T2", {L"no hit here, but word"});
        t1Memo = memoOf(t1);
        group = GroupRegistry::create(L"G", project, -1, false);
        groupMemo = memoOf(group);
        code = addCode(L"C");
        codeMemo = memoOf(code);
        // A comment on text 1 with a memo of its own in the project's list.
        note = PassageRegistry::create(t1, Range(2, 4), NullMemo::getShPtr());
        // Creating the memo sets only its owner; the comment must be given its memo separately.
        noteMemo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(note), {L"word in a note"});
        note->setMemo(noteMemo);
        DocumentRegistry::insert(noteMemo, -1, project, false);
        PassageRegistry::insert(note, false);
    }
    boost::shared_ptr<Memo> memoOf(const boost::shared_ptr<Memoable>& item) {
        // The link from item to memo and the entry in the list are separate steps, and creating
        // the memo does neither.
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(item), {L"a word in a memo"});
        item->setMemo(memo);
        DocumentRegistry::insert(memo, -1, project, false);
        return memo;
    }

    boost::shared_ptr<Text> t1, t2;
    boost::shared_ptr<Memo> t1Memo, groupMemo, codeMemo, noteMemo;
    boost::shared_ptr<Group> group;
    boost::shared_ptr<Code> code;
    boost::shared_ptr<Comment> note;
};

TEST_F(DocumentRegistrySearchTest, SelectionOfDocuments) {
    // An empty selection searches the whole project.
    Found all = DocumentRegistry::find({}, L"word", SearchMode::NONE, project);
    EXPECT_EQ(documentsOf(all), sorted({t1.get(), t2.get(), t1Memo.get(), groupMemo.get(), codeMemo.get(), noteMemo.get()}));
    int hits = 0;
    for (const auto& entry : all) hits += static_cast<int>(entry.second.size());
    // Text 1 holds the word twice; text 2 and the four memos hold it once each, which makes 7.
    EXPECT_EQ(hits, 7);

    EXPECT_EQ(documentsOf(DocumentRegistry::find({group}, L"word", SearchMode::NONE, project)),
              sorted({groupMemo.get()}));
    // Selecting a text brings in its own memo and the memos of comments on it, but not the other
    // text.
    EXPECT_EQ(documentsOf(DocumentRegistry::find({t1}, L"word", SearchMode::NONE, project)),
              sorted({t1.get(), t1Memo.get(), noteMemo.get()}));
    // The same text twice is searched once.
    EXPECT_EQ(DocumentRegistry::find({t1, t1}, L"word", SearchMode::NONE, project).size(), 3u);
    EXPECT_TRUE(DocumentRegistry::find({t1}, L"nothing", SearchMode::NONE, project).empty());
}

TEST_F(DocumentRegistrySearchTest, CodedPassagesAndAllMemos) {
    // The coding covers 13 to 20 and the word starts at 17, so the hit is reported as 17 with
    // length 4, counted from the start of the text.
    auto coding = PassageRegistry::create(t2, Range(13, 8), code);  // "but word"
    PassageRegistry::insert(coding, false);
    // Covers "no hit", which lacks the word, so this coding adds no range.
    auto outside = PassageRegistry::create(t2, Range(0, 6), code);
    PassageRegistry::insert(outside, false);
    Found found = DocumentRegistry::find({code}, L"word", SearchMode::WHOLE_WORD, project);
    // The code's memo as a whole, then the coding's range in text 2.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front().first, codeMemo);
    EXPECT_EQ(found.back().first, t2);
    EXPECT_EQ(found.back().second, (std::list<Range>{Range(17, 4)}));

    // Codings in a text searched as a whole are skipped.
    EXPECT_EQ(DocumentRegistry::find({t2, code}, L"word", SearchMode::NONE, project).size(), 2u);

    // The all-memos code adds every comment memo and every commented range.
    auto memoCode = project->getMemoCode();
    Found memos = DocumentRegistry::find({memoCode}, L"word", SearchMode::NONE, project);
    // Memos of texts, groups and codes stay out; only the comment's memo counts.
    ASSERT_EQ(memos.size(), 2u);
    EXPECT_EQ(memos.front().first, noteMemo);
    EXPECT_EQ(memos.back().first, t1);
    // The second "word" of text 1, at 19, lies outside the commented range and is not reported.
    EXPECT_EQ(memos.back().second, (std::list<Range>{Range(2, 4)}));
}
