// Screenshots of the main window for review by eye (scripts/screenshot-main-window):
// a sample project with a text open in the text view, a narrow window with the vertical tool
// bar, and the export menu open.
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "data/DocumentRegistry.h"
#include "data/Text.h"
#include "dialogs/VnMenuPopup.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "gui/VnButton.h"
#include "mainframe/MainFrameFixture.h"
#include "mainframe/ToolBar.h"
#include "panels/TextManager.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"

namespace {

class MainFrameScreenshot : public vntest::MainFrameFixture {};

TEST_F(MainFrameScreenshot, SampleProjectNarrowWindowAndExportMenu) {
    ASSERT_TRUE(frame->loadProject(boost::filesystem::path(VN_TEST_DATA_DIR) / "loader" / "sample.vnq3"));
    frame->SetSize(0, 0, 1300, 760);
    wxSizeEvent wide(wxSize(1300, 760));
    frame->onSize(wide);
    frame->getToolBar()->setNewHorizontalRatioBase(1920);
    frame->getToolBar()->reLayout();
    // A text chosen in the text list opens in the text view.
    const auto texts = DocumentRegistry::getAllTexts(Project::getActiveProject());
    ASSERT_FALSE(texts.empty());
    MainFrame::getTextManager()->select(texts.front());
    auto* textView = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
    ASSERT_NE(textView, nullptr);
    EXPECT_TRUE(vntest::pumpUntil([&] {
        Block* first = textView->getEditor()->getStartBlock();
        return first && first->getDocument() == texts.front();
    }));
    vntest::pumpEvents(300);
    EXPECT_TRUE(frame->getLeftPanel()->IsShown());
    vntest::screenshotIfRequested("main-window-sample-project");

    frame->getToolBar()->getExportMenu()->open();
    vntest::pumpEvents(300);
    EXPECT_TRUE(frame->getToolBar()->getExportMenu()->IsShown());
    vntest::screenshotIfRequested("main-window-export-menu");
    frame->getToolBar()->getExportMenu()->Hide();

    frame->SetSize(0, 0, 1000, 700);
    wxSizeEvent narrow(wxSize(1000, 700));
    frame->onSize(narrow);
    frame->getVerticalToolBar()->updateButtons(frame->getToolBar()->getSquareIconWidth(),
                                               frame->getToolBar()->getRectIconWidth());
    vntest::pumpEvents(300);
    EXPECT_TRUE(frame->getVerticalToolBar()->IsShown());
    vntest::screenshotIfRequested("main-window-narrow");
}

}  // namespace
