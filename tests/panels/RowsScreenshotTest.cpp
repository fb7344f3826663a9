// The rows of the side panels as the interface shows them: code rows with
// colour bars and counts, the code tool bar in drag mode with FUSION and
// another with its open edit menu, a selected text row, a group row with its
// count, filter chips and painted chips in their variants. With
// VN_SCREENSHOT_DIR set the screen is saved there as "rows.png"
// (scripts/screenshot-rows does this).
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>
#include <memory>

#include "dialogs/VnMenuPopup.h"
#include "filters/gui/FilterItem.h"
#include "gui/DragClipboard.h"
#include "gui/VnCanvas.h"
#include "panels/CodeLabel.h"
#include "panels/CodeToolPopup.h"
#include "panels/GroupLabel.h"
#include "panels/TextLabel.h"
#include "pins/PaintedEntity.h"
#include "style/SharedStyle.h"
#include "support/GuiProjectFixture.h"
#include "support/PointerLock.h"

class RowsScreenshot : public vntest::GuiProjectFixture {};

TEST_F(RowsScreenshot, PanelsChipsAndPopups) {
    vntest::PointerLock lock;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "rows", wxPoint(20, 20), wxSize(1000, 640));
    auto* codes = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(440, 640));
    codes->SetBackgroundColour(CLR_CODE_MANAGER_BG);
    auto* side = new wxPanel(frame, wxID_ANY, wxPoint(440, 0), wxSize(560, 640));
    side->SetBackgroundColour(CLR_PANEL_BG);

    auto text = addText(L"Interview with Anna");
    auto second = addText(L"Interview with Ben");
    auto emotions = addCode(L"Emotions");
    emotions->setColour(CLR_CODE_PALETTE[14]);
    auto joy = addCode(L"Joy", emotions);
    joy->setColour(CLR_CODE_PALETTE[4]);
    auto family = addCode(L"Family");
    family->setColour(CLR_CODE_PALETTE[9]);
    auto work = addCode(L"Work");
    work->setColour(CLR_CODE_PALETTE[11]);
    auto health = addCode(L"Health");
    health->setColour(CLR_CODE_PALETTE[20]);
    addCodings(emotions, text, 12);
    addCodings(joy, second, 30);
    addCodings(family, text, 3);

    int y = 10;
    auto codeRow = [&](const boost::shared_ptr<Code>& code, int style) {
        auto* row = new CodeLabel(code, codes, 1, style);
        row->activateSilentDC();
        row->SetSize(0, y, 440, 44);
        y += 46;
        return row;
    };
    CodeLabel* emotionsRow = codeRow(emotions, 159 | EntityLabel::LABEL_SUBCODE_CODINGS);
    codeRow(joy, 159);
    CodeLabel* workRow = codeRow(work, 159);
    CodeLabel* healthRow = codeRow(health, 159);
    // Last, so that its open menu covers no other row.
    CodeLabel* familyRow = codeRow(family, 159);
    EXPECT_EQ(emotionsRow->createCountLabel(), "12 (30)");

    frame->Show();
    vntest::pumpEvents(50);

    // Health is dragged over Work: its tool bar offers FUSION.
    DragClipboard::setDragObject(healthRow);
    healthRow->setSelected(true, true);
    auto* dragPopup = new CodeToolPopup(codes, 164, wxDefaultPosition, wxDefaultSize);
    dragPopup->SetBackgroundColour(CLR_CODE_MANAGER_BG);
    dragPopup->setAssignedCode(work);
    dragPopup->assignToEntityLabel(workRow);
    EXPECT_TRUE(dragPopup->isInDragMode());
    EXPECT_TRUE(dragPopup->IsShown());
    GlobalEventManager::deregisterCatcher(dragPopup);
    DragClipboard::forget(healthRow);

    // Family's tool bar with its edit menu open.
    auto* menuPopup = new CodeToolPopup(codes, 164, wxDefaultPosition, wxDefaultSize);
    menuPopup->SetBackgroundColour(CLR_CODE_MANAGER_BG);
    menuPopup->setAssignedCode(family);
    menuPopup->assignToEntityLabel(familyRow);
    GlobalEventManager::deregisterCatcher(menuPopup);
    vntest::pumpEvents(30);
    dynamic_cast<VnButton*>(ToolPopup::getItemFromSizer(CodeToolPopup::MORE_ID, menuPopup->getItemSizer()))->onPress();
    ASSERT_TRUE(vntest::pumpUntil([&] { return menuPopup->getEditMenu()->IsShown(); }, 1000));

    // A selected text row, another text row and a group row with its count.
    auto* textRow = new TextLabel(text, side, 1, 3);
    textRow->activateSilentDC();
    textRow->SetSize(0, 10, 270, 44);
    textRow->setSelected(true, true);
    auto* otherRow = new TextLabel(second, side, 1, 3);
    otherRow->activateSilentDC();
    otherRow->SetSize(0, 56, 270, 44);
    auto group = addGroup(L"Women");
    group->add(boost::shared_ptr<Groupable>(text));
    group->add(boost::shared_ptr<Groupable>(second));
    auto* groupRow = new GroupLabel(group, side, 1, wxPoint(280, 10), wxSize(270, 44), 31);
    groupRow->refreshItemCount();
    EXPECT_EQ(groupRow->createCountLabel(), "2");

    // Filter chips: a text, a code and a group.
    int x = 0;
    for (boost::shared_ptr<Memoable> item :
         {boost::shared_ptr<Memoable>(text), boost::shared_ptr<Memoable>(joy), boost::shared_ptr<Memoable>(group)}) {
        auto* chip = new FilterItem(side, FilterItem::REMOVE_ITEM, item);
        const wxSize best = chip->GetBestSize();
        chip->SetSize(x, 120, std::min(best.x, 250), best.y);
        x += std::min(best.x, 250) + 6;
    }

    // Painted chips: dark, light and highlighted.
    auto* canvas = new VnCanvas(side);
    canvas->SetSize(0, 180, 560, 260);
    canvas->SetBackgroundColour(CLR_FILTER_BG);
    std::vector<std::unique_ptr<PaintedEntity>> chips;
    chips.push_back(std::make_unique<PaintedText>(1.0, ElementStyle::normal, text, true));
    chips.push_back(std::make_unique<PaintedCode>(1.0, ElementStyle::normal, joy, true));
    chips.push_back(std::make_unique<PaintedGroup>(1.0, ElementStyle::normal, group, true));
    chips.push_back(std::make_unique<PaintedCode>(1.0, ElementStyle::normal, emotions, true));
    chips.push_back(std::make_unique<PaintedText>(1.0, ElementStyle::normal, second, false));
    for (auto& chip : chips) chip->initLayout();
    chips[1]->makeLight();
    chips[2]->makeLight();
    chips[2]->setHighlighted(true);
    chips[3]->setHighlighted(true);
    PaintedScopeList scopes;
    {
        wxClientDC dc(canvas);
        for (size_t i = 0; i < chips.size(); ++i)
            scopes.push_back(chips[i]->renderScope(wxPoint(10 + 275 * static_cast<int>(i % 2), 10 + 50 * static_cast<int>(i / 2)),
                                                   1.0, ElementStyle::normal, &dc));
    }
    canvas->clearAndBulkInsert(scopes);
    canvas->Refresh();
    frame->Refresh();
    frame->Update();
    vntest::pumpEvents(200);

    vntest::screenshotIfRequested("rows");

    menuPopup->getEditMenu()->Hide();
    canvas->clearAndBulkInsert({});
    frame->Destroy();
    vntest::pumpEvents(20);
}
