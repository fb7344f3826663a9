/*
 * Drives a real code filter panel and checks when it announces a changed selection. Each test sets
 * codes through give() or acts on chips and buttons, then reads the recorded signal names with
 * take(), which also empties the log for the next step. A changed order of codes is not a change,
 * and changes to sub-codes matter only while the sub-code flag is on.
 */
#include <gtest/gtest.h>

#include "data/CodeRegistry.h"
#include "filters/gui/CodeFilter.h"
#include "filters/gui/FilterPanelTestSupport.h"

namespace {

using vntest::Names;

class CodeFilterTest : public vntest::FilterPanelFixture {
protected:
    void SetUp() override {
        FilterPanelFixture::SetUp();
        panel = new CodeFilter(frame, FILTER_STYLE_HEADER);
        place(panel);
        // Listening starts after the panel is placed, so signals fired during its setup do not
        // reach the log.
        log.listen(panel);
    }
    void TearDown() override {
        panel->setActive(false);
        FilterPanelFixture::TearDown();
    }
    // Reads the current data first and replaces just the codes, so the flag and the operator set
    // earlier in a test survive.
    void give(std::list<boost::weak_ptr<Code>> codes) {
        CodeFilterData data = panel->getCodeFilterData();
        data.codes = std::move(codes);
        panel->setCodeFilterData(data);
    }

    CodeFilter* panel = nullptr;
};

}  // namespace

TEST_F(CodeFilterTest, OnlyAChangedCodeListIsAnnounced) {
    auto a = addCode(L"a");
    auto b = addCode(L"b");
    auto c = addCode(L"c");
    give({a, b});
    EXPECT_EQ(log.take(), Names{"CODE"});
    give({b, a});
    EXPECT_TRUE(log.take().empty());
    give({b, a, c});
    EXPECT_EQ(log.take(), Names{"CODE"});
    size_t chips = 0;
    // Spacers sit in the same sizer; IsWindow() adds 1 for a chip and 0 for a spacer.
    for (wxSizerItem* item : panel->getItemSizer()->GetChildren()) chips += item->IsWindow();
    EXPECT_EQ(chips, 3u);

    // A chip's click (2) is ignored; its remove request (1) is not.
    auto* first = dynamic_cast<FilterItem*>(panel->getItemSizer()->GetItem(size_t{0})->GetWindow());
    ASSERT_NE(first, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, FilterItem::WINDOW_ID);
    click.SetInt(FilterItem::CLICK_ITEM);
    click.SetEventObject(first);
    first->GetParent()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(log.take().empty());
    removeByChip(first);
    EXPECT_EQ(log.take(), Names{"CODE"});
    EXPECT_EQ(panel->getCodeFilterData().codes.size(), 2u);
}

TEST_F(CodeFilterTest, SubCodesCountOnlyWithTheFlag) {
    auto parent = addCode(L"parent");
    auto child = addCode(L"child", parent);
    auto leaf = addCode(L"leaf");
    give({leaf});
    EXPECT_FALSE(panel->getSubCodeButton()->IsShown());
    give({parent});
    EXPECT_TRUE(panel->getSubCodeButton()->IsShown());
    // Drops what the two give() calls announced, so the next check sees the removal alone.
    log.take();

    CodeRegistry::remove(child);
    EXPECT_TRUE(log.take().empty());
    auto second = addCode(L"second", parent);
    press(panel->getSubCodeButton());
    EXPECT_TRUE(panel->getCodeFilterData().withSubcodes);
    // The three presses switch the flag on, off and on again. Each is announced, and the flag is
    // left on for the removal below.
    press(panel->getSubCodeButton());
    press(panel->getSubCodeButton());
    EXPECT_EQ(log.take(), (Names{"CODE", "CODE", "CODE"}));
    CodeRegistry::remove(second);
    // The number of announcements is left open. The parent was the chosen code, so the list keeps
    // its one entry.
    EXPECT_GE(log.count("CODE"), 1);
    EXPECT_EQ(panel->getCodeFilterData().codes.size(), 1u);
}
