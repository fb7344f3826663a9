// The three filter managers with the real side panels and selection filters.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "controllers/CodeFilterManagerController.h"
#include "controllers/GroupFilterManagerController.h"
#include "controllers/TextFilterManagerController.h"
#include "dialogs/TextEditDlg.h"
#include "filters/gui/SelectiveFilter.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/TextManager.h"
#include "support/GuiProjectFixture.h"

namespace {

using CodeList = std::list<boost::weak_ptr<Code>>;

std::vector<Code*> live(const CodeList& codes) {
    std::vector<Code*> result;
    for (const auto& code : codes) result.push_back(code.lock().get());
    return result;
}

class FilterManagerTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        a = addCode(L"a");
        b = addCode(L"b");
        c = addCode(L"c");
        text1 = addText(L"T1");
        text2 = addText(L"T2");
        frame = new wxFrame(nullptr, wxID_ANY, "managers", wxPoint(40, 40), wxSize(1100, 700));
        codeManager = new CodeManager(frame);
        textManager = TextManager::create(frame, wxID_ANY);
        textManager->init();
        groupManager = GroupManager::create(frame);
        groupManager->init();
        first = SelectiveFilter::create(frame, "A");
        second = SelectiveFilter::create(frame, "B");
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* w : std::initializer_list<wxWindow*>{codeManager, textManager, groupManager, first, second})
            sizer->Add(w, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        vntest::pumpEvents(40);
        codes()->setCodeManager(codeManager);
        TextFilterManagerController::getInstance()->setTextManager(textManager);
        GroupFilterManagerController::getInstance()->setGroupManager(groupManager);
    }
    void TearDown() override {
        first->setActive(false);
        second->setActive(false);
        codes()->setCodeManager(nullptr);
        TextFilterManagerController::getInstance()->setTextManager(nullptr);
        GroupFilterManagerController::getInstance()->setGroupManager(nullptr);
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    static CodeFilterManagerController* codes() { return CodeFilterManagerController::getInstance(); }
    static void give(SelectiveFilter* filter, const CodeList& list) {
        CodeFilterData data = filter->getCodeFilterData();
        data.codes = list;
        filter->setCodeFilterData(data);
    }
    // What a user's click in the code tree does.
    void selectInTree(const CodeList& list) {
        codeManager->setSelections(list);
        codeManager->notifyCodeSelection();
    }

    wxFrame* frame = nullptr;
    CodeManager* codeManager = nullptr;
    TextManager* textManager = nullptr;
    GroupManager* groupManager = nullptr;
    SelectiveFilter* first = nullptr;
    SelectiveFilter* second = nullptr;
    boost::shared_ptr<Code> a, b, c;
    boost::shared_ptr<Text> text1, text2;
};

}  // namespace

TEST_F(FilterManagerTest, TwoActiveFiltersShareTheCodeTree) {
    give(first, {a});
    give(second, {b});
    CodeFilterData flags = first->getCodeFilterData();
    flags.withSubcodes = true;
    flags.codeOperator = CodeFilterOperator::NAND;
    first->setCodeFilterData(flags);
    first->setActive(true);
    second->setActive(true);
    const auto shown = live(codeManager->getSelection());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(codeManager->isSelected(a.get()));
    EXPECT_TRUE(codeManager->isSelected(b.get()));

    // Deselecting b removes it only where it was.
    selectInTree({a});
    EXPECT_EQ(live(first->getCodeFilterData().codes), std::vector<Code*>{a.get()});
    EXPECT_TRUE(second->getCodeFilterData().codes.empty());

    // Selecting c appends it to both.
    selectInTree({a, c});
    EXPECT_EQ(live(first->getCodeFilterData().codes), (std::vector<Code*>{a.get(), c.get()}));
    EXPECT_EQ(live(second->getCodeFilterData().codes), std::vector<Code*>{c.get()});
    // Each filter keeps its own flag and operator.
    EXPECT_TRUE(first->getCodeFilterData().withSubcodes);
    EXPECT_EQ(first->getCodeFilterData().codeOperator, CodeFilterOperator::NAND);
    EXPECT_EQ(second->getCodeFilterData().codeOperator, CodeFilterOperator::OR);
}

TEST_F(FilterManagerTest, ActivationRulesAndIgnoredChanges) {
    give(first, {a});
    first->setActive(true);
    EXPECT_EQ(live(codeManager->getSelection()), std::vector<Code*>{a.get()});

    // A second ACTIVATE changes nothing, not even the panel.
    codeManager->setSelections({b});
    first->notifyFilterAction(FilterAction::ACTIVATE);
    EXPECT_EQ(live(codeManager->getSelection()), std::vector<Code*>{b.get()});
    codeManager->setSelections({a});

    // A change of an inactive filter does not reach the panel.
    give(second, {c});
    EXPECT_EQ(live(codeManager->getSelection()), std::vector<Code*>{a.get()});

    // A change of the active filter does.
    give(first, {a, b});
    EXPECT_EQ(live(codeManager->getSelection()), (std::vector<Code*>{a.get(), b.get()}));

    // DEACTIVATE of an inactive filter does nothing; of the last active one
    // clears the panel.
    second->notifyFilterAction(FilterAction::DEACTIVATE);
    EXPECT_EQ(codeManager->getSelection().size(), 2u);
    first->setActive(false);
    EXPECT_TRUE(codeManager->getSelection().empty());

    // Without an active filter a selection only becomes the last seen one.
    selectInTree({c});
    EXPECT_EQ(live(first->getCodeFilterData().codes), (std::vector<Code*>{a.get(), b.get()}));
    EXPECT_EQ(live(codes()->getLastSelection()), std::vector<Code*>{c.get()});
}

TEST_F(FilterManagerTest, TextsAndGroupsFlowLikeCodes) {
    auto group = addGroup(L"G");
    groupManager->init();
    first->setActive(true);
    textManager->setSelections({text1, text2});
    textManager->notifyTextSelection();
    ASSERT_EQ(first->getTextFilterData().texts.size(), 2u);
    textManager->setSelections({text2});
    textManager->notifyTextSelection();
    ASSERT_EQ(first->getTextFilterData().texts.size(), 1u);
    EXPECT_EQ(first->getTextFilterData().texts.front().lock(), text2);

    GroupManagerData groups;
    groups.selections.push_back(group);
    groupManager->setData(groups);
    ASSERT_EQ(first->getGroupFilterData().groups.size(), 1u);
    EXPECT_EQ(first->getGroupFilterData().groups.front().lock(), group);
    first->setActive(false);
    EXPECT_TRUE(textManager->getSelections().empty());
    EXPECT_TRUE(groupManager->getSelections().empty());
}

TEST_F(FilterManagerTest, ATextSelectionCancelsTheTextEditDialog) {
    textManager->showTextEditDlg(text1, nullptr);
    // Let the window system map the dialog before it is hidden again.
    vntest::pumpUntil([&] { return textManager->getTextEditDlg()->IsShownOnScreen(); });
    vntest::pumpEvents(150);
    ASSERT_TRUE(textManager->getTextEditDlg()->IsShown());
    // No filter is active; the dialog is cancelled all the same.
    textManager->setSelections({text2});
    textManager->notifyTextSelection();
    vntest::pumpEvents(20);
    EXPECT_FALSE(textManager->getTextEditDlg()->IsShown());

    // Busy: a filter that becomes active shows its texts in the list, and the
    // selection that the manager itself causes cancels the dialog too.
    textManager->showTextEditDlg(text2, nullptr);
    vntest::pumpUntil([&] { return textManager->getTextEditDlg()->IsShownOnScreen(); });
    vntest::pumpEvents(150);
    ASSERT_TRUE(textManager->getTextEditDlg()->IsShown());
    TextFilterData chosen;
    chosen.texts = {text1};
    first->setTextFilterData(chosen);
    first->setActive(true);
    vntest::pumpEvents(20);
    ASSERT_EQ(textManager->getSelections().size(), 1u);
    EXPECT_EQ(textManager->getSelections().front().lock(), text1);
    EXPECT_FALSE(textManager->getTextEditDlg()->IsShown());
    EXPECT_EQ(first->getTextFilterData().texts.size(), 1u) << "no echo back into the filter";
}
