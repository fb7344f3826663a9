#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commands/CommandRegistry.h"
#include "commands/GroupCommand.h"
#include "controllers/TableViewSelectorController.h"
#include "data/Memo.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "gui/VnInvisibleSplitter.h"
#include "gui/VnTextCtrl.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/GroupMemberManager.h"
#include "panels/TextManager.h"
#include "pins/CommentArea.h"
#include "statistics/gui/Table.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "utils/gui/GuiUtils.h"
#include "views/GroupViewArea.h"
#include "views/RTFExportData.h"
#include "views/TableViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

class GroupAndTableViewTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new vntest::ViewTestFrame(wxSize(1400, 900));
        frame->groupManager->init();
        frame->Show();
        vntest::pumpEvents(20);
    }
    void TearDown() override {
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    GroupViewArea* groupView() const { return dynamic_cast<GroupViewArea*>(frame->viewPanel->getView(ViewId::GROUP)); }
    TableViewArea* tableView() const { return dynamic_cast<TableViewArea*>(frame->viewPanel->getView(ViewId::TABLE)); }
    boost::shared_ptr<Text> textWithMemo(const std::wstring& title) {
        auto text = addText(title);
        auto memo = DocumentRegistry::createMemo(text, std::list<std::wstring>{L"memo of " + title});
        DocumentRegistry::insert(memo, -1, project, false);
        text->setMemo(memo);
        return text;
    }
    // The documents of the editor's blocks, each once, in block order.
    std::vector<boost::shared_ptr<Document>> shownDocuments() const {
        std::vector<boost::shared_ptr<Document>> documents;
        for (Block* b = groupView()->getEditor()->getStartBlock(); b; b = b->getNextBlock())
            if (documents.empty() || documents.back() != b->getDocument()) documents.push_back(b->getDocument());
        return documents;
    }
    std::vector<boost::shared_ptr<Document>> memos(std::initializer_list<boost::shared_ptr<Text>> texts) const {
        std::vector<boost::shared_ptr<Document>> result;
        for (const auto& text : texts) result.push_back(text->getMemo());
        return result;
    }

    vntest::ViewTestFrame* frame = nullptr;
};

}  // namespace

TEST_F(GroupAndTableViewTest, GroupViewLayoutAndExportRecord) {
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    vntest::pumpEvents(20);
    GroupViewArea* view = groupView();
    ASSERT_TRUE(view->IsShown());
    EXPECT_FALSE(view->getSearchBar()->IsShown());
    // No group is shown: the editor is empty and disabled, and the focus
    // goes to a window of the view that gets keys.
    ASSERT_FALSE(view->getEditor()->IsEnabled());
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsEnabled() && focus->IsShownOnScreen() && GuiUtils::isChildOf(view, focus))
        << typeid(*focus).name();
    const double members = view->getGroupMemberManager()->GetSize().x;
    const double editorPanel = view->getEditorPanel()->GetSize().x;
    EXPECT_NEAR(members / (members + editorPanel), 0.38, 0.02);
    VnInvisibleSplitter* split = view->getMemberSplitter();
    EXPECT_TRUE(split->isEnabledSplitter());
    EXPECT_EQ(split->getTopLeftMinSize(), view->basedOn(BaseSize<int>(150)));
    EXPECT_EQ(split->getBottomRightMinSize(), view->basedOn(BaseSize<int>(200)));

    // Without a group: the record names the view only.
    std::unique_ptr<RTFExportData> none(view->getRTFExportData());
    EXPECT_EQ(none->viewId, ViewId::GROUP);
    EXPECT_TRUE(none->group.expired());
    EXPECT_EQ(none->editor, nullptr);
    auto group = addGroup(L"g");
    frame->groupManager->selectGroup(group, true, false);
    std::unique_ptr<RTFExportData> shown(view->getRTFExportData());
    EXPECT_EQ(shown->group.lock(), group);
    EXPECT_EQ(shown->editor, nullptr);

    frame->viewSelector->setSelectedView(ViewId::TEXT);
    EXPECT_FALSE(split->isEnabledSplitter());
    EXPECT_FALSE(view->getSplitter()->isEnabledSplitter());
}

TEST_F(GroupAndTableViewTest, GroupViewShowsTheMembersMemosAndFollowsTheMembers) {
    auto t1 = textWithMemo(L"T1");
    auto t2 = textWithMemo(L"T2");
    auto t3 = textWithMemo(L"T3");
    auto bare = addText(L"no memo");
    auto group = addGroup(L"g");
    auto empty = addGroup(L"empty");
    for (const auto& text : {t1, t2, t3, bare}) GroupCommand::createInsertToGroupCommand(group, text)->execute();
    GroupCommand::createInsertToGroupCommand(empty, bare)->execute();
    frame->viewSelector->setSelectedView(ViewId::GROUP);

    // The editor puts each text memo it gets without a place in front of the
    // others: handed over last member first, they read in member order.
    frame->groupManager->selectGroup(group, true, false);
    EXPECT_EQ(shownDocuments(), memos({t1, t2, t3}));

    // A member leaving rebuilds the content with the others.
    GroupCommand::createRemoveFromGroupCommand(group, t2)->execute();
    EXPECT_EQ(shownDocuments(), memos({t1, t3}));

    // Another group clears the editor first; members without memos add nothing.
    frame->groupManager->selectGroup(empty, true, false);
    EXPECT_TRUE(shownDocuments().empty());

    // Reset empties the members panel and the editor.
    frame->groupManager->selectGroup(group, true, false);
    groupView()->reset();
    EXPECT_TRUE(shownDocuments().empty());
}

TEST_F(GroupAndTableViewTest, TableViewTabsTablesAndCodeTreeMode) {
    TableViewArea* view = tableView();
    Table* frequencies = view->getTextsCodesTable();
    Table* intersections = view->getCodesCodesTable();
    EXPECT_TRUE(frequencies->IsShown());
    EXPECT_TRUE(view->getTextsCodesCommentArea()->IsShown());
    EXPECT_FALSE(intersections->IsShown());
    EXPECT_FALSE(view->getCodesCodesCommentArea()->IsShown());
    EXPECT_EQ(view->getActiveTable(), frequencies);
    EXPECT_FALSE(view->getSearchBar()->IsShown());

    // The tab decides the active table also while the view is hidden.
    view->getSelector()->setSelection(TableViewArea::CODES_BY_CODES_TAB);
    EXPECT_EQ(view->getActiveTable(), intersections);

    // Shown with tab 271: that table active and shown, bit 0x20 set, other bits kept.
    const int otherBits = 0x4 | 0x8;
    frame->codeManager->setMode(otherBits);
    frame->viewSelector->setSelectedView(ViewId::TABLE);
    EXPECT_TRUE(intersections->isActive());
    EXPECT_TRUE(intersections->IsShown());
    EXPECT_FALSE(frequencies->isActive());
    EXPECT_FALSE(frequencies->IsShown());
    EXPECT_EQ(frame->codeManager->getMode(), otherBits | 0x20);
    EXPECT_EQ(view->getTableViewSelectorController()->getLastActiveTable(), intersections);

    view->getSelector()->setSelection(TableViewArea::TEXTS_BY_CODES_TAB);
    EXPECT_EQ(frame->codeManager->getMode(), otherBits);
    EXPECT_TRUE(frequencies->isActive());
    EXPECT_FALSE(intersections->isActive());

    // Leaving the view deactivates the shown table only.
    view->getSelector()->setSelection(TableViewArea::CODES_BY_CODES_TAB);
    frequencies->setActive(true);
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    EXPECT_FALSE(intersections->isActive());
    EXPECT_TRUE(frequencies->isActive());
    frequencies->setActive(false);

    // Shown again with tab 271: its memo editor is the one activated.
    frame->viewSelector->setSelectedView(ViewId::TABLE);
    EXPECT_EQ(view->getTableViewSelectorController()->getLastEditor(),
              view->getCodesCodesCommentArea()->getCommentEditor());

    // Reset keeps the tab.
    view->reset();
    EXPECT_EQ(view->getActiveTable(), intersections);
}

// Empty memo editors are disabled and cannot hold the keyboard focus, so the
// editors' part is followed through activation and the focus signals.
TEST_F(GroupAndTableViewTest, TableViewTabSwitchesHandTheFocusOnAsTheUserLeftIt) {
    TableViewArea* view = tableView();
    Editor* frequencyMemos = view->getTextsCodesCommentArea()->getCommentEditor();
    Editor* intersectionMemos = view->getCodesCodesCommentArea()->getCommentEditor();
    TableViewSelectorController* tabs = view->getTableViewSelectorController();
    frame->viewSelector->setSelectedView(ViewId::TABLE);
    EXPECT_EQ(Editor::getActiveEditor(), frequencyMemos) << "the first memo editor of the shown tab";

    // The tab-270 editor had the focus last: switching to 271 activates no editor.
    frequencyMemos->notifyEditorAction(EditorAction::FOCUS_SET);
    view->getSelector()->setSelection(TableViewArea::CODES_BY_CODES_TAB);
    EXPECT_EQ(Editor::getActiveEditor(), frequencyMemos);
    EXPECT_EQ(tabs->getLastEditor(), frequencyMemos);
    // The same the other way round.
    intersectionMemos->notifyEditorAction(EditorAction::FOCUS_KILL);
    view->getSelector()->setSelection(TableViewArea::TEXTS_BY_CODES_TAB);
    EXPECT_EQ(Editor::getActiveEditor(), frequencyMemos);
    EXPECT_EQ(tabs->getLastEditor(), intersectionMemos);

    // Shown again with tab 271: its memo editor is activated.
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    EXPECT_EQ(tabs->getLastEditor(), nullptr);
    view->getSelector()->setSelection(TableViewArea::CODES_BY_CODES_TAB);
    frame->viewSelector->setSelectedView(ViewId::TABLE);
    EXPECT_EQ(Editor::getActiveEditor(), intersectionMemos);

    // A tab change while the search field has the focus leaves it there.
    view->getSearchBar()->Show();
    view->Layout();
    wxWindow* field = view->getSearchBar()->getSearchField()->getTextCtrl();
    field->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([field] { return wxWindow::FindFocus() == field; }));
    for (int tab : {TableViewArea::TEXTS_BY_CODES_TAB, TableViewArea::CODES_BY_CODES_TAB}) {
        view->getSelector()->setSelection(tab);
        vntest::pumpEvents(10);
        EXPECT_EQ(wxWindow::FindFocus(), field) << tab;
    }
}

TEST_F(GroupAndTableViewTest, TableViewLowerPanelFollowsRescalesUntilTheSplitWasDragged) {
    TableViewArea* view = tableView();
    view->getLowerPanel()->SetMinSize(wxSize(-1, 300));
    view->updatePPI();
    EXPECT_EQ(view->getLowerPanel()->GetMinSize().y, view->basedOn(BaseSize<int>(121)));

    // Once the user has dragged the split, a rescale leaves the panel alone.
    view->getSplitter()->setSizesAndRefresh({}, {});
    view->getLowerPanel()->SetMinSize(wxSize(-1, 300));
    view->updatePPI();
    EXPECT_EQ(view->getLowerPanel()->GetMinSize().y, 300);
}

// The group view with three members and their memos, and the table view's
// tab row. Saved when VN_SCREENSHOT_DIR is set.
TEST_F(GroupAndTableViewTest, Screenshots) {
    auto group = addGroup(L"Interviews spring");
    for (const wchar_t* title : {L"Interview Anna", L"Interview Ben", L"Interview Chris"})
        GroupCommand::createInsertToGroupCommand(group, textWithMemo(title))->execute();
    frame->textManager->init();
    frame->groupManager->init();
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    frame->groupManager->selectGroup(group, true, false);
    frame->Layout();
    vntest::pumpEvents(300);
    EXPECT_EQ(shownDocuments().size(), 3u);
    vntest::screenshotIfRequested("group-view");

    frame->viewSelector->setSelectedView(ViewId::TABLE);
    frame->Layout();
    vntest::pumpEvents(300);
    EXPECT_TRUE(tableView()->getTextsCodesTable()->IsShown());
    vntest::screenshotIfRequested("table-view");
}
