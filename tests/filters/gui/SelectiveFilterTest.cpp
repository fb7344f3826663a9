/*
 * Checks a SelectiveFilter panel, which holds chosen texts, groups and codes and shows them as
 * chips in a text column and a code column. The tests hand data to the panel through its setters,
 * its buttons or the registries, then compare three things: the windows in the columns, the data
 * read back, and the signals in the fixture's log. Signals appear as a group for the changed side
 * followed by FILTER, and data equal to what is held gives none. Since the log keeps growing until
 * it is taken, setup steps are drained before the step under test.
 */
#include <gtest/gtest.h>

#include "data/GroupRegistry.h"
#include "filters/gui/FilterPanelTestSupport.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/DropDownCtrl.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"

namespace {

using vntest::Names;
using CodeList = std::list<boost::weak_ptr<Code>>;

class SelectiveFilterTest : public vntest::FilterPanelFixture {
protected:
    void SetUp() override {
        FilterPanelFixture::SetUp();
        panel = SelectiveFilter::create(frame, "A");
        place(panel);
        log.listen(panel);
    }
    // Switches the panel off before the fixture takes down what the panel works with.
    void TearDown() override {
        panel->setActive(false);
        FilterPanelFixture::TearDown();
    }
    // Starts from the held data and replaces the code list alone, so the operator and the sub-code
    // flag stay as they are. A fresh CodeFilterData would reset both.
    void giveCodes(const CodeList& codes) {
        CodeFilterData data = panel->getCodeFilterData();
        data.codes = codes;
        panel->setCodeFilterData(data);
    }
    void giveTexts(std::list<boost::weak_ptr<Text>> texts) { panel->setTextFilterData(TextFilterData{texts}); }
    wxWindow* codeColumn() const { return panel->getCodesColumn()->getContentPanel(); }
    wxWindow* textColumn() const { return panel->getTextsColumn()->getContentPanel(); }
    // The code column as kinds: "chip" and "operator".
    std::vector<std::string> codeColumnKinds() const {
        std::vector<std::string> kinds;
        for (wxWindow* w : windowsOf(codeColumn())) {
            if (dynamic_cast<FilterItem*>(w)) kinds.push_back("chip");
            else if (dynamic_cast<DropDownCtrl*>(w)) kinds.push_back("operator");
            else kinds.push_back("other");
        }
        return kinds;
    }
    // Needs a drop-down, so at least two codes must be chosen. If the selected option has another
    // type, the -1 makes the comparison in the test fail instead of reading through a null
    // pointer.
    CodeFilterOperator shownOperator() const {
        auto* option = dynamic_cast<TypedDropDownOption<CodeFilterOperator>*>(
            panel->getOperatorSelection()->getSelectedOption());
        return option ? option->getValue() : static_cast<CodeFilterOperator>(-1);
    }

    SelectiveFilter* panel = nullptr;
};

}  // namespace

TEST_F(SelectiveFilterTest, ANewPanelInvitesAndShowsNoButtons) {
    EXPECT_TRUE(chipsOf(textColumn()).empty());
    EXPECT_TRUE(chipsOf(codeColumn()).empty());
    // The drop-down is created on demand: with fewer than two codes there is nothing to combine
    // and the pointer is null.
    EXPECT_EQ(panel->getOperatorSelection(), nullptr);
    ASSERT_NE(panel->getTextsHint(), nullptr);
    ASSERT_NE(panel->getCodesHint(), nullptr);
    EXPECT_EQ(panel->getTextsHint()->getUnwrappedText(), text("FILTER_TEXTS_AND_GROUPS"));
    EXPECT_EQ(panel->getCodesHint()->getUnwrappedText(), text("FILTER_CODES"));
    EXPECT_EQ(panel->getTextsTitle()->getUnwrappedText(), text("TEXT_MANAGER_LABEL"));
    EXPECT_EQ(panel->getCodesTitle()->getUnwrappedText(), text("CODE_MANAGER_LABEL"));
    for (VnButton* button : {panel->getResetButton(), panel->getSubCodeButton(),
                             panel->getPassagesAsCodingsButton(), panel->getTextsAsGroupButton()})
        EXPECT_FALSE(button->IsShown()) << button->GetId();
}

TEST_F(SelectiveFilterTest, TheOperatorDropDownStandsBetweenTheFirstTwoCodes) {
    auto a = addCode(L"a");
    auto b = addCode(L"b");
    auto c = addCode(L"c");
    giveCodes({a});
    EXPECT_EQ(codeColumnKinds(), std::vector<std::string>{"chip"});
    EXPECT_EQ(panel->getOperatorSelection(), nullptr);

    // Codes and operator go in with one call, so the change is announced once, as CODE and FILTER.
    CodeFilterData data = panel->getCodeFilterData();
    data.codes = {a, b, c};
    data.codeOperator = CodeFilterOperator::AND;
    log.take();
    panel->setCodeFilterData(data);
    // Three codes still get a single operator field, behind the first chip; it holds for the whole
    // list.
    EXPECT_EQ(codeColumnKinds(), (std::vector<std::string>{"chip", "operator", "chip", "chip"}));
    EXPECT_EQ(shownOperator(), CodeFilterOperator::AND);
    EXPECT_EQ(log.take(), (Names{"CODE", "FILTER"}));
    EXPECT_EQ(panel->getCodesTitle()->getUnwrappedText(), text("CODE_MANAGER_LABEL") + " (3)");

    // Choosing another operator in the drop-down.
    auto* selection = panel->getOperatorSelection();
    // The third option is the one that carries NAND, so this index depends on the order of the
    // options.
    selection->setSelection(selection->getOptions()[2], true);
    // The choice reaches the panel's data through the event loop, so the test waits for it before
    // reading the log.
    vntest::pumpUntil([&] { return panel->getCodeFilterData().codeOperator == CodeFilterOperator::NAND; });
    EXPECT_EQ(panel->getCodeFilterData().codeOperator, CodeFilterOperator::NAND);
    EXPECT_EQ(log.take(), (Names{"CODE", "FILTER"}));

    // The chips are fetched anew for the second removal, as the first one changes the column.
    // Taking c and then b leaves a alone, and the operator field goes with the second code.
    removeByChip(chipsOf(codeColumn())[2]);
    removeByChip(chipsOf(codeColumn())[1]);
    EXPECT_EQ(codeColumnKinds(), std::vector<std::string>{"chip"});
    EXPECT_EQ(panel->getOperatorSelection(), nullptr);
    EXPECT_EQ(log.take(), (Names{"CODE", "FILTER", "CODE", "FILTER"}));
}

TEST_F(SelectiveFilterTest, OperatorAndSubCodeFlagSurviveTheResetButton) {
    auto parent = addCode(L"parent");
    // Without a child below a chosen code the sub-code button would stay hidden and could not be
    // pressed.
    addCode(L"child", parent);
    auto other = addCode(L"other");
    CodeFilterData data;
    data.codes = {parent, other};
    data.codeOperator = CodeFilterOperator::NAND;
    panel->setCodeFilterData(data);
    ASSERT_TRUE(panel->getSubCodeButton()->IsShown());
    press(panel->getSubCodeButton());
    EXPECT_TRUE(panel->getCodeFilterData().withSubcodes);
    ASSERT_TRUE(panel->getResetButton()->IsShown());
    log.take();

    press(panel->getResetButton());
    // No TEXT or GROUP here: the panel held codes alone, so the text side did not change.
    EXPECT_EQ(log.take(), (Names{"CODE", "FILTER"}));
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_FALSE(panel->getResetButton()->IsShown());
    EXPECT_TRUE(panel->getCodeFilterData().withSubcodes);
    EXPECT_EQ(panel->getCodeFilterData().codeOperator, CodeFilterOperator::NAND);

    // The next two codes show the stored operator.
    CodeFilterData again = panel->getCodeFilterData();
    again.codes = {other, parent};
    panel->setCodeFilterData(again);
    ASSERT_NE(panel->getOperatorSelection(), nullptr);
    EXPECT_EQ(shownOperator(), CodeFilterOperator::NAND);
}

TEST_F(SelectiveFilterTest, TitlesCountEachTextOnce) {
    auto t1 = addText(L"T1");
    auto t2 = addText(L"T2");
    auto group = addGroup(L"G");
    group->add(t1);
    group->add(t2);
    // The group brings in t1 and t2, hence the 2 in the title although one chip is shown.
    panel->setGroupFilterData(GroupFilterData{{group}});
    // Only a group: the codes hint still invites, the title counts its texts.
    EXPECT_EQ(panel->getCodesHint()->getUnwrappedText(), text("FILTER_CODES"));
    EXPECT_EQ(panel->getTextsTitle()->getUnwrappedText(), text("TEXT_MANAGER_LABEL") + " (2)");
    // t1 is now chosen directly and through the group. The union is still t1 and t2, so the title
    // stays at 2, while the column has two chips, one for the text and one for the group.
    giveTexts({t1});
    EXPECT_EQ(panel->getTextsTitle()->getUnwrappedText(), text("TEXT_MANAGER_LABEL") + " (2)");
    EXPECT_EQ(panel->getCodesHint()->getUnwrappedText(), text("FILTER_ALL_CODES_LABEL"));
    EXPECT_EQ(chipsOf(textColumn()).size(), 2u);

    // A reordered list changes nothing.
    giveTexts({t1});
    log.take();
    auto t3 = addText(L"T3");
    // From {t1} to {t3, t1} is a change; the swapped list after it is not. So the log holds one
    // round for the two calls.
    giveTexts({t3, t1});
    giveTexts({t1, t3});
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "FILTER"}));
}

TEST_F(SelectiveFilterTest, ThePassagesAsCodingsButtonFollowsItsRule) {
    auto a = addCode(L"a");
    auto b = addCode(L"b");
    auto text1 = addText(L"T1");
    VnButton* button = panel->getPassagesAsCodingsButton();
    // Both this switch and the passages flag must be on before the choice itself matters; further
    // down each is turned off once to show that it hides the button alone.
    panel->enablePassagesAsCodings(true);
    panel->setPassagesInFilter(true);
    giveCodes({a});
    EXPECT_FALSE(button->IsShown());  // a single code and nothing else
    giveCodes({a, b});
    EXPECT_TRUE(button->IsShown());
    // The single code that was not enough before is enough together with a text.
    giveCodes({a});
    giveTexts({text1});
    EXPECT_TRUE(button->IsShown());
    panel->setPassagesInFilter(false);
    EXPECT_FALSE(button->IsShown());
    panel->setPassagesInFilter(true);
    panel->enablePassagesAsCodings(false);
    EXPECT_FALSE(button->IsShown());
    panel->enablePassagesAsCodings(true);
    log.take();
    press(button);
    EXPECT_EQ(log.take(), Names{});  // the log does not listen to PASSAGES_AS_CODING
}

TEST_F(SelectiveFilterTest, SignalOrder) {
    auto t1 = addText(L"T1");
    auto a = addCode(L"a");
    FilterData record;
    record.setTexts(std::list<boost::weak_ptr<Text>>{t1});
    record.addCode(a);
    panel->setFilterData(record);
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "CODE", "FILTER"}));
    // The same record again is recognised as equal, so nothing is sent.
    panel->setFilterData(record);
    EXPECT_TRUE(log.take().empty());
    // Texts and codes are both emptied, but FILTER closes the round once. A second clear() finds
    // nothing to empty and stays silent.
    panel->clear();
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "CODE", "FILTER"}));
    // clear() leaves the reset button as it was.
    panel->clear();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SelectiveFilterTest, RegistryChanges) {
    auto parent = addCode(L"parent");
    auto t1 = addText(L"T1");
    // Never chosen, so its deletion below must leave the log empty, in contrast to that of t1.
    auto t2 = addText(L"T2");
    giveCodes({parent});
    giveTexts({t1});
    log.take();

    // Without the sub-code flag a new code below only brings the button.
    CodeRegistry::create(parent, L"child", -1, true);
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(panel->getSubCodeButton()->IsShown());
    // Turns the sub-code flag on; from now on codes below the parent belong to the filter and a
    // new one counts as a change.
    press(panel->getSubCodeButton());
    log.take();
    // The new code below and the parent's changed children each count.
    CodeRegistry::create(parent, L"second", -1, true);
    EXPECT_EQ(log.count("CODE"), 2);
    log.take();

    DocumentRegistry::remove(t2);
    EXPECT_TRUE(log.take().empty());
    DocumentRegistry::remove(t1);
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "FILTER"}));
    EXPECT_TRUE(panel->getTextFilterData().texts.empty());
    // The deletion leaves the reset button shown.
    CodeRegistry::remove(parent);
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_TRUE(panel->getResetButton()->IsShown());
}

TEST_F(SelectiveFilterTest, ARebuildKeepsTheChipsOfTheItemsThatStay) {
    auto a = addCode(L"a");
    auto b = addCode(L"b");
    auto c = addCode(L"c");
    auto d = addCode(L"d");
    giveCodes({a, b, c});
    // Keeps the chip pointers in the order a, b, c. After the rebuild they are compared as
    // addresses, never followed, since b's chip no longer exists by then.
    const auto before = chipsOf(codeColumn());
    ASSERT_EQ(before.size(), 3u);

    giveCodes({c, a, d});
    const auto after = chipsOf(codeColumn());
    ASSERT_EQ(after.size(), 3u);
    // c moved from third to first place and a from first to second, each with its old chip; d gets
    // a new one.
    EXPECT_EQ(after[0], before[2]);
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(after[0]->getData().lock(), c);
    EXPECT_EQ(after[1]->getData().lock(), a);
    EXPECT_EQ(after[2]->getData().lock(), d);
    EXPECT_EQ(codeColumnKinds(), (std::vector<std::string>{"chip", "operator", "chip", "chip"}));
    // Nothing is left behind outside the column's sizer: b's chip and the old
    // operator field are gone.
    EXPECT_EQ(codeColumn()->GetChildren().size(), windowsOf(codeColumn()).size());

    auto t1 = addText(L"t1");
    auto t2 = addText(L"t2");
    giveTexts({t1, t2});
    const auto textsBefore = chipsOf(textColumn());
    giveTexts({t2});
    ASSERT_EQ(chipsOf(textColumn()).size(), 1u);
    // t2 was second and is now the sole text; its chip must be the same window as before.
    EXPECT_EQ(chipsOf(textColumn())[0], textsBefore[1]);
    EXPECT_EQ(textColumn()->GetChildren().size(), windowsOf(textColumn()).size());

    // Emptied, the column shows its hint alone.
    giveCodes({});
    EXPECT_TRUE(chipsOf(codeColumn()).empty());
    EXPECT_EQ(codeColumn()->GetChildren().size(), windowsOf(codeColumn()).size());
}
