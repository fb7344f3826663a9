// The group members panel: showing a group, hint texts, removing and
// reordering members, following the registry; long groups, whose rows out
// of view have no chips.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/CommandRegistry.h"
#include "commands/DocumentCommand.h"
#include "commands/GroupCommand.h"
#include "filters/gui/FilterItem.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "gui/VnScrollPanel.h"
#include "panels/GroupMemberManager.h"
#include "panels/PanelTestSupport.h"

namespace {

using Signals = vntest::Recorder<GroupMemberManagerActionSlotData>;

// The manager pointer is null until open() runs. Groups and members can be made before that, and
// what they cause is then not recorded.
class GroupMemberManagerTest : public vntest::PanelFixture {
protected:
    void open() {
        manager = GroupMemberManager::create(makeFrame("members", wxSize(360, 600)));
        showFrame();
        for (int i = 0; i < 4; ++i)
            manager->connectGroupMemberManagerAction(static_cast<GroupMemberManagerAction>(i), Signals::slot(i),
                                                     &signals);
    }
    // A null pointer stands for showing no group.
    void show(const boost::shared_ptr<Group>& g) { manager->setData(GroupMemberManagerData{g}); }
    // Goes through a command instead of changing the group directly, so the panel learns of the
    // new member through the registry and the step can be undone.
    void join(const boost::shared_ptr<Group>& g, const boost::shared_ptr<Text>& t) {
        GroupCommand::createInsertToGroupCommand(g, t)->execute();
    }
    // The names come in the order of the chips. A chip whose text has expired is left out.
    std::vector<std::wstring> chips() const {
        std::vector<std::wstring> titles;
        for (FilterItem* chip : manager->getMemberItems())
            if (auto m = chip->getData().lock()) titles.push_back(m->getName());
        return titles;
    }
    // A hidden label gives an empty string, so comparing with wxString() checks that no hint is
    // visible.
    wxString hint() const {
        return manager->getNoSelectionLabel()->IsShown() ? manager->getNoSelectionLabel()->getText() : wxString();
    }

    GroupMemberManager* manager = nullptr;
    Signals signals;
};

}  // namespace

TEST_F(GroupMemberManagerTest, ShowingGroupsWithTheirHintTexts) {
    auto g = addGroup(L"G");
    auto other = addGroup(L"O");
    auto t = addText(L"T");
    open();
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "Group");
    EXPECT_EQ(hint(), "select a Group to view");
    // No group is shown yet, so setting none again is not a change and announces nothing.
    show(nullptr);
    EXPECT_TRUE(signals.fired.empty());

    show(g);
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "G");
    EXPECT_EQ(manager->getHeadLabel()->GetToolTipText(), "G");
    EXPECT_EQ(hint(), "select Text(s)");
    // Showing the same group again is no change either: two calls, one announcement of action 1.
    show(g);
    EXPECT_EQ(signals.fired, std::vector<int>({1}));

    // The first member replaces the hint with a chip. It is announced as action 0, a change of
    // members, and not as 1, a change of group.
    join(g, t);
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"T"}));
    EXPECT_EQ(hint(), wxString());
    EXPECT_EQ(signals.fired, std::vector<int>({1, 0}));

    // A rename of a group that is not shown must leave the head alone. The rename of the shown one
    // changes the head and keeps the chips.
    GroupCommand::createRenameGroupCommand(other, L"X")->execute();
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "G");
    GroupCommand::createRenameGroupCommand(g, L"H")->execute();
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "H");
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"T"}));

    // Activating is announced on each call, even if the panel is active already.
    manager->activate(true);
    manager->activate(true);
    EXPECT_EQ(signals.count(2), 2);

    // Deleting the shown group shows no group.
    signals.fired.clear();
    GroupCommand::createDeleteGroupCommand(g)->execute();
    EXPECT_TRUE(chips().empty());
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "Group");
    EXPECT_EQ(manager->getHeadLabel()->GetToolTipText(), wxString());
    EXPECT_EQ(hint(), "select a Group to view");
    // The panel falls back to the state it had on opening. The group's change is announced once,
    // with no extra 0 for the member that went with it.
    EXPECT_EQ(signals.fired, std::vector<int>({1}));
}

TEST_F(GroupMemberManagerTest, RemovingAMemberRunsOneCommandAndAnnouncesTwice) {
    auto g = addGroup(L"G");
    auto t = addText(L"T");
    auto u = addText(L"U");
    join(g, t);
    join(g, u);
    open();
    show(g);
    // Drops the announcement made by show(g), so that the list below holds those of the removal
    // alone.
    signals.fired.clear();
    FilterItem* chip = manager->getMemberItems().front();
    // The event goes straight to the panel. The event object tells it which chip was used, and the
    // integer which kind of click it was.
    wxCommandEvent click(wxEVT_BUTTON, FilterItem::WINDOW_ID);
    click.SetEventObject(chip);
    click.SetInt(2);
    manager->GetEventHandler()->ProcessEvent(click);
    // The value 2 must not remove anything. The same event is then sent again with 1, which does.
    EXPECT_EQ(chips().size(), 2u);
    click.SetInt(1);
    manager->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"U"}));
    EXPECT_EQ(signals.fired, std::vector<int>({0, 0}));
    // One undo brings T back, so the removal was a single command although it was announced twice.
    CommandRegistry::undo(project);
    EXPECT_EQ(chips().size(), 2u);
}

TEST_F(GroupMemberManagerTest, ReorderingByDragWithThePointer) {
    auto g = addGroup(L"G");
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = addText(L"C");
    for (const auto& t : {a, b, c}) join(g, t);
    open();
    show(g);
    // The layout has to settle first, because the screen positions read below are used as pointer
    // targets.
    vntest::pumpEvents(20);
    vntest::Pointer pointer;
    // Fetches the chips anew on each call, since a move may replace or reorder them. The index
    // must be below the number of chips, as nothing checks it here.
    auto chipAt = [this](size_t i) {
        auto items = manager->getMemberItems();
        auto it = items.begin();
        std::advance(it, i);
        return *it;
    };
    wxPoint start = chipAt(0)->GetScreenPosition() + wxPoint(12, chipAt(0)->GetSize().y / 2);
    // Two pixels below the top of B's chip means before B, where A already is. The drag runs, but
    // no mark shows and the order stays.
    pointer.dragTo(start, chipAt(1)->GetScreenPosition() + wxPoint(12, 2));
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_GROUP_MEMBER));
    EXPECT_FALSE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"A", L"B", L"C"}));

    start = chipAt(0)->GetScreenPosition() + wxPoint(12, chipAt(0)->GetSize().y / 2);
    // Two pixels above the bottom of the last chip means after C, so A goes from the front to the
    // end.
    pointer.dragTo(start, chipAt(2)->GetScreenPosition() + wxPoint(12, chipAt(2)->GetSize().y - 2));
    EXPECT_TRUE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"B", L"C", L"A"}));
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
}

// ------------------------------------------------------------ long groups

namespace {

// With 300 members the list is far longer than the view, so the panel keeps chips for a part of it
// and moves them along as it scrolls. The tests compare those chips with the group itself.
class LongGroupTest : public GroupMemberManagerTest {
protected:
    static constexpr int COUNT = 300;
    void fill() {
        group = addGroup(L"G");
        for (int i = 0; i < COUNT; ++i) {
            texts.push_back(addText(L"T" + std::to_wstring(i)));
            join(group, texts.back());
        }
        open();
        show(group);
        vntest::pumpEvents(20);
    }
    // The cast is unchecked and relies on the member panel being the scrolling window.
    ScrollPanelWindow* content() const { return static_cast<ScrollPanelWindow*>(manager->getMemberPanel()); }
    // Scrolls the member's row to the top of the view.
    void scrollToMember(int index) {
        // The position is given in pixels: with rows 30 high, member 40 would be at 1200. The
        // events are pumped so that the chips catch up before they are checked.
        content()->scroll(index * itemHeight());
        vntest::pumpEvents(20);
    }
    // A row is a chip plus its border above and below, for example 26 + 2 * 2 = 30. At least one
    // chip must exist, and the rows are taken to be equally high.
    int itemHeight() const {
        FilterItem* first = manager->getMemberItems().front();
        return first->GetSize().y + 2 * first->GetContainingSizer()->GetItem(first)->GetBorder();
    }
    FilterItem* chip(const boost::shared_ptr<Text>& t) const { return manager->findItemLabel(t); }
    // Read from the group and not from the panel, so it can serve as the measure for what the
    // panel shows.
    std::vector<boost::shared_ptr<Text>> order() const {
        std::vector<boost::shared_ptr<Text>> members;
        for (const auto& m : group->getMember()) members.push_back(boost::dynamic_pointer_cast<Text>(m.lock()));
        return members;
    }
    // Counts the visible child windows instead of asking the panel for its list, so a chip left
    // visible by mistake is counted too. Hidden ones are not.
    int chipWindows() const {
        int n = 0;
        for (wxWindow* child : content()->GetChildren()) n += dynamic_cast<FilterItem*>(child) && child->IsShown();
        return n;
    }
    // The chips stand for consecutive members in member order, each at its
    // place in the list as if every row above were a chip, and cover the view.
    void expectChipsMatchTheView() {
        const auto shown = manager->getMemberItems();
        // A failed ASSERT leaves this function only; the calling test goes on.
        ASSERT_FALSE(shown.empty());
        const auto all = order();
        EXPECT_EQ(manager->getMemberTexts(), all);
        // Finds which member the topmost chip stands for. From there i runs along with the chips
        // and ends one past the last one.
        auto first = std::find(all.begin(), all.end(), shown.front()->getData().lock());
        ASSERT_NE(first, all.end());
        const int start = static_cast<int>(first - all.begin());
        int i = start;
        for (FilterItem* item : shown) {
            ASSERT_LT(i, static_cast<int>(all.size()));
            const auto& t = all[static_cast<size_t>(i)];
            EXPECT_EQ(item->getData().lock(), boost::static_pointer_cast<Memoable>(t));
            EXPECT_TRUE(item->IsShown());
            EXPECT_EQ(item->GetToolTipText(), wxString(t->getTitle()));
            int x = 0, y = 0;
            // A child's position is relative to the scrolled view. It is turned into a position in
            // the whole list, so that it can be compared with the row number.
            content()->CalcUnscrolledPosition(item->GetPosition().x, item->GetPosition().y, &x, &y);
            // The chip is centred in its row. With rows of 30 and chips of 26, row 2 gives 60 + 15
            // - 13 = 62.
            EXPECT_EQ(y, i * itemHeight() + itemHeight() / 2 - item->GetSize().y / 2) << "row " << i;
            EXPECT_EQ(item->GetSize().x, content()->GetClientSize().x);
            ++i;
        }
        // The view start is counted in scroll steps of 5 pixels, so a start of 240 means 1200
        // pixels.
        const int top = content()->GetViewStart().y * 5;
        const int bottom = top + content()->GetClientSize().y;
        // The first chip's row must begin at or above the top of the view, and the last must reach
        // its bottom. The minimum covers a list that ends before the view does.
        EXPECT_LE(start * itemHeight(), top);
        EXPECT_GE(i * itemHeight(), std::min(bottom, static_cast<int>(all.size()) * itemHeight()));
        // The scroll range must come from the number of members, not of chips, or the scroll bar
        // would change as chips come and go.
        EXPECT_EQ(content()->GetVirtualSize().y, static_cast<int>(all.size()) * itemHeight());
    }

    boost::shared_ptr<Group> group;
    std::vector<boost::shared_ptr<Text>> texts;
};

}  // namespace

TEST_F(LongGroupTest, ChipsOnlyForTheViewWithTheScrollRangeOfAllMembers) {
    fill();
    // The added 1 is for a row that is cut off. A view of 560 with rows of 30 gives 18 + 1 = 19
    // and a bound of 27, far below 300.
    const int inView = content()->GetClientSize().y / itemHeight() + 1;
    // The view and a margin of three rows on either side.
    const int bound = inView + 2 * 3 + 2;
    EXPECT_LE(chipWindows(), bound);
    expectChipsMatchTheView();
    // Jumps forward, to the end and back again. The last member cannot reach the top of the view,
    // but the check reads the real scroll position and so still holds.
    for (int at : {40, 150, COUNT - 1, 7, 0}) {
        SCOPED_TRACE(at);
        scrollToMember(at);
        EXPECT_LE(chipWindows(), bound);
        expectChipsMatchTheView();
    }
}

TEST_F(LongGroupTest, MemberChangesWhileChipsAreReused) {
    fill();
    // With the view at 100, T10 lies above it and T250 below it, so neither has a chip when it
    // changes.
    scrollToMember(100);
    // Renamed, removed and moved out of view and into the view.
    DocumentCommand::createSetTitleCommand(texts[10], L"Renamed")->execute();
    GroupCommand::createRemoveFromGroupCommand(group, texts[250])->execute();
    // T5 moves from above the view into it, and the members in between move up by one, so chips in
    // view have to take other texts.
    GroupCommand::createMoveMemberCommand(group, texts[5], texts[102])->execute();
    expectChipsMatchTheView();
    EXPECT_NE(chip(texts[5]), nullptr);
    // The remove button of a chip in view takes its own text out.
    FilterItem* item = chip(texts[103]);
    ASSERT_NE(item, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, FilterItem::WINDOW_ID);
    click.SetEventObject(item);
    click.SetInt(1);
    manager->GetEventHandler()->ProcessEvent(click);
    const auto left = order();
    // The chip may have stood for another text before. The click must remove the text it shows
    // now.
    EXPECT_EQ(std::count(left.begin(), left.end(), texts[103]), 0);
    // T250 and T103 are gone, which leaves 298. The rename and the move do not change the number.
    EXPECT_EQ(left.size(), static_cast<size_t>(COUNT - 2));
    expectChipsMatchTheView();
    scrollToMember(0);
    expectChipsMatchTheView();
    // T10 had no chip when it was renamed, so the chip it gets on scrolling back must carry the
    // new title.
    EXPECT_EQ(chip(texts[10])->GetToolTipText(), "Renamed");
    // Takes back the removal of T103 while it is out of view. The group has 299 members again, and
    // the list must be right down to its end.
    CommandRegistry::undo(project);
    scrollToMember(COUNT - 3);
    expectChipsMatchTheView();
}

TEST_F(LongGroupTest, DraggingInAScrolledListLandsAmongAllMembers) {
    fill();
    scrollToMember(150);
    vntest::Pointer pointer;
    // Below the middle of the chip of T153: T151 lands before T154.
    pointer.dragTo(vntest::centreOf(chip(texts[151])) - wxPoint(60, 0),
                   vntest::centreOf(chip(texts[153])) + wxPoint(-60, 10));
    EXPECT_TRUE(manager->getDragReceiver()->IsShown());
    pointer.release();
    // With T151 taken out, T152 and T153 move up to 151 and 152, and T151 lands at 153. A place
    // counted among the chips instead of the members would put it near the start of the group.
    const auto all = order();
    EXPECT_EQ(all[151], texts[152]);
    EXPECT_EQ(all[152], texts[153]);
    EXPECT_EQ(all[153], texts[151]);
    EXPECT_EQ(all[154], texts[154]);
    expectChipsMatchTheView();
}
