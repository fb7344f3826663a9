/*
 * Tests how a source project is merged into the fixture's target project, from the sorting of
 * texts and the single commands for codes, memos and texts up to the whole merge run by
 * merge(label). Source codes are mapped to target codes first, and the text commands take that
 * mapping so that copied or fused codings point at target codes. Most tests dump the state before
 * and after the command and hand both to checkUndoRedo, so the dumps have to be taken right around
 * the command. Checks on pointers then show that redo brings back the same objects and not
 * lookalikes.
 */
#include "MergeFixture.h"

#include "commands/CopyCodeCommand.h"
#include "commands/CopyGroupCommand.h"
#include "commands/CopyTextCommand.h"
#include "commands/FusionAllMemoCommand.h"
#include "commands/FusionGroupCommand.h"
#include "commands/FusionTextCommand.h"

using namespace vntest;

namespace {

// The paragraph separator counts as one character in every position and range below: in "ab" + PAR
// + "cd" the c is at position 3.
const std::wstring PAR = L"\u2029";

class ProjectMergeTest : public MergeFixture {
protected:
    // Keeps the order of the list, so comparing the result checks the order of the texts as well
    // as their choice.
    std::vector<std::wstring> titles(const FusionProjectCommand::TextList& texts) {
        std::vector<std::wstring> result;
        for (const auto& text : texts) result.push_back(text->getTitle());
        return result;
    }
    // Members are held as weak pointers. An expired member or one that is not a Text is left out,
    // so a lost text shows up as a shorter list.
    std::vector<std::wstring> memberTitles(const boost::shared_ptr<Group>& group) {
        std::vector<std::wstring> result;
        for (const auto& weak : group->getMember())
            if (auto text = boost::dynamic_pointer_cast<Text>(weak.lock())) result.push_back(text->getTitle());
        return result;
    }
    // The marker keeps a missing memo apart from an empty one, which gives an empty string.
    std::wstring memoText(const boost::shared_ptr<Memoable>& owner) {
        return owner->hasMemo() ? owner->getMemo()->getContent() : L"<none>";
    }
};

TEST_F(ProjectMergeTest, SourceTextsAreSortedByTitleAndContent) {
    struct Case {
        std::wstring title;        // of the source text
        // Only an empty title means that there is no target text. The case "Empty" has a target
        // text whose content is empty, and that still counts as a text of the same title.
        std::wstring targetTitle;  // empty: no target text
        std::wstring target;
        std::wstring source;
        char sort;      // c copy, f fuse, r copy under a new title
        // The expected numbers fit a count of the non-empty target paragraphs up to and including
        // the first that differs. In "Third" these are a, b and c1, so 3, with the empty paragraph
        // skipped. In "Blank" the x meets an empty target paragraph with no text before it, so 0.
        int paragraph;  // for r
    };
    // Titles have to match in case too: "interview" does not meet "Interview" and is simply
    // copied, although the contents are equal. In "Prefix" the target content is the beginning of
    // the source content, which is still a difference, found in paragraph 2.
    const Case cases[] = {
        {L"Fresh", L"", L"", L"abc", 'c', 0},
        {L"Same", L"Same", L"one" + PAR + L"two", L"one" + PAR + L"two", 'f', 0},
        {L"Third", L"Third", L"a" + PAR + PAR + L"b" + PAR + L"c1", L"a" + PAR + PAR + L"b" + PAR + L"c2", 'r', 3},
        {L"Prefix", L"Prefix", L"ab" + PAR + L"cd", L"ab" + PAR + L"cdef", 'r', 2},
        {L"interview", L"Interview", L"x", L"x", 'c', 0},
        {L"Empty", L"Empty", L"", L"x", 'r', 0},
        {L"Blank", L"Blank", PAR + PAR + L"ab", PAR + L"x", 'r', 0},
    };
    std::vector<std::wstring> copies, fusions, renames;
    FusionProjectCommand::DifferenceList expected;
    for (const Case& c : cases) {
        if (!c.targetTitle.empty()) textIn(project, c.targetTitle, c.target);
        auto text = textIn(source, c.title, c.source);
        // A text of sort r lands in two lists: it is copied like a new one and is also listed for
        // a new title.
        if (c.sort != 'f') copies.push_back(c.title);
        if (c.sort == 'f') fusions.push_back(c.title);
        if (c.sort == 'r') {
            renames.push_back(c.title);
            // The source text is paired with the paragraph number, in the order of the cases,
            // which is the order expected of the function.
            expected.emplace_back(text, c.paragraph);
        }
    }
    FusionProjectCommand::TextList toCopy, toFuse, toRename;
    const auto differences =
        FusionProjectCommand::findTextDifferences(project, source, L"label", toCopy, toFuse, toRename);
    EXPECT_EQ(titles(toCopy), copies);
    EXPECT_EQ(titles(toFuse), fusions);
    EXPECT_EQ(titles(toRename), renames);
    EXPECT_EQ(differences, expected);
}

TEST_F(ProjectMergeTest, CodesAreMatchedByExactNameUnderMappedParents) {
    const wxColour red(200, 0, 0), green(0, 200, 0);
    // Target: A{C}, interview, Dup, Dup.
    auto tA = codeIn(project->getRootCode(), L"A");
    codeIn(tA, L"C");
    codeIn(project->getRootCode(), L"interview");
    auto tDup = codeIn(project->getRootCode(), L"Dup");
    // Holds the source memo "known" in other letter case. The memo counts as present already, so
    // the tree expected below shows it unchanged and without an origin line.
    memoOf(tDup, L"this is KNOWN already");
    // A second code of the same name. The source's Dup has to be matched with the first one, so X
    // must appear there and this one must stay without children.
    codeIn(project->getRootCode(), L"Dup");
    // Source: A{B}, Interview, Dup{X}, New{N1{N2}, N3}.
    auto sA = codeIn(source->getRootCode(), L"A");
    memoOf(sA, L"note");
    auto sB = codeIn(sA, L"B", red);
    // Differs from the target's "interview" only in case, so it becomes a new code with its own
    // colour.
    auto sInterview = codeIn(source->getRootCode(), L"Interview", green);
    auto sDup = codeIn(source->getRootCode(), L"Dup");
    memoOf(sDup, L"known");
    codeIn(sDup, L"X");
    auto sNew = codeIn(source->getRootCode(), L"New", red);
    codeIn(codeIn(sNew, L"N1"), L"N2");
    codeIn(sNew, L"N3");
    memoOf(source->getRootCode(), L"root memo");  // the root is never merged

    const std::wstring before = dump();
    auto* command = CopyCodeCommand::createCopyCodeCommand(project->getRootCode(), source->getRootCode(), L"L");
    command->execute();
    // Read after execute, when the new codes exist. The map leads from each source code to the
    // target code that was matched or created for it.
    const CodeMap map = command->getMapping();
    const std::wstring after = dump();

    std::wostringstream tree;
    for (const auto& child : project->getRootCode()->getChildren()) dumpCode(tree, child, 0);
    const std::wstring blue = L"#044B9B", r = L"#C80000", g = L"#00C800";
    // With an origin line of 20 characters this reads "P 0 20" and "1:[0,19)": the note starts a
    // new paragraph right after the line, and the bold run stops one short of the line's end,
    // leaving out its last character.
    const std::wstring aMemo = L"{\"" + origin(L"L") + L"note\" P 0 " + std::to_wstring(origin(L"L").size()) +
                               L" S 1:[0," + std::to_wstring(origin(L"L").size() - 1) + L") 2: 4: 8: }";
    // New codes stand behind the existing children of their parent: B follows C, and Interview and
    // New follow the second Dup. Created codes bring their source colour, so 200 appears as C8 in
    // the dump.
    EXPECT_EQ(tree.str(), L"A " + blue + L" memo " + aMemo + L"\n" +         //
                              L"  C " + blue + L" memo -\n" +                  //
                              L"  B " + r + L" memo -\n" +                     //
                              L"interview " + blue + L" memo -\n" +            //
                              L"Dup " + blue + L" memo {\"this is KNOWN already\" P 0 S 1: 2: 4: 8: }\n" +
                              L"  X " + blue + L" memo -\n" +                  //
                              L"Dup " + blue + L" memo -\n" +                  //
                              L"Interview " + g + L" memo -\n" +               //
                              L"New " + r + L" memo -\n" +                     //
                              L"  N1 " + blue + L" memo -\n" +                 //
                              L"    N2 " + blue + L" memo -\n" +               //
                              L"  N3 " + blue + L" memo -\n");
    // A, B, Interview, Dup, X, New, N1, N2 and N3 make nine. Matched codes count as well as
    // created ones; the root does not.
    EXPECT_EQ(map.size(), 9u);
    EXPECT_EQ(map.at(sA), tA);
    EXPECT_EQ(map.at(sDup), tDup);
    EXPECT_EQ(map.at(sB)->getParent(0).lock(), tA);
    EXPECT_EQ(map.count(source->getRootCode()), 0u);
    EXPECT_FALSE(project->getRootCode()->hasMemo());

    // The list holds shared pointers, so the comparison after undo and redo is by identity. Later
    // commands may refer to these objects, and a redo that built new ones would leave such
    // references behind.
    const auto created = project->getRootCode()->getChildren();
    checkUndoRedo(before, after);
    // The very code objects of the first run, at the same places.
    EXPECT_EQ(project->getRootCode()->getChildren(), created);
    EXPECT_EQ(map.at(sInterview)->getParent(0).lock(), project->getRootCode());
}

TEST_F(ProjectMergeTest, ProjectMemoIsCreatedOrAppended) {
    struct Case {
        const wchar_t* target;  // null: no project memo
        const wchar_t* source;
        std::wstring label;
        std::wstring expected;  // L"<none>": still no memo
    };
    const std::wstring p = origin(L"P");
    // The third case finds "abc" inside the target memo regardless of case and leaves the memo
    // alone. An empty label drops the origin line. An empty source memo still creates a memo, but
    // one without an origin line, whereas a null source changes nothing.
    const Case cases[] = {
        {nullptr, L"abc", L"P", p + L"abc"},
        {L"xyz", L"abc", L"P", L"xyz" + PAR + p + L"abc"},
        {L"has ABC in it", L"abc", L"P", L"has ABC in it"},
        {nullptr, L"abc", L"", L"abc"},
        {L"xyz", nullptr, L"P", L"xyz"},
        {nullptr, nullptr, L"P", L"<none>"},
        {nullptr, L"", L"P", L""},
    };
    for (const Case& c : cases) {
        // All cases share one pair of projects, so the registries and the command history are
        // emptied first. Otherwise the memo of one case would be the target memo of the next.
        ProjectRegistry::clearRegistries(project);
        ProjectRegistry::clearRegistries(source);
        CommandRegistry::cleanUp(project);
        if (c.target) memoOf(project->getMemoCode(), c.target);
        if (c.source) memoOf(source->getMemoCode(), c.source);
        const std::wstring before = dump();
        FusionAllMemoCommand::createFusionAllMemoCommand(project, source, CodeMap(), c.label)->execute();
        EXPECT_EQ(memoText(project->getMemoCode()), c.expected) << c.expected;
        // Styles are compared only where a new memo begins with an origin line, which is the first
        // case alone. As p is the whole line, its bold run ends at p.size() - 1.
        if (c.target == nullptr && c.source && *c.source && !c.label.empty())
            EXPECT_EQ(dumpStyles(*project->getMemoCode()->getMemo()),
                      L"1:[0," + std::to_wstring(p.size() - 1) + L") 2: 4: 8: ");
        checkUndoRedo(before, dump());
    }
}

TEST_F(ProjectMergeTest, CopiedTextEqualsItsSource) {
    auto tK = codeIn(project->getRootCode(), L"K");
    auto sK = codeIn(source->getRootCode(), L"K");
    // Takes the title, so that the copy has to become "Interview_1".
    textIn(project, L"Interview", L"other");
    auto text = textIn(source, L"Interview", L"ab" + PAR + L"cd\u2029efgh");
    // The run [1,4) crosses the separator at position 2, so the copy must not break styles at
    // paragraph ends.
    text->getStyles().addStyle(Range(1, 3), Style::ITALIC);
    text->getStyles().addStyle(Range(6, 2), Style::BOLD);
    addCoding(text, Range(3, 2), sK);
    auto comment = commentOn(text, Range(6, 3), L"remark");
    // A coding inside the memo of a comment. Its code has to be mapped as well, which is a level
    // deeper than the codings of the text itself.
    addCoding(comment->getMemo(), Range(0, 3), sK);
    memoOf(text, L"text memo");
    text->setMediaFile(L"/media/a.mp3");
    text->insertTimestamp(2, 61000);
    // The bare counterpart: an empty text with an empty memo and no media file. The empty memo
    // must be copied too and not be taken for a missing one.
    auto quiet = textIn(source, L"Quiet", L"");
    memoOf(quiet, L"");

    const std::wstring before = dump();
    // Built by hand in place of the mapping that the code command delivers.
    CodeMap map{{sK, tK}};
    auto* copy = CopyTextCommand::createCopyTextCommand(project, text, map);
    copy->execute();
    auto created = copy->getNewText();
    auto* quietCopy = CopyTextCommand::createCopyTextCommand(project, quiet, map);
    quietCopy->execute();
    auto createdQuiet = quietCopy->getNewText();
    // Both copies have been executed by now. Without the bundle, one undo would take back only the
    // second copy and could not lead to the state in before.
    copy->bundleWith(quietCopy);  // one undo step
    const std::wstring after = dump();

    ASSERT_TRUE(created);
    EXPECT_EQ(created->getTitle(), L"Interview_1");
    // Equal although the titles differ, so the dump of a document does not contain the title.
    EXPECT_EQ(dumpDocument(*created), dumpDocument(*text));
    EXPECT_EQ(dumpPassages(created), dumpPassages(text));
    EXPECT_EQ(PassageRegistry::getCodings(created).front()->getCode(), tK);
    auto copiedComment = PassageRegistry::getComments(created).front();
    EXPECT_EQ(PassageRegistry::getCodings(copiedComment->getMemo()).front()->getCode(), tK);
    EXPECT_EQ(dumpMemo(created->getMemo()), dumpMemo(text->getMemo()));
    EXPECT_EQ(created->getMediaFile(), L"/media/a.mp3");
    EXPECT_EQ(DocumentRegistry::getRecentText(project), createdQuiet);
    EXPECT_EQ(createdQuiet->getTitle(), L"Quiet");
    EXPECT_EQ(dumpMemo(createdQuiet->getMemo()), dumpMemo(quiet->getMemo()));
    EXPECT_EQ(createdQuiet->getMediaFile(), L"");

    const auto codings = PassageRegistry::getCodings(created);
    checkUndoRedo(before, after);
    EXPECT_EQ(DocumentRegistry::getAllTexts(project).back(), createdQuiet);
    EXPECT_EQ(PassageRegistry::getCodings(created), codings);
}

TEST_F(ProjectMergeTest, FusedTextGainsCodingsCommentsAndMemoWithoutDoubles) {
    auto tK = codeIn(project->getRootCode(), L"K");
    auto sK = codeIn(source->getRootCode(), L"K");
    auto target = textIn(project, L"Same", L"0123456789");
    // The source has the same coding on the same range, which must not lead to a second one. Only
    // the source coding on (8,1) is new.
    addCoding(target, Range(2, 3), tK);
    auto old = commentOn(target, Range(6, 2), L"old remark");
    auto text = textIn(source, L"Same", L"0123456789");
    addCoding(text, Range(2, 3), sK);
    addCoding(text, Range(8, 1), sK);
    auto fresh = commentOn(text, Range(6, 3), L"new remark");
    auto alone = commentOn(text, Range(0, 1), L"alone");
    memoOf(text, L"smemo");
    // Taken before the command runs, because the fusion widens the old comment from (6,2) to (6,3)
    // while the expected memo quotes the earlier info.
    const std::wstring oldInfo = old->getShortInfo();
    const std::wstring freshInfo = fresh->getShortInfo();
    const std::wstring aloneInfo = alone->getShortInfo();

    const std::wstring before = dump();
    FusionTextCommand::createFusionTextCommand(target, text, CodeMap{{sK, tK}}, L"L")->execute();
    const std::wstring after = dump();

    EXPECT_EQ(target->getContent(), L"0123456789");
    EXPECT_EQ(memoText(target), origin(L"L") + L"smemo");
    auto codings = PassageRegistry::getCodings(target);
    ASSERT_EQ(codings.size(), 2u);
    EXPECT_EQ(codings.front()->getRange(), Range(2, 3));
    EXPECT_EQ(codings.back()->getRange(), Range(8, 1));
    auto comments = PassageRegistry::getComments(target);
    ASSERT_EQ(comments.size(), 2u);
    // The comments come in the order of their positions: the one on (0,1) is added by the fusion
    // but stands before the older one at 6.
    EXPECT_EQ(comments.front()->getMemo()->getContent(), origin(L"L") + aloneInfo + PAR + L"alone");
    EXPECT_EQ(comments.back()->getRange(), Range(6, 3));
    // The source remark on (6,3) joins the comment on (6,2) instead of standing beside it. The old
    // text comes first, then the origin line with the info and words of the source.
    EXPECT_EQ(comments.back()->getMemo()->getContent(),
              oldInfo + PAR + L"old remark" + PAR + origin(L"L") + freshInfo + PAR + L"new remark");
    checkUndoRedo(before, after);
    EXPECT_EQ(PassageRegistry::getCodings(target), codings);
}

TEST_F(ProjectMergeTest, GroupsAreMergedByExactNameOrCopied) {
    auto tA = textIn(project, L"A", L"same");
    auto tG = groupIn(project, L"G", {tA});
    auto tH = groupIn(project, L"H", {});
    memoOf(tH, L"h memo");
    // Title and content equal those of the target's A, so this text is fused. Wherever a source
    // group names it, the target group must hold tA.
    auto sA = textIn(source, L"A", L"same");
    auto sB = textIn(source, L"B", L"new");
    groupIn(source, L"G", {sA, sB});
    // The name differs from G in case only, so the group is copied, with its members in their own
    // order B, A.
    auto sg = groupIn(source, L"g", {sB, sA});
    memoOf(sg, L"copied memo");
    auto sH = groupIn(source, L"H", {sB});
    memoOf(sH, L"src h");
    auto sI = groupIn(source, L"I", {});
    // Resembles the memo of the target's H, but belongs to another group. It is copied as it
    // stands, without an origin line.
    memoOf(sI, L"H MEMO");

    merge(L"L");
    const auto groups = GroupRegistry::getAllGroups(project);
    ASSERT_EQ(groups.size(), 4u);
    auto newG = *std::next(groups.begin(), 2);
    auto newI = groups.back();
    EXPECT_EQ(memberTitles(tG), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(newG->getName(), L"g");
    EXPECT_EQ(memberTitles(newG), (std::vector<std::wstring>{L"B", L"A"}));
    EXPECT_EQ(memoText(newG), L"copied memo");
    EXPECT_EQ(memberTitles(tH), (std::vector<std::wstring>{L"B"}));
    EXPECT_EQ(memoText(tH), L"h memo" + PAR + origin(L"L") + L"src h");
    EXPECT_EQ(newI->getName(), L"I");
    EXPECT_EQ(memoText(newI), L"H MEMO");
    EXPECT_EQ(newG->getMember().back().lock(), tA);
}

// Both cases in which a redo that replays the steps grouped by kind would
// differ from the first run: a retitled source text in a merged group, and
// a group copy with a memo before a group fusion that creates one.
TEST_F(ProjectMergeTest, MergeUndoesAndRedoesAsOneExactStep) {
    auto tK = codeIn(project->getRootCode(), L"K");
    auto tA = textIn(project, L"A", L"target words");
    auto tSame = textIn(project, L"Same", L"0123456789");
    addCoding(tSame, Range(0, 4), tK);
    groupIn(project, L"G", {tA});
    groupIn(project, L"Late", {tSame});
    memoOf(project->getMemoCode(), L"project");

    auto sK = codeIn(source->getRootCode(), L"K");
    // Exists only in the source. The coding on sA needs the code created for it during the same
    // merge.
    auto sNew = codeIn(sK, L"Sub", wxColour(1, 2, 3));
    memoOf(sNew, L"sub memo");
    // Same title as the target's A but other words, so this text is copied under the new title "A
    // [L]" and the target text keeps its content.
    auto sA = textIn(source, L"A", L"source words");
    addCoding(sA, Range(0, 6), sNew);
    commentOn(sA, Range(7, 5), L"about words");
    memoOf(sA, L"a memo");
    auto sSame = textIn(source, L"Same", L"0123456789");
    addCoding(sSame, Range(2, 4), sK);
    commentOn(sSame, Range(5, 2), L"fused remark");
    auto sFresh = textIn(source, L"Fresh", L"fresh");
    groupIn(source, L"G", {sA});
    auto sCopy = groupIn(source, L"Copied", {sFresh, sSame});
    memoOf(sCopy, L"copy memo");
    // The target's Late has no memo, so this fusion has to create one, after the copy of "Copied"
    // has made its own.
    auto sLate = groupIn(source, L"Late", {sSame, sFresh});
    memoOf(sLate, L"late memo");
    memoOf(source->getMemoCode(), L"source project");

    const std::wstring before = dump();
    merge(L"L");
    const std::wstring after = dump();
    // A merge that did nothing would pass every comparison in the loop below.
    ASSERT_NE(before, after);
    EXPECT_EQ(sA->getTitle(), L"A [L]");
    auto copyOfA = DocumentRegistry::getText(project, L"A [L]");
    ASSERT_TRUE(copyOfA);
    EXPECT_EQ(memberTitles(GroupRegistry::getGroup(L"G", project)), (std::vector<std::wstring>{L"A", L"A [L]"}));
    EXPECT_EQ(tA->getContent(), L"target words");

    // The dumps compare contents, these lists compare identity: each redo has to bring back the
    // same text and code objects in the same order.
    const auto texts = DocumentRegistry::getAllTexts(project);
    const auto codes = project->getCodes();
    // Repeated because leftovers of one undo or redo may show only when the next round starts from
    // them.
    for (int round = 0; round < 3; ++round) {
        undo();
        EXPECT_EQ(dump(), before) << "after undo " << round;
        // The merge retitles the source text itself, so undo has to give the old title back.
        EXPECT_EQ(sA->getTitle(), L"A") << round;
        redo();
        EXPECT_EQ(dump(), after) << "after redo " << round;
        EXPECT_EQ(DocumentRegistry::getAllTexts(project), texts) << round;
        EXPECT_EQ(project->getCodes(), codes) << round;
    }
}

TEST_F(ProjectMergeTest, RemovedSourceLeavesNoTraceAndMergeStaysUndoable) {
    auto sK = codeIn(source->getRootCode(), L"K");
    auto sA = textIn(source, L"A", L"words");
    auto coding = addCoding(sA, Range(0, 5), sK);
    auto comment = commentOn(sA, Range(0, 2), L"remark");
    auto memo = memoOf(sA, L"memo");
    groupIn(source, L"G", {sA});
    memoOf(source->getMemoCode(), L"project memo");
    textIn(project, L"A", L"other");
    // Entered here so that the check with isEntered below can show that the merge takes the source
    // out.
    ProjectRegistry::insert(source);

    const std::wstring before = dump();
    merge(L"L");
    const std::wstring after = dump();

    // The local shared pointers keep the source objects alive through the test. A null result
    // therefore means that the object is no longer registered, not that it was destroyed.
    EXPECT_EQ(CodeRegistry::getCode(sK.get()), nullptr);
    EXPECT_EQ(DocumentRegistry::getIndex(sA), -1);
    EXPECT_EQ(DocumentRegistry::getIndex(memo), -1);
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(source).empty());
    EXPECT_EQ(PassageRegistry::getCoding(coding.get()), nullptr);
    EXPECT_EQ(PassageRegistry::getComment(comment.get()), nullptr);
    EXPECT_TRUE(GroupRegistry::getAllGroups(source).empty());
    EXPECT_EQ(CommandRegistry::getCommandStack(source), nullptr);
    EXPECT_FALSE(ProjectRegistry::isEntered(source));
    checkUndoRedo(before, after);
    // Undo and redo must work without putting the source text back into the registry.
    EXPECT_EQ(DocumentRegistry::getIndex(sA), -1);
}

}  // namespace
