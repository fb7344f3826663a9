// The group members panel: showing a group, hint texts, removing and
// reordering members, following the registry.
#include <gtest/gtest.h>

#include "commands/CommandRegistry.h"
#include "commands/GroupCommand.h"
#include "filters/gui/FilterItem.h"
#include "gui/VnExtendedLabel.h"
#include "gui/VnLabel.h"
#include "panels/GroupMemberManager.h"
#include "panels/PanelTestSupport.h"

namespace {

using Signals = vntest::Recorder<GroupMemberManagerActionSlotData>;

class GroupMemberManagerTest : public vntest::PanelFixture {
protected:
    void open() {
        manager = GroupMemberManager::create(makeFrame("members", wxSize(360, 600)));
        showFrame();
        for (int i = 0; i < 4; ++i)
            manager->connectGroupMemberManagerAction(static_cast<GroupMemberManagerAction>(i), Signals::slot(i),
                                                     &signals);
    }
    void show(const boost::shared_ptr<Group>& g) { manager->setData(GroupMemberManagerData{g}); }
    void join(const boost::shared_ptr<Group>& g, const boost::shared_ptr<Text>& t) {
        GroupCommand::createInsertToGroupCommand(g, t)->execute();
    }
    std::vector<std::wstring> chips() const {
        std::vector<std::wstring> titles;
        for (FilterItem* chip : manager->getMemberItems())
            if (auto m = chip->getData().lock()) titles.push_back(m->getName());
        return titles;
    }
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
    show(nullptr);
    EXPECT_TRUE(signals.fired.empty());

    show(g);
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "G");
    EXPECT_EQ(manager->getHeadLabel()->GetToolTipText(), "G");
    EXPECT_EQ(hint(), "select Text(s)");
    show(g);
    EXPECT_EQ(signals.fired, std::vector<int>({1}));

    join(g, t);
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"T"}));
    EXPECT_EQ(hint(), wxString());
    EXPECT_EQ(signals.fired, std::vector<int>({1, 0}));

    GroupCommand::createRenameGroupCommand(other, L"X")->execute();
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "G");
    GroupCommand::createRenameGroupCommand(g, L"H")->execute();
    EXPECT_EQ(manager->getHeadLabel()->getUnwrappedText(), "H");
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"T"}));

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
    signals.fired.clear();
    FilterItem* chip = manager->getMemberItems().front();
    wxCommandEvent click(wxEVT_BUTTON, FilterItem::WINDOW_ID);
    click.SetEventObject(chip);
    click.SetInt(2);
    manager->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(chips().size(), 2u);
    click.SetInt(1);
    manager->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"U"}));
    EXPECT_EQ(signals.fired, std::vector<int>({0, 0}));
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
    vntest::pumpEvents(20);
    vntest::Pointer pointer;
    auto chipAt = [this](size_t i) {
        auto items = manager->getMemberItems();
        auto it = items.begin();
        std::advance(it, i);
        return *it;
    };
    wxPoint start = chipAt(0)->GetScreenPosition() + wxPoint(12, chipAt(0)->GetSize().y / 2);
    pointer.dragTo(start, chipAt(1)->GetScreenPosition() + wxPoint(12, 2));
    EXPECT_TRUE(DragClipboard::isDragingFor(DRAG_GROUP_MEMBER));
    EXPECT_FALSE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"A", L"B", L"C"}));

    start = chipAt(0)->GetScreenPosition() + wxPoint(12, chipAt(0)->GetSize().y / 2);
    pointer.dragTo(start, chipAt(2)->GetScreenPosition() + wxPoint(12, chipAt(2)->GetSize().y - 2));
    EXPECT_TRUE(manager->getDragReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(chips(), std::vector<std::wstring>({L"B", L"C", L"A"}));
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
}
