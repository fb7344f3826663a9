// The three side panels side by side on a small project: the code tree with
// a collapsed branch, a selected code and its tool bar in a row, the text
// list with a selected text and the drop marker of a row being dragged, and
// the groups panel with a selected group. With VN_SCREENSHOT_DIR set the
// screen is saved there as "panels.png" (scripts/screenshot-panels).
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "commands/GroupCommand.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/CodeToolPopup.h"
#include "panels/GroupLabel.h"
#include "panels/GroupManager.h"
#include "panels/PanelTestSupport.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "style/SharedStyle.h"

class PanelsScreenshot : public vntest::GuiProjectFixture {};

TEST_F(PanelsScreenshot, CodeTreeTextListAndGroups) {
    auto emotions = addCode(L"Emotions");
    emotions->setColour(CLR_CODE_PALETTE[14]);
    auto joy = addCode(L"Joy", emotions);
    joy->setColour(CLR_CODE_PALETTE[4]);
    addCode(L"Anger", emotions)->setColour(CLR_CODE_PALETTE[2]);
    auto family = addCode(L"Family");
    family->setColour(CLR_CODE_PALETTE[9]);
    auto parents = addCode(L"Parents", family);
    addCode(L"Siblings", family);
    auto work = addCode(L"Work");
    work->setColour(CLR_CODE_PALETTE[11]);
    auto anna = addText(L"Interview with Anna");
    auto ben = addText(L"Interview with Ben");
    addText(L"Interview with Clara");
    addText(L"Field notes, spring");
    addCodings(joy, anna, 14);
    addCodings(parents, ben, 6);
    addCodings(work, anna, 3);
    auto adults = addGroup(L"Adults");
    addGroup(L"Students");
    GroupCommand::createInsertToGroupCommand(adults, anna)->execute();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(20, 20), wxSize(960, 640));
    auto* codes = new CodeManager(frame);
    auto* texts = TextManager::create(frame, wxID_ANY);
    texts->init();
    auto* groups = GroupManager::create(frame);
    groups->init();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* panel : {static_cast<wxWindow*>(codes), static_cast<wxWindow*>(texts),
                            static_cast<wxWindow*>(groups)}) {
        panel->SetMinSize(wxSize(320, -1));
        sizer->Add(panel, 1, wxEXPAND);
    }
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    vntest::pumpEvents(80);

    // Code tree: Family collapsed, Work selected, the tool bar in Joy's row.
    VnButton* familyButton = codes->getExpandButton(family);
    ASSERT_NE(familyButton, nullptr);
    familyButton->setSelected(true);
    wxCommandEvent expand(wxEVT_BUTTON, CodeManager::EXPAND_BUTTON_ID);
    expand.SetEventObject(familyButton);
    codes->getCodePanel()->GetEventHandler()->ProcessEvent(expand);
    codes->setMode(4 | 8 | 16);
    vntest::rowEvent(codes->findLabel(work), CodeLabel::WINDOW_ID, 1);
    EXPECT_EQ(codes->findLabel(family)->getSubCodeCodingCount(), 6);

    // Groups: Adults selected.
    groups->enableMode(GroupManagerMode::MULTI_SELECTION, true);
    vntest::rowEvent(groups->findGroupLabel(adults), GroupLabel::WINDOW_ID, 1);
    EXPECT_TRUE(groups->findGroupLabel(adults)->isSelected());

    // Text list: Ben selected, Anna dragged below Clara with the button held.
    texts->enableMutliSelection();
    vntest::rowEvent(texts->findTextLabel(ben), TextLabel::WINDOW_ID, 1);
    frame->Layout();
    vntest::pumpEvents(40);
    vntest::Pointer pointer;
    TextLabel* annaRow = texts->findTextLabel(anna);
    TextLabel* lastRow = texts->getTextLabels().back();
    pointer.dragTo(annaRow->GetScreenPosition() + wxPoint(20, annaRow->GetSize().y / 2),
                   lastRow->GetScreenPosition() + wxPoint(20, 4));
    EXPECT_TRUE(texts->getDragReceiver()->IsShown());
    // The pointer rests: the code tool bar stays in the row it was put in.
    vntest::rowEvent(codes->findLabel(joy), CodeLabel::WINDOW_ID, 3);
    EXPECT_TRUE(codes->getToolPopup()->IsShown());
    vntest::pumpEvents(60);
    vntest::screenshotIfRequested("panels");
    pointer.moveTo(wxPoint(frame->GetScreenRect().GetRight() + 40, 300));
    pointer.release();
    frame->Destroy();
    vntest::pumpEvents(20);
}
