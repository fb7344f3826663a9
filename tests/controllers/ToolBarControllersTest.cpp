#include <gtest/gtest.h>
#include <wx/frame.h>

#include "HotkeyManager.h"
#include "controllers/SearchBarToolBarController.h"
#include "controllers/ToolBarButtonController.h"
#include "controllers/ToolBarEditorController.h"
#include "controllers/ToolBarExportViewController.h"
#include "controllers/ToolBarRegistriesController.h"
#include "data/Memo.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "filters/gui/SelectiveFilter.h"
#include "filters/gui/SingleFilter.h"
#include "gui/VnButton.h"
#include "mainframe/ToolBar.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "support/GuiProjectFixture.h"
#include "support/TestUtils.h"
#include "support/ViewTestFrame.h"
#include "views/SelectiveViewArea.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

class ToolBarControllersTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        vntest::initHotkeysOnce();
        frame = new vntest::ViewTestFrame();
        frame->Show();
        vntest::pumpEvents(20);
    }
    void TearDown() override {
        ToolBarEditorController::getInstance().updateMemosInComponents(true);
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    ToolBar* horizontal() const { return frame->toolBar; }
    ToolBar* vertical() const { return frame->verticalToolBar; }
    void both(bool (ToolBar::*flag)() const, bool expected, const char* what) const {
        // Called through locals: GCC 12 with -fsanitize=undefined miscompiles
        // a member-pointer call on an object reached through `this`.
        const ToolBar* const h = horizontal();
        const ToolBar* const v = vertical();
        EXPECT_EQ((h->*flag)(), expected) << what << " horizontal";
        EXPECT_EQ((v->*flag)(), expected) << what << " vertical";
    }
    static wxKeyEvent key(int code, bool ctrl, bool shift, long timestamp) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(ctrl);
        event.SetShiftDown(shift);
        event.SetTimestamp(timestamp);
        return event;
    }

    vntest::ViewTestFrame* frame = nullptr;
};

}  // namespace

TEST_F(ToolBarControllersTest, DistributionExportNeedsACodeAndATextOnBothToolBars) {
    auto code = addCode(L"c");
    ToolBarRegistriesController::getInstance().evaluate(project);
    both(&ToolBar::isExportDistribution, false, "code only");

    // The first text (with notification) turns it on, a memo changes nothing.
    auto text = DocumentRegistry::createText(std::wstring(L"t"), {L"content"}, project);
    DocumentRegistry::insert(text, -1, project, true);
    both(&ToolBar::isExportDistribution, true, "code and text");
    auto memo = DocumentRegistry::createMemo(text);
    DocumentRegistry::insert(memo, -1, project, true);
    both(&ToolBar::isExportDistribution, true, "with a memo");

    // Removing the last text turns it off again; so does removing the last code.
    DocumentRegistry::remove(text);
    both(&ToolBar::isExportDistribution, false, "text removed");
    DocumentRegistry::insert(text, -1, project, true);
    both(&ToolBar::isExportDistribution, true, "text back");
    CodeRegistry::remove(code);
    both(&ToolBar::isExportDistribution, false, "code removed");
}

TEST_F(ToolBarControllersTest, CurrentViewExportFollowsTheShownView) {
    auto& exports = ToolBarExportViewController::getInstance();
    auto group = addGroup(L"g");
    vntest::pumpEvents(10);

    // Text view with no text in its filter, then the summary view: off.
    EXPECT_FALSE(exports.evaluateViewExport());
    frame->viewSelector->setSelectedView(ViewId::SUMMARY);
    both(&ToolBar::isExportView, false, "summary");

    // Group view: on exactly while the groups panel has a selection.
    frame->viewSelector->setSelectedView(ViewId::GROUP);
    frame->groupManager->selectGroup(group, true, false);
    both(&ToolBar::isExportView, true, "group selected");
    frame->groupManager->deselectAll();
    frame->groupManager->notifyGroupSelection();
    both(&ToolBar::isExportView, false, "no group selected");

    // Search view: off until a search finished, off again after a reset.
    frame->viewSelector->setSelectedView(ViewId::SEARCH);
    both(&ToolBar::isExportView, exports.isSearchFinished(), "search before");
    exports.onSearchFinished({});
    both(&ToolBar::isExportView, true, "search finished");
    exports.onSearchReset({});
    both(&ToolBar::isExportView, false, "search reset");

    // Table view with an empty table: off.
    frame->viewSelector->setSelectedView(ViewId::TABLE);
    both(&ToolBar::isExportView, false, "empty table");
}

TEST_F(ToolBarControllersTest, CurrentViewExportOfTheSelectionAndTextViewsFollowsTheirFilters) {
    auto text = addText(L"t1");
    auto group = addGroup(L"g");
    auto code = addCode(L"c");
    auto* selection = dynamic_cast<SelectiveViewArea*>(frame->viewPanel->getView(ViewId::SELECTION));
    ASSERT_NE(selection, nullptr);
    frame->viewSelector->setSelectedView(ViewId::SELECTION);
    auto holding = [&](bool withText, bool withGroup, bool withCode) {
        FilterData data;
        if (withText) data.setTexts(std::list<boost::shared_ptr<Text>>{text});
        if (withGroup) data.setGroups(std::list<boost::shared_ptr<Group>>{group});
        if (withCode) data.setCodes(std::list<boost::shared_ptr<Code>>{code});
        return data;
    };
    // Only codes count, on either side.
    struct Case {
        const char* name;
        FilterData a, b;
        bool expected;
    };
    const Case cases[] = {
        {"empty", holding(false, false, false), holding(false, false, false), false},
        {"texts and groups without a code", holding(true, true, false), holding(true, false, false), false},
        {"a code in B alone", holding(false, false, false), holding(false, false, true), true},
        {"a code in A", holding(true, false, true), holding(false, false, false), true},
    };
    for (const Case& c : cases) {
        selection->getFilterA()->setFilterData(c.a);
        selection->getFilterB()->setFilterData(c.b);
        both(&ToolBar::isExportView, c.expected, c.name);
    }

    // Text view: on once its filter holds a text.
    auto* textView = dynamic_cast<TextViewArea*>(frame->viewPanel->getView(ViewId::TEXT));
    ASSERT_NE(textView, nullptr);
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    both(&ToolBar::isExportView, false, "text view without a text");
    textView->getSingleFilter()->setData(holding(true, false, false));
    both(&ToolBar::isExportView, true, "text view with a text");
}

TEST_F(ToolBarControllersTest, XhtmlExportOnlyForTheTextViewWithASelectedText) {
    auto text = addText(L"t1");
    frame->textManager->init();
    vntest::pumpEvents(10);
    both(&ToolBar::isExportXHTML, false, "nothing selected");
    frame->textManager->select(text);
    both(&ToolBar::isExportXHTML, true, "text selected in the text view");
    frame->viewSelector->setSelectedView(ViewId::SUMMARY);
    both(&ToolBar::isExportXHTML, false, "another view");
    // The selection is remembered while another view is shown.
    frame->viewSelector->setSelectedView(ViewId::TEXT);
    both(&ToolBar::isExportXHTML, true, "back in the text view");
    EXPECT_EQ(horizontal()->getSelectedViewId(), ViewId::TEXT);
    EXPECT_EQ(vertical()->getSelectedViewId(), ViewId::TEXT);
}

TEST_F(ToolBarControllersTest, MemoButtonHotkeyAndEditorsStayInStep) {
    auto& memos = ToolBarEditorController::getInstance();
    auto* editor = new Editor(frame->rightPanel, wxID_ANY);
    memos.addEditor(editor);
    ASSERT_TRUE(editor->isShowMemos());

    // The memo button of the horizontal tool bar hides the memos everywhere.
    horizontal()->toggleMemoBut();
    EXPECT_FALSE(editor->isShowMemos());
    both(&ToolBar::isMemoButSelected, false, "after the button");

    // A pin editor added while memos are hidden shows none.
    auto* pinEditor = new Editor(frame->rightPanel, wxID_ANY);
    memos.addEditor(pinEditor);
    EXPECT_FALSE(pinEditor->isShowMemos());

    // The hotkey toggles once per key press (time stamp); other keys pass on.
    // The controller keeps the last stamp it took: each run presses anew.
    static long stamp = 4711;
    stamp += 2;
    const wxKeyEvent hotkey = key('M', true, true, stamp);
    wxKeyEvent first = hotkey;
    wxKeyEvent again = hotkey;
    EXPECT_FALSE(memos.handleEvent(first));
    EXPECT_TRUE(memos.handleEvent(again));
    EXPECT_TRUE(editor->isShowMemos());
    both(&ToolBar::isMemoButSelected, true, "after the hotkey");
    wxKeyEvent other = key('M', true, false, stamp + 1);
    EXPECT_TRUE(memos.handleEvent(other));
    EXPECT_TRUE(editor->isShowMemos());

    // A removed editor is left alone by later toggles.
    memos.removeEditor(pinEditor);
    horizontal()->toggleMemoBut();
    EXPECT_FALSE(editor->isShowMemos());
    EXPECT_TRUE(pinEditor->isShowMemos());

    // An activated editor brings the buttons to its own state and changes
    // no editor.
    auto* shown = new Editor(frame->rightPanel, wxID_ANY);
    memos.addEditor(shown);
    shown->setShowMemos(true);
    shown->activate(true);
    both(&ToolBar::isMemoButSelected, true, "activated editor shows memos");
    EXPECT_FALSE(editor->isShowMemos());
    EXPECT_FALSE(memos.isShowMemos());
    memos.removeEditor(shown);
    memos.removeEditor(editor);

    // An editor destroyed without leaving is skipped.
    memos.addEditor(editor);
    editor->Destroy();
    vntest::pumpEvents(10);
    memos.updateMemosInComponents(true);
    EXPECT_FALSE(memos.containsEditor(editor));
}

TEST_F(ToolBarControllersTest, IconWidthsReachSearchBarsAndTheHiddenVerticalToolBar) {
    auto* bar = new SearchBar(frame->rightPanel);
    auto* gone = new SearchBar(frame->rightPanel);
    gone->Destroy();
    vntest::pumpEvents(10);

    horizontal()->setNewHorizontalRatioBase(1920);
    horizontal()->reLayout();
    const double rect = horizontal()->getRectIconWidth();
    ASSERT_GT(rect, 1.0);
    ASSERT_NE(rect, static_cast<int>(rect));  // the fraction is cut off
    const int scaled = bar->getNextButton()->basedOn(BaseSize<int>(static_cast<int>(rect)));
    for (VnButton* button : {bar->getNextButton(), bar->getPrevButton(), bar->getCloseButton()})
        EXPECT_EQ(button->getImageSize(), wxSize(scaled, scaled));
    // The vertical tool bar is hidden and still follows (square width only).
    EXPECT_FALSE(vertical()->IsShown());
    const int square = static_cast<int>(horizontal()->getSquareIconWidth());
    EXPECT_EQ(vertical()->getButton(ToolBar::SEARCH_BUTTON_ID)->getImageSize(), wxSize(square, square));
    EXPECT_EQ(vertical()->getButton(ToolBar::UNDO_BUTTON_ID)->getImageSize().GetWidth(), square);
}

TEST_F(ToolBarControllersTest, SearchButtonsOpenTheActiveBarAndStayInStep) {
    auto& search = SearchBarToolBarController::getInstance();
    auto* first = new SearchBar(frame->rightPanel);
    auto* second = new SearchBar(frame->rightPanel);
    first->Show(false);
    second->Show(true);
    first->setActive(true);
    both(&ToolBar::isSearchButSelected, false, "hidden bar activated");

    // The vertical button opens and focuses the active bar; both buttons follow.
    vertical()->toggleSearchBut();
    EXPECT_TRUE(first->IsShown());
    both(&ToolBar::isSearchButSelected, true, "opened");
    horizontal()->toggleSearchBut();
    EXPECT_FALSE(first->IsShown());
    both(&ToolBar::isSearchButSelected, false, "closed");

    // Another bar becoming active: the buttons show whether it is open.
    second->setActive(true);
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(search.getActiveSearchBar(), second);
    both(&ToolBar::isSearchButSelected, true, "open bar activated");

    // The open-search key opens the active bar and is consumed.
    second->Show(false);
    wxKeyEvent open = key('F', true, false, 1);
    EXPECT_FALSE(search.handleEvent(open));
    EXPECT_TRUE(second->IsShown());
    both(&ToolBar::isSearchButSelected, true, "opened by the key");

    // Without an active bar the key and the button do nothing.
    second->Destroy();
    first->Destroy();
    vntest::pumpEvents(10);
    ASSERT_EQ(search.getActiveSearchBar(), nullptr);
    wxKeyEvent again = key('F', true, false, 2);
    EXPECT_TRUE(search.handleEvent(again));
    horizontal()->toggleSearchBut();
    EXPECT_NE(horizontal()->isSearchButSelected(), vertical()->isSearchButSelected());
}
