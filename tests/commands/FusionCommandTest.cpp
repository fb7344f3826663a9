/*
 * Checks what merging one text or comment into another leaves behind: content, styles, codings,
 * comments and the undo history. The fixture tests build a target and a source text, run one
 * fusion command and compare the target with offsets worked out by hand. Where the history
 * matters, they take dump() before and after the command and pass both to checkUndoRedo. Two tests
 * need no project: one covers the case-blind search that goes with the "already contained" rule,
 * the other the code lookup that memo merges are given as a CodeMap.
 */
#include "DocumentFixture.h"

#include <boost/make_shared.hpp>

#include "commands/CommandUtils.h"
#include "commands/FusionDocumentContentCommand.h"
#include "commands/FusionMemoCommand.h"
#include "commands/PassageCommand.h"

using namespace vntest;

namespace {

// The paragraph separator is one character, so a joined paragraph shifts what follows it by one
// more than the text in front.
const std::wstring PAR = L"\u2029";

class FusionCommandTest : public DocumentFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because addCode needs the project it prepares.
        DocumentFixture::SetUp();
        useMergeTexts();
        code = addCode(L"K");
    }
    boost::shared_ptr<Code> code;
};

// An empty needle counts as contained in any text. The search ignores case beyond ASCII too: the
// lower-case umlaut and b match at index 1 of the four characters. A miss gives npos, as
// std::wstring::find does.
TEST(CommandUtilsTest, FindAndContainsIgnoreCase) {
    EXPECT_TRUE(CommandUtils::contains(L"anything", L""));
    EXPECT_EQ(CommandUtils::find(L"X\u00c4BC", L"\u00e4b"), 1u);
    EXPECT_EQ(CommandUtils::find(L"abc", L"abd"), std::wstring::npos);
}

// A merge looks codes up through their addresses once the map is asked often
// enough: every answer stays the map's own, for codes mapped before and
// after that, for codes not mapped, for a pointer that shares a mapped
// code's address but not its ownership, and in copies changed apart.
TEST(CodeMapTest, LookupsAnswerAsTheMapDoesBeforeAndAfterTheAddressesAreFiled) {
    std::vector<boost::shared_ptr<Code>> codes;
    for (int i = 0; i < 300; ++i) codes.push_back(boost::make_shared<Code>(L"C" + std::to_wstring(i)));
    CodeMap map;
    // Codes 0 to 199 are mapped and 200 to 299 stay out, so both hits and misses are looked up.
    // The values are spread by the factor 7: code 50 maps to 350 % 300, which is itself.
    for (int i = 0; i < 200; ++i) map[codes[i]] = codes[(i * 7) % 300];
    const boost::shared_ptr<Code> owner = boost::make_shared<Code>(L"owner");
    // The aliasing constructor shares owner's reference count but points at codes[5]. A lookup
    // that trusted the address alone would find the entry of codes[5], while the map orders its
    // keys by ownership and must not.
    const boost::shared_ptr<Code> alias(owner, codes[5].get());  // the address of a mapped code
    const auto expectAsTheMap = [](const CodeMap& codeMap, const boost::shared_ptr<Code>& code, int round) {
        // The expected answer comes from a plain walk over the entries. Two pointers are the same
        // key when neither is owner_before the other, which is the map's own notion of equality
        // and does not go through find.
        auto expected = codeMap.end();
        for (auto entry = codeMap.begin(); entry != codeMap.end(); ++entry)
            if (!entry->first.owner_before(code) && !code.owner_before(entry->first)) expected = entry;
        ASSERT_TRUE(codeMap.find(code) == expected) << "round " << round;
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& code : codes) expectAsTheMap(map, code, round);
        expectAsTheMap(map, alias, round);
        // A null pointer owns nothing and was never mapped, so the lookup has to give end().
        expectAsTheMap(map, nullptr, round);
        // A failed ASSERT inside the lambda leaves only the lambda, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        // Mapped after the first round's lookups filed the addresses.
        map[codes[200 + round]] = codes[round];
    }
    EXPECT_EQ(map.find(codes[201])->second, codes[1]);
    EXPECT_TRUE(map.find(alias) == map.end());

    // The copy is made after many lookups, so whatever the map keeps to answer them must not be
    // shared in a way that lets one map see the other's later entries. Code 250 goes into the copy
    // only and code 251 into the original only.
    CodeMap copy = map;
    copy[codes[250]] = codes[3];
    map[codes[251]] = codes[4];
    for (const auto& code : codes) {
        // The numbers 10 and 11 merely tell in a failure message whether the original or the copy
        // gave the wrong answer.
        expectAsTheMap(map, code, 10);
        expectAsTheMap(copy, code, 11);
    }
    EXPECT_TRUE(map.find(codes[250]) == map.end());
    EXPECT_TRUE(copy.find(codes[251]) == copy.end());
    EXPECT_EQ(copy.find(codes[250])->second, codes[3]);
}

TEST_F(FusionCommandTest, EmptyTargetReceivesTheSourceExactly) {
    auto target = addText(L"Target", L"");
    auto source = addText(L"Source", L"ab" + PAR + L"cd");
    source->getStyles().addStyle(Range(1, 3), Style::ITALIC);
    // The source is five characters long with the separator at index 2, so [3,5) is "cd". With an
    // empty target and an empty label, neither a separator nor an origin line is put in front and
    // the offsets carry over unchanged.
    addCoding(source, Range(3, 2), code);
    const std::wstring before = dump();
    FusionDocumentContentCommand::createFusionDocumentContentCommand(target, source, L"")->execute();
    EXPECT_EQ(target->getContent(), source->getContent());
    EXPECT_EQ(target->getParaStarts(), source->getParaStarts());
    EXPECT_EQ(dumpStyles(*target), dumpStyles(*source));
    EXPECT_EQ(dumpPassages(target), L" [3,5)C:K");
    auto coding = PassageRegistry::getCodings(target).front();
    const std::wstring after = dump();
    checkUndoRedo(before, after);
    // checkUndoRedo ends in the redone state, so the coding can be compared by pointer here. Equal
    // dumps alone would not show that redo brought back the same object.
    EXPECT_EQ(PassageRegistry::getCodings(target).front(), coding);  // the same coding object again
}

TEST_F(FusionCommandTest, ContainedTextIsNotInsertedAgain) {
    auto target = addText(L"Target", L"xx abc");
    auto source = addText(L"Source", L"Abc");
    source->getStyles().addStyle(Range(0, 1), Style::BOLD);
    addCoding(source, Range(0, 3), code);
    // "Abc" is found at index 3 of the target when case is ignored. The coding [0,3) therefore
    // moves to [3,6), while the bold style and the origin line for P are not added.
    FusionDocumentContentCommand::createFusionDocumentContentCommand(target, source, L"P")->execute();
    EXPECT_EQ(target->getContent(), L"xx abc");
    EXPECT_EQ(dumpStyles(*target), L"1: 2: 4: 8: ");
    EXPECT_EQ(dumpPassages(target), L" [3,6)C:K");
}

TEST_F(FusionCommandTest, OriginLineIsBoldAndCodingsLandOnTheAppendedText) {
    auto target = addText(L"Target", L"a");
    auto source = addText(L"Source", L"b");
    source->getStyles().addStyle(Range(0, 1), Style::BOLD);
    addCoding(source, Range(0, 1), code);
    const std::wstring before = dump();
    FusionDocumentContentCommand::createFusionDocumentContentCommand(target, source, L"P")->execute();
    const std::wstring line = L"--- added from project [P]\n";
    // Index 0 is "a" and index 1 the separator, so the origin line starts at 2. It is 27
    // characters long, which puts "b" at 29.
    const int lineStart = 2;
    const int b = lineStart + static_cast<int>(line.size());
    EXPECT_EQ(target->getContent(), L"a" + PAR + line + L"b");
    // The bold run of the origin line is [2,28): it stops before the line break at 28. The
    // source's own bold on "b" follows as the separate run [29,30).
    EXPECT_EQ(dumpStyles(*target), L"1:[" + std::to_wstring(lineStart) + L"," +
                                       std::to_wstring(b - 1) + L")[" + std::to_wstring(b) + L"," +
                                       std::to_wstring(b + 1) + L") 2: 4: 8: ");
    EXPECT_EQ(dumpPassages(target), L" [" + std::to_wstring(b) + L"," + std::to_wstring(b + 1) + L")C:K");
    checkUndoRedo(before, dump());
}

TEST_F(FusionCommandTest, EmptySourceChangesNothing) {
    auto target = addText(L"Target", L"abc");
    auto source = addText(L"Source", L"");
    const std::wstring before = dump();
    // Even with a label, an empty source must not leave a lone origin line behind.
    FusionDocumentContentCommand::createFusionDocumentContentCommand(target, source, L"P")->execute();
    EXPECT_EQ(dump(), before);
}

TEST_F(FusionCommandTest, MemoInfoLineNamesTheComment) {
    auto source = addText(L"Source", L"quoted words here");
    auto comment = addComment(source, Range(0, 6), L"remark");
    auto target = addText(L"Target", L"");
    auto* command =
        FusionDocumentContentCommand::createFusionDocumentContentCommand(target, comment->getMemo(), L"L");
    // This has to be set before execute, which writes the information line between the origin line
    // and the memo's text.
    command->setMemoInfo(true);
    command->execute();
    const std::wstring info = comment->getShortInfo();
    // Were the information empty, the comparison below could pass without showing that it was
    // written.
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(target->getContent(), L"--- added from project [L]\n" + info + PAR + L"remark");
}

TEST_F(FusionCommandTest, MemoMergeIntoTextWithoutComments) {
    auto source = addText(L"Source", L"0123456789");
    auto comment = addComment(source, Range(2, 3), L"said so");
    addCoding(comment->getMemo(), Range(0, 4), code);
    auto target = addText(L"Target", L"0123456789");
    const std::wstring before = dump();
    // The code map is empty, and the memo's coding still arrives under its own code K.
    FusionMemoCommand::createFusionMemoCommand(target, comment, CodeMap(), L"")->execute();
    auto comments = PassageRegistry::getComments(target);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getRange(), Range(2, 3));
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"said so");
    EXPECT_EQ(dumpPassages(comments.front()->getMemo()), L" [0,4)C:K");
    checkUndoRedo(before, dump());
}

TEST_F(FusionCommandTest, MemoMergePreparesOverlappingComments) {
    auto source = addText(L"Source", L"0123456789abcdef");
    auto comment = addComment(source, Range(4, 6), L"new");
    auto target = addText(L"Target", L"0123456789abcdef");
    auto e1 = addComment(target, Range(2, 4), L"first");
    auto e2 = addComment(target, Range(8, 4), L"second");
    // The information is read before the merge, because afterwards one comment stands in place of
    // these two.
    const std::wstring info1 = e1->getShortInfo();
    const std::wstring info2 = e2->getShortInfo();
    const std::wstring before = dump();
    auto* command = FusionMemoCommand::createFusionMemoCommand(target, comment, CodeMap(), L"");
    command->execute();
    auto comments = PassageRegistry::getComments(target);
    ASSERT_EQ(comments.size(), 1u);
    // The source comment [4,10) overlaps [2,6) and [8,12), and the union of the three is [2,12).
    // The old memos come first in text order, each behind its information line, and the new memo
    // comes last.
    EXPECT_EQ(comments.front()->getRange(), Range(2, 10));
    EXPECT_EQ(comments.front()->getMemo()->getContent(),
              info1 + PAR + L"first" + PAR + info2 + PAR + L"second" + PAR + L"new");
    checkUndoRedo(before, dump());
}

TEST_F(FusionCommandTest, MemoAlreadyContainedIsNotAppended) {
    auto source = addText(L"Source", L"0123456789");
    auto comment = addComment(source, Range(2, 3), L"Same");
    auto target = addText(L"Target", L"0123456789");
    addComment(target, Range(2, 3), L"the same words");
    // "Same" occurs in "the same words" when case is ignored, so the target's memo keeps its text
    // and no second comment appears.
    FusionMemoCommand::createFusionMemoCommand(target, comment, CodeMap(), L"")->execute();
    auto comments = PassageRegistry::getComments(target);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments.front()->getMemo()->getContent(), L"the same words");
}

TEST_F(FusionCommandTest, CommentsOfASourceTextAreCarriedIntoAnEmptyText) {
    auto source = addText(L"Source", L"0123456789");
    addComment(source, Range(1, 2), L"c1");
    addComment(source, Range(6, 2), L"c2");
    auto target = addText(L"Target", L"");
    const std::wstring before = dump();
    FusionDocumentContentCommand::createFusionDocumentContentCommand(target, source, L"")->execute();
    EXPECT_EQ(dumpPassages(target), dumpPassages(source));
    checkUndoRedo(before, dump());
}


// Appended text takes the source's styles, not those of a run it touches.
TEST_F(FusionCommandTest, AppendedTextDoesNotInheritTheTargetsLastRun) {
    auto target = addText(L"Target", L"a");
    target->getStyles().addStyle(Range(0, 1), Style::BOLD);
    auto source = addText(L"Source", L"bc");
    source->getStyles().addStyle(Range(0, 1), Style::BOLD);
    const std::wstring before = dump();
    FusionDocumentContentCommand::createFusionDocumentContentCommand(target, source, L"")->execute();
    EXPECT_EQ(target->getContent(), L"a" + PAR + L"bc");
    // The target's bold "a" and the source's bold "b" at index 2 show as one run, because the
    // separator at index 1 is bold as well. "c" at index 3 must stay plain.
    EXPECT_EQ(dumpStyles(*target), L"1:[0,3) 2: 4: 8: ");
    checkUndoRedo(before, dump());
}


TEST_F(FusionCommandTest, TouchingCommentIsFoldedWithoutAnInformationLine) {
    auto source = addText(L"Source", L"0123456789abcdef");
    auto comment = addComment(source, Range(4, 4), L"new");
    auto target = addText(L"Target", L"0123456789abcdef");
    addComment(target, Range(0, 4), L"touching");
    auto overlapping = addComment(target, Range(6, 4), L"overlapping");
    const std::wstring info = overlapping->getShortInfo();
    FusionMemoCommand::createFusionMemoCommand(target, comment, CodeMap(), L"")->execute();
    auto comments = PassageRegistry::getComments(target);
    ASSERT_EQ(comments.size(), 1u);
    // The source comment is [4,8). [0,4) only touches it at 4 and [6,10) overlaps it, yet both are
    // folded into [0,10). Just the overlapping one gets its information line.
    EXPECT_EQ(comments.front()->getRange(), Range(0, 10));
    EXPECT_EQ(comments.front()->getMemo()->getContent(),
              L"touching" + PAR + info + PAR + L"overlapping" + PAR + L"new");
}

}  // namespace
