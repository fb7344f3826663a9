/*
 * Runs the commands that delete, insert and replace text or change timestamps, and compares the
 * resulting state with exact literals. A state is the string from dumpDocument: the content in
 * quotes, paragraph starts after P, style runs as half-open [start,end) after S and, for a text,
 * timestamps as position=milliseconds after T. Many tests pass the command as a lambda to
 * roundTrip, which checks the result, then undoes and redoes it twice and leaves the document in
 * the changed state. Where passages are involved, the whole project is dumped instead. The
 * question handler is static state shared between tests, so TearDown resets it.
 */
#include "DocumentFixture.h"

#include <functional>

#include "Constants.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "commands/StylingCommand.h"
#include "commands/TimestampCommand.h"
#include "data/DocumentRegistryObserver.h"

using namespace vntest;

namespace {
// Counts as one position in the content, the same position its timestamp is stored under, so the
// offsets in the tests include it.
const std::wstring MARK = TIMESTAMP_MARKER;
// Also takes one position: after "0123" the next paragraph starts at 5, not 4.
const std::wstring PAR = L"\u2029";

// Runs the action, checks the result, then undoes and redoes it twice, each
// time comparing the whole document with the state before and after.
void checkRoundTrip(DocumentFixture* f, const boost::shared_ptr<Text>& text, const std::function<void()>& act,
                    const std::function<void()>& undo, const std::function<void()>& redo,
                    const std::wstring& expected = L"") {
    const std::wstring before = dumpDocument(*text);
    act();
    const std::wstring after = dumpDocument(*text);
    // The literal comparison is made only for a non-empty expected; the undo and redo comparisons
    // below run either way.
    if (!expected.empty()) EXPECT_EQ(after, expected);
    // The second round catches a command whose undo or redo works only once, say because the first
    // pass used up or altered the data it had stored. The loop ends on a redo, so a caller
    // continues from the changed state.
    for (int round = 0; round < 2; ++round) {
        undo();
        EXPECT_EQ(dumpDocument(*text), before) << "undo " << round;
        redo();
        EXPECT_EQ(dumpDocument(*text), after) << "redo " << round;
    }
    (void)f;
}

class ContentCommandTest : public DocumentFixture {
protected:
    void roundTrip(const boost::shared_ptr<Text>& text, const std::function<void()>& act,
                   const std::wstring& expected = L"") {
        // undo() and redo() are protected members of the fixture, which a free function can't
        // call, so they go in as lambdas bound to this.
        checkRoundTrip(this, text, act, [this] { undo(); }, [this] { redo(); }, expected);
    }
    // The handlers set in the tests capture locals of the test body by reference. Those are gone
    // once the body has returned, so the static handler must be cleared before another test could
    // call it.
    void TearDown() override {
        DocumentCommand::setQuestionHandler(nullptr);
        DocumentFixture::TearDown();
    }
};

TEST_F(ContentCommandTest, DeletionCutsStylesParagraphsAndTimestamps) {
    // "0123" ¶ "5678" ¶ "ab" with a timestamp mark at 7.
    auto text = boost::make_shared<Text>(L"T", std::list<std::wstring>{L"0123", L"56" + MARK + L"89", L"abcd"},
                                         NullMemo::getShPtr(), project);
    // insertTimestamp only enters a position and a time; it puts no mark into the content. The one
    // at 7 sits on the mark written above, the one at 11 on the "a" of "abcd".
    text->insertTimestamp(7, 1000);
    text->insertTimestamp(11, 2000);
    text->getStyles().addStyle(Range(2, 6), Style::BOLD);
    text->getStyles().addStyle(Range(9, 3), Style::ITALIC);
    // Range takes a start and a length, so this removes [3,8): "3", the separator, "56" and the
    // mark. Bold [2,8) keeps only [2,3), while italic [9,12) lies behind the cut and shifts by 5
    // to [4,7). The timestamp at 7 goes with its mark and the one at 11 moves to 6. The first two
    // paragraphs join, which leaves the starts 0 and 6.
    roundTrip(text, [&] { DocumentCommand::createDeleteContentCommand(text, Range(3, 5))->execute(); },
              L"\"012" + std::wstring(L"89") + PAR + L"abcd\" P 0 6 S 1:[2,3) 2:[4,7) 4: 8:  T 6=2000");
}

TEST_F(ContentCommandTest, InsertionWidensRunsAndMovesTimestamps) {
    auto text = makeText(L"0123456789");
    text->insertTimestamp(4, 500);
    text->getStyles().addStyle(Range(2, 4), Style::UNDERLINE);
    // The {3} is a paragraph start relative to the inserted text, so it ends up at 4 + 3 = 7. Four
    // characters go in at 4, strictly inside the underline [2,6), which grows to [2,10). The
    // timestamp at exactly 4 moves behind the insertion to 8.
    roundTrip(text, [&] { DocumentCommand::createInsertTextCommand(text, 4, L"xy" + PAR + L"z", {3})->execute(); },
              L"\"0123xy" + PAR + L"z456789\" P 0 7 S 1: 2: 4:[2,10) 8:  T 8=500");
}

// Whoever hears of an insert or a removal (an editor lays the text out on
// that record) finds the style runs and timestamps moved along already; the
// timestamps' own record follows. The same holds for the records of undo
// and redo: undoing typed text or a Backspace reports the removal or the
// restored text only once the runs are as a fresh text with the same edits
// would have them.
TEST_F(ContentCommandTest, ContentChangeIsReportedOnceRunsAndTimestampsHaveMoved) {
    struct Case {
        const char* name;
        std::function<void(const boost::shared_ptr<Text>&)> act;
        // Mode of the content record when the command runs forward; the record of its undo is
        // expected to carry the opposite mode.
        EditMode reported;
        std::wstring after;
    };
    // The returned lambda outlives this call, so it must capture the position by value; removeAt
    // does the same with its arguments.
    const auto typeAt = [](int position) {
        return [position](const boost::shared_ptr<Text>& t) {
            DocumentCommand::createInsertTextCommand(t, position, L"xy", {})->execute();
        };
    };
    const auto removeAt = [](int position, int length) {
        return [position, length](const boost::shared_ptr<Text>& t) {
            DocumentCommand::createDeleteContentCommand(t, Range(position, length))->execute();
        };
    };
    // The mark is at 4, so the bold run [6,9) covers "678" and the content is 10 long. The results
    // below follow from these offsets: removeAt(7, 3) cuts [7,10) and leaves bold [6,7), and
    // removeAt(3, 3) takes the mark with its timestamp and shifts bold to [3,6).
    const std::wstring start = L"\"0123" + MARK + L"56789\" P 0 S 1:[6,9) 2: 4: 8:  T 4=500";
    const Case cases[] = {
        {"typing before the timestamp", typeAt(4), EditMode::INSERT,
         L"\"0123xy" + MARK + L"56789\" P 0 S 1:[8,11) 2: 4: 8:  T 6=500"},
        {"typing inside the bold run", typeAt(7), EditMode::INSERT,
         L"\"0123" + MARK + L"56xy789\" P 0 S 1:[6,11) 2: 4: 8:  T 4=500"},
        {"backspace right before the bold run", removeAt(5, 1), EditMode::DELETE,
         L"\"0123" + MARK + L"6789\" P 0 S 1:[5,8) 2: 4: 8:  T 4=500"},
        {"backspace at the end of the bold run", removeAt(8, 1), EditMode::DELETE,
         L"\"0123" + MARK + L"5679\" P 0 S 1:[6,8) 2: 4: 8:  T 4=500"},
        {"delete across the bold run's end", removeAt(7, 3), EditMode::DELETE,
         L"\"0123" + MARK + L"56\" P 0 S 1:[6,7) 2: 4: 8:  T 4=500"},
        {"delete before the timestamp", removeAt(2, 1), EditMode::DELETE,
         L"\"013" + MARK + L"56789\" P 0 S 1:[5,8) 2: 4: 8:  T 3=500"},
        {"delete over the timestamp", removeAt(3, 3), EditMode::DELETE,
         L"\"0126789\" P 0 S 1:[3,6) 2: 4: 8:  T"},
        {"a new timestamp",
         [](const boost::shared_ptr<Text>& t) {
             // Inserts a mark at 2 and so counts as an insertion of one character: the timestamp
             // at 4 moves to 5 and bold [6,9) to [7,10).
             TimestampCommand::createNewTimestampCommand(t, 2, Timestamp(700))->execute();
         },
         EditMode::INSERT, L"\"01" + MARK + L"23" + MARK + L"56789\" P 0 S 1:[7,10) 2: 4: 8:  T 2=700 5=500"},
    };
    // Checks inside the handler: every style run lies within the content,
    // and the whole text is one of the two states a fresh text with the
    // same edits would be in.
    struct Recorder : DocumentRegistryObserver {
        const Document* watched = nullptr;
        std::wstring before, after;
        std::vector<std::wstring> heard;
        void afterUpdateDocument(DocumentEvent event) override {
            // Records about other documents are ignored; the project gathers one more text with
            // each case.
            if (event.getDocument() != watched) return;
            const std::wstring dump = dumpDocument(*watched);
            // Checked apart from the dump comparison, so that a run reaching past the content is
            // named with its bounds in the failure message.
            for (Style style : StyleList::styleTypes)
                for (const Range& run : watched->getStyles().getStyleRanges(style))
                    EXPECT_TRUE(run.getStart() >= 0 && run.getEnd() <= watched->getContentLength())
                        << "run [" << run.getStart() << "," << run.getEnd() << ") in " << dump;
            // A record sent too early shows a mixed state that matches neither dump. For typing at
            // 4 that would be the content with "xy" but bold still at [6,9) instead of [8,11).
            EXPECT_TRUE(dump == before || dump == after) << dump;
            heard.push_back(std::to_wstring(static_cast<int>(event.getMode())) + L"/" +
                            std::to_wstring(static_cast<int>(event.getProperty())) + L" " + dump);
        }
    };
    // Must build the same string as the recorder's push_back above, as the two lists are compared
    // as text.
    const auto heard = [](EditMode mode, DocumentProperty property, const std::wstring& dump) {
        return std::to_wstring(static_cast<int>(mode)) + L"/" + std::to_wstring(static_cast<int>(property)) + L" " +
               dump;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = addText(L"T", L"0123" + MARK + L"56789");
        text->insertTimestamp(4, 500);
        text->getStyles().addStyle(Range(6, 3), Style::BOLD);
        // Guards the setup. A failure leaves the test here, before an observer has been
        // registered.
        ASSERT_EQ(dumpDocument(*text), start);
        Recorder recorder;
        recorder.watched = text.get();
        recorder.before = start;
        recorder.after = c.after;
        // Registered only after the timestamp and the style are set, so that the setup adds no
        // records to the list.
        DocumentRegistry::enregisterObserver(recorder, false);
        roundTrip(text, [&] { c.act(text); }, c.after);
        // The recorder is a local of this iteration, so it is taken out of the registry while it
        // is still alive; the next case registers its own.
        DocumentRegistry::deregisterObserver(recorder);
        // Each step: the content record, then the timestamps' record.
        const EditMode undone = c.reported == EditMode::INSERT ? EditMode::DELETE : EditMode::INSERT;
        std::vector<std::wstring> expected;
        // The five steps are those of roundTrip: act, undo, redo, undo, redo. Even steps go
        // forward and end in c.after, odd ones go back to start. With two records a step, ten are
        // expected.
        for (int step = 0; step < 5; ++step) {
            const bool forward = step % 2 == 0;
            const std::wstring& state = forward ? c.after : start;
            expected.push_back(heard(forward ? c.reported : undone, DocumentProperty::CONTENT, state));
            expected.push_back(heard(EditMode::MOVE, DocumentProperty::TIMESTAMPS, state));
        }
        // Comparing whole vectors also fails on an extra, a missing or a swapped record.
        EXPECT_EQ(recorder.heard, expected);
    }
}

TEST_F(ContentCommandTest, NegativeStartIsTakenFromZero) {
    auto text = makeText(L"0123456789");
    Range range(0, 2);
    // The negative start is set afterwards through setStart. The command then removes "0" and "1",
    // the two characters from position 0.
    range.setStart(-3);
    roundTrip(text, [&] { DocumentCommand::createDeleteContentCommand(text, range)->execute(); },
              L"\"23456789\" P 0 S 1: 2: 4: 8:  T");
}

TEST_F(ContentCommandTest, NewTimestampInsertsTheMark) {
    auto text = makeText(L"0123456789abcdefghijklmn");
    text->insertTimestamp(20, 7000);
    // The mark goes in at 12 and pushes the later timestamp from 20 to 21. Only one mark shows up
    // in the content, since the timestamp at 20 was entered without one.
    roundTrip(text, [&] { TimestampCommand::createNewTimestampCommand(text, 12, Timestamp(3000))->execute(); },
              L"\"0123456789ab" + MARK + L"cdefghijklmn\" P 0 S 1: 2: 4: 8:  T 12=3000 21=7000");
}

TEST_F(ContentCommandTest, TimestampAtTheEndOfADeletionMovesToItsStart) {
    auto text = makeText(L"0123456789");
    text->insertTimestamp(5, 1);
    text->insertTimestamp(6, 2);
    text->insertTimestamp(8, 3);
    // The cut is [3,8). Timestamps 5 and 6 lie inside and are dropped; 8 is the exclusive end, so
    // it survives and moves by 5 to 3.
    roundTrip(text, [&] { DocumentCommand::createDeleteContentCommand(text, Range(3, 5))->execute(); },
              L"\"01289\" P 0 S 1: 2: 4: 8:  T 3=3");
}

TEST_F(ContentCommandTest, ModifyAndDeleteTimestamp) {
    auto text = makeText(L"01" + MARK + L"3");
    text->insertTimestamp(2, 1500);
    roundTrip(text, [&] { TimestampCommand::createModifyTimestampCommand(text, 2, Timestamp(2500))->execute(); },
              L"\"01" + MARK + L"3\" P 0 S 1: 2: 4: 8:  T 2=2500");
    // Continues from the state the first round trip left, with 2500 at position 2. Deleting the
    // timestamp removes only its entry; the mark character stays in the content.
    roundTrip(text, [&] { TimestampCommand::createDeleteTimestampCommand(text, 2)->execute(); },
              L"\"01" + MARK + L"3\" P 0 S 1: 2: 4: 8:  T");
}

TEST_F(ContentCommandTest, FindAndReplaceAsksOnceAndReplacesFromTheEnd) {
    int asked = 0;
    std::wstring question;
    DocumentCommand::setQuestionHandler([&](const std::wstring& q) {
        ++asked;
        question = q;
        return true;
    });
    auto text = makeText(L"A 00:00:05 b 00:01:00 c");
    text->getStyles().addStyle(Range(13, 10), Style::BOLD);
    // The matches are at [2,10) and [13,21), and NULL_RANGE sets no limit to the search, so both
    // are found. Each shrinks from eight characters to one mark, which puts the marks at 2 and 6.
    // Bold [13,23) began with the second match; it now covers only the " c" behind the mark,
    // [7,9).
    roundTrip(text, [&] {
        DocumentCommand::createFindAndReplaceTimestampsCommand(text, Range::NULL_RANGE)->execute();
    }, L"\"A " + MARK + L" b " + MARK + L" c\" P 0 S 1:[7,9) 2: 4: 8:  T 2=5000 6=60000");
    EXPECT_EQ(asked, 1);  // redo does not ask again
}

TEST_F(ContentCommandTest, FindAndReplaceSharedContextAndDecline) {
    int asked = 0;
    bool answer = true;
    DocumentCommand::setQuestionHandler([&](const std::wstring&) {
        ++asked;
        return answer;
    });
    // Carries the answer from one command to the next, so that a run over several texts asks only
    // once. It has to be set before execute, where the question is put.
    auto context = boost::make_shared<DocumentCommand::TimestampContext>();
    auto first = makeText(L"x 01:02:03 y");
    auto second = makeText(L"z 00:00:09");
    for (const auto& t : {first, second}) {
        auto* c = DocumentCommand::createFindAndReplaceTimestampsCommand(t, Range::NULL_RANGE);
        c->setTimestampContext(context);
        c->execute();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(first->getContent(), L"x " + MARK + L" y");
    EXPECT_EQ(second->getTimestamps().at(0).second.getMillis(), 9000);

    // The handler reads answer by reference, so this changes its next reply. The third command
    // gets no shared context and therefore asks for itself.
    answer = false;
    auto third = makeText(L"q 00:00:01");
    DocumentCommand::createFindAndReplaceTimestampsCommand(third, Range::NULL_RANGE)->execute();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(third->getContent(), L"q 00:00:01");
    redo();  // nothing to redo; the declined command is in the history
    undo();
    redo();
    EXPECT_EQ(asked, 3);  // a declined command asks again when redone
}

TEST_F(ContentCommandTest, FindAndReplaceOnAMemoChangesNothing) {
    int asked = 0;
    // Answers yes, so unchanged content can't be the result of a declined question; the count
    // shows that none was asked.
    DocumentCommand::setQuestionHandler([&](const std::wstring&) { return ++asked, true; });
    auto memo = boost::make_shared<Memo>(boost::weak_ptr<Memoable>(), L"00:00:01 00:00:02", std::vector<int>{0});
    // The memo has no owner and isn't registered, so its project is set by hand.
    memo->setProject(project);
    DocumentCommand::createFindAndReplaceTimestampsCommand(memo, Range::NULL_RANGE)->execute();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(memo->getContent(), L"00:00:01 00:00:02");
}

TEST_F(ContentCommandTest, QuestionUsesTheCatalogueText) {
    std::wstring question;
    DocumentCommand::setQuestionHandler([&](const std::wstring& q) {
        question = q;
        return false;
    });
    auto text = makeText(L"00:00:01");
    DocumentCommand::createFindAndReplaceTimestampsCommand(text, Range::NULL_RANGE)->execute();
    // The fixture's catalogue text has only a %s, so HH:MM:SS can appear only when the recognized
    // format has been filled in. The answer plays no part here.
    EXPECT_NE(question.find(L"HH:MM:SS"), std::wstring::npos) << question;
}


TEST_F(ContentCommandTest, DeletionCutsPassagesStylesParagraphsAndTimestamps) {
    auto text = addText(L"T", L"0123" + PAR + L"56" + MARK + L"89" + PAR + L"abcdefgh");
    text->insertTimestamp(7, 1000);
    auto code = addCode(L"K");
    auto coding = addCoding(text, Range(1, 5), code);
    auto comment = addComment(text, Range(6, 6), L"remark");
    text->getStyles().addStyle(Range(2, 6), Style::BOLD);
    const std::wstring before = dump();
    // Removes [3,9). The coding [1,6) loses its tail and becomes [1,3); the comment [6,12) loses
    // its head and becomes [3,6), moved up to the cut.
    DocumentCommand::createDeleteContentCommand(text, Range(3, 6))->execute();
    EXPECT_EQ(text->getContent(), L"0129" + PAR + L"abcdefgh");
    EXPECT_EQ(coding->getRange(), Range(1, 2));
    EXPECT_EQ(comment->getRange(), Range(3, 3));
    EXPECT_TRUE(text->getTimestamps().empty());
    EXPECT_EQ(dumpStyles(*text), L"1:[2,3) 2: 4: 8: ");
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    // Asks the object held since the setup, so undo must restore the range of that same coding and
    // not just register an equal one.
    EXPECT_EQ(coding->getRange(), Range(1, 5));
    redo();
    EXPECT_EQ(dump(), after);
    // Starts with an undo, so the command has to be in its redone state at this point.
    checkUndoRedo(before, after);
}

TEST_F(ContentCommandTest, TabsBecomeSpacesOneStepEach) {
    auto text = addText(L"T", std::wstring(10, L'a') + L"\t" + std::wstring(48, L'b') + L"\tc");
    const std::wstring before = dump();
    // The first tab, at 10, becomes two spaces and reaches 12. The 48 letters then end at 60, and
    // the second tab becomes two spaces reaching 62.
    text->convertTabsInSpaces(62, 4);
    EXPECT_EQ(text->getContent(), std::wstring(10, L'a') + L"  " + std::wstring(48, L'b') + L"  c");
    undo();
    // Each tab is a step of its own, and the first undo brings back only the later one.
    EXPECT_EQ(text->getContent(), std::wstring(10, L'a') + L"  " + std::wstring(48, L'b') + L"\tc");
    undo();
    EXPECT_EQ(dump(), before);
}

}  // namespace
