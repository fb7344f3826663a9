/*
 * Checks the GUI test harness itself: a top-level window can be shown, and message boxes are
 * answered from a queue instead of blocking.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "Constants.h"
#include "support/GuiTestUtils.h"

TEST(GuiHarness, TopLevelWindowShowsUnderXvfb) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, APPLICATION_TITLE);
    frame->Show();
    vntest::pumpEvents(100);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "varnolith 3.4.5");
}

TEST(GuiHarness, NativeModalDialogsTakeScriptedAnswers) {
    vntest::ModalAnswers::push(wxID_YES);
    EXPECT_EQ(wxMessageBox("question", "title", wxYES_NO), wxYES);
    // The single queued answer is used up, so this box falls back to wxCANCEL.
    EXPECT_EQ(wxMessageBox("question", "title", wxYES_NO), wxCANCEL);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 2);
}
