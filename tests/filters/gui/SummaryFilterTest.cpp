/*
 * Checks a SummaryFilter panel, which shows one item at a time: a text, a group or a code. The
 * tests offer items through the panel's setters and look at the chip, at the filter record read
 * back, and at the memo, coding and comment buttons, whose visibility and labels depend on the
 * item. The log shows which signals were sent, and deletions in the registry are followed as well.
 */
#include <gtest/gtest.h>

#include "data/CodeRegistry.h"
#include "filters/gui/FilterPanelTestSupport.h"
#include "filters/gui/SummaryFilter.h"

namespace {

using vntest::Names;

class SummaryFilterTest : public vntest::FilterPanelFixture {
protected:
    void SetUp() override {
        FilterPanelFixture::SetUp();
        panel = SummaryFilter::create(frame);
        place(panel);
        log.listen(panel);
    }
    void TearDown() override {
        panel->setActive(false);
        FilterPanelFixture::TearDown();
    }
    // A raw pointer for comparing identity, null once the item is gone. It keeps nothing alive, so
    // the tests hold the item themselves.
    Memoable* shown() const { return panel->getItemChip()->getData().lock().get(); }
    // Replaces the whole code data by one code, so whatever item was shown before gives way to it.
    void chooseCode(const boost::shared_ptr<Code>& code) {
        CodeFilterData data;
        data.codes.push_back(code);
        panel->setCodeFilterData(data);
    }

    SummaryFilter* panel = nullptr;
};

}  // namespace

TEST_F(SummaryFilterTest, TheFirstOfSeveralNewItemsIsTaken) {
    auto t1 = addText(L"T1");
    auto t2 = addText(L"T2");
    FilterData record;
    record.setTexts(std::list<boost::weak_ptr<Text>>{t1, t2});
    panel->setFilterData(record);
    // The full record sends one FILTER ahead of the usual round as well as one at its end.
    EXPECT_EQ(log.take(), (Names{"FILTER", "TEXT", "GROUP", "CODE", "FILTER"}));
    EXPECT_EQ(shown(), t1.get());
    EXPECT_TRUE(panel->getItemChip()->IsShown());
    ASSERT_EQ(panel->getTextFilterData().texts.size(), 1u);

    // With T1 shown, T1 and T2 offered: T2 alone.
    panel->setTextFilterData(TextFilterData{{t1, t2}});
    EXPECT_EQ(shown(), t2.get());
    log.take();
    panel->setTextFilterData(TextFilterData{{t2}});
    EXPECT_TRUE(log.take().empty());

    // A code replaces it; the record then holds no text.
    auto code = addCode(L"K");
    chooseCode(code);
    EXPECT_EQ(shown(), code.get());
    EXPECT_TRUE(panel->getFilterData().textsEmpty());
    EXPECT_TRUE(panel->getFilterData().itemsOrder.empty());

    // Empty code data removes the shown code, and with no item left the chip is hidden.
    panel->setCodeFilterData(CodeFilterData{});
    EXPECT_FALSE(panel->getItemChip()->IsShown());
    EXPECT_TRUE(panel->getFilterData().empty());
}

TEST_F(SummaryFilterTest, TheMemoCodeSwitchesMemosOnAndHidesTwoButtons) {
    auto memoCode = project->getMemoCode();
    ASSERT_TRUE(memoCode);
    chooseCode(memoCode);
    // Switched on by the item, not by a press. The user's own setting is kept apart, which is why
    // the text chosen below brings back off.
    EXPECT_TRUE(panel->getData().showMemos);
    EXPECT_TRUE(panel->getMemosButton()->isSwitched());
    EXPECT_FALSE(panel->getCodingsButton()->IsShown());
    EXPECT_FALSE(panel->getCommentsButton()->IsShown());

    // A text afterwards brings back the user's own choice (off).
    auto text1 = addText(L"T1");
    panel->setTextFilterData(TextFilterData{{text1}});
    EXPECT_FALSE(panel->getData().showMemos);
    EXPECT_FALSE(panel->getMemosButton()->isSwitched());
    EXPECT_TRUE(panel->getCodingsButton()->IsShown());
    EXPECT_TRUE(panel->getData().showCodings);
}

TEST_F(SummaryFilterTest, CommentButtonLabelsFollowTheItem) {
    auto parent = addCode(L"parent");
    // Makes parent a code with a sub-code and leaf one without, the two cases that the button
    // tells apart.
    auto leaf = addCode(L"leaf", parent);
    auto group = addGroup(L"G");
    auto text1 = addText(L"T1");
    VnButton* comments = panel->getCommentsButton();
    EXPECT_TRUE(comments->IsShown());
    EXPECT_EQ(comments->getLabel(), text("SUMMARY_COMMENTS_BUT"));
    panel->setGroupFilterData(GroupFilterData{{group}});
    EXPECT_TRUE(comments->IsShown());
    EXPECT_EQ(comments->getLabel(), text("SUMMARY_GROUP_COMMENTS_BUT"));
    chooseCode(parent);
    EXPECT_TRUE(comments->IsShown());
    EXPECT_EQ(comments->getLabel(), text("SUMMARY_SUBCODE_COMMENTS_BUT"));
    chooseCode(leaf);
    EXPECT_FALSE(comments->IsShown());
    panel->setTextFilterData(TextFilterData{{text1}});
    EXPECT_FALSE(comments->IsShown());

    // A new code below a shown leaf code brings the sub-code form.
    chooseCode(leaf);
    // The shown item stays the same; the change below it alone must refresh the button and its
    // label.
    CodeRegistry::create(leaf, L"below", -1, true);
    EXPECT_TRUE(comments->IsShown());
    EXPECT_EQ(comments->getLabel(), text("SUMMARY_SUBCODE_COMMENTS_BUT"));
}

TEST_F(SummaryFilterTest, TogglesAnnounceOnlyWithAnItem) {
    // No item is shown yet, so the switch is stored but there is no filter result to announce.
    press(panel->getCommentsButton());
    EXPECT_TRUE(panel->getData().showComments);
    EXPECT_TRUE(log.take().empty());
    auto text1 = addText(L"T1");
    panel->setTextFilterData(TextFilterData{{text1}});
    log.take();
    // Codings are on from the start, so this press turns them off.
    press(panel->getCodingsButton());
    EXPECT_FALSE(panel->getData().showCodings);
    EXPECT_EQ(log.take(), Names{"FILTER"});

    // setData never takes the given switches over.
    SummaryFilterData other;
    other.showCodings = true;
    other.showComments = false;
    // The given switches are the opposite of the panel's in both cases, so taking over either one
    // would show.
    panel->setData(other);
    EXPECT_FALSE(panel->getData().showCodings);
    EXPECT_TRUE(panel->getData().showComments);
}

TEST_F(SummaryFilterTest, ClearAndDeletions) {
    // Even an empty panel sends the full round on clear().
    panel->clear();
    EXPECT_EQ(log.take(), (Names{"TEXT", "GROUP", "CODE", "FILTER"}));
    auto parent = addCode(L"parent");
    auto child = addCode(L"child", parent);
    auto other = addCode(L"other");
    chooseCode(parent);
    log.take();
    // Another code's deletion keeps the shown code (the root's changed
    // children only refresh the panel).
    CodeRegistry::remove(other);
    EXPECT_EQ(shown(), parent.get());
    EXPECT_EQ(log.count("TEXT"), 0);
    log.take();
    // A sub-code's deletion announces before and after it.
    struct Order : ActionListener {
        SlotResult onChanged(FilterActionSlotData) {
            stages.push_back(CodeRegistry::getCode(child) ? "before" : "after");
            return NEXT_SLOT;
        }
        // Used as a key for the lookup; the test's own shared pointer keeps the object alive past
        // its removal.
        Code* child = nullptr;
        std::vector<std::string> stages;
    } order;
    order.child = child.get();
    panel->connectFilterAction(FilterAction::FILTER_CHANGED, &Order::onChanged, &order);
    CodeRegistry::remove(child);
    // The number of signals is left open. What matters is that the first came while the code was
    // still registered and the last after it had gone.
    ASSERT_GE(order.stages.size(), 2u);
    EXPECT_EQ(order.stages.front(), "before");
    EXPECT_EQ(order.stages.back(), "after");
    EXPECT_EQ(shown(), parent.get());
    CodeRegistry::remove(parent);
    EXPECT_FALSE(panel->getItemChip()->IsShown());
    EXPECT_TRUE(panel->getFilterData().empty());
}
