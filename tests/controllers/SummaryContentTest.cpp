/*
 * Checks what the summary view gathers for a chosen text, group or code, in which order the editor
 * shows it, and which changes make it rebuild. The fixture fills a small project with overlapping
 * codings, comments and memos and wires a summary filter and an editor to a controller that counts
 * its rebuilds. The collection test passes hand-made filter data to the controller. The other
 * tests go through the filter and its toggle buttons and then read the editor's blocks, the
 * relevance answers or the rebuild count. Expected values rest on the positions set up in the
 * fixture, so changing one there affects several tests.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "commands/CommandContext.h"
#include "commands/ContextCommand.h"
#include "commands/PassageCommand.h"
#include "controllers/SummaryFilterEditorController.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "filters/gui/SummaryFilter.h"
#include "gui/VnButton.h"
#include "controllers/ContentTestSupport.h"
#include "support/GuiProjectFixture.h"

namespace {

// Adds a count to the real rebuild without replacing it. Nothing here resets the count, so a test
// sets it to zero once its preparation is done.
class CountingController : public SummaryFilterEditorController {
public:
    void buildEditorContent(bool keepState) override {
        ++builds;
        SummaryFilterEditorController::buildEditorContent(keepState);
    }
    int builds = 0;
};

using Piece = std::tuple<Document*, int, int>;

class SummaryContentTest : public vntest::GuiProjectFixture {
protected:
    // The controller is wired before the project is filled, and the filter holds no choice yet.
    // The items created here are shared by the tests below.
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = vntest::filterAboveEditor(
            "summary", [this](wxWindow* parent) { return filter = SummaryFilter::create(parent); },
            [this](wxWindow* parent) { return editor = new Editor(parent, 282); });
        controller = std::make_unique<CountingController>();
        controller->setEditor(editor);
        controller->setSummaryFilter(filter);

        t1 = addText(L"T1", std::wstring(100, L'a'));
        t2 = addText(L"T2", std::wstring(100, L'b'));
        group = addGroup(L"G");
        // T2 joins before T1 on purpose: the group's own order then differs from the display
        // order, and a summary that followed the group would be noticed.
        group->add(boost::weak_ptr<Groupable>(t2));
        group->add(boost::weak_ptr<Groupable>(t1));
        x = addCode(L"x");
        xChild = addCode(L"x child", x);
        y = addCode(L"y");
        xWide = coding(t1, 0, 10, x);
        xNarrow = coding(t1, 3, 2, x);
        xInT2 = coding(t2, 0, 10, x);
        childInT1 = coding(t1, 20, 5, xChild);
        yInT1 = coding(t1, 40, 5, y);
        yInT2 = coding(t2, 40, 5, y);
        // The comment covers 2 to 6. It lies within the wide coding (0 to 10) and encloses the
        // narrow one (3 to 5), so it meets x twice and its memo is expected twice when x is
        // chosen.
        note = comment(t1, 2, 4);
        // A comment over no characters; its memo must not turn up among the expected pieces.
        emptyNote = comment(t1, 30, 0);
        memoOf(t1);
        memoOf(t2);
        // The code x has a memo of its own, so the case that expects only the sub-code's memo also
        // shows that the chosen code's memo is left out.
        memoOf(x);
        memoOf(xChild);
    }
    // The filter is deactivated while the controller still exists, and the controller is released
    // while its widgets do. Pumping events lets the deferred destruction of the frame finish
    // before the project goes.
    void TearDown() override {
        filter->setActive(false);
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
        return vntest::insertComment(text, start, length, L"note");
    }
    void memoOf(const boost::shared_ptr<Memoable>& owner) {
        owner->setMemo(DocumentRegistry::createMemo(boost::weak_ptr<Memoable>(owner), {L"memo text"}));
    }
    // Reads the length at the time of the call, so the memo must already have its final text.
    static Piece whole(const boost::shared_ptr<Document>& memo) { return {memo.get(), 0, memo->getContentLength()}; }
    static Piece of(const boost::shared_ptr<Passage>& passage) {
        return {passage->getDocument().get(), passage->getStart(), passage->getLength()};
    }
    // Pieces of length zero are skipped, so the tests say nothing about whether the controller
    // returns such pieces. The document comes from the passage, the range from the collected
    // piece.
    std::vector<Piece> collect(const SummaryFilterData& data) {
        std::vector<Piece> result;
        for (const auto& [range, passage] : controller->collectSummary(data))
            if (range.getLength() > 0) result.emplace_back(passage->getDocument().get(), range.getStart(), range.getLength());
        return result;
    }
    // The three flags stand side by side and convert silently into each other: codings, memos,
    // comments, in that order.
    SummaryFilterData summaryOf(const std::list<boost::shared_ptr<Text>>& texts,
                                const std::list<boost::shared_ptr<Group>>& groups,
                                const std::list<boost::shared_ptr<Code>>& codes, bool codings, bool memos,
                                bool comments) {
        SummaryFilterData data;
        data.setTexts(texts);
        data.setGroups(groups);
        data.setCodes(codes);
        data.showCodings = codings;
        data.showMemos = memos;
        data.showComments = comments;
        return data;
    }
    // Chooses the item and switches the toggles as the user does.
    void show(const boost::shared_ptr<Memoable>& item, bool codings, bool memos, bool comments = false) {
        SummaryFilterData data;
        // The cast that fits the item fills its list and the others stay empty, so the choice
        // holds a single item.
        if (auto text = boost::dynamic_pointer_cast<Text>(item)) data.setTexts(std::list<boost::shared_ptr<Text>>{text});
        if (auto g = boost::dynamic_pointer_cast<Group>(item)) data.setGroups(std::list<boost::shared_ptr<Group>>{g});
        if (auto code = boost::dynamic_pointer_cast<Code>(item)) data.setCodes(std::list<boost::shared_ptr<Code>>{code});
        filter->setData(data);
        // The button's state is set before the event is sent, so the handler meets the new state.
        // ProcessEvent runs the handler at once, without an event loop. All three events are sent
        // even if a state stays the same, so tests that count rebuilds reset the counter after
        // this call.
        for (auto [button, id, on] : {std::make_tuple(filter->getCodingsButton(), SummaryFilter::CODINGS_BUTTON_ID, codings),
                                      std::make_tuple(filter->getMemosButton(), SummaryFilter::MEMOS_BUTTON_ID, memos),
                                      std::make_tuple(filter->getCommentsButton(), SummaryFilter::COMMENTS_BUTTON_ID,
                                                      comments)}) {
            button->setSelected(on);
            wxCommandEvent event(wxEVT_BUTTON, id);
            filter->GetEventHandler()->ProcessEvent(event);
        }
    }

    // The documents of the editor's blocks from top to bottom, a run of
    // blocks of one document counted once; the memo boxes of comments, which
    // the editor places inside their texts, left out.
    std::vector<Document*> shownDocuments() const {
        std::vector<Document*> shown;
        for (Block* block = editor->getStartBlock(); block; block = block->getNextBlock()) {
            Document* document = block->getDocument().get();
            // Skipping comes before the comparison with the last entry. Blocks of T1, a comment
            // memo and T1 again therefore give T1 once; otherwise the memo would split the run and
            // T1 would appear twice. Memos of codes have another owner and stay in.
            if (auto* memo = dynamic_cast<Memo*>(document))
                if (boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock())) continue;
            if (shown.empty() || shown.back() != document) shown.push_back(document);
        }
        return shown;
    }

    // The window pointers own nothing: the frame destroys its children, and TearDown destroys the
    // frame.
    wxFrame* frame = nullptr;
    SummaryFilter* filter = nullptr;
    Editor* editor = nullptr;
    std::unique_ptr<CountingController> controller;
    boost::shared_ptr<Text> t1, t2;
    boost::shared_ptr<Group> group;
    boost::shared_ptr<Code> x, xChild, y;
    boost::shared_ptr<Coding> xWide, xNarrow, xInT2, childInT1, yInT1, yInT2;
    boost::shared_ptr<Comment> note, emptyNote;
};

}  // namespace

TEST_F(SummaryContentTest, CollectsByTheFirstItemAndTheToggles) {
    auto memoCode = project->getMemoCode();
    using Set = std::multiset<Piece>;
    struct Case {
        const char* name;
        SummaryFilterData data;
        Set expected;
    };
    // Rows with several items show the precedence of text, then group, then code. In the first row
    // the group would bring in T2 and the code y would narrow the result to one coding; neither
    // happens.
    const std::vector<Case> cases = {
        {"a text wins over group and code", summaryOf({t1}, {group}, {y}, true, false, false),
         Set{of(xWide), of(xNarrow), of(childInT1), of(yInT1)}},
        {"a text's memos: its comments' memos, the zero-length one dropped", summaryOf({t1}, {}, {}, false, true, false),
         Set{whole(note->getMemo())}},
        {"a group wins over a code; its comments are the members' memos once each",
         summaryOf({}, {group}, {y}, false, false, true), Set{whole(t1->getMemo()), whole(t2->getMemo())}},
        {"a code's codings, not its sub-codes'", summaryOf({}, {}, {x}, true, false, false),
         Set{of(xWide), of(xNarrow), of(xInT2)}},
        {"a comment inside two codings of the code comes twice", summaryOf({}, {}, {x}, false, true, false),
         Set{whole(note->getMemo()), whole(note->getMemo())}},
        {"the memo code collects every comment memo", summaryOf({}, {}, {memoCode}, false, true, false),
         Set{whole(note->getMemo())}},
        {"a code's comments are its descendants' memos", summaryOf({}, {}, {x}, false, false, true),
         Set{whole(xChild->getMemo())}},
        {"a code without sub-codes, comments only: nothing", summaryOf({}, {}, {y}, false, false, true), Set{}},
        {"all toggles off: nothing", summaryOf({t1}, {}, {}, false, false, false), Set{}},
    };
    for (const auto& c : cases) {
        const auto pieces = collect(c.data);
        // The multiset ignores order but counts repeats, as the comment that comes twice requires.
        EXPECT_EQ(Set(pieces.begin(), pieces.end()), c.expected) << c.name;
    }
}

TEST_F(SummaryContentTest, ShowsTheTextsInDisplayOrderThenTheCodeMemos) {
    auto t3 = addText(L"T3", std::wstring(50, L'c'));
    // Gives T3 a passage of x, so it has something to show both for the code and for the group.
    coding(t3, 5, 10, x);
    group->add(boost::weak_ptr<Groupable>(t3));
    const std::vector<Document*> texts{t1.get(), t2.get(), t3.get()};
    struct Case {
        const char* name;
        boost::shared_ptr<Memoable> item;
        bool comments;
        std::vector<Document*> expected;
    };
    // The group lists its members as T2, T1, T3: the summary keeps the
    // project's display order all the same.
    const std::vector<Case> cases = {
        {"a code's codings, then its sub-code's memo", x, true,
         {t1.get(), t2.get(), t3.get(), xChild->getMemo().get()}},
        {"a group's members", group, false, texts},
    };
    for (const auto& c : cases) {
        // Memos stay switched off, so the only memo expected is the sub-code's, which the comments
        // toggle brings in.
        show(c.item, true, false, c.comments);
        EXPECT_EQ(shownDocuments(), c.expected) << c.name;
        // A rebuild into the buffer keeps the order.
        controller->buildEditorContent(true);
        EXPECT_EQ(shownDocuments(), c.expected) << c.name << ", rebuilt";
    }
}

TEST_F(SummaryContentTest, RelevanceLooksAtTheFirstTextAndCodeOnly) {
    show(x, true, true);
    EXPECT_TRUE(controller->isPassageCodingRelevant(xInT2.get()));
    // The coding belongs to the sub-code, and choosing x does not extend to it.
    EXPECT_FALSE(controller->isPassageCodingRelevant(childInT1.get()));
    EXPECT_TRUE(controller->isPassageMemoRelevant(note.get()));
    show(t1, true, true);
    EXPECT_TRUE(controller->isPassageCodingRelevant(yInT1.get()));
    // The code is the same as in the line before; the coding lies in T2, which is not chosen.
    EXPECT_FALSE(controller->isPassageCodingRelevant(yInT2.get()));
    EXPECT_TRUE(controller->isPassageMemoRelevant(note.get()));
    // A group alone makes nothing relevant.
    show(group, true, true);
    EXPECT_FALSE(controller->isPassageCodingRelevant(yInT1.get()));
    EXPECT_FALSE(controller->isPassageMemoRelevant(note.get()));
    show(x, false, false);
    // The same coding was relevant at the start. With the toggles off, the chosen code no longer
    // makes it so.
    EXPECT_FALSE(controller->isPassageCodingRelevant(xInT2.get()));
}

TEST_F(SummaryContentTest, RebuildsAfterTheCommandWhileShownAndOnActivationOtherwise) {
    filter->setActive(true);
    show(x, true, false);
    controller->builds = 0;
    auto run = [](Command* command) { command->execute(); };

    run(PassageCommand::createNewCodingCommand(t2, Range(60, 5), x));
    EXPECT_EQ(controller->builds, 1);
    // Same text but a code that is not chosen, so the count stays where it was.
    run(PassageCommand::createNewCodingCommand(t2, Range(70, 5), y));
    EXPECT_EQ(controller->builds, 1);

    // A border drag that lengthens the coding rebuilds; one that shortens it does not.
    auto drag = [&](const Range& to) {
        // The change runs between the start and end of a drag context, and the count is read only
        // after the end.
        ContextCommand::createStartCommand(CommandContext::EDITOR_DRAG, project)->execute();
        run(PassageCommand::createModifyCommand(xInT2, to));
        ContextCommand::createEndCommand(CommandContext::EDITOR_DRAG, project)->execute();
    };
    // The coding starts with length 10. It shrinks to 8 here and then grows to 12, and only the
    // second step adds a rebuild.
    drag(Range(0, 8));
    EXPECT_EQ(controller->builds, 1);
    drag(Range(0, 12));
    EXPECT_EQ(controller->builds, 2);

    // Hidden: a deletion only marks; showing the view rebuilds once.
    filter->setActive(false);
    run(PassageCommand::createDeletePassageCommand(xInT2));
    EXPECT_EQ(controller->builds, 2);
    EXPECT_TRUE(controller->isDirty());
    filter->setActive(true);
    // The second activation finds nothing marked, so the count rises by one in total and not by
    // two.
    filter->setActive(true);
    EXPECT_EQ(controller->builds, 3);
    EXPECT_FALSE(controller->isDirty());

    // With a group alone, a change in a member text marks nothing.
    show(group, true, true);
    // The filter is active at this point, so a rebuild would show in the count. T1 belongs to the
    // group, yet the new coding neither rebuilds nor marks.
    controller->builds = 0;
    run(PassageCommand::createNewCodingCommand(t1, Range(80, 5), y));
    EXPECT_EQ(controller->builds, 0);
    EXPECT_FALSE(controller->isDirty());
}
