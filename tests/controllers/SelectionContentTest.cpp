/*
 * Checks which passages a choice of texts, groups and codes yields, and when the controller
 * rebuilds the editor that shows them. The fixture puts a selective filter above an editor and
 * joins both to a controller that counts its rebuilds. Two tests hand filter data straight to the
 * controller and compare the collected pieces. The others set the data on the filter, execute
 * commands or send a filter action, then look at the editor, the controller or the code tree. The
 * count only grows, so tests that measure a later step first set it back to zero.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <set>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/PassageCommand.h"
#include "controllers/SelectiveFilterEditorController.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "dialogs/CodeEditDlg.h"
#include "editor/Editor.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/VnButton.h"
#include "controllers/ContentTestSupport.h"
#include "support/GuiProjectFixture.h"

namespace {

// Counts the rebuilds instead of only running them.
class CountingController : public SelectiveFilterEditorController {
public:
    // The base class still does the real work, so a test can check the editor's content beside the
    // count. Only the argument of the latest call is kept.
    void buildEditorContent(bool keepView) override {
        ++builds;
        lastKeepView = keepView;
        SelectiveFilterEditorController::buildEditorContent(keepView);
    }
    int builds = 0;
    bool lastKeepView = false;
};

// A collected sub-passage flattened to plain values for comparing and printing. The carrier is
// compared by address, so two codings over the same range stay distinct; the pointer owns nothing.
struct Piece {
    int start;
    int length;
    Passage* carrier;
    bool operator==(const Piece&) const = default;
};

// GoogleTest finds this through the namespace of Piece and uses it to print pieces when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Piece& piece) {
    return out << "[" << piece.start << "+" << piece.length << " by " << piece.carrier << "]";
}

// Keeps the order of the list, so comparing two results also compares their order.
std::vector<Piece> piecesOf(const std::list<SubPassage>& pieces) {
    std::vector<Piece> result;
    for (const auto& [range, passage] : pieces) result.push_back({range.getStart(), range.getLength(), passage.get()});
    return result;
}

class SelectionContentTest : public vntest::GuiProjectFixture {
protected:
    // The lambdas store filter and editor while the frame is being filled, so the controller can
    // be wired only after that call.
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = vntest::filterAboveEditor(
            "selection", [this](wxWindow* parent) { return filter = SelectiveFilter::create(parent, "A ..."); },
            [this](wxWindow* parent) { return editor = new Editor(parent, 276); });
        controller = std::make_unique<CountingController>();
        controller->setEditor(editor);
        controller->setFilter(filter);
    }
    // The controller goes first, while the editor and filter it was given still exist. Destroy()
    // on a frame is deferred, so events are pumped to carry it out before the project fixture is
    // taken down.
    void TearDown() override {
        controller.reset();
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }

    boost::shared_ptr<Coding> coding(const boost::shared_ptr<Document>& document, int start, int length,
                                     const boost::shared_ptr<Code>& code) {
        return vntest::insertCoding(document, start, length, code);
    }
    boost::shared_ptr<Comment> comment(const boost::shared_ptr<Text>& text, int start, int length) {
        return vntest::insertComment(text, start, length, L"a note on the passage");
    }
    // The 40 characters leave room for the four-character codings that the tests place inside the
    // memo.
    boost::shared_ptr<Memo> memoOf(const boost::shared_ptr<Memoable>& owner) {
        auto memo = DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner), {std::wstring(40, L'm')});
        owner->setMemo(memo);
        return memo;
    }
    FilterData choose(const std::list<boost::shared_ptr<Text>>& texts, const std::list<boost::shared_ptr<Code>>& codes,
                      CodeFilterOperator op = CodeFilterOperator::OR,
                      const std::list<boost::shared_ptr<Group>>& groups = {}) {
        FilterData data;
        data.setTexts(texts);
        data.setGroups(groups);
        data.setCodes(codes);
        data.codeOperator = op;
        return data;
    }
    // Asks the controller directly and leaves the filter untouched, so the collection is tested
    // apart from the display. The text list goes in empty and is not looked at afterwards.
    std::vector<Piece> collect(const FilterData& data) {
        std::list<boost::shared_ptr<Text>> texts;
        return piecesOf(controller->collectSubPassages(data, texts));
    }
    // Runs the commands as one bracket of the context.
    void inBracket(int context, const std::function<void()>& commands) {
        // An assertion that fails inside the callback returns from the callback at most, so the
        // end command still runs and the bracket does not stay open for later steps.
        ContextCommand::createStartCommand(context, project)->execute();
        commands();
        ContextCommand::createEndCommand(context, project)->execute();
    }

    wxFrame* frame = nullptr;
    SelectiveFilter* filter = nullptr;
    Editor* editor = nullptr;
    std::unique_ptr<CountingController> controller;
};

}  // namespace

TEST_F(SelectionContentTest, FoldsTheChosenCodesPerTextByTheOperator) {
    auto text = addText(L"T1");
    auto x = addCode(L"x");
    auto y = addCode(L"y");
    auto unused = addCode(L"unused");
    // With exclusive ends, x covers 10 to 30, y covers 20 to 40 and the comment 5 to 25. Each pair
    // overlaps only in part, so overlap, remainder and whole passage give different ranges.
    auto xCoding = coding(text, 10, 20, x);
    auto yCoding = coding(text, 20, 20, y);
    auto note = comment(text, 5, 20);
    auto memoCode = project->getMemoCode();

    struct Case {
        const char* name;
        std::list<boost::shared_ptr<Code>> codes;
        CodeFilterOperator op;
        std::vector<Piece> expected;
    };
    // The first code in the list supplies the carrier. The two memo code rows show it: both give
    // 10 to 25, but the order decides whether comment or coding carries the piece. In the OR row
    // the stretch from 20 to 30 appears in both pieces.
    const std::vector<Case> cases = {
        {"x AND y: the overlap, carried by x", {x, y}, CodeFilterOperator::AND, {{20, 10, xCoding.get()}}},
        {"x NAND y: x outside y", {x, y}, CodeFilterOperator::NAND, {{10, 10, xCoding.get()}}},
        {"x NAND a code without codings: x unchanged", {x, unused}, CodeFilterOperator::NAND, {{10, 20, xCoding.get()}}},
        {"x AND a code without codings: nothing", {x, unused}, CodeFilterOperator::AND, {}},
        {"x OR y: both, nothing merged", {x, y}, CodeFilterOperator::OR, {{10, 20, xCoding.get()}, {20, 20, yCoding.get()}}},
        {"memo code AND x: the comment inside x", {memoCode, x}, CodeFilterOperator::AND, {{10, 15, note.get()}}},
        {"x AND memo code: x inside the comment", {x, memoCode}, CodeFilterOperator::AND, {{10, 15, xCoding.get()}}},
    };
    for (const auto& c : cases) EXPECT_EQ(collect(choose({text}, c.codes, c.op)), c.expected) << c.name;
}

TEST_F(SelectionContentTest, CollectsWhatTheChoiceReaches) {
    auto t1 = addText(L"T1");
    auto t2 = addText(L"T2");
    auto x = addCode(L"x");
    auto other = addCode(L"other");
    auto group = addGroup(L"G");
    // Only T1 joins the group, so a piece from T2 would reveal that a group reached beyond its
    // members.
    group->add(boost::weak_ptr<Groupable>(t1));
    auto inT1 = coding(t1, 0, 5, x);
    auto otherInT1 = coding(t1, 30, 5, other);
    auto inT2 = coding(t2, 0, 5, x);
    auto note = comment(t1, 50, 5);
    // One coding of x in each kind of memo, so that the carrier alone tells which memo was
    // searched.
    auto inGroupMemo = coding(memoOf(group), 0, 4, x);
    auto inCodeMemo = coding(memoOf(other), 0, 4, x);
    auto inProjectMemo = coding(memoOf(project->getMemoCode()), 0, 4, x);

    // Drops ranges and order but keeps duplicates, which the case of a text reached twice depends
    // on.
    auto carriers = [](const std::vector<Piece>& pieces) {
        std::multiset<Passage*> result;
        for (const auto& piece : pieces) result.insert(piece.carrier);
        return result;
    };
    using Set = std::multiset<Passage*>;
    // Codes alone: every text, the group memos, the code memos and the
    // project memo.
    EXPECT_EQ(carriers(collect(choose({}, {x}))),
              (Set{inT1.get(), inT2.get(), inGroupMemo.get(), inCodeMemo.get(), inProjectMemo.get()}));
    // Texts alone: their comments and codings, nothing from any memo.
    EXPECT_EQ(carriers(collect(choose({t1}, {}))), (Set{note.get(), inT1.get(), otherInT1.get()}));
    // A group alone: its members' comments and codings, not its memo.
    EXPECT_EQ(carriers(collect(choose({}, {}, CodeFilterOperator::OR, {group}))),
              (Set{note.get(), inT1.get(), otherInT1.get()}));
    // A text reached directly and through a group counts twice; the chosen
    // group's memo comes along.
    EXPECT_EQ(carriers(collect(choose({t1}, {x}, CodeFilterOperator::OR, {group}))),
              (Set{inT1.get(), inT1.get(), inGroupMemo.get()}));
    // An empty choice yields nothing, whereas codes without texts reach every text.
    EXPECT_TRUE(collect(FilterData()).empty());
}

TEST_F(SelectionContentTest, ShowsTheOrderedPiecesAndTellsTheFilterWhenNothingIsFound) {
    auto t1 = addText(L"T1", L"first text with some words in it");
    auto t2 = addText(L"T2", L"second text with other words in it");
    auto x = addCode(L"x");
    auto y = addCode(L"y");
    // The coding in T2 is inserted first, yet T1's piece is expected first: the order comes from
    // the texts and not from the insertion.
    coding(t2, 0, 6, x);
    coding(t1, 6, 4, x);
    filter->setActive(true);
    filter->enablePassagesAsCodings(true);
    filter->setFilterData(choose({}, {x}));
    // The count was not reset here, so 1 also shows that activating the still empty filter built
    // nothing.
    EXPECT_EQ(controller->builds, 1);
    EXPECT_FALSE(controller->lastKeepView);
    const auto shown = editor->getData().ranges;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.front().getDocument(), boost::shared_ptr<Document>(t1));
    EXPECT_EQ(shown.front().getRange(), Range(6, 4));
    EXPECT_EQ(shown.back().getDocument(), boost::shared_ptr<Document>(t2));

    // A second chosen item rebuilds in place. Whether passages are shown
    // reaches the filter, whose passages-as-codings button follows it.
    filter->setFilterData(choose({}, {x, y}, CodeFilterOperator::OR));
    EXPECT_TRUE(controller->lastKeepView);
    EXPECT_TRUE(filter->getPassagesAsCodingsButton()->IsShown());
    // No passage carries y. OR therefore still finds the codings of x, while AND leaves nothing
    // and the button disappears.
    filter->setFilterData(choose({}, {x, y}, CodeFilterOperator::AND));
    EXPECT_TRUE(editor->getData().ranges.empty());
    EXPECT_FALSE(filter->getPassagesAsCodingsButton()->IsShown());
}

TEST_F(SelectionContentTest, FollowsCommandsOnlyAfterTheCommandOrTheBracket) {
    auto text = addText(L"T1", std::wstring(200, L'w'));
    auto x = addCode(L"x");
    auto y = addCode(L"y");
    coding(text, 0, 10, x);
    filter->setActive(true);
    filter->setFilterData(choose({text}, {x}));
    controller->builds = 0;

    // A filter change inside a bracket waits for the bracket's end.
    inBracket(CommandContext::CODE_PANEL_ACTION, [&] {
        filter->setFilterData(choose({text}, {x, y}));
        EXPECT_EQ(controller->builds, 0);
        EXPECT_TRUE(controller->isContentOutdated());
    });
    EXPECT_EQ(controller->builds, 1);
    // Back to x alone, so that codings of y count as irrelevant further down.
    filter->setFilterData(choose({text}, {x}));
    controller->builds = 0;

    // 50 relevant codings in one bracket: one rebuild, at its end.
    inBracket(CommandContext::CODE_SELECTIONS, [&] {
        // One-character codings at 20, 23 and so on up to 167, which neither touch each other nor
        // reach the ranges used below.
        for (int i = 0; i < 50; ++i) PassageCommand::createNewCodingCommand(text, Range(20 + i * 3, 1), x)->execute();
    });
    EXPECT_EQ(controller->builds, 1);
    // One command outside a bracket: one rebuild after it; an irrelevant one none.
    PassageCommand::createNewCodingCommand(text, Range(190, 2), x)->execute();
    EXPECT_EQ(controller->builds, 2);
    // Same range as the coding before, so only the code makes the difference.
    PassageCommand::createNewCodingCommand(text, Range(190, 2), y)->execute();
    EXPECT_EQ(controller->builds, 2);

    // While the side is inactive only the flag is set; ACTIVATE rebuilds.
    filter->setActive(false);
    PassageCommand::createNewCodingCommand(text, Range(196, 2), x)->execute();
    EXPECT_EQ(controller->builds, 2);
    EXPECT_TRUE(controller->isContentOutdated());
    filter->setActive(true);
    // One rebuild makes up for the change missed while inactive and clears the flag.
    EXPECT_EQ(controller->builds, 3);
    EXPECT_FALSE(controller->isContentOutdated());
}

TEST_F(SelectionContentTest, ABorderDragRebuildsWhenTheCodingGrowsOnly) {
    auto text = addText(L"T1", std::wstring(100, L'w'));
    auto x = addCode(L"x");
    auto xCoding = coding(text, 10, 20, x);
    filter->setActive(true);
    filter->setFilterData(choose({text}, {x}));
    controller->builds = 0;

    // The length falls from 20 to 15. This neither rebuilds nor leaves the content marked as
    // outdated.
    inBracket(CommandContext::EDITOR_DRAG,
              [&] { PassageCommand::createModifyCommand(xCoding, Range(10, 15))->execute(); });
    EXPECT_EQ(controller->builds, 0);
    EXPECT_FALSE(controller->isContentOutdated());

    // The end moves from 25 to 50, beyond what the editor showed so far.
    inBracket(CommandContext::EDITOR_DRAG,
              [&] { PassageCommand::createModifyCommand(xCoding, Range(10, 40))->execute(); });
    EXPECT_EQ(controller->builds, 1);
    EXPECT_EQ(editor->getData().ranges.front().getRange(), Range(10, 40));
}

TEST_F(SelectionContentTest, TypingAtTheEndOfACommentMemoRebuildsWhenTheMemoCodeIsChosen) {
    auto text = addText(L"T1");
    auto note = comment(text, 5, 10);
    auto memo = note->getMemo();
    filter->setActive(true);
    filter->setFilterData(choose({text}, {project->getMemoCode()}));
    controller->builds = 0;

    DocumentCommand::createInsertTextCommand(memo, 0, L"front ", {})->execute();
    EXPECT_EQ(controller->builds, 0);
    // The length is read after the first insertion, so it includes those six characters and the
    // position is the true end.
    DocumentCommand::createInsertTextCommand(memo, memo->getContentLength(), L" end", {})->execute();
    EXPECT_EQ(controller->builds, 1);
}

TEST_F(SelectionContentTest, PassagesAsCodingsMakeOneCodeInOneUndoStep) {
    auto t1 = addText(L"T1", L"alpha beta gamma delta");
    auto x = addCode(L"x");
    // With other codes already under the root, its first and last child are different places,
    // which the two rounds below must tell apart.
    addCode(L"existing");
    coding(t1, 0, 5, x);
    coding(t1, 11, 5, x);
    filter->setActive(true);
    filter->setFilterData(choose({t1}, {x}));
    const auto shown = editor->getData().ranges;
    // Without any passage the later comparison of coding counts would hold trivially.
    ASSERT_FALSE(shown.empty());

    // With "0" the new code becomes the first child of the root, with "1" the last.
    for (const char* insertBottom : {"0", "1"}) {
        mainPrefs->Add("CODEMANAGER_INSERT_BOTTOM", insertBottom);
        const int codesBefore = root()->getChildCount();
        filter->notifySelectiveFilterAction(SelectiveFilterAction::PASSAGES_AS_CODING);
        ASSERT_EQ(root()->getChildCount(), codesBefore + 1) << insertBottom;
        // This pointer keeps the code alive past the undo, so the registry can still be asked for
        // its codings.
        const auto made = CodeRegistry::getRecent();
        const auto& children = root()->getChildren();
        EXPECT_EQ(std::string(insertBottom) == "0" ? children.front() : children.back(), made) << insertBottom;
        EXPECT_EQ(made->getName(), L"New code");
        EXPECT_TRUE(made->hasMemo());
        EXPECT_EQ(PassageRegistry::getCodings(made).size(), shown.size());
        ASSERT_NE(controller->getCodeEditDlg(), nullptr);
        EXPECT_EQ(controller->getCodeEditDlg()->getCode().lock(), made);
        EXPECT_TRUE(controller->getCodeEditDlg()->IsShown());
        // Hidden again so that the next round proves that the dialog is opened anew.
        controller->getCodeEditDlg()->Hide();

        // One undo takes code, memo and codings away together.
        CommandRegistry::undo(project);
        EXPECT_EQ(root()->getChildCount(), codesBefore) << insertBottom;
        EXPECT_TRUE(PassageRegistry::getCodings(made).empty());
    }
}
