// The code tree panel: rows, collapsing, following the registry, selection by
// mode, counts, editing and dropping codes with the real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Constants.h"
#include "commands/CodeCommand.h"
#include "commands/CommandBundle.h"
#include "commands/CommandContext.h"
#include "commands/CommandRegistry.h"
#include "commands/PassageCommand.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "data/Coding.h"
#include "data/Memo.h"
#include "data/Pinable.h"
#include "dialogs/CodeEditDlg.h"
#include "dialogs/MessageDlg.h"
#include "mainframe/MainFrame.h"
#include "gui/PPISupport.h"
#include "gui/VnButton.h"
#include "gui/VnScrollPanel.h"
#include "style/SharedStyle.h"
#include "panels/CodeLabel.h"
#include "panels/CodeLabelReceiver.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "pins/PinBoard.h"
#include "panels/PanelTestSupport.h"
#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"

#include <X11/keysym.h>

namespace {

using Signals = vntest::Recorder<CodeManagerActionSlotData>;

class CodeManagerTest : public vntest::PanelFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        text = addText(L"T", std::wstring(200, L'x'));
    }
    void TearDown() override {
        CodeManager::MAX_CODE_DEPTH = CodeManager::DEFAULT_MAX_CODE_DEPTH;
        PanelFixture::TearDown();
    }
    CodeManager* open() {
        manager = new CodeManager(makeFrame("codes", wxSize(520, 720)));
        putBesideSpare(manager);
        showFrame();
        for (int i = 0; i < 4; ++i) manager->connectCodeManagerAction(static_cast<CodeManagerAction>(i), Signals::slot(i), &signals);
        return manager;
    }
    void settle() {
        manager->reLayout();
        manager->Layout();
        vntest::pumpEvents(40);
    }
    std::vector<std::wstring> rows(bool shownOnly = false) const {
        std::vector<std::wstring> names;
        for (const auto& code : manager->getRowCodes()) {
            if (shownOnly && !manager->isRowShown(code)) continue;
            names.push_back(code ? code->getName() : L"?");
        }
        return names;
    }
    int indentOf(const boost::shared_ptr<Code>& code) const { return manager->getRowIndent(code); }
    void toggle(const boost::shared_ptr<Code>& code) {
        VnButton* button = manager->getExpandButton(code);
        ASSERT_NE(button, nullptr);
        button->setSelected(!button->isSwitched());
        wxCommandEvent event(wxEVT_BUTTON, CodeManager::EXPAND_BUTTON_ID);
        event.SetEventObject(button);
        manager->getCodePanel()->GetEventHandler()->ProcessEvent(event);
    }
    void click(CodeLabel* label, int what = 1) { vntest::rowEvent(label, CodeLabel::WINDOW_ID, what); }
    std::vector<std::wstring> selection() const {
        std::vector<std::wstring> names;
        for (const auto& entry : manager->getData().selectedCodes)
            if (auto code = entry.lock()) names.push_back(code->getName());
        return names;
    }
    boost::shared_ptr<Coding> code(const boost::shared_ptr<Code>& c, int at) {
        PassageCommand::createNewCodingCommand(text, Range(at, 2), c)->execute();
        return PassageRegistry::getRecentCoding();
    }

    boost::shared_ptr<Text> text;
    CodeManager* manager = nullptr;
    Signals signals;
};

}  // namespace

TEST_F(CodeManagerTest, RowsStandInPreOrderAndFollowNewCodesAtTheirPlace) {
    open();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(manager->getMemoLabel()->getName(), "Memos");
    EXPECT_TRUE(manager->getToolPopup() && !manager->getToolPopup()->IsShown());
    EXPECT_TRUE(manager->getNewCodeButton()->GetToolTipText().StartsWith("New code ("));

    // The first code of the project gets row 0.
    CodeCommand::createNewCodeCommand(L"B", root(), 0)->execute();
    auto b = CodeRegistry::getRecent();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B"}));
    auto a = addCode(L"A");
    frame->Destroy();
    vntest::pumpEvents(10);

    // Built from the registry: pre-order, indented, buttons on parents only.
    auto a1 = addCode(L"A1", a);
    auto a11 = addCode(L"A11", a1);
    auto a2 = addCode(L"A2", a);
    open();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"A", L"A1", L"A11", L"A2"}));
    EXPECT_EQ(indentOf(a), 0);
    EXPECT_GT(indentOf(a1), 0);
    EXPECT_EQ(indentOf(a11), 2 * indentOf(a1));
    EXPECT_NE(manager->getExpandButton(a), nullptr);
    EXPECT_NE(manager->getExpandButton(a1), nullptr);
    EXPECT_EQ(manager->getExpandButton(a2), nullptr);

    // A new code between siblings stands after the preceding sibling's subtree.
    CodeCommand::createNewCodeCommand(L"C", root(), 2)->execute();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"A", L"A1", L"A11", L"A2", L"C"}));
    CodeCommand::createNewCodeCommand(L"A1b", a, 1)->execute();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"A", L"A1", L"A11", L"A1b", L"A2", L"C"}));
    EXPECT_EQ(manager->findLabel(b), manager->getRowLabels().front());
    EXPECT_EQ(manager->getCodeLabel(project->getMemoCode().get()), manager->getMemoLabel());
}

TEST_F(CodeManagerTest, CollapsingHidesBranchesAndKeepsCollapsedSubBranchesHidden) {
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    auto a11 = addCode(L"A11", a1);
    addCode(L"A2", a);
    open();
    toggle(a1);
    EXPECT_EQ(rows(true), std::vector<std::wstring>({L"A", L"A1", L"A2"}));
    toggle(a);
    EXPECT_EQ(rows(true), std::vector<std::wstring>({L"A"}));
    toggle(a);
    EXPECT_EQ(rows(true), std::vector<std::wstring>({L"A", L"A1", L"A2"}));
    EXPECT_TRUE(manager->isCodeCollapsed(a1));

    // The last subcode of the collapsed A1 goes: its button becomes a spacer
    // and the row stays visible.
    CodeCommand::createDeleteCodeCommand(a11)->execute();
    EXPECT_EQ(manager->getExpandButton(a1), nullptr);
    EXPECT_EQ(rows(true), std::vector<std::wstring>({L"A", L"A1", L"A2"}));
    // A first subcode of the (still collapsed) A1: the button comes back
    // switched on and the new row is hidden.
    CodeCommand::createNewCodeCommand(L"A12", a1)->execute();
    ASSERT_NE(manager->getExpandButton(a1), nullptr);
    EXPECT_TRUE(manager->getExpandButton(a1)->isSwitched());
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"A1", L"A12", L"A2"}));
    EXPECT_EQ(rows(true), std::vector<std::wstring>({L"A", L"A1", L"A2"}));
}

TEST_F(CodeManagerTest, AMovedSubtreeReusesItsLabelsAndTakesTheNewIndentation) {
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    addCode(L"A11", a1);
    auto b = addCode(L"B");
    open();
    auto labelWindows = [this] {
        int n = 0;
        for (wxWindow* child : manager->getCodePanel()->GetChildren()) n += dynamic_cast<CodeLabel*>(child) != nullptr;
        return n;
    };
    const int before = labelWindows();
    const int step = indentOf(a1);
    CodeCommand::createMoveCodeCommand(a, b, 0)->execute();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B", L"A", L"A1", L"A11"}));
    EXPECT_EQ(labelWindows(), before);
    EXPECT_EQ(indentOf(a1), 2 * step);
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"A1", L"A11", L"B"}));
    EXPECT_EQ(labelWindows(), before);
}

TEST_F(CodeManagerTest, LinesPreferenceAndClear) {
    auto a = addCode(L"A");
    open();
    mainPrefs->Add(LINES_CODES, 3);
    mainPrefs->ChangePref(LINES_CODES, 2);
    EXPECT_EQ(manager->findLabel(a)->getMaxLines(), 2);
    EXPECT_EQ(manager->getMemoLabel()->getMaxLines(), 1);

    CodeManager::MAX_CODE_DEPTH = 12;
    manager->clear();
    EXPECT_EQ(CodeManager::MAX_CODE_DEPTH, 8);
    EXPECT_TRUE(rows().empty());
    manager->init();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A"}));
}

TEST_F(CodeManagerTest, ClearKeepsRowLabelsForTheNextTree) {
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    auto b = addCode(L"B");
    open();
    auto labelWindows = [this] {
        int n = 0;
        for (wxWindow* child : manager->getCodePanel()->GetChildren()) n += dynamic_cast<CodeLabel*>(child) != nullptr;
        return n;
    };
    manager->setSelections({b});
    const int before = labelWindows();
    manager->clear();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(manager->findLabel(a), nullptr);  // pooled labels are never found
    manager->init();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"A1", L"B"}));
    EXPECT_EQ(labelWindows(), before);
    for (const auto& code : {a, a1, b}) {
        CodeLabel* label = manager->findLabel(code);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsShown());
        EXPECT_FALSE(label->isSelected());
        EXPECT_TRUE(label->isAssociatedWith(code));
    }
}

TEST_F(CodeManagerTest, SingleClicksFollowTheModeTable) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    open();
    CodeLabel* rowA = manager->findLabel(a);
    CodeLabel* rowB = manager->findLabel(b);
    struct Case {
        int mode;
        std::vector<CodeLabel*> clicks;
        std::vector<std::wstring> selected;
        int selects;
    };
    const std::vector<Case> cases = {
        {2 | 16, {rowA, rowB}, {}, 0},                  // text and group views: repaint only
        {2 | 8 | 16, {rowA, rowB}, {L"B"}, 2},          // summary view: replace
        {2 | 8 | 16, {rowA, rowA}, {}, 2},              // ... and the selected code toggles off
        {4 | 8 | 16, {rowA, rowB, rowA}, {L"B"}, 3},    // selection view: toggle each
    };
    for (const auto& c : cases) {
        manager->deselectAll();
        signals.fired.clear();
        manager->setMode(c.mode);
        for (CodeLabel* row : c.clicks) click(row);
        EXPECT_EQ(selection(), c.selected) << "mode " << c.mode;
        EXPECT_EQ(signals.count(0), c.selects) << "mode " << c.mode;
        EXPECT_EQ(signals.count(1), 0);
    }

    // Coding mode: CLICK_CODE, the memo row included, selection untouched.
    signals.fired.clear();
    manager->setMode(CodeManagerMode::CODING);
    click(rowA);
    EXPECT_EQ(manager->getLastClickedCode(), a);
    click(manager->getMemoLabel());
    EXPECT_EQ(manager->getLastClickedCode(), project->getMemoCode());
    EXPECT_EQ(signals.fired, std::vector<int>({1, 1}));
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"B"}));

    // The code-by-code tab locks the memo row only.
    manager->setMode(4 | 8 | 16 | 32);
    signals.fired.clear();
    click(manager->getMemoLabel());
    EXPECT_TRUE(signals.fired.empty());
    click(rowA);
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"B", L"A"}));
}

TEST_F(CodeManagerTest, OpenCodeRunsBeforeTheSelectionAndSetDataComparesSets) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    open();
    manager->setMode(2 | 16);
    manager->setData(CodeManagerData{{a}});
    signals.fired.clear();
    // Opening switches to the selection view's mode before the rule runs:
    // the selected A is taken out.
    signals.hook = [this](int action) {
        if (action == 2) manager->setMode(4 | 8 | 16);
        return NEXT_SLOT;
    };
    click(manager->findLabel(a), 2);
    EXPECT_EQ(signals.fired, std::vector<int>({2, 0}));
    EXPECT_TRUE(selection().empty());
    signals.hook = nullptr;

    manager->setData(CodeManagerData{{a, b}});
    signals.fired.clear();
    manager->setData(CodeManagerData{{b, a}});
    EXPECT_TRUE(signals.fired.empty());
    EXPECT_EQ(selection(), std::vector<std::wstring>({L"A", L"B"}));
    manager->setData(CodeManagerData{{b}});
    EXPECT_EQ(signals.count(0), 1);
    EXPECT_TRUE(manager->findLabel(b)->isSelected());
    EXPECT_FALSE(manager->findLabel(a)->isSelected());

    // Deleting a selected code leaves the selection quietly.
    signals.fired.clear();
    CodeCommand::createDeleteCodeCommand(b)->execute();
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(signals.fired.empty());
}

TEST_F(CodeManagerTest, CountsRefreshTheNearestVisibleRowOnlyWhenCodesChange) {
    auto a = addCode(L"A");
    auto a1 = addCode(L"A1", a);
    auto a11 = addCode(L"A11", a1);
    auto b = addCode(L"B");
    open();
    toggle(a1);
    toggle(a);
    settle();
    CodeLabel* rowA = manager->findLabel(a);
    CodeLabel* rowB = manager->findLabel(b);
    // The hidden rows of the collapsed branch have no windows to refresh.
    EXPECT_EQ(manager->findLabel(a1), nullptr);

    // A coding in the collapsed branch refreshes the topmost collapsed row.
    auto coding = code(a11, 0);
    EXPECT_EQ(rowA->getSubCodeCodingCount(), 1);
    EXPECT_EQ(manager->findLabel(a1), nullptr);

    // Changing the code refreshes the old and the new code's rows; a range
    // change refreshes nothing.
    PassageCommand::createSetCodeCommand(coding, b)->execute();
    EXPECT_EQ(rowB->getCurItemCount(), 1);
    EXPECT_EQ(rowA->getSubCodeCodingCount(), 0);
    rowB->setCurItemCount(-7);
    PassageCommand::createModifyCommand(coding, Range(0, 5))->execute();
    EXPECT_EQ(rowB->getCurItemCount(), -7);

    // Comments count on the memo row.
    PassageCommand::createNewCommentCommand(text, Range(50, 3))->execute();
    EXPECT_EQ(manager->getMemoLabel()->getCurItemCount(), 1);

    // Deleting B's codings as one bundle refreshes once, at the bracket's end.
    code(b, 20);
    rowB->setCurItemCount(-7);
    struct Spy : CommandObserver {
        CodeLabel* row = nullptr;
        bool inBracket = false;
        std::vector<int> seen;
        void onCommandEvent(CommandEvent* event) override {
            const auto type = event->getEventType();
            if (type == CommandEventType::CONTEXT_START) inBracket = true;
            if (type == CommandEventType::CONTEXT_END) inBracket = false;
            if (inBracket) seen.push_back(row->getCurItemCount());
        }
    } spy;
    spy.row = rowB;
    CommandRegistry::enregisterObserver(spy, true);
    manager->deleteCodings(b);
    CommandRegistry::deregisterObserver(spy);
    EXPECT_FALSE(spy.seen.empty());
    for (int count : spy.seen) EXPECT_EQ(count, -7);
    EXPECT_EQ(rowB->getCurItemCount(), 0);
    EXPECT_FALSE(manager->IsFrozen());
}

TEST_F(CodeManagerTest, NewCodesAreNamedUniquelyPlacedByPreferenceAndUndoneInOneStep) {
    auto a = addCode(L"A");
    open();
    manager->newCode(root(), wxString(), wxDefaultPosition);
    manager->newCode(root(), wxString(), wxDefaultPosition);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"New code_1", L"New code", L"A"}));
    EXPECT_EQ(manager->getLastClickedCode()->getName(), L"New code_1");
    EXPECT_EQ(signals.count(1), 2);
    EXPECT_TRUE(manager->getCodeDlg()->IsShown());
    EXPECT_EQ(manager->getCodeDlg()->getCode().lock(), manager->getLastClickedCode());
    ASSERT_TRUE(manager->getLastClickedCode()->getMemo());

    const size_t memos = DocumentRegistry::getAllMemos(project).size();
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"New code", L"A"}));
    EXPECT_EQ(DocumentRegistry::getAllMemos(project).size(), memos - 1);

    struct Case {
        const char* pref;
        bool last;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"x", false}}) {
        mainPrefs->Add(CODEMANAGER_INSERT_BOTTOM, c.pref);
        mainPrefs->ChangePref(CODEMANAGER_INSERT_BOTTOM, c.pref);
        auto made = manager->createCode(a, wxString("S"));
        EXPECT_EQ(a->getIndexOfChild(made), c.last ? a->getChildCount() - 1 : 0) << c.pref;
    }
}

TEST_F(CodeManagerTest, ToolBarCommandsActOnTheAssignedCode) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    open();
    code(a, 0);
    code(a, 10);
    CodeToolPopup* popup = manager->getToolPopup();
    auto run = [&](const boost::shared_ptr<Code>& target, int id) {
        popup->setAssignedCode(target);
        vntest::command(manager, id);
    };
    run(a, CodeToolPopup::NEW_SUBCODE_ID);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"New code", L"B"}));
    run(a, 174);
    EXPECT_EQ(rows().size(), 3u);
    run(a, CodeToolPopup::CLEAR_ID);
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 0);
    CommandRegistry::undo(project);
    EXPECT_EQ(PassageRegistry::getCodingCount(a), 2);
    manager->getCodeDlg()->Hide();
    run(b, CodeToolPopup::EDIT_ID);
    EXPECT_TRUE(manager->getCodeDlg()->IsShown());
    EXPECT_EQ(manager->getCodeDlg()->getCode().lock(), b);
    run(b, CodeToolPopup::COMMENT_ID);
    EXPECT_TRUE(PinBoard::getInstance(nullptr)->isOnBoard(Pinable(b)));
    run(a, CodeToolPopup::DELETE_CODE_ID);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"B"}));
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"New code", L"B"}));

    // No subcode below the deepest level.
    CodeManager::MAX_CODE_DEPTH = 1;
    run(b, CodeToolPopup::NEW_SUBCODE_ID);
    EXPECT_FALSE(b->hasChildren());
}

TEST_F(CodeManagerTest, MergingADraggedCodeNamesTheResultAndOpensTheDialog) {
    auto emotions = addCode(L"Emotions");
    auto joy = addCode(L"Joy");
    open();
    CodeLabel* joyRow = manager->findLabel(joy);
    DragClipboard::setDragObject(joyRow);
    manager->fusionCodes(joy);  // onto itself: only the drag ends
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"Emotions", L"Joy"}));

    DragClipboard::setDragObject(joyRow);
    manager->fusionCodes(emotions);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"Emotions/Joy"}));
    EXPECT_TRUE(manager->getCodeDlg()->IsShown());
    EXPECT_EQ(manager->getCodeDlg()->getCode().lock()->getName(), L"Emotions/Joy");
    EXPECT_EQ(DragClipboard::getDragObject(), nullptr);
    CommandRegistry::undo(project);
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"Emotions", L"Joy"}));
}

TEST_F(CodeManagerTest, DroppingRowsWithThePointer) {
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    auto c = addCode(L"C");
    open();
    vntest::Pointer pointer;
    auto rowPoint = [this](const boost::shared_ptr<Code>& code, int dx, int dy) {
        CodeLabel* row = manager->findLabel(code);
        return row->GetScreenPosition() + wxPoint(dx, dy);
    };
    const wxPoint panelTop = manager->getCodePanel()->GetScreenPosition();

    // Above the first row: C becomes the first top-level code.
    pointer.dragTo(rowPoint(c, 8, 20), wxPoint(panelTop.x + 30, panelTop.y + 1));
    EXPECT_EQ(manager->getCodeReceiver()->getInsCode(), root());
    EXPECT_EQ(manager->getCodeReceiver()->getInsPos(), 0);
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"C", L"A", L"B"}));

    // Down past its own next sibling, left of the threshold: index i.
    pointer.dragTo(rowPoint(c, 8, 20), rowPoint(a, 4, 30));
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"A", L"C", L"B"}));

    // Right of the last row's threshold: the first child of that row.
    pointer.dragTo(rowPoint(a, 8, 20), rowPoint(b, 70, 60));
    EXPECT_EQ(manager->getCodeReceiver()->getInsCode(), b);
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"C", L"B", L"A"}));
    EXPECT_EQ(a->getParent().lock(), b);
    settle();

    // Never into the own subtree; a release outside the panel moves nothing.
    pointer.dragTo(rowPoint(b, 8, 20), rowPoint(a, 70, 30));
    EXPECT_FALSE(manager->getCodeReceiver()->IsShown());
    pointer.moveTo(vntest::centreOf(spare));
    pointer.release();
    EXPECT_EQ(rows(), std::vector<std::wstring>({L"C", L"B", L"A"}));
}

TEST_F(CodeManagerTest, ADeepSubtreeIsOnlyDroppedAtTheTopLevel) {
    auto top = addCode(L"X1");
    auto parent = top;
    for (int i = 2; i <= 8; ++i) parent = addCode(L"X" + std::to_wstring(i), parent);
    auto b = addCode(L"B");
    ASSERT_EQ(top->getHeight(), 7);
    open();
    toggle(top);
    vntest::Pointer pointer;
    CodeLabel* rowTop = manager->findLabel(top);
    CodeLabel* rowB = manager->findLabel(b);
    pointer.dragTo(rowTop->GetScreenPosition() + wxPoint(8, 20), rowB->GetScreenPosition() + wxPoint(60, 38));
    EXPECT_EQ(manager->getCodeReceiver()->getInsCode(), root());
    pointer.moveTo(vntest::centreOf(spare));
    EXPECT_FALSE(manager->getCodeReceiver()->IsShown());
    pointer.release();
    EXPECT_EQ(top->getParent().lock(), root());
}

// A tree shorter than the panel: changing its rows changes neither the scroll
// range nor the panel's windows, yet every new or shown row gets its label.
TEST_F(CodeManagerTest, RowsOfAShortTreeGetTheirLabelsOnEveryChange) {
    auto a = addCode(L"A");
    open();
    settle();
    ASSERT_NE(manager->findLabel(a), nullptr);
    CodeCommand::createNewCodeCommand(L"B", root(), 1)->execute();
    auto b = CodeRegistry::getRecent();
    vntest::pumpEvents(40);
    EXPECT_NE(manager->findLabel(b), nullptr);
    CodeCommand::createNewCodeCommand(L"A1", a, 0)->execute();
    auto a1 = CodeRegistry::getRecent();
    vntest::pumpEvents(40);
    EXPECT_NE(manager->findLabel(a1), nullptr);
    ASSERT_NE(manager->getExpandButton(a), nullptr);
    toggle(a);
    vntest::pumpEvents(40);
    EXPECT_EQ(manager->findLabel(a1), nullptr);
    toggle(a);
    vntest::pumpEvents(40);
    EXPECT_NE(manager->findLabel(a1), nullptr);

    // A project loaded into the shown panel.
    manager->clear();
    vntest::pumpEvents(40);
    manager->init();
    vntest::pumpEvents(40);
    for (const auto& code : {a, a1, b}) EXPECT_NE(manager->findLabel(code), nullptr) << code->getName();
    EXPECT_NE(manager->getExpandButton(a), nullptr);
}

// A panel built when the display scale is already known (every panel but the
// process's first) for a project with codes: its rows measure themselves
// and stand one below the other.
TEST_F(CodeManagerTest, RowsOfALaterPanelMeasureThemselves) {
    struct KnownScale {
        const bool detected = PPISupport::isLinuxContentScaleFactorDetected();
        const double factor = PPISupport::getLinuxContentScaleFactor();
        KnownScale() { PPISupport::setLinuxContentScaleFactor(1.0); }
        ~KnownScale() {
            if (detected)
                PPISupport::setLinuxContentScaleFactor(factor);
            else
                PPISupport::resetLinuxContentScaleFactor();
        }
    } known;
    auto a = addCode(L"A");
    auto b = addCode(L"B");
    open();
    CodeLabel* rowA = manager->findLabel(a);
    CodeLabel* rowB = manager->findLabel(b);
    ASSERT_TRUE(rowA && rowB);
    EXPECT_NE(rowA->getSilentDc(), nullptr);
    EXPECT_GT(rowA->GetSize().y, 10);
    EXPECT_GE(rowB->GetPosition().y, rowA->GetPosition().y + rowA->GetSize().y);
}

TEST_F(CodeManagerTest, ADestroyedPanelLeavesEveryRegistry) {
    auto a = addCode(L"A");
    open();
    const int catchers = GlobalEventManager::size();
    frame->Destroy();
    frame = nullptr;
    vntest::pumpEvents(20);
    EXPECT_LT(GlobalEventManager::size(), catchers);
    // Notifications after the panel is gone reach nobody.
    CodeCommand::createNewCodeCommand(L"N", root())->execute();
    code(a, 0);
    PassageCommand::createNewCommentCommand(text, Range(50, 3))->execute();
    mainPrefs->Add(LINES_CODES, 2);
    mainPrefs->ChangePref(LINES_CODES, 4);
    ProjectRegistry::clearRegistries(project);
    SUCCEED();
}

TEST_F(CodeManagerTest, NewCodeToolTipFollowsItsHotkey) {
    vntest::TempDir dir;
    auto* hotkeys = HotkeyManager::getInstance();
    {
        wxLogNull quiet;
        hotkeys->init(wxString(dir.path().string()) + "/");
    }
    open();
    const wxString before = manager->getNewCodeButton()->GetToolTipText();
    EXPECT_EQ(before, hotkeys->addLabelWithBrackets(before.BeforeLast('(').Trim(), NEW_CODE_KEY));
    hotkeys->setHotkey(NEW_CODE_KEY, wxString::Format("CTRL+%d", int('K')));
    const wxString after = manager->getNewCodeButton()->GetToolTipText();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.EndsWith("K)")) << after;
    // A destroyed panel hears no more hotkey changes.
    frame->Destroy();
    frame = nullptr;
    vntest::pumpEvents(10);
    hotkeys->setHotkey(NEW_CODE_KEY, wxString::Format("CTRL+%d", int('J')));
    SUCCEED();
}

// The question whether the sub-codes take a code's new colour belongs to the
// code tree: it stands on the tree's panel, not on the main window.
TEST_F(CodeManagerTest, TheSubCodeColourQuestionStandsOnTheCodeTree) {
    open();
    auto code = addCode(L"Emotions");
    auto child = addCode(L"Joy", code);
    child->setColour(CLR_CODE_PALETTE[18]);
    MainFrame::setCodeManager(manager);
    wxWindow* parent = nullptr;
    vntest::ModalAnswers::clear();
    vntest::ModalAnswers::pushAction([&](VnDialog& dialog) {
        parent = dialog.GetParent();
        return MessageDlg::ID_YES;
    });
    CodeLabel::setColourToAllChilds(code, CLR_CODE_PALETTE[3]);
    MainFrame::setCodeManager(nullptr);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 1);
    EXPECT_EQ(parent, manager);
    EXPECT_EQ(child->getColour(), CLR_CODE_PALETTE[3]);
}

// ------------------------------------------------- row windows of a long tree

namespace {

// A tree far longer than the panel: 240 top-level codes, every tenth with two
// subcodes, every seventh with a name that wraps over several lines.
class LongCodeTreeTest : public CodeManagerTest {
protected:
    void SetUp() override {
        CodeManagerTest::SetUp();
        for (int i = 0; i < 240; ++i) {
            std::wstring name = L"Code " + std::to_wstring(i);
            if (i % 7 == 3) name += L" with a name long enough to wrap over more than one line of the row";
            auto code = addCode(name);
            if (i % 10 == 5) {
                addCode(L"Sub " + std::to_wstring(i) + L"a", code);
                addCode(L"Sub " + std::to_wstring(i) + L"b", code);
            }
            tree.push_back(code);
        }
    }
    wxWindow* panel() const { return manager->getCodePanel(); }
    int viewTop() const { return -manager->getScrollPanel()->getContentPanel()->CalcScrolledPosition(wxPoint(0, 0)).y; }
    void scrollTo(int y) {
        manager->getScrollPanel()->scrollTo(y, 0);
        vntest::pumpEvents(40);
    }
    // Shown label and expand button windows among the code panel's children.
    std::pair<int, int> shownRowWindows() const {
        int labels = 0, buttons = 0;
        for (wxWindow* child : panel()->GetChildren()) {
            if (!child->IsShown()) continue;
            labels += dynamic_cast<CodeLabel*>(child) != nullptr;
            buttons += child->GetId() == CodeManager::EXPAND_BUTTON_ID;
        }
        return {labels, buttons};
    }
    // Every label stands at its row's place, shows its row's code, and the
    // labels follow one another without gaps or overlaps.
    void expectLabelsInPlace() const {
        const auto codes = manager->getRowCodes();
        const CodeLabel* previous = nullptr;
        size_t previousIndex = 0;
        for (CodeLabel* label : manager->getRowLabels()) {
            auto code = label->getCode().lock();
            ASSERT_TRUE(code);
            const auto at = std::find(codes.begin(), codes.end(), code);
            ASSERT_NE(at, codes.end());
            const size_t index = static_cast<size_t>(at - codes.begin());
            EXPECT_EQ(label->getName(), wxString(code->getName()));
            EXPECT_TRUE(label->IsShown());
            if (previous && index == previousIndex + 1 && manager->isRowShown(code))
                EXPECT_EQ(label->GetPosition().y, previous->GetPosition().y + previous->GetSize().y + 2 * 2)
                    << code->getName();
            previous = label;
            previousIndex = index;
        }
    }
    std::vector<boost::shared_ptr<Code>> tree;
};

}  // namespace

TEST_F(LongCodeTreeTest, OnlyRowsInOrNearTheViewHaveWindows) {
    open();
    settle();
    const int view = panel()->GetClientSize().y;
    ASSERT_GT(view, 100);
    const int rowHeight = manager->findLabel(tree[0])->GetSize().y + 4;
    // The view and half a view above and below it, and a row cut at each end.
    const int bound = 2 * view / rowHeight + 4;
    auto [labels, buttons] = shownRowWindows();
    EXPECT_GT(labels, view / rowHeight / 2);
    EXPECT_LE(labels, bound);
    EXPECT_LE(buttons, labels);
    EXPECT_GT(panel()->GetVirtualSize().y, 240 * rowHeight);

    // Scrolled through to the end the count stays bounded, and the labels
    // leave no hidden windows beyond the largest set shown at once.
    for (int y = 0; y < panel()->GetVirtualSize().y; y += view / 3) {
        scrollTo(y);
        std::tie(labels, buttons) = shownRowWindows();
        EXPECT_LE(labels, bound) << y;
        expectLabelsInPlace();
    }
    int allLabels = 0;
    for (wxWindow* child : panel()->GetChildren()) allLabels += dynamic_cast<CodeLabel*>(child) != nullptr;
    EXPECT_LE(allLabels, bound + 2);
}

// The heights of rows that never had a window sum to the scroll range the
// windows give once they are scrolled through, also after a switch to the
// space-saving mode.
TEST_F(LongCodeTreeTest, TheScrollRangeMatchesTheRowsMeasuredByTheirLabels) {
    open();
    settle();
    auto* styles = ElementStyleAwarenessController::getInstance();
    // Back to the normal style the tests start with: the option off and a
    // wide window (the test display has no breakpoint, which counts as the
    // narrowest).
    struct Restore {
        ElementStyleAwarenessController* styles;
        ~Restore() {
            mainPrefs->Add(SPACE_SAVING_MODE, 0);
            mainPrefs->ChangePref(SPACE_SAVING_MODE, 0);
            styles->onBreakpointChange(BreakpointEvent(true, 1900, 1.0, false, 0, 1.0, true));
        }
    } restore{styles};
    std::map<const Code*, int> normal;
    for (const bool spaceSaving : {false, true}) {
        if (spaceSaving) {
            mainPrefs->Add(SPACE_SAVING_MODE, 1);
            mainPrefs->ChangePref(SPACE_SAVING_MODE, 1);
            styles->evaluateAndNotify(ElementStyleSource::PREFERENCE, true);
            ASSERT_EQ(styles->getElementStyle(), ElementStyle::xsmall);
            scrollTo(0);
            settle();
        }
        ASSERT_EQ(styles->getElementStyle(), spaceSaving ? ElementStyle::xsmall : ElementStyle::normal);
        const int border = spaceSaving ? 1 : 2;
        const int range = panel()->GetVirtualSize().y;
        std::map<const Code*, int> heights;
        const int view = panel()->GetClientSize().y;
        for (int y = 0; y < range; y += view / 2) {
            scrollTo(y);
            for (CodeLabel* label : manager->getRowLabels())
                if (label->IsShown()) heights[label->getCode().lock().get()] = label->GetSize().y;
        }
        ASSERT_EQ(heights.size(), manager->getRowCodes().size()) << spaceSaving;
        int sum = 0;
        for (const auto& [code, height] : heights) sum += height + 2 * border;
        EXPECT_EQ(sum, range) << spaceSaving;
        settle();
        EXPECT_EQ(panel()->GetVirtualSize().y, range) << spaceSaving;
        // Wrapped names really take more lines than the short ones.
        EXPECT_GT(heights[tree[3].get()], heights[tree[0].get()]) << spaceSaving;
        if (spaceSaving)
            EXPECT_LT(heights[tree[0].get()], normal[tree[0].get()]);
        else
            normal = heights;
    }
}

TEST_F(LongCodeTreeTest, ARowScrolledIntoViewShowsItsCodeAndAnswersThePointer) {
    open();
    settle();
    scrollTo(panel()->GetVirtualSize().y / 2);
    expectLabelsInPlace();
    // The row at the middle of the view.
    const wxPoint middle = panel()->GetScreenPosition() + wxPoint(60, panel()->GetClientSize().y / 2);
    CodeLabel* hit = nullptr;
    for (CodeLabel* label : manager->getRowLabels())
        if (label->GetScreenRect().Contains(middle)) hit = label;
    ASSERT_NE(hit, nullptr);
    auto code = hit->getCode().lock();
    vntest::Pointer pointer;
    pointer.moveTo(middle);
    // Hovering puts the tool bar on the row.
    EXPECT_TRUE(vntest::pumpUntil([&] { return manager->getToolPopup()->GetParent() == hit; }, 2000));
    pointer.press();
    pointer.release();
    EXPECT_TRUE(vntest::pumpUntil([&] { return !selection().empty(); }, 2000));
    EXPECT_EQ(selection(), std::vector<std::wstring>({code->getName()}));
    EXPECT_TRUE(hit->isSelected());

    // Its expand button, when it has one, collapses the branch: the rows
    // below move up and show their codes.
    boost::shared_ptr<Code> parent;
    for (CodeLabel* label : manager->getRowLabels())
        if (auto c = label->getCode().lock(); c && c->hasChildren() && manager->getExpandButton(c)) parent = c;
    ASSERT_TRUE(parent);
    const auto before = rows(true).size();
    pointer.moveTo(vntest::centreOf(manager->getExpandButton(parent)));
    pointer.press();
    pointer.release();
    EXPECT_TRUE(vntest::pumpUntil([&] { return manager->isCodeCollapsed(parent); }, 2000));
    EXPECT_EQ(rows(true).size(), before - 2);
    expectLabelsInPlace();
    toggle(parent);
    settle();
    EXPECT_EQ(rows(true).size(), before);
    expectLabelsInPlace();
}

// Dropping in a scrolled tree: the marker and the drop follow the rows where
// they stand now.
TEST_F(LongCodeTreeTest, ARowDraggedInAScrolledTreeDropsWhereThePointerIs) {
    open();
    settle();
    scrollTo(panel()->GetVirtualSize().y / 2);
    ASSERT_GT(viewTop(), 0);
    std::vector<CodeLabel*> leaves;
    for (CodeLabel* label : manager->getRowLabels()) {
        auto code = label->getCode().lock();
        const int y = label->GetPosition().y;
        if (code && !code->hasChildren() && manager->getRowIndent(code) == 0 && y > 0 &&
            y + 60 < panel()->GetClientSize().y)
            leaves.push_back(label);
    }
    ASSERT_GE(leaves.size(), 4u);
    auto dragged = leaves[0]->getCode().lock();
    auto target = leaves[3]->getCode().lock();
    vntest::Pointer pointer;
    pointer.dragTo(leaves[0]->GetScreenPosition() + wxPoint(8, 10), leaves[3]->GetScreenPosition() + wxPoint(4, 30));
    EXPECT_EQ(manager->getCodeReceiver()->getInsCode(), root());
    EXPECT_TRUE(manager->getCodeReceiver()->IsShown());
    pointer.release();
    EXPECT_TRUE(vntest::pumpUntil([&] { return root()->getIndexOfChild(dragged) == root()->getIndexOfChild(target) + 1; },
                                  2000));
    settle();
    expectLabelsInPlace();
}

TEST_F(LongCodeTreeTest, ASelectionOutOfViewIsKeptAndShownWhenScrolledTo) {
    open();
    settle();
    manager->setMode(CodeManagerMode::MULTI_SELECTION | CodeManagerMode::SELECT_ON_CLICK);
    const auto far = tree[234];
    const auto farther = tree[239];
    ASSERT_EQ(manager->findLabel(far), nullptr);
    manager->setSelections({far, farther});
    click(manager->findLabel(tree[1]));
    vntest::pumpEvents(20);
    EXPECT_EQ(selection(), std::vector<std::wstring>({far->getName(), farther->getName(), tree[1]->getName()}));
    const int rowsBefore = static_cast<int>(manager->getRowLabels().size());

    scrollTo(panel()->GetVirtualSize().y);
    ASSERT_NE(manager->findLabel(far), nullptr);
    ASSERT_NE(manager->findLabel(farther), nullptr);
    for (CodeLabel* label : manager->getRowLabels())
        EXPECT_EQ(label->isSelected(), label->isAssociatedWith(far) || label->isAssociatedWith(farther))
            << label->getName();
    // Back at the top the recycled labels show the selection as it is.
    scrollTo(0);
    for (CodeLabel* label : manager->getRowLabels())
        EXPECT_EQ(label->isSelected(), label->isAssociatedWith(tree[1])) << label->getName();
    EXPECT_LE(static_cast<int>(manager->getRowLabels().size()), rowsBefore + 2);
}

TEST_F(LongCodeTreeTest, RenamingAddingAndRemovingCodesWhileRowsAreRecycled) {
    open();
    settle();
    const int range = panel()->GetVirtualSize().y;
    const auto far = tree[236];
    ASSERT_EQ(manager->findLabel(far), nullptr);

    // A long name for a code out of view: its row grows by the lines the
    // name takes, and its label shows it when scrolled to.
    CodeCommand::createRenameCodeCommand(far, far->getName() + L" and now a name long enough to wrap")->execute();
    settle();
    const int grown = panel()->GetVirtualSize().y;
    EXPECT_GT(grown, range);
    scrollTo(grown);
    CodeLabel* farRow = manager->findLabel(far);
    ASSERT_NE(farRow, nullptr);
    EXPECT_EQ(farRow->getName(), wxString(far->getName()));
    EXPECT_EQ(farRow->GetSize().y + 4 - (manager->findLabel(tree[237])->GetSize().y + 4), grown - range);

    // A new last code while the view is at the top, then at its end.
    scrollTo(0);
    CodeCommand::createNewCodeCommand(L"Last", root(), root()->getChildCount())->execute();
    settle();
    scrollTo(panel()->GetVirtualSize().y);
    ASSERT_NE(manager->findLabel(CodeRegistry::getRecent()), nullptr);
    EXPECT_EQ(manager->getRowLabels().back()->getName(), "Last");
    expectLabelsInPlace();

    // Removing a code in view and one out of view moves the rows after them;
    // undo brings both back where they were.
    const auto inView = manager->getRowLabels().front()->getCode().lock();
    CodeCommand::createDeleteCodeCommand(inView)->execute();
    CodeCommand::createDeleteCodeCommand(tree[2])->execute();
    settle();
    expectLabelsInPlace();
    EXPECT_EQ(manager->findLabel(inView), nullptr);
    CommandRegistry::undo(project);
    CommandRegistry::undo(project);
    settle();
    expectLabelsInPlace();
    EXPECT_EQ(rows()[2], tree[2]->getName());
    scrollTo(0);
    expectLabelsInPlace();
    EXPECT_EQ(manager->getRowLabels().front()->getName(), wxString(tree[0]->getName()));
}

// The dialog of a new subcode stands at the subcode's row, which has no
// label yet when the dialog opens.
TEST_F(LongCodeTreeTest, TheDialogOfANewSubcodeStandsAtItsRow) {
    open();
    settle();
    scrollTo(panel()->GetVirtualSize().y / 3);
    CodeLabel* parentRow = manager->getRowLabels().front();
    for (CodeLabel* label : manager->getRowLabels())
        if (label->GetPosition().y > panel()->GetClientSize().y / 2) {
            parentRow = label;
            break;
        }
    manager->getToolPopup()->setAssignedCode(parentRow->getCode());
    vntest::command(manager, CodeToolPopup::NEW_SUBCODE_ID);
    CodeEditDlg* dlg = manager->getCodeDlg();
    ASSERT_TRUE(dlg->IsShown());
    auto made = dlg->getCode().lock();
    ASSERT_TRUE(made && made->getParent().lock() == parentRow->getCode().lock());
    const wxPoint shownAt = dlg->GetPosition();
    settle();
    CodeLabel* row = manager->findLabel(made);
    ASSERT_NE(row, nullptr);
    dlg->Hide();
    manager->showCodeEditDlg(made, row);
    EXPECT_EQ(dlg->GetPosition(), shownAt);
    dlg->Hide();
}

// Tab and Shift+Tab go through the shown rows in tree order, an expand button
// before its row's label, past the view's bottom and back; rows of a
// collapsed branch are passed over, and the view follows the focus.
TEST_F(LongCodeTreeTest, TabGoesFromRowToRowPastTheViewAndBack) {
    open();
    settle();
    const auto codes = manager->getRowCodes();
    // The last row wholly in view starts.
    size_t start = 0;
    for (CodeLabel* label : manager->getRowLabels())
        if (panel()->GetClientRect().Contains(label->GetRect()))
            start = static_cast<size_t>(std::find(codes.begin(), codes.end(), label->getCode().lock()) - codes.begin());
    ASSERT_GT(start, 0u);
    // The second branch after it is collapsed; the first stays open.
    int parents = 0;
    for (size_t i = start + 1; i < codes.size() && parents < 2; ++i)
        if (codes[i]->hasChildren() && ++parents == 2) manager->expandFromNode(codes[i], false);
    ASSERT_EQ(parents, 2);
    settle();
    // The stops after the start row: (code, is its expand button).
    std::vector<std::pair<boost::shared_ptr<Code>, bool>> stops;
    for (size_t i = start + 1; i < codes.size() && stops.size() < 45; ++i) {
        if (!manager->isRowShown(codes[i])) continue;
        if (codes[i]->hasChildren()) stops.emplace_back(codes[i], true);
        stops.emplace_back(codes[i], false);
    }
    auto focusedStop = [&]() -> std::pair<boost::shared_ptr<Code>, bool> {
        wxWindow* focus = wxWindow::FindFocus();
        if (auto* label = dynamic_cast<CodeLabel*>(focus)) return {label->getCode().lock(), false};
        if (focus && focus->GetId() == CodeManager::EXPAND_BUTTON_ID)
            for (const auto& code : codes)
                if (manager->getExpandButton(code) == focus) return {code, true};
        return {nullptr, false};
    };
    auto expectStop = [&](const std::pair<boost::shared_ptr<Code>, bool>& stop, size_t step) {
        const auto [code, button] = focusedStop();
        ASSERT_TRUE(code) << step;
        EXPECT_EQ(code->getName(), stop.first->getName()) << step;
        EXPECT_EQ(button, stop.second) << step << " " << code->getName();
        EXPECT_TRUE(panel()->GetClientRect().Contains(wxWindow::FindFocus()->GetRect())) << step;
    };
    // The pointer stays off the rows: a hovered row holds the tool bar, whose
    // buttons the keyboard visits too.
    vntest::Pointer pointer;
    pointer.moveTo(manager->GetScreenPosition() + wxPoint(4, 4));
    vntest::RealKeys keys;
    manager->findLabel(codes[start])->SetFocus();
    ASSERT_TRUE(vntest::pumpUntil([&] { return wxWindow::FindFocus() == manager->findLabel(codes[start]); }, 2000));
    for (size_t step = 0; step < stops.size(); ++step) {
        keys.pressSymbol(XK_Tab);
        vntest::pumpEvents(20);
        expectStop(stops[step], step);
    }
    for (size_t step = stops.size() - 1; step-- > 0;) {
        keys.pressSymbol(XK_Tab, vntest::RealKeys::SHIFT);
        vntest::pumpEvents(20);
        expectStop(stops[step], step);
    }
    keys.pressSymbol(XK_Tab, vntest::RealKeys::SHIFT);
    vntest::pumpEvents(20);
    EXPECT_EQ(wxWindow::FindFocus(), manager->findLabel(codes[start]));
    // Scrolled far away from the focused row, Tab still goes to the next one
    // and brings it into view.
    scrollTo(panel()->GetVirtualSize().y);
    keys.pressSymbol(XK_Tab);
    vntest::pumpEvents(20);
    expectStop(stops[0], 0);
    expectLabelsInPlace();
}
