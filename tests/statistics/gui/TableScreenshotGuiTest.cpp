// Screenshots of the statistics table view for a check by eye
// (scripts/screenshot-table): texts and groups against codes with a hovered
// cell, codes against codes, and the prompts of an empty filter.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "commands/GroupCommand.h"
#include "gui/VnCanvas.h"
#include "statistics/TableData.h"
#include "statistics/gui/PaintedCell.h"
#include "statistics/gui/Table.h"
#include "support/GuiProjectFixture.h"

namespace {

// Each test gets a project with seven codes, nine texts and two groups. The fixture holds one
// frame at a time, so a test must pair each show() with a close() before the next show()
// overwrites the pointer.
class TableScreenshot : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        const wchar_t* names[] = {L"Family", L"Work", L"Health", L"Money", L"Friends", L"Worries", L"Hopes"};
        for (const wchar_t* name : names) codes.push_back(addCode(name));
        for (int i = 1; i <= 9; ++i) texts.push_back(addText(L"Interview " + std::to_wstring(i)));
        auto group = addGroup(L"Young adults");
        // Only the first four texts join this group; the second group stays empty, so the table
        // has both kinds to draw.
        for (int i = 0; i < 4; ++i) GroupCommand::createInsertToGroupCommand(group, texts[i])->execute();
        addGroup(L"Retired");
        // The last argument follows a fixed pattern from 0 to 6, so pictures can be compared
        // between runs. Text 1 with code 2 gives (3 + 10) % 7 = 6, and text 0 with code 0 gives 0.
        // Within one text the seven codes take seven different values.
        for (std::size_t t = 0; t < texts.size(); ++t)
            for (std::size_t c = 0; c < codes.size(); ++c) addCodings(codes[c], texts[t], static_cast<int>((t * 3 + c * 5) % 7));
    }
    Table* show(Table::Type type) {
        frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(0, 0), wxSize(1600, 1000));
        Table* table = Table::create(frame, type);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(table, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        table->setActive(true);
        frame->Layout();
        vntest::pumpEvents(50);
        return table;
    }
    // Sends the button event straight to the table's handler, so no real click is needed.
    // ProcessEvent returns after the handler has run; the pumping afterwards lets pending paints
    // finish before a screenshot.
    void press(Table* table, int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(table);
        table->GetEventHandler()->ProcessEvent(event);
        frame->Layout();
        vntest::pumpEvents(100);
    }
    void close() {
        // wxWidgets delays the deletion of a top-level window, hence the pumping below. The table
        // is a child of the frame and goes with it, so its pointer must not be used after this.
        frame->Destroy();
        frame = nullptr;
        vntest::pumpEvents(20);
    }

    std::vector<boost::shared_ptr<Code>> codes;
    std::vector<boost::shared_ptr<Text>> texts;
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(TableScreenshot, TextsAndGroupsByCodesCodesByCodesAndPrompts) {
    Table* table = show(Table::TEXTS_BY_CODES);
    vntest::screenshotIfRequested("table-empty-filter");
    EXPECT_TRUE(table->getTextsPromptPanel()->IsShown());

    press(table, Table::ALL_CODES_ID);
    press(table, Table::ALL_TEXTS_ID);
    VnCanvas* values = table->getValueCanvas();
    wxMouseEvent move(wxEVT_MOTION);
    move.SetEventObject(values);
    // This is the point (164, 116), 20 pixels beyond three steps of 48 across and two down, which
    // keeps it off the multiples of 48.
    move.SetPosition(wxPoint(3 * 48 + 20, 2 * 48 + 20));
    move.SetTimestamp(1);
    values->GetEventHandler()->ProcessEvent(move);
    vntest::pumpEvents(100);
    vntest::screenshotIfRequested("table-texts-by-codes-hovered");
    EXPECT_FALSE(values->getHoveredScopes().empty());
    close();

    table = show(Table::CODES_BY_CODES);
    press(table, Table::ALL_CODES_ID);
    vntest::screenshotIfRequested("table-codes-by-codes");
    EXPECT_EQ(table->getTableData()->getRowToItems().size(), codes.size());
    close();
}
