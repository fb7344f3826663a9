#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "controllers/ViewSelectorSearchFilterStatusCtrlController.h"
#include "filters/gui/SearchFilter.h"
#include "gui/StatusCtrl.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "views/Selector.h"
#include "views/SelectorTab.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

using ViewsScreenshot = vntest::GuiProjectFixture;

// The view selector over the view panel with the text tab on and the search
// tab at the right, a pill row inside the text view, and the status line
// with the outcome of a search. Saved when VN_SCREENSHOT_DIR is set.
TEST_F(ViewsScreenshot, SelectorPillRowAndSearchOutcome) {
    vntest::UiTextsAndPrefs texts;
    auto* frame = new vntest::ViewTestFrame(wxSize(1400, 700));
    // A search filter (out of sight) whose last search found 12 hits.
    auto* search = new SearchFilter(frame);
    search->Hide();
    search->setResultCount(12);
    frame->searchStatus->setSearchFilter(search);

    ViewAreaBase* textView = frame->viewPanel->getView(ViewId::TEXT);
    textView->SetBackgroundColour(*wxWHITE);
    auto* row = new Selector<SelectiveViewSelectorTab, SelectorElement>(textView, wxID_ANY);
    row->SetBackgroundColour(*wxWHITE);
    static SelectorElement a(278, "Selection A"), b(280, "Selection B"), both(279, "Comparison");
    SelectorData<SelectorElement> data;
    data.elements = {&a, &b, &both};
    row->setData(data);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 20);
    textView->SetSizer(sizer);

    frame->Show();
    frame->Layout();
    frame->searchStatus->showStatus();
    vntest::pumpEvents(200);

    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), ViewId::TEXT);
    EXPECT_EQ(frame->statusCtrl->getText(), "Search completed (12 results)");
    vntest::screenshotIfRequested("views");
    frame->Destroy();
    vntest::pumpEvents(10);
}
