// The filters without a window: the text view's filter and the statistics
// table's filter, and the activation rule they share.
#include <gtest/gtest.h>

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "filters/FilterData.h"
#include "filters/gui/SingleFilter.h"
#include "filters/gui/TableFilter.h"
#include "filters/gui/FilterSignalLog.h"
#include "support/GuiProjectFixture.h"

namespace {

using vntest::Names;

using TextList = std::list<boost::weak_ptr<Text>>;

// Builds the selection from strong pointers but stores weak ones, so the result keeps no text
// alive; the fixture's a, b and c do that. The list keeps the order of the arguments, which
// matters because SingleFilter picks the first new text.
TextFilterData textsOf(std::initializer_list<boost::shared_ptr<Text>> texts) {
    TextFilterData data;
    for (const auto& text : texts) data.texts.push_back(text);
    return data;
}

// A table filter that counts its recomputations in the signal log.
class CountingTableFilter : public TableFilter {
public:
    // The log is held by reference and must outlive the filter. Here the filter is a local of the
    // test body and the log a member of the fixture, which is destroyed later.
    explicit CountingTableFilter(vntest::FilterSignalLog& log) : log(log) {}
    // Writes the recomputation into the same sequence as the signals, so one expected list checks
    // how often it ran and that it came after them.
    void applyFilter() override { log.onData(SearchFilterActionSlotData{}); }

private:
    vntest::FilterSignalLog& log;
};

class WindowlessFilterTest : public vntest::GuiProjectFixture {
protected:
    // The base fixture is set up first, so that the three texts are added to a fixture that is
    // ready.
    void SetUp() override {
        GuiProjectFixture::SetUp();
        a = addText(L"A");
        b = addText(L"B");
        c = addText(L"C");
    }
    // Turns the weak list into raw pointers, so that a comparison checks identity and order. An
    // expired entry shows up as a null pointer instead of being skipped. The pointers stay usable
    // only while something else owns the texts.
    static std::vector<Text*> held(const TextFilterData& data) {
        std::vector<Text*> result;
        for (const auto& text : data.texts) result.push_back(text.lock().get());
        return result;
    }

    vntest::FilterSignalLog log;
    boost::shared_ptr<Text> a, b, c;
};

// Records whether the filter already counted as active when its slot ran.
struct ActiveProbe : ActionListener {
    // A sender that is no SingleFilter gives a null cast and leaves sawActive false. The second
    // cast goes sideways from the sender to the text interface, which works only if the sender
    // pointer leads to the complete filter object.
    SlotResult onActivate(FilterActionSlotData data) {
        auto* filter = dynamic_cast<SingleFilter*>(data.sender);
        sawActive = filter && filter->isActive();
        castToTextInterface = dynamic_cast<TextFilterDataInterface*>(data.sender) != nullptr;
        return NEXT_SLOT;
    }
    bool sawActive = false;
    bool castToTextInterface = false;
};

}  // namespace

// Four calls give two signals: false on a new filter and the second true change nothing. The probe
// reads the flag from inside the slot, so it sees true only if the flag is stored before the
// signal goes out.
TEST_F(WindowlessFilterTest, SetActiveFiresOnlyOnAChangeAfterStoringTheFlag) {
    SingleFilter filter;
    log.listen(&filter);
    ActiveProbe probe;
    filter.connectFilterAction(FilterAction::ACTIVATE, &ActiveProbe::onActivate, &probe);

    EXPECT_FALSE(filter.isActive());
    filter.setActive(false);
    filter.setActive(true);
    filter.setActive(true);
    filter.setActive(false);
    EXPECT_EQ(log.take(), (Names{"ACTIVATE", "DEACTIVATE"}));
    EXPECT_TRUE(probe.sawActive);
    EXPECT_TRUE(probe.castToTextInterface);
}

TEST_F(WindowlessFilterTest, GetDataIsACopy) {
    SingleFilter filter;
    filter.setTextFilterData(textsOf({a}));
    FilterData copy = filter.getData();
    // Only the local record goes from A to B; the filter must still hold A.
    copy.setTexts(TextList{b});
    EXPECT_EQ(held(filter.getTextFilterData()), std::vector<Text*>{a.get()});
}

// The first offered text that the filter does not hold yet replaces the held one. With A held, [A,
// B] skips A and takes B, while [A] alone offers nothing new and stays silent. An empty list
// clears the filter, with a signal only if it held something.
TEST_F(WindowlessFilterTest, SingleFilterKeepsTheFirstNewText) {
    struct Case {
        const char* name;
        std::vector<boost::shared_ptr<Text>> before;
        std::vector<boost::shared_ptr<Text>> offered;
        std::vector<Text*> after;
        int changes;
    };
    const std::vector<Case> cases = {
        {"empty + [A] holds A", {}, {a}, {a.get()}, 1},
        {"A + [A, B] holds B", {a}, {a, b}, {b.get()}, 1},
        {"A + [B, C] holds B", {a}, {b, c}, {b.get()}, 1},
        {"A + [A] fires nothing", {a}, {a}, {a.get()}, 0},
        {"A + [] empties", {a}, {}, {}, 1},
        {"empty + [] fires nothing", {}, {}, {}, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SingleFilter filter;
        if (!test.before.empty()) filter.setTextFilterData(textsOf({test.before.front()}));
        // The log listens only from here on, so setting up the "before" state is not counted.
        log.listen(&filter);
        TextFilterData offered;
        for (const auto& text : test.offered) offered.texts.push_back(text);
        filter.setTextFilterData(offered);
        EXPECT_EQ(held(filter.getTextFilterData()), test.after);
        EXPECT_EQ(log.count("FILTER"), test.changes);
        // The cases share the fixture's log, so it is emptied here for the next count to start at
        // zero.
        log.take();
    }
}

TEST_F(WindowlessFilterTest, SingleFilterTakesNoGroupsCodesOrFlags) {
    SingleFilter filter;
    filter.setTextFilterData(textsOf({a}));
    log.listen(&filter);
    auto group = addGroup(L"G");
    GroupFilterData groups;
    groups.groups.push_back(group);
    // The filter cannot hold G, and a selection without texts empties it: A goes, and that is the
    // one change reported.
    filter.setGroupFilterData(groups);
    EXPECT_TRUE(filter.getTextFilterData().texts.empty());
    EXPECT_TRUE(filter.getGroupFilterData().groups.empty());
    EXPECT_EQ(log.take(), (Names{"FILTER"}));

    // Of this mixed record only B survives; the code K and the sub-code flag are dropped.
    FilterData record;
    record.setTexts(TextList{b});
    record.addCode(addCode(L"K"));
    record.withSubcodes = true;
    filter.setFilterData(record);
    const FilterData kept = filter.getFilterData();
    EXPECT_EQ(held(filter.getTextFilterData()), std::vector<Text*>{b.get()});
    EXPECT_TRUE(kept.codesEmpty());
    EXPECT_FALSE(kept.withSubcodes);
    filter.clear();
    filter.clear();
    // One signal comes from taking B and one from the first clear; the second clear finds the
    // filter empty already.
    EXPECT_EQ(log.take(), (Names{"FILTER", "FILTER"}));
}

// Offered [expired, B], the filter does not move on to B: the expired entry counts as the first
// new text, and the filter stays empty and silent.
TEST_F(WindowlessFilterTest, SingleFilterIgnoresAnExpiredFirstNewText) {
    SingleFilter filter;
    log.listen(&filter);
    boost::weak_ptr<Text> expired;
    {
        auto gone = boost::make_shared<Text>(L"X", boost::shared_ptr<Memo>(), project);
        expired = gone;
    }
    // If something else still owned the text, the rest of the test would not be about an expired
    // entry, so it stops here.
    ASSERT_TRUE(expired.expired());
    TextFilterData offered;
    offered.texts = {expired, b};
    filter.setTextFilterData(offered);
    EXPECT_TRUE(filter.getTextFilterData().texts.empty());
    EXPECT_TRUE(log.take().empty());
}

// Remembers whether the held text still existed while FILTER_CHANGED ran.
struct DeletionProbe : ActionListener {
    SlotResult onChanged(FilterActionSlotData) {
        stillListed = DocumentRegistry::getIndex(text) >= 0;
        ++changes;
        return NEXT_SLOT;
    }
    // A strong pointer, so the object itself survives its removal. What the slot checks is whether
    // the registry still lists it.
    boost::shared_ptr<Text> text;
    bool stillListed = false;
    int changes = 0;
};

// Removing B, which the filter does not hold, fires nothing. Removing A fires once, at a moment
// when A is still listed, so slots can look it up; afterwards the filter is empty.
TEST_F(WindowlessFilterTest, DeletingTheHeldTextEmptiesTheFilterWhileItStillExists) {
    SingleFilter filter;
    filter.setTextFilterData(textsOf({a}));
    DeletionProbe probe;
    probe.text = a;
    filter.connectFilterAction(FilterAction::FILTER_CHANGED, &DeletionProbe::onChanged, &probe);

    DocumentRegistry::remove(b);
    EXPECT_EQ(probe.changes, 0);
    DocumentRegistry::remove(a);
    EXPECT_EQ(probe.changes, 1);
    EXPECT_TRUE(probe.stillListed);
    EXPECT_TRUE(filter.getTextFilterData().texts.empty());
}

TEST_F(WindowlessFilterTest, TableFilterFiresEachSelectionSignalThenAppliesOnce) {
    CountingTableFilter filter(log);
    log.listen(&filter);
    auto group = addGroup(L"G");
    auto code = addCode(L"K");

    FilterData record;
    record.setTexts(TextList{a, b});
    record.setGroups(std::list<boost::weak_ptr<Group>>{group});
    filter.setFilterData(record);
    // No CODE signal, as the record's codes are as empty as the filter's. However many selections
    // change, DATA_CHANGED and the recomputation come once, at the end.
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "DATA_CHANGED", "FILTER"}));

    CodeFilterData codes;
    codes.codes.push_back(code);
    codes.withSubcodes = true;
    codes.codeOperator = CodeFilterOperator::AND;
    filter.setCodeFilterData(codes);
    EXPECT_EQ(log.take(), (Names{"CODE", "DATA_CHANGED", "FILTER"}));
    // The operator is never handed out; the sub-code flag is the record's own.
    EXPECT_EQ(filter.getCodeFilterData().codeOperator, CodeFilterOperator::OR);
    EXPECT_FALSE(filter.getCodeFilterData().withSubcodes);

    // Reordered lists and other flags change nothing.
    FilterData reordered = filter.getFilterData();
    reordered.setTexts(TextList{b, a});
    reordered.codeOperator = CodeFilterOperator::NAND;
    reordered.withSubcodes = true;
    filter.setFilterData(reordered);
    EXPECT_TRUE(log.take().empty());

    // Equal length, one item different.
    filter.setTextFilterData(textsOf({a, c}));
    // The step from A, B to A, C would be missed by comparing lengths alone.
    EXPECT_EQ(log.take(), (Names{"TEXT", "DATA_CHANGED", "FILTER"}));
}

// The selections are stored and signalled one after the other. The record brings A and K, but the
// text slot counts one text and no code, because the codes are stored only after the text signal.
// A slot that needs the whole record must wait for a later signal.
TEST_F(WindowlessFilterTest, TableFilterSlotsSeeTheNewTextsWithTheOldCodes) {
    CountingTableFilter filter(log);
    struct Probe : ActionListener {
        SlotResult onText(TextFilterActionSlotData data) {
            auto* table = dynamic_cast<TableFilter*>(data.sender);
            textsSeen = table->getFilterData().texts.size();
            codesSeen = table->getFilterData().codes.size();
            return NEXT_SLOT;
        }
        size_t textsSeen = 0, codesSeen = 0;
    } probe;
    filter.connectTextFilterAction(TextFilterAction::TEXT_SELECTION_CHANGED, &Probe::onText, &probe);
    FilterData record;
    record.setTexts(TextList{a});
    record.addCode(addCode(L"K"));
    filter.setFilterData(record);
    EXPECT_EQ(probe.textsSeen, 1u);
    EXPECT_EQ(probe.codesSeen, 0u);
}

// Clearing an empty filter is silent, while clearing one that holds A sends the same signals as
// any other text change.
TEST_F(WindowlessFilterTest, TableFilterClear) {
    CountingTableFilter filter(log);
    log.listen(&filter);
    filter.clear();
    EXPECT_TRUE(log.take().empty());
    filter.setTextFilterData(textsOf({a}));
    log.take();
    filter.clear();
    EXPECT_EQ(log.take(), (Names{"TEXT", "DATA_CHANGED", "FILTER"}));
    TableFilterData given;
    given.setTexts(TextList{c});
    filter.setData(given);
    EXPECT_EQ(held(filter.getTextFilterData()), std::vector<Text*>{c.get()});
}
