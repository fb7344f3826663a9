/*
 * Follows a Text through its timestamps, its plain content, its reference string and its hash.
 * Timestamps are pairs of a character position and a time, kept in order of position, and the
 * look-ups, moves and the plain content all work on those positions. A local observer entered in
 * the static DocumentRegistry shows which changes are reported. It is taken out again before the
 * checks, so a failed ASSERT cannot leave the registry with a dead observer.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

#include "PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/Text.h"
#include "utils/HashCode.h"

namespace {
const std::wstring MARK = L"\uF475";

class RecordingObserver : public DocumentRegistryObserver {
public:
    std::vector<DocumentEvent> events;
    void afterUpdateDocument(DocumentEvent e) override { events.push_back(e); }
};

// Gives each test a new project and a text of one paragraph with 16 characters, in which the
// character at position n is the hexadecimal digit n.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        project = boost::make_shared<Project>(nullptr, nullptr);
        text = boost::make_shared<Text>(L"T", std::list<std::wstring>{L"0123456789abcdef"}, NullMemo::getShPtr(),
                                        project);
    }
    boost::shared_ptr<Project> project;
    boost::shared_ptr<Text> text;
};

std::vector<int> positions(const std::vector<Text::TimestampEntry>& entries) {
    std::vector<int> result;
    for (const auto& e : entries) result.push_back(e.first);
    return result;
}
}  // namespace

TEST_F(TextFixture, Construction) {
    EXPECT_EQ(text->getProject(), project);
    EXPECT_EQ(text->getDocType(), 1);
    EXPECT_TRUE(text->isMemoable());
    EXPECT_TRUE(text->getMediaFile().empty());
    // The paragraph separator sits at position 1, so the second paragraph starts at 2. This
    // constructor is handed the starts along with the content.
    Text given(L"G", std::wstring(L"a\u2029b"), {0, 2}, NullMemo::getShPtr(), project);
    EXPECT_EQ(given.getParaStarts(), (std::vector<int>{0, 2}));
    EXPECT_EQ(given.getTitle(), L"G");

    RecordingObserver observer;
    DocumentRegistry::enregisterObserver(observer, false);
    text->setTitle(L"New");
    text->setMediaFile(L"/media/a.mp3");
    DocumentRegistry::deregisterObserver(observer);
    EXPECT_EQ(text->getTitle(), L"New");
    EXPECT_EQ(text->getMediaFile(), L"/media/a.mp3");
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(TextFixture, WithoutTimestamps) {
    // Position -1 together with the null timestamp is the answer for "none found", so callers can
    // test either half of the pair.
    EXPECT_EQ(text->getPrevTimestampFrom(5).first, -1);
    EXPECT_EQ(text->getPrevTimestampFrom(5).second, Timestamp::NULL_TIMESTAMP);
    EXPECT_EQ(text->getNextTimestampFrom(5).first, -1);
    EXPECT_EQ(text->getTimeStampOn(5), Timestamp::NULL_TIMESTAMP);
    EXPECT_TRUE(text->getTimestampsInRange(Range(0, 16)).empty());
    EXPECT_EQ(text->getPlainContent(Range(2, 3)), L"234");
}

TEST_F(TextFixture, TimestampLookups) {
    text->insertTimestamp(10, 2000);
    // Entered after the later one on purpose: the list must come out sorted by position. The
    // previous and next look-ups are strict, so an entry at the asked position itself is passed
    // over.
    text->insertTimestamp(5, 1000);
    EXPECT_EQ(positions(text->getTimestamps()), (std::vector<int>{5, 10}));
    EXPECT_EQ(text->getPrevTimestampFrom(10).first, 5);
    EXPECT_EQ(text->getPrevTimestampFrom(11).first, 10);
    EXPECT_EQ(text->getPrevTimestampFrom(5).first, -1);
    EXPECT_EQ(text->getNextTimestampFrom(5).first, 10);
    EXPECT_EQ(text->getNextTimestampFrom(4).second.getMillis(), 1000);
    EXPECT_EQ(text->getNextTimestampFrom(10).first, -1);

    // A new entry at an occupied position goes first.
    text->insertTimestamp(5, 3000);
    EXPECT_EQ(text->getTimeStampOn(5).getMillis(), 3000);
    EXPECT_EQ(positions(text->getTimestamps()), (std::vector<int>{5, 5, 10}));

    text->changeTimestamp(5, Timestamp(7000));
    for (const auto& e : text->getTimestampsInRange(Range(5, 1))) EXPECT_EQ(e.second.getMillis(), 7000);

    EXPECT_TRUE(text->getTimestampsInRange(Range(5, 0)).empty());  // empty range: nothing
    // The end of a range is exclusive: start 5 with length 5 covers 5 to 9 and misses the entry at
    // 10, while start 6 with length 5 reaches it.
    EXPECT_EQ(positions(text->getTimestampsInRange(Range(5, 5))), (std::vector<int>{5, 5}));
    EXPECT_EQ(positions(text->getTimestampsInRange(Range(6, 5))), (std::vector<int>{10}));

    text->removeTimestamp(5);  // both entries
    EXPECT_EQ(positions(text->getTimestamps()), (std::vector<int>{10}));
    text->removeTimestamp(3);  // none there: nothing
    EXPECT_EQ(text->getTimestamps().size(), 1u);
}

TEST_F(TextFixture, MoveTimestampsAlwaysReports) {
    RecordingObserver observer;
    DocumentRegistry::enregisterObserver(observer, false);
    text->insertTimestamp(2, 100);
    text->insertTimestamp(8, 200);
    // Entries at or after the given position shift: 8 becomes 11 here, the shift by 0 changes
    // nothing, and the shift by -2 from 9 brings 11 back to 9. The entry at 2 lies before both
    // positions and stays.
    text->moveTimestamps(5, 3);
    text->moveTimestamps(5, 0);
    text->moveTimestamps(9, -2);
    DocumentRegistry::deregisterObserver(observer);
    EXPECT_EQ(positions(text->getTimestamps()), (std::vector<int>{2, 9}));
    ASSERT_EQ(observer.events.size(), 3u);
    // A move to the left is reported with a positive length and the start it moves to, so position
    // 9 with shift -2 becomes start 7, length 2. The two insertions add no event.
    const Range expected[] = {Range(5, 3), Range(5, 0), Range(7, 2)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(observer.events[i].getDocument(), static_cast<Document*>(text.get()));
        EXPECT_EQ(observer.events[i].getRange(), expected[i]);
        EXPECT_EQ(observer.events[i].getMode(), EditMode::MOVE);
        EXPECT_EQ(observer.events[i].getProperty(), DocumentProperty::TIMESTAMPS);
    }
}

TEST_F(TextFixture, PlainContentShowsTimestampsAsClockTimes) {
    auto stamped = boost::make_shared<Text>(L"S", std::list<std::wstring>{MARK + L"ab" + MARK + L"cd" + MARK},
                                            NullMemo::getShPtr(), project);
    stamped->insertTimestamp(0, 1500);
    // 3723004 ms is 1 h, 2 min, 3 s and 4 ms, shown as 01:02:03,004.
    stamped->insertTimestamp(3, 3723004);
    stamped->insertTimestamp(6, 0);
    EXPECT_EQ(stamped->getPlainContent(Range(0, 7)), L"00:00:01,500ab01:02:03,004cd00:00:00,000");
    // A timestamp at the first position replaces the first character.
    EXPECT_EQ(stamped->getPlainContent(Range(3, 2)), L"01:02:03,004c");
    // Position 5 holds the letter d and no mark, yet it is replaced as well: the substitution goes
    // by position, not by the character found there.
    stamped->insertTimestamp(5, 60000);
    EXPECT_EQ(stamped->getPlainContent(Range(4, 2)), L"c00:01:00,000");
    // One whose offset equals the length of the extracted text is appended.
    Text shortText(L"U", std::list<std::wstring>{L"ab"}, NullMemo::getShPtr(), project);
    shortText.insertTimestamp(2, 1000);
    EXPECT_EQ(shortText.getPlainContent(Range(0, 3)), L"ab00:00:01,000");
}

TEST_F(TextFixture, ReferenceHashAndText) {
    languagePrefs = new PreferenceManager("lang");
    preferenceMap texts;
    texts["PARAGRAPH"] = "Paragraph";
    languagePrefs->SetPreferences(texts);
    auto two = boost::make_shared<Text>(L"Interview", std::list<std::wstring>{L"ab", L"cd"}, NullMemo::getShPtr(),
                                        project);
    EXPECT_EQ(two->getReferenceString(Range(3, 1)), L"Interview, Paragraph 2");
    delete languagePrefs;
    // The pointer is global, so it is cleared after the delete; the call below and later tests
    // would otherwise reach a destroyed object.
    languagePrefs = nullptr;
    // Keys missing from the catalogue give the empty text.
    EXPECT_EQ(two->getReferenceString(Range(0, 1)), L"Interview,  1");

    HashCode expected;
    expected.add(two->Document::hashCode());
    expected.add(wxString("Interview"));
    EXPECT_EQ(two->hashCode(), expected.getHashCode());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The 5 characters are the two paragraphs of two letters and the separator between them.
    EXPECT_EQ(two->toString().rfind(L"\"Interview\": Document: 5 chars", 0), 0u);
}
