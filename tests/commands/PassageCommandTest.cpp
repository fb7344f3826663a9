/*
 * Checks how codings and comments merge, move, widen, shrink and vanish, both by direct passage
 * commands and as a result of typing or deleting text. Tests place passages with the fixture's
 * helpers, run one command and compare ranges or dumps, then go through undo and redo. Object
 * identity is compared as well as content, because later steps of the history refer to passages by
 * object. Local observers record what PassageRegistry announces; they are deregistered before
 * their logs are read and before they go out of scope.
 */
#include "DocumentFixture.h"

#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"

using namespace vntest;

namespace {

class PassageCommandTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        text = addText(L"T", L"0123456789abcdefghijklmnopqrstuvwxyz");
        k = addCode(L"K");
        other = addCode(L"L");
    }
    std::wstring passages() const { return dumpPassages(text); }
    // Gives the first coding that starts at this position, or null if there is none. Codings of
    // different codes can share a start, so it suits tests where one coding is expected there.
    boost::shared_ptr<Coding> codingAt(int start) const {
        for (const auto& c : PassageRegistry::getCodings(text))
            if (c->getStart() == start) return c;
        return nullptr;
    }

    boost::shared_ptr<Text> text;
    boost::shared_ptr<Code> k;
    boost::shared_ptr<Code> other;
};

TEST_F(PassageCommandTest, NewCodingMergesWithTouchingCodingAndRedoKeepsTheObject) {
    auto old = addCoding(text, Range(0, 5), k);
    const std::wstring before = dump();
    PassageCommand::createNewCodingCommand(text, Range(5, 3), k)->execute();
    EXPECT_EQ(passages(), L" [0,8)C:K");
    auto merged = codingAt(0);
    // The merge of [0,5) and [5,8) makes a new coding instead of widening the old one. Undo must
    // therefore bring back the old object, and redo the merged one, not a third.
    EXPECT_NE(merged, old);
    EXPECT_EQ(PassageRegistry::getRecentCoding(), merged);
    const std::wstring after = dump();

    undo();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(codingAt(0), old);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(codingAt(0), merged);
    checkUndoRedo(before, after);
}

// One row of the table: what is already on the text, the range then coded with K, and the passages
// expected in the format of dumpPassages.
struct NewCodingCase {
    const char* name;
    std::vector<std::pair<Range, bool>> existing;  // range, of code K (else L)
    Range range;
    std::wstring expected;
};

class NewCodingTable : public PassageCommandTest, public ::testing::WithParamInterface<NewCodingCase> {};

TEST_P(NewCodingTable, MergesOnlyWithTheSameCode) {
    for (const auto& [range, ofK] : GetParam().existing) addCoding(text, range, ofK ? k : other);
    const std::wstring before = dump();
    PassageCommand::createNewCodingCommand(text, GetParam().range, k)->execute();
    EXPECT_EQ(passages(), GetParam().expected);
    checkUndoRedo(before, dump());
}

// Inside leaves [0,10) as it is. OtherCodeSameRange keeps both codings, K listed before L.
// BridgesTwo fills the gap between [0,5) and [10,15) and gives one coding [0,15). Apart leaves two
// characters between the codings, so they stay separate.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewCodingTable,
    ::testing::Values(NewCodingCase{"Inside", {{Range(0, 10), true}}, Range(3, 1), L" [0,10)C:K"},
                      NewCodingCase{"OtherCodeSameRange", {{Range(3, 4), false}}, Range(3, 4), L" [3,7)C:K [3,7)C:L"},
                      NewCodingCase{"BridgesTwo",
                                    {{Range(0, 5), true}, {Range(10, 5), true}},
                                    Range(5, 5),
                                    L" [0,15)C:K"},
                      NewCodingCase{"Apart", {{Range(0, 3), true}}, Range(5, 2), L" [0,3)C:K [5,7)C:K"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassageCommandTest, NewCommentFoldsNeighboursAndTheirMemos) {
    addComment(text, Range(0, 5), L"A");
    addComment(text, Range(10, 2), L"B");
    const std::wstring before = dump();
    PassageCommand::createNewCommentCommand(text, Range(5, 5))->execute();
    auto comments = PassageRegistry::getComments(text);
    ASSERT_EQ(comments.size(), 1u);
    // The new comment [5,10) touches [0,5) on its left and [10,12) on its right, so all three
    // become [0,12). Its own memo is empty and adds no paragraph to the joined text "A", "B".
    EXPECT_EQ(comments.front()->getRange(), Range(0, 12));
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"A\u2029B");
    EXPECT_EQ(PassageRegistry::getRecentComment(), comments.front());
    // The latest passage is now a comment, so there is no recent coding any more.
    EXPECT_EQ(PassageRegistry::getRecentCoding(), nullptr);
    checkUndoRedo(before, dump());
    // The old memos left the registry with their comments.
    EXPECT_EQ(DocumentRegistry::getAllMemos(project).size(), 1u);
}

TEST_F(PassageCommandTest, ModifyToAnEmptyRangeDeletesAndUndoBringsTheSameObject) {
    auto coding = addCoding(text, Range(2, 6), k);
    const std::wstring before = dump();
    // An empty range cannot be held by a passage, so the change turns into a deletion. Undo has to
    // register the same coding again on [2,8).
    PassageCommand::createModifyCommand(coding, Range(4, 0))->execute();
    EXPECT_EQ(passages(), L"");
    undo();
    EXPECT_EQ(codingAt(2), coding);
    EXPECT_EQ(dump(), before);
}

// Writes each update as its phase, the number of its edit mode and its property, so that a test
// can compare the exact sequence of notifications.
class UpdateRecorder : public PassageRegistryObserver {
public:
    std::vector<std::string> log;
    void beforeUpdatePassage(PassageEvent e) override { record("before", e); }
    void afterUpdatePassage(PassageEvent e) override { record("after", e); }
    void record(const char* what, const PassageEvent& e) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.getMode())) + " " +
                      std::to_string(e.getProperty()));
    }
};

TEST_F(PassageCommandTest, MoveAndUndoSendOnePairEach) {
    auto coding = addCoding(text, Range(2, 3), k);
    UpdateRecorder recorder;
    PassageRegistry::enregisterObserver(recorder, false);
    // The second argument is a distance, not a position: the start goes from 2 to 2 + 7 = 9 and
    // the length stays 3.
    PassageCommand::createMoveCommand(coding, 7)->execute();
    EXPECT_EQ(coding->getRange(), Range(9, 3));
    undo();
    EXPECT_EQ(coding->getRange(), Range(2, 3));
    // The recorder lives on the stack, so it must leave the registry before the test returns.
    PassageRegistry::deregisterObserver(recorder);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"before 10 1", "after 10 1", "before 10 1", "after 10 1"}));
}

// Set-code and modify whose first run merged: redo must give exactly the
// state of the first run (no stale copy of the changed passage left behind).
TEST_F(PassageCommandTest, SetCodeThatMergesRedoesExactly) {
    auto coding = addCoding(text, Range(0, 5), other);
    addCoding(text, Range(5, 5), k);
    const std::wstring before = dump();
    UpdateRecorder recorder;
    PassageRegistry::enregisterObserver(recorder, false);
    // Once [0,5) changes from L to K it touches the K coding [5,10), and the two merge. The
    // recorder is taken off before undo, so its last entry belongs to the first run.
    PassageCommand::createSetCodeCommand(coding, k)->execute();
    PassageRegistry::deregisterObserver(recorder);
    EXPECT_EQ(passages(), L" [0,10)C:K");
    // The update after the change names the changed coding.
    ASSERT_FALSE(recorder.log.empty());
    EXPECT_EQ(recorder.log.back(), "after 1 4");
    auto merged = codingAt(0);
    const std::wstring after = dump();
    undo();
    EXPECT_EQ(dump(), before);
    // The first run replaced this coding by the merged one, so undo must restore both its old code
    // and its identity.
    EXPECT_EQ(codingAt(0), coding);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(codingAt(0), merged);
    checkUndoRedo(before, after);
}

TEST_F(PassageCommandTest, ModifyThatMergesRedoesExactly) {
    auto coding = addCoding(text, Range(20, 3), k);
    addCoding(text, Range(5, 5), k);
    const std::wstring before = dump();
    // The coding jumps from [20,23) to [0,5), where it touches [5,10) and merges into [0,10). Undo
    // has to split the two again and return the moved one to 20.
    PassageCommand::createModifyCommand(coding, Range(0, 5))->execute();
    EXPECT_EQ(passages(), L" [0,10)C:K");
    checkUndoRedo(before, dump());
}

TEST_F(PassageCommandTest, SetCodeOnACommentChangesNothing) {
    auto comment = addComment(text, Range(0, 3), L"x");
    const std::wstring before = dump();
    Command* c = PassageCommand::createSetCodeCommand(comment, k);
    // A comment has no code to set. The factory still returns a command that can be executed, just
    // not a PassageCommand, so callers need no null check for this case.
    EXPECT_EQ(dynamic_cast<PassageCommand*>(c), nullptr);
    c->execute();
    EXPECT_EQ(dump(), before);
}

TEST_F(PassageCommandTest, ExpandMovesWidensOrLeaves) {
    auto c1 = addCoding(text, Range(10, 10), k);
    auto c2 = addCoding(text, Range(5, 5), other);
    auto c3 = addCoding(text, Range(5, 15), addCode(L"M"));
    const std::wstring before = dump();
    // Three characters go in at 10. c1 starts there and moves to [13,23), c2 ends there and stays
    // [5,10), and c3 spans the point and widens from [5,20) to [5,23). The codes differ, so
    // touching ranges do not merge.
    DocumentCommand::createInsertTextCommand(text, 10, L"xyz", {})->execute();
    EXPECT_EQ(c1->getRange(), Range(13, 10));
    EXPECT_EQ(c2->getRange(), Range(5, 5));
    EXPECT_EQ(c3->getRange(), Range(5, 18));
    checkUndoRedo(before, dump());
}

// Typing in front of passages moves them one by one from the last in
// position order (a comment after the codings over its range, codings over
// one range by their codes' paths); undo and redo give every range back.
TEST_F(PassageCommandTest, ExpandMovesTheLastPassageFirst) {
    auto front = addCoding(text, Range(0, 4), k);
    auto byL = addCoding(text, Range(12, 3), other);
    auto byK = addCoding(text, Range(12, 3), k);
    auto note = addComment(text, Range(12, 3), L"c");
    auto last = addCoding(text, Range(20, 2), k);
    // Makes sure that no codings merged during the set-up: the two on [12,15) have different
    // codes, and the K codings do not touch.
    ASSERT_EQ(PassageRegistry::getCodings(text).size(), 4u);
    class MoveRecorder : public PassageRegistryObserver {
    public:
        void afterUpdatePassage(PassageEvent e) override {
            // Other updates may be sent during the edit, so just the moves are kept, in the order
            // in which they arrive.
            if (e.getMode() == EditMode::MOVE) moved.push_back(e.getPassage());
        }
        std::vector<Passage*> moved;
    } recorder;
    const std::wstring before = dump();
    PassageRegistry::enregisterObserver(recorder, false);
    DocumentCommand::createInsertTextCommand(text, 10, L"ab", {})->execute();
    PassageRegistry::deregisterObserver(recorder);
    // The order is that of the registry read backwards: [20,22) first, then the comment on
    // [12,15), then the codings there with L before K. The coding [0,4) lies in front of the point
    // and is not moved.
    EXPECT_EQ(recorder.moved, (std::vector<Passage*>{last.get(), note.get(), byL.get(), byK.get()}));
    EXPECT_EQ(front->getRange(), Range(0, 4));
    // Looking up by range shows that the moved passages are also found at their new positions, not
    // merely that their own ranges changed.
    EXPECT_EQ(PassageRegistry::getCodings(text, Range(14, 1)), (std::list<boost::shared_ptr<Coding>>{byK, byL}));
    EXPECT_EQ(PassageRegistry::getComments(text, Range(14, 1)).size(), 1u);
    EXPECT_EQ(PassageRegistry::getCodings(text, Range(22, 1)), (std::list<boost::shared_ptr<Coding>>{last}));
    const std::wstring after = dump();
    checkUndoRedo(before, after);
    undo();
    EXPECT_EQ(PassageRegistry::getCodings(text, Range(12, 1)), (std::list<boost::shared_ptr<Coding>>{byK, byL}));
    EXPECT_EQ(last->getRange(), Range(20, 2));
}

// Typing at a point of a text with many passages: the passages behind the
// point move, the one around it widens, those in front and the one ending at
// the point stay; one undo puts every passage back on its exact range (the
// same objects, still registered) and redo repeats the step. The moves share
// one entry of the undo list instead of one each.
struct TypingCase {
    const char* name;
    int at;            // where three characters are typed
    Range focusAfter;  // the coding over [600, 604) afterwards
    // GoogleTest finds this through the argument type and prints the case by its name.
    friend void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }
};

class TypingBeforeManyPassages : public PassageCommandTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingBeforeManyPassages, OneUndoRestoresEveryRange) {
    // The text holds 400 slots of six characters, so the last coding is [2394,2398) and the end of
    // the text at 2400 lies behind it.
    auto longText = addText(L"Long", std::wstring(2400, L'a'));
    auto third = addCode(L"M");
    // Codings of three codes four characters long with gaps of two, and a
    // comment over every tenth of them: no two touch, so nothing merges.
    std::vector<std::pair<boost::shared_ptr<Passage>, Range>> placed;
    for (int i = 0; i < 400; ++i) {
        const Range r(i * 6, 4);
        const boost::shared_ptr<Code>& code = i % 3 == 0 ? k : (i % 3 == 1 ? other : third);
        placed.emplace_back(addCoding(longText, r, code), r);
        if (i % 10 == 0) placed.emplace_back(addComment(longText, Range(i * 6 + 1, 2), L"c"), Range(i * 6 + 1, 2));
    }
    boost::shared_ptr<Passage> around;
    // Picks the coding with i = 100. The comment placed with it covers [601,603), which differs in
    // start and length, so it cannot be taken by mistake.
    for (const auto& [passage, r] : placed)
        if (r == Range(600, 4)) around = passage;
    ASSERT_TRUE(around);
    const std::wstring before = dump();
    const std::size_t entriesBefore = CommandRegistry::getCommandStack(project)->getUndoDepths().size();

    const int at = GetParam().at;
    DocumentCommand::createInsertTextCommand(longText, at, L"xyz", {})->execute();
    EXPECT_EQ(around->getRange(), GetParam().focusAfter);
    for (const auto& [passage, r] : placed) {
        if (passage == around) continue;
        // A passage that starts at or behind the point moves by three, one that merely ends behind
        // it grows by three, and the rest stay. Typing at 602, for example, widens the comment
        // [601,603) to [601,606).
        const Range expected = r.getStart() >= at ? Range(r.getStart() + 3, r.getLength())
                               : r.getEnd() > at  ? Range(r.getStart(), r.getLength() + 3)
                                                  : r;
        EXPECT_EQ(passage->getRange(), expected) << "passage at " << r.getStart();
    }
    const std::wstring after = dump();
    // There are 440 passages. An entry for each moved one would exceed this limit by far in the
    // cases that type in front of many of them.
    EXPECT_LT(CommandRegistry::getCommandStack(project)->getUndoDepths().size() - entriesBefore, 10u);

    undo();
    EXPECT_EQ(dump(), before);
    for (const auto& [passage, r] : placed) {
        EXPECT_EQ(passage->getRange(), r);
        // Asking the registry by address shows that the object itself is still registered, beyond
        // having the right range.
        EXPECT_EQ(PassageRegistry::getPassage(passage.get()), passage);
    }
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(around->getRange(), GetParam().focusAfter);
    checkUndoRedo(before, after);
}

// The cases sit on the borders around [600,604). 598 is the end of the coding in front, which must
// stay. 600 moves the coding, 602 widens it and 604 leaves it alone. At 0 even the first passage
// moves, and at 2400 none does.
INSTANTIATE_TEST_SUITE_P(Positions, TypingBeforeManyPassages,
                         ::testing::Values(TypingCase{"InFront", 598, Range(603, 4)},
                                           TypingCase{"AtTheStart", 600, Range(603, 4)},
                                           TypingCase{"Inside", 602, Range(600, 7)},
                                           TypingCase{"AtTheEnd", 604, Range(600, 4)},
                                           TypingCase{"AtTheTextStart", 0, Range(603, 4)},
                                           TypingCase{"AtTheTextEnd", 2400, Range(600, 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

// An observer that takes shifts whole hears of the passages behind a typed
// character once before and once after they move (undo: the same passages
// the other way round), and nothing per passage; one that does not still
// hears of each move on its own.
TEST_F(PassageCommandTest, AShiftIsToldOnceToAnObserverThatTakesItWhole) {
    auto front = addCoding(text, Range(0, 4), k);
    auto a = addCoding(text, Range(12, 3), k);
    auto b = addComment(text, Range(14, 3), L"c");
    auto c = addCoding(text, Range(20, 2), other);
    class WholeShifts : public PassageRegistryObserver {
    public:
        // Saying true here replaces the updates for single moves by the two shift calls below. It
        // applies to this observer alone.
        bool takesShiftsWhole() const override { return true; }
        void beforeShiftPassages(const std::vector<Passage*>& passages) override {
            log.push_back("before" + starts(passages));
        }
        void afterShiftPassages(const std::vector<Passage*>& passages) override {
            log.push_back("after" + starts(passages));
        }
        void afterUpdatePassage(PassageEvent) override { log.push_back("update"); }
        // Reads the starts at the moment of the call, so the log shows old positions before a
        // shift and new ones after it.
        static std::string starts(const std::vector<Passage*>& passages) {
            std::string out;
            for (Passage* p : passages) out += " " + std::to_string(p->getStart());
            return out;
        }
        std::vector<std::string> log;
    } whole;
    UpdateRecorder each;
    PassageRegistry::enregisterObserver(whole, false);
    PassageRegistry::enregisterObserver(each, false);
    DocumentCommand::createInsertTextCommand(text, 10, L"ab", {})->execute();
    undo();
    PassageRegistry::deregisterObserver(each);
    PassageRegistry::deregisterObserver(whole);
    // Two characters are typed at 10, so the starts 12, 14 and 20 become 14, 16 and 22. Typing
    // reports the last passage first and undo the first one first. The coding [0,4) does not
    // appear, nor does any "update" entry.
    EXPECT_EQ(whole.log, (std::vector<std::string>{"before 20 14 12", "after 22 16 14", "before 14 16 22",
                                                   "after 12 14 20"}));
    EXPECT_EQ(each.log.size(), 12u);  // before and after for three passages, twice
    EXPECT_EQ(front->getRange(), Range(0, 4));
    EXPECT_EQ(c->getRange(), Range(20, 2));
    EXPECT_EQ(a->getRange(), Range(12, 3));
    EXPECT_EQ(b->getRange(), Range(14, 3));
}

TEST_F(PassageCommandTest, NarrowDeletesCutsAndMoves) {
    auto c1 = addCoding(text, Range(0, 5), k);
    auto c2 = addCoding(text, Range(5, 10), other);
    auto c3 = addCoding(text, Range(10, 10), addCode(L"M"));
    auto c4 = addCoding(text, Range(20, 10), addCode(L"N"));
    const std::wstring before = dump();
    // The cut is [5,15). c1 ends where it begins and stays. c2 lies wholly inside and is deleted.
    // c3 keeps its part [15,20), which slides to [5,10). c4 moves from 20 to 10. The four codes
    // differ so that the ranges now touching do not merge.
    DocumentCommand::createDeleteContentCommand(text, Range(5, 10))->execute();
    EXPECT_EQ(c1->getRange(), Range(0, 5));
    EXPECT_EQ(PassageRegistry::getPassage(c2.get()), nullptr);
    EXPECT_EQ(c3->getRange(), Range(5, 5));
    EXPECT_EQ(c4->getRange(), Range(10, 10));
    checkUndoRedo(before, dump());
}

TEST_F(PassageCommandTest, RemovalJoinsTwoCodingsOfOneCode) {
    auto left = addCoding(text, Range(0, 5), k);
    auto right = addCoding(text, Range(10, 5), k);
    const std::wstring before = dump();
    // Without [5,10) the right coding moves to [5,10) and touches the left one. Both have code K,
    // so a new coding over [0,10) replaces them and neither old object stays registered.
    DocumentCommand::createDeleteContentCommand(text, Range(5, 5))->execute();
    EXPECT_EQ(passages(), L" [0,10)C:K");
    EXPECT_EQ(PassageRegistry::getPassage(left.get()), nullptr);
    EXPECT_EQ(PassageRegistry::getPassage(right.get()), nullptr);
    checkUndoRedo(before, dump());
}

TEST_F(PassageCommandTest, DeletingACommentTakesItsMemoWithCodings) {
    auto comment = addComment(text, Range(0, 3), L"note");
    addCoding(comment->getMemo(), Range(0, 4), k);
    const std::wstring before = dump();
    PassageCommand::createDeletePassageCommand(comment)->execute();
    EXPECT_EQ(passages(), L"");
    EXPECT_TRUE(DocumentRegistry::getAllMemos(project).empty());
    // The local pointer keeps the deleted comment and its memo reachable, so the test can see that
    // the memo's coding left the registry too.
    EXPECT_TRUE(PassageRegistry::getCodings(comment->getMemo()).empty());
    checkUndoRedo(before, dump());
    // checkUndoRedo ends with the comment deleted, so one more undo is needed to see the memo's
    // coding return.
    undo();
    EXPECT_EQ(PassageRegistry::getCodings(comment->getMemo()).size(), 1u);
}


// A coding made by a nested merge is the same object after a redo, so that
// later steps of the history still find it.
TEST_F(PassageCommandTest, LaterStepsStillFindAPassageMergedInsideAnEdit) {
    addCoding(text, Range(0, 5), k);
    addCoding(text, Range(10, 5), k);
    DocumentCommand::createDeleteContentCommand(text, Range(5, 5))->execute();
    // Deleting the gap moves [10,15) to [5,10) and joins it with [0,5). The next command holds on
    // to this joined coding.
    auto joined = codingAt(0);
    ASSERT_TRUE(joined);
    PassageCommand::createDeletePassageCommand(joined)->execute();
    const std::wstring after = dump();
    undo();
    undo();
    redo();
    // The first redo repeats the deletion of text and its merge. If it made a fresh coding, the
    // second redo would try to delete an object that is no longer registered and [0,10) would
    // stay.
    EXPECT_EQ(codingAt(0), joined);
    redo();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(passages(), L"");
}

}  // namespace
