// Random sequences of commands on a seeded project; then everything is
// undone step by step and redone step by step, and a dump of the registries
// is compared with the state recorded after each step.
#include "DocumentFixture.h"

#include <random>

#include "commands/CodeCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "commands/PassageCommand.h"
#include "commands/StylingCommand.h"
#include "commands/TimestampCommand.h"

using namespace vntest;

namespace {

// The parameter is the seed. All choices come from one generator, so a failing seed gives the same
// steps again when built with the same standard library.
class UndoRedoPropertyTest : public DocumentFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // The handler is set through a static function and would outlast the test. Resetting it here
    // also covers a test that was left early by a failed ASSERT.
    void TearDown() override {
        DocumentCommand::setQuestionHandler(nullptr);
        DocumentFixture::TearDown();
    }
    void SetUp() override {
        DocumentFixture::SetUp();
        random.seed(GetParam());
        auto a = addText(L"Alpha", L"The first text.\u2029It has two paragraphs and some words.");
        // The time written in the words gives the command that finds timestamps something to work
        // on.
        auto b = addText(L"Beta", L"Second text with 00:00:05 inside\u2029and more");
        addText(L"Gamma", L"g");
        auto k = addCode(L"K");
        auto l = addCode(L"L");
        addCode(L"Sub", k);
        addCode(L"M");
        addCoding(a, Range(0, 9), k);
        // Covers [4,16), so it overlaps the coding on [0,9) and crosses the separator at 15. Edits
        // near there touch two codings and a paragraph border at once.
        addCoding(a, Range(4, 12), l);
        addCoding(b, Range(7, 4), k);
        addComment(a, Range(20, 5), L"a remark");
        addMemo(a, L"memo of alpha");
        addMemo(k, L"memo of K");
        a->getStyles().addStyle(Range(2, 10), Style::BOLD);
        b->getStyles().addStyle(Range(0, 6), Style::ITALIC);
        // Puts in one character and then sets a timestamp at the same position, so that the steps
        // that delete or modify timestamps can find one from the start.
        DocumentCommand::createInsertTextCommand(b, 3, L"\uF475", {})->execute();
        b->insertTimestamp(3, 4000);
        auto g = GroupRegistry::create(L"G", project, -1, false);
        g->add(boost::shared_ptr<Groupable>(a));
        // Clears the history, which already holds the insertion above. The test expects that
        // nothing is left to undo once its own steps are taken back.
        CommandRegistry::cleanUp(project);
    }

    // Gives 0 to n - 1. The guard is needed because a distribution from 0 to -1 is undefined; a
    // count of zero gives 0 without using up a random number.
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }
    // The list must not be empty, or the end iterator would be dereferenced. The callers check
    // this first.
    template <class T>
    T pickFrom(const std::list<T>& items) {
        auto it = items.begin();
        std::advance(it, pick(static_cast<int>(items.size())));
        return *it;
    }
    std::list<boost::shared_ptr<Text>> texts() const { return DocumentRegistry::getAllTexts(project); }
    std::list<boost::shared_ptr<Code>> codes() const { return project->getRootCode()->getDescendants(); }
    // Only the direct children of the root. Moving and merging choose from these, so neither of
    // two different codes can lie below the other.
    std::list<boost::shared_ptr<Code>> topCodes() const { return project->getRootCode()->getChildren(); }
    // A range inside the document, possibly empty at the end.
    Range someRange(const boost::shared_ptr<Document>& d, int maxLength) {
        const int n = d->getContentLength();
        const int start = pick(n + 1);
        const int length = std::min(n - start, pick(maxLength + 1));
        return Range(start, length);
    }
    // Covers the passages of texts only; those inside memos are not collected.
    std::list<boost::shared_ptr<Passage>> allPassages() const {
        std::list<boost::shared_ptr<Passage>> all;
        for (const auto& t : texts()) all.splice(all.end(), PassageRegistry::getPassages(t));
        return all;
    }

    // Builds one random command; null when the chosen kind has nothing to
    // act on.
    Command* randomCommand(std::string& what) {
        // Puts a short name of the step into what for the failure messages and does not execute
        // the command. The lists are fetched anew on each call because every step may change them.
        const auto ts = texts();
        const auto cs = codes();
        const auto groups = GroupRegistry::getAllGroups(project);
        const auto text = ts.empty() ? nullptr : pickFrom(ts);
        // Kinds with two labels, such as new coding, modify and the edits of content, come up
        // twice as often as the others. Of the numbers 0 to 24 only 21 reaches the default branch.
        switch (pick(25)) {
            case 22: {
                what = "memo text";
                const auto memos = DocumentRegistry::getAllMemos(project);
                if (memos.empty()) return nullptr;
                boost::shared_ptr<Document> memo = pickFrom(memos);
                if (pick(3) == 0 && memo->getContentLength() > 0) {
                    Range r = someRange(memo, 4);
                    if (r.getLength() == 0) return nullptr;
                    return DocumentCommand::createDeleteContentCommand(memo, r);
                }
                const int at = pick(memo->getContentLength() + 1);
                if (pick(2)) return DocumentCommand::createInsertTextCommand(memo, at, L"m", {});
                // The 2 is the place where a new paragraph begins within the inserted text: n is
                // 0, the separator 1, o 2. It does not depend on the position of the insertion.
                return DocumentCommand::createInsertTextCommand(memo, at, L"n\u2029o", {2});
            }
            case 23:
                what = "find timestamps";
                if (!text) return nullptr;
                return DocumentCommand::createFindAndReplaceTimestampsCommand(text, Range::NULL_RANGE);
            case 24: {
                what = "group memo";
                if (groups.empty()) return nullptr;
                auto group = pickFrom(groups);
                // The dump of a missing memo is "-". An item that has a memo is passed over, so
                // that this step only creates and never replaces.
                if (dumpMemo(group->getMemo()) != L"-") return nullptr;
                return DocumentCommand::createNewMemoCommand(group, L"gm", {0});
            }
            case 0:
            case 1:
                what = "new coding";
                if (!text || cs.empty()) return nullptr;
                {
                    // The extra braces are required: without them, later case labels would jump
                    // past the initialisation of r, which C++ forbids.
                    Range r = someRange(text, 12);
                    if (r.getLength() == 0) return nullptr;
                    return PassageCommand::createNewCodingCommand(text, r, pickFrom(cs));
                }
            case 2:
                what = "new comment";
                if (!text) return nullptr;
                {
                    Range r = someRange(text, 8);
                    if (r.getLength() == 0) return nullptr;
                    return PassageCommand::createNewCommentCommand(text, r);
                }
            case 3: {
                what = "set code";
                // Only codings have a code to set, so comments are filtered out. The code drawn
                // may be the present one, and the step must still undo and redo properly.
                std::list<boost::shared_ptr<Passage>> codings;
                for (const auto& p : allPassages())
                    if (p->getType() == PassageType::CODING) codings.push_back(p);
                if (codings.empty() || cs.empty()) return nullptr;
                return PassageCommand::createSetCodeCommand(pickFrom(codings), pickFrom(cs));
            }
            case 4:
            case 5: {
                what = "modify";
                const auto all = allPassages();
                if (all.empty()) return nullptr;
                auto p = pickFrom(all);
                // The new range is taken from the passage's own document and, unlike that of a new
                // coding, may be empty.
                return PassageCommand::createModifyCommand(p, someRange(p->getDocument(), 15));
            }
            case 6: {
                what = "delete passage";
                const auto all = allPassages();
                if (all.empty()) return nullptr;
                return PassageCommand::createDeletePassageCommand(pickFrom(all));
            }
            case 7:
            case 8:
                what = "insert text";
                if (!text) return nullptr;
                {
                    // The + 1 admits the position behind the last character, so text is appended
                    // at times.
                    const int at = pick(text->getContentLength() + 1);
                    if (pick(3) == 0) return DocumentCommand::createInsertTextCommand(text, at, L"x\u2029y", {2});
                    return DocumentCommand::createInsertTextCommand(text, at, L"ins", {});
                }
            case 9:
            case 10:
                what = "delete content";
                if (!text) return nullptr;
                {
                    Range r = someRange(text, 10);
                    if (r.getLength() == 0) return nullptr;
                    return DocumentCommand::createDeleteContentCommand(text, r);
                }
            case 11:
                what = "style";
                if (!text) return nullptr;
                {
                    // The range is not checked for length here, so a style command on an empty
                    // range is among the steps.
                    const Style style = StyleList::styleTypes[pick(4)];
                    Range r = someRange(text, 10);
                    if (pick(2)) return StylingCommand::createInsertCommand(text, r, style);
                    return StylingCommand::createDeleteCommand(text, r, style);
                }
            case 12:
                what = "timestamp";
                if (!text) return nullptr;
                // An existing timestamp is deleted or modified in about half the tries. Otherwise,
                // or when the text has none, a new one is made.
                if (pick(2) == 0 && !text->getTimestamps().empty()) {
                    const auto stamps = text->getTimestamps();
                    const int position = stamps[pick(static_cast<int>(stamps.size()))].first;
                    if (pick(2)) return TimestampCommand::createDeleteTimestampCommand(text, position);
                    return TimestampCommand::createModifyTimestampCommand(text, position, Timestamp(pick(9000)));
                }
                return TimestampCommand::createNewTimestampCommand(text, pick(text->getContentLength() + 1),
                                                                   Timestamp(1000 * pick(100)));
            case 13:
                what = "new or renamed code";
                // Numbers below 99 repeat within a long run, so several codes may come to bear the
                // same name.
                if (cs.empty() || pick(2)) return CodeCommand::createNewCodeCommand(L"C" + std::to_wstring(pick(99)),
                                                                                    project->getRootCode(), pick(3));
                return CodeCommand::createRenameCodeCommand(pickFrom(cs), L"R" + std::to_wstring(pick(99)));
            case 14:
                what = "colour";
                if (cs.empty()) return nullptr;
                return CodeCommand::createChangeCodeColorCommand(pickFrom(cs), wxColour(pick(255), 7, 9), pick(2));
            case 15: {
                what = "move code";
                const auto top = topCodes();
                if (top.size() < 2) return nullptr;
                auto code = pickFrom(top);
                auto parent = pickFrom(top);
                // A code cannot become its own parent, so the root takes that place, and the step
                // may then only change the order among its children.
                if (parent == code) parent = project->getRootCode();
                return CodeCommand::createMoveCodeCommand(code, parent, pick(3));
            }
            case 16: {
                what = "delete code";
                if (cs.empty()) return nullptr;
                return CodeCommand::createDeleteCodeCommand(pickFrom(cs));
            }
            case 17: {
                what = "merge codes";
                const auto top = topCodes();
                if (top.size() < 2) return nullptr;
                auto first = pickFrom(top);
                auto second = pickFrom(top);
                // Merging a code with itself makes no sense, so the draw is given up and the
                // caller tries again.
                if (first == second) return nullptr;
                return CodeCommand::createMergeCodesCommand(first->getName(), first, second);
            }
            case 18: {
                what = "group";
                // A new group is always made when there is none, which also ensures that pickFrom
                // below gets a list with items.
                if (groups.empty() || pick(4) == 0) return GroupCommand::createNewGroupCommand(L"N", project, -1);
                auto group = pickFrom(groups);
                switch (pick(4)) {
                    case 0:
                        if (!text) return nullptr;
                        // Membership is not looked at, so the text may be in the group already,
                        // and the removal below may meet a text that is not a member.
                        return GroupCommand::createInsertToGroupCommand(group, text);
                    case 1:
                        if (!text) return nullptr;
                        return GroupCommand::createRemoveFromGroupCommand(group, text);
                    case 2:
                        // A merge needs two different groups. It joins the first with a later one,
                        // and a draw that does not allow this deletes the group instead.
                        if (groups.size() < 2 || group == groups.front()) return GroupCommand::createDeleteGroupCommand(group);
                        return GroupCommand::createMergeGroupsCommand(L"M", groups.front(), group);
                    default:
                        return GroupCommand::createRenameGroupCommand(group, L"Re");
                }
            }
            case 19:
                what = "memo";
                // The memo area makes a memo only for an item without one.
                if (pick(2) && !cs.empty()) {
                    auto code = pickFrom(cs);
                    if (dumpMemo(code->getMemo()) != L"-") return nullptr;
                    return DocumentCommand::createNewMemoCommand(code, L"cm", {0});
                }
                // Also reached when a code was wanted but none exists.
                if (!text || dumpMemo(text->getMemo()) != L"-") return nullptr;
                return DocumentCommand::createNewMemoCommand(text, L"tm", {0});
            case 20:
                what = "text";
                if (!text || pick(2)) return DocumentCommand::createNewTextCommand(L"New", project);
                // The text may itself be the first one, in which case it is moved relative to
                // itself.
                if (pick(2)) return DocumentCommand::createMoveCommand(text, ts.front());
                return DocumentCommand::createSetTitleCommand(text, L"Titled");
            default:
                what = "delete text";
                // The last text is never deleted, so the steps that need a text do not run dry.
                if (!text || ts.size() < 2) return nullptr;
                return DocumentCommand::createDeleteDocumentCommand(text);
        }
    }

    std::mt19937 random;
};

TEST_P(UndoRedoPropertyTest, UndoAllAndRedoAllRestoreEveryState) {
    // Answers yes to every question a command asks, so that no step waits for a user.
    DocumentCommand::setQuestionHandler([](const std::wstring&) { return true; });
    // Element 0 is the seeded project and element i the state after step i, whose name is steps[i
    // - 1]. After 60 steps there are 61 states.
    std::vector<std::wstring> states{dump()};
    std::vector<std::string> steps;
    while (steps.size() < 60) {
        std::string what;
        Command* command = randomCommand(what);
        // A kind with nothing to act on does not count as a step, so the loop goes on until 60
        // commands have really run.
        if (!command) continue;
        command->execute();
        steps.push_back(what);
        states.push_back(dump());
    }
    for (int i = static_cast<int>(steps.size()); i > 0; --i) {
        ASSERT_TRUE(CommandRegistry::canUndo(project));
        undo();
        // Undoing step 60 must lead to states[59]. The test stops at the first difference, as all
        // later states would build on the wrong one.
        ASSERT_EQ(dump(), states[i - 1]) << "undo of step " << i << " (" << steps[i - 1] << ")";
    }
    // Together with the canUndo check in the loop, this shows that each command made exactly one
    // undo step, including those that changed nothing.
    EXPECT_FALSE(CommandRegistry::canUndo(project));
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(CommandRegistry::canRedo(project));
        redo();
        // The message adds the state before the step and the names of all steps, enough to follow
        // the sequence without running it again.
        ASSERT_EQ(dump(), states[i]) << "redo of step " << i << " (" << steps[i - 1] << ")\nbefore:\n" << states[i - 1] << ::testing::PrintToString(steps);
    }
    // And once more all the way back.
    for (int i = static_cast<int>(steps.size()); i > 0; --i) undo();
    EXPECT_EQ(dump(), states[0]);
}

// This is GoogleTest's generator, not the Range of text positions. The end is left out, so the
// seeds are 1 to 200.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoRedoPropertyTest, ::testing::Range(1u, 201u));

}  // namespace
