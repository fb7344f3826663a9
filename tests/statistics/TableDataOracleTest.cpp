// Random sequences of real commands on a small project: after every step each
// table data object equals a fresh object calculated for the same filter.
#include <memory>
#include <random>

#include "StatisticsFixture.h"
#include "commands/CodeCommand.h"
#include "commands/ContextCommand.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "commands/PassageCommand.h"

using namespace vntest;

namespace {

// One configuration of a table under test. variants[i] describes objects[i], so the same index
// rebuilds the matching fresh table. rangeSwitch also decides how strictly the passage ids are
// compared.
struct Variant {
    Calculation calculation;
    bool aggregation;
    bool rangeSwitch;
};

// The tables in objects are calculated once in SetUp and from then on only follow what the
// commands notify. After a step, make() calculates a second table from the same filter and
// variant, and difference() must find nothing. The test parameter seeds the one generator from
// which the project and the steps are drawn, so a failing seed can be run again.
class TableDataOracleTest : public StatisticsFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        StatisticsFixture::SetUp();
        // Whatever a document command asks is answered with yes, so no step waits for a user.
        // TearDown takes the handler away again.
        DocumentCommand::setQuestionHandler([](const std::wstring&) { return true; });
        // The seed must be set before the first pick() below, because the 25 codings already draw
        // from the generator.
        random.seed(GetParam());
        std::vector<boost::shared_ptr<Text>> texts;
        for (int i = 0; i < 5; ++i)
            texts.push_back(addText(L"T" + std::to_wstring(i), L"Some words in a text of the project, long enough."));
        auto a = addCode(L"A");
        auto a1 = addCode(L"A1", a);
        addCode(L"A2", a);
        addCode(L"A11", a1);
        auto b = addCode(L"B");
        addCode(L"B1", b);
        addCode(L"C");
        for (int i = 0; i < 25; ++i) {
            auto doc = texts[static_cast<std::size_t>(pick(5))];
            addCoding(doc, someRange(doc, 15), pickFrom(codes()));
        }
        addComment(texts[0], Range(3, 6), L"comment memo");
        addComment(texts[1], Range(10, 4), L"another");
        addMemo(texts[2], L"text memo words");
        auto g = GroupRegistry::create(L"G", project, -1, false);
        g->add(boost::shared_ptr<Groupable>(texts[1]));
        g->add(boost::shared_ptr<Groupable>(texts[3]));
        auto h = GroupRegistry::create(L"H", project, -1, false);
        h->add(boost::shared_ptr<Groupable>(texts[4]));
        addMemo(h, L"group memo");
        CommandRegistry::cleanUp(project);

        // T0 to T2 have rows of their own, while T3 and T4 are seen only through their groups G
        // and H. T1 is both a row and a member of G, so its passages show in two rows. A2, A11 and
        // B1 are no columns and count only when aggregating, and C belongs to no column at all.
        filter.setTexts(std::list<boost::shared_ptr<Text>>{texts[0], texts[1], texts[2]});
        filter.setGroups(std::list<boost::shared_ptr<Group>>{g, h});
        filter.setCodes(std::list<boost::shared_ptr<Code>>{a, a1, b, project->getMemoCode()});

        // Calculations 1 to 4 come in four variants each and calculation 5 in two, as it is made
        // only with the switch off: 4 * 4 + 2 = 18 tables.
        for (int c = 1; c <= 5; ++c)
            for (bool aggregation : {false, true})
                for (bool rangeSwitch : {false, true}) {
                    if (c == 5 && rangeSwitch) continue;
                    variants.push_back({static_cast<Calculation>(c), aggregation, rangeSwitch});
                    objects.emplace_back(make(variants.back()));
                    objects.back()->setActive(true);
                }
        // Calculated like the others but not activated, so it stays inactive through all the steps
        // until the test wakes it at the end.
        sleeper.reset(make({Calculation::ABSOLUTE_FREQUENCIES, true, true}));
    }
    // The tables go first, while the project set up by the base class still stands. The base class
    // is torn down last.
    void TearDown() override {
        objects.clear();
        sleeper.reset();
        DocumentCommand::setQuestionHandler(nullptr);
        StatisticsFixture::TearDown();
    }

    // Gives a calculated but inactive table that the caller owns; the call sites hand it to a
    // unique_ptr. The switches are set before calculateCells so that the calculation already runs
    // under them. The factory gives null for a value outside 1 to 5, and the result is used
    // unchecked, so a variant must name a real calculation.
    TableData* make(const Variant& v) {
        TableData* data = TableDataFactory::create(v.calculation);
        if (auto* frequency = dynamic_cast<FrequenceAbsoluteData*>(data))
            frequency->setUpdateAfterPassageRangeUpdate(v.rangeSwitch);
        data->setAggregationByCodes(v.aggregation);
        data->calculateCells(filter);
        return data;
    }
    // Compares each live table with a fresh one. The order of the passage ids counts only for
    // variants with the range switch on; the others need just the same set of ids. ASSERT_EQ
    // leaves only this helper, not the test that calls it, which is why the test asks
    // HasFatalFailure() itself.
    void expectAllCurrent(const std::string& step) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::unique_ptr<TableData> fresh(make(variants[i]));
            const auto diff = difference(*objects[i], *fresh, variants[i].rangeSwitch);
            ASSERT_EQ(diff, "") << "calculation " << static_cast<int>(variants[i].calculation) << " aggregation "
                                << variants[i].aggregation << " range switch " << variants[i].rangeSwitch
                                << " after " << step;
        }
    }

    // Gives a number from 0 to n - 1, so pick(5) yields 0 to 4. For n of zero or less it returns 0
    // without drawing from the generator.
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random); }
    template <class T>
    T pickFrom(const std::list<T>& items) {
        auto it = items.begin();
        std::advance(it, pick(static_cast<int>(items.size())));
        return *it;
    }
    std::list<boost::shared_ptr<Code>> codes() const { return project->getRootCode()->getDescendants(); }
    // The range has at least one character and stays inside a document with content. With 50
    // characters and start 49 the length is cut to 1; with start 10 and maxLength 15 it is 1 to
    // 15. An empty document would give the range (0, 1), beyond its content, which is why
    // documents() leaves such documents out.
    Range someRange(const boost::shared_ptr<Document>& d, int maxLength) {
        const int n = d->getContentLength();
        const int start = pick(std::max(n, 1));
        const int length = std::max(1, std::min(n - start, 1 + pick(maxLength)));
        return Range(start, length);
    }
    // Texts and every registered memo with content.
    std::list<boost::shared_ptr<Document>> documents() const {
        std::list<boost::shared_ptr<Document>> result;
        for (const auto& d : DocumentRegistry::getAllDocuments(project))
            if (d->getContentLength() > 0) result.push_back(d);
        return result;
    }
    std::list<boost::shared_ptr<Passage>> passages() const {
        std::list<boost::shared_ptr<Passage>> all;
        for (const auto& d : DocumentRegistry::getAllDocuments(project)) all.splice(all.end(), PassageRegistry::getPassages(d));
        return all;
    }

    // Draws one of the kinds of change and fills what before any early return, so the name is
    // known even when there is nothing to do and the result is null. New codings take three of the
    // sixteen numbers and inserted text two (14 and 15). The lists are fetched anew on each call
    // because the step before may have changed them.
    Command* randomCommand(std::string& what) {
        const auto texts = DocumentRegistry::getAllTexts(project);
        const auto docs = documents();
        const auto cs = codes();
        const auto groups = GroupRegistry::getAllGroups(project);
        const auto all = passages();
        switch (pick(16)) {
            case 0:
            case 1:
            case 2: {
                what = "new coding";
                if (docs.empty() || cs.empty()) return nullptr;
                auto doc = pickFrom(docs);
                return PassageCommand::createNewCodingCommand(doc, someRange(doc, 12), pickFrom(cs));
            }
            case 3: {
                what = "new comment";
                if (texts.empty()) return nullptr;
                auto text = pickFrom(texts);
                return PassageCommand::createNewCommentCommand(text, someRange(text, 8));
            }
            case 4: {
                what = "delete passage";
                if (all.empty()) return nullptr;
                return PassageCommand::createDeletePassageCommand(pickFrom(all));
            }
            case 5: {
                what = "recode";
                std::list<boost::shared_ptr<Passage>> codings;
                for (const auto& p : all)
                    if (p->getType() == PassageType::CODING) codings.push_back(p);
                if (codings.empty() || cs.empty()) return nullptr;
                return PassageCommand::createSetCodeCommand(pickFrom(codings), pickFrom(cs));
            }
            case 6: {
                what = "resize";
                if (all.empty()) return nullptr;
                auto p = pickFrom(all);
                return PassageCommand::createModifyCommand(p, someRange(p->getDocument(), 15));
            }
            case 7: {
                what = "group members";
                if (groups.empty() || texts.empty()) return nullptr;
                auto group = pickFrom(groups);
                auto text = pickFrom(texts);
                switch (pick(3)) {
                    case 0: return GroupCommand::createInsertToGroupCommand(group, text);
                    case 1: return GroupCommand::createRemoveFromGroupCommand(group, text);
                    default: {
                        const auto members = group->getMember();
                        // Moving the last member before the first needs two different members. The
                        // members are weak pointers, so both are locked and checked before use.
                        if (members.size() < 2) return nullptr;
                        auto member = members.back().lock();
                        auto before = members.front().lock();
                        if (!member || !before) return nullptr;
                        return GroupCommand::createMoveMemberCommand(group, member, before);
                    }
                }
            }
            case 8: {
                what = "new code";
                // The root becomes the parent when there are no codes, and otherwise in about one
                // draw of three.
                auto parent = cs.empty() || pick(3) == 0 ? project->getRootCode() : pickFrom(cs);
                return CodeCommand::createNewCodeCommand(L"N" + std::to_wstring(pick(1000)), parent, -1);
            }
            case 9: {
                what = "move code";
                if (cs.size() < 2) return nullptr;
                auto code = pickFrom(cs);
                auto parent = pickFrom(cs);
                // A code cannot go below itself or one of its own descendants, since the tree
                // would then hold a cycle. Such a draw moves it to the root instead.
                if (parent == code || parent->isDescendantOf(code.get())) parent = project->getRootCode();
                return CodeCommand::createMoveCodeCommand(code, parent, 0);
            }
            case 10: {
                what = "delete code";
                if (cs.size() < 4) return nullptr;
                return CodeCommand::createDeleteCodeCommand(pickFrom(cs));
            }
            case 11: {
                what = "delete text";
                // A text is deleted only while there are three or more, so at least two remain for
                // the steps that follow.
                if (texts.size() < 3) return nullptr;
                return DocumentCommand::createDeleteDocumentCommand(pickFrom(texts));
            }
            case 12: {
                what = "memo";
                // Without a group, or when the draw says so, the memo goes to a text. In both
                // branches an owner that already has a memo is passed over.
                if (pick(2) && !groups.empty()) {
                    auto group = pickFrom(groups);
                    if (dumpMemo(group->getMemo()) != L"-") return nullptr;
                    return DocumentCommand::createNewMemoCommand(group, L"group memo text", {0});
                }
                if (texts.empty()) return nullptr;
                auto text = pickFrom(texts);
                if (dumpMemo(text->getMemo()) != L"-") return nullptr;
                return DocumentCommand::createNewMemoCommand(text, L"text memo text", {0});
            }
            case 13: {
                what = "comment memo text";
                std::list<boost::shared_ptr<Comment>> comments;
                for (const auto& p : all)
                    if (auto c = boost::dynamic_pointer_cast<Comment>(p)) comments.push_back(c);
                if (comments.empty()) return nullptr;
                auto memo = pickFrom(comments)->getMemo();
                // A comment may have no real memo: the pointer can be null, the shared NullMemo,
                // or a memo the registry does not list. Text is inserted only into a registered
                // one.
                if (!memo || memo == NullMemo::getShPtr() || DocumentRegistry::getIndex(memo) < 0) return nullptr;
                return DocumentCommand::createInsertTextCommand(memo, 0, L"memo words ", {});
            }
            default: {
                what = "insert text";
                if (texts.empty()) return nullptr;
                auto text = pickFrom(texts);
                // The + 1 lets the text also be appended: 50 characters give positions 0 to 50.
                return DocumentCommand::createInsertTextCommand(text, pick(text->getContentLength() + 1), L"abc ",
                                                                {});
            }
        }
    }

    // Of ten draws one is an undo, one a redo, one a bracket of three commands, and seven are
    // single commands. If no single command was possible, nothing has changed and the comparison
    // is skipped.
    void step(int index) {
        std::string what;
        const int kind = pick(10);
        if (kind == 0) {
            what = "undo";
            CommandRegistry::undo(project);
        } else if (kind == 1) {
            what = "redo";
            CommandRegistry::redo(project);
        } else if (kind == 2) {
            what = "bracket";
            // Start and end carry the same number. The tables are compared only after the end
            // command, so what counts is their state after the whole bracket, not in between. An
            // inner command that was not possible is left out, though its name still appears in
            // the message.
            ContextCommand::createStartCommand(77, project)->execute();
            for (int i = 0; i < 3; ++i) {
                std::string inner;
                if (Command* command = randomCommand(inner)) command->execute();
                what += " " + inner;
            }
            ContextCommand::createEndCommand(77, project)->execute();
        } else {
            Command* command = randomCommand(what);
            if (!command) return;
            command->execute();
        }
        expectAllCurrent("step " + std::to_string(index) + ": " + what);
    }

    std::mt19937 random;
    TableFilterData filter;
    std::vector<Variant> variants;
    std::vector<std::unique_ptr<TableData>> objects;
    std::unique_ptr<TableData> sleeper;
};

// Checks the starting state first, so that a fault of the set-up is not taken for one of step 0,
// then runs up to 80 steps and stops at the first fatal failure.
TEST_P(TableDataOracleTest, EveryStepEqualsAFreshCalculation) {
    expectAllCurrent("set-up");
    for (int i = 0; i < 80 && !HasFatalFailure(); ++i) step(i);
    if (HasFatalFailure()) return;
    // The counter connects before the activation so that it sees its signal. However many changes
    // piled up while the table slept, waking it must bring it up to date with at most one CHANGED.
    ChangeCounter counter(*sleeper);
    sleeper->setActive(true);
    std::unique_ptr<TableData> fresh(make({Calculation::ABSOLUTE_FREQUENCIES, true, true}));
    EXPECT_EQ(difference(*sleeper, *fresh, true), "");
    EXPECT_LE(counter.count, 1);
}

// A full calculation fills the cells from the counts row by row; cell by
// cell, as an update recounts them, gives the same table.
TEST_P(TableDataOracleTest, FullCalculationEqualsCellByCellCounting) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (variants[i].calculation == Calculation::INTERSECTIONS) continue;
        std::unique_ptr<TableData> cellByCell(make(variants[i]));
        cellByCell->clear(true);
        ASSERT_TRUE(cellByCell->applyFilterData(filter));
        // The qualified call runs the base class's initCells even where the calculation has its
        // own. The store must be cleared and the filter applied before that, because the cells are
        // filled for the layout the filter gives.
        cellByCell->TableData::initCells();
        // The ids must be in the same order here for each variant, as both ways of calculating
        // list a cell's passages alike.
        EXPECT_EQ(difference(*objects[i], *cellByCell, true), "")
            << "calculation " << static_cast<int>(variants[i].calculation) << " aggregation "
            << variants[i].aggregation;
    }
}

// The end of the range is not included, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, TableDataOracleTest, ::testing::Range(1u, 9u));

}  // namespace
