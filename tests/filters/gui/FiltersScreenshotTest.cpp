// With VN_SCREENSHOT_DIR set (scripts/screenshot-filters): a selection filter
// with texts, a group, three codes and the operator drop-down, and a search
// filter with chips, for a check by eye. Without it the test only checks
// that the pieces are there.
#include <gtest/gtest.h>

#include "filters/gui/FilterPanelTestSupport.h"
#include "filters/gui/SearchFilter.h"
#include "filters/gui/SelectiveFilter.h"
#include "gui/DropDownCtrl.h"
#include "gui/VnScrollPanel.h"
#include "gui/VnTextCtrl.h"

using FiltersScreenshot = vntest::FilterPanelFixture;

TEST_F(FiltersScreenshot, SelectionAndSearchFilters) {
    frame->SetSize(wxSize(1000, 900));
    auto* selection = SelectiveFilter::create(frame, "A");
    auto* search = new SearchFilter(frame);
    frame->GetSizer()->Add(selection, 1, wxEXPAND);
    frame->GetSizer()->Add(search, 1, wxEXPAND);
    frame->Show();

    auto t1 = addText(L"Interview Anna");
    auto t2 = addText(L"Interview Ben");
    auto group = addGroup(L"Women");
    group->add(t1);
    auto work = addCode(L"Work");
    addCode(L"Stress", work);
    auto family = addCode(L"Family");
    auto leisure = addCode(L"Leisure");

    FilterData record;
    record.setTexts(std::list<boost::weak_ptr<Text>>{t1, t2});
    record.setGroups(std::list<boost::weak_ptr<Group>>{group});
    record.setCodes(std::list<boost::shared_ptr<Code>>{work, family, leisure});
    record.codeOperator = CodeFilterOperator::AND;
    selection->setFilterData(record);
    selection->update();
    search->setTextFilterData(TextFilterData{{t2}});
    CodeFilterData codes;
    codes.codes = {work, family};
    search->setCodeFilterData(codes);
    search->getInputCtrl()->SetFocus();
    frame->Layout();
    vntest::pumpEvents(200);

    EXPECT_NE(selection->getOperatorSelection(), nullptr);
    EXPECT_EQ(chipsOf(selection->getTextsColumn()->getContentPanel()).size(), 3u);
    EXPECT_EQ(chipsOf(search->getCodeChipPanel()).size(), 2u);
    vntest::screenshotIfRequested("filters");
    selection->setActive(false);
    search->setActive(false);
}
