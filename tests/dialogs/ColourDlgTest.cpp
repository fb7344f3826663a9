/*
 * Drives the colour pop-up as a real window over a shown owner frame and checks its swatches,
 * preselection, results and placement. A test queues an answer in ModalAnswers before it calls
 * showModal, which takes that answer instead of waiting for a user. The fixture empties the queue
 * first, so an answer left over from another test cannot be taken.
 */
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

#include "dialogs/ColourDlg.h"
#include "style/SharedStyle.h"
#include "support/GuiTestUtils.h"

namespace {
struct ColourDlgTest : ::testing::Test {
    void SetUp() override {
        vntest::ModalAnswers::clear();
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(400, 300));
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        // Destroy on a top-level window defers the deletion, so the pump gives it a chance to run
        // before the next test.
        frame->Destroy();
        vntest::pumpEvents(10);
    }
    wxFrame* frame = nullptr;
};
}  // namespace

TEST_F(ColourDlgTest, PaletteGridSizeAndPreselection) {
    auto* dlg = new ColourDlg(frame, wxPoint(300, 300));
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->GetId(), 155);
    EXPECT_EQ(dlg->calcWidth(), 287);
    EXPECT_EQ(dlg->calcHeight(), 112);
    EXPECT_EQ(dlg->GetSize(), wxSize(287, 112));
    ASSERT_EQ(dlg->getSwatches().size(), 24u);
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(dlg->getSwatches()[i]->getInnerClr(), CLR_CODE_PALETTE[i]);
    EXPECT_EQ(dlg->getSelectedClr(), *wxWHITE);

    dlg->setSelectedClr(CLR_CODE_PALETTE[17]);
    EXPECT_EQ(dlg->getFocusWindowAfterShow(), dlg->getSwatches()[17]);
    EXPECT_EQ(dlg->getSelectedClr(), CLR_CODE_PALETTE[17]);
    // A colour outside the palette keeps the selected colour and focuses no
    // swatch.
    dlg->setSelectedClr(wxColour(1, 2, 3));
    EXPECT_EQ(dlg->getSelectedClr(), CLR_CODE_PALETTE[17]);
    EXPECT_EQ(dlg->getFocusWindowAfterShow(), nullptr);
    dlg->Destroy();
}

TEST_F(ColourDlgTest, ClickAcceptsTheSwatchAndEscapeCancels) {
    auto* dlg = new ColourDlg(frame, wxPoint(300, 300));
    dlg->setSelectedClr(CLR_CODE_PALETTE[17]);
    vntest::ModalAnswers::pushAction([](VnDialog& d) {
        auto& colours = dynamic_cast<ColourDlg&>(d);
        // The point is the middle of the top edge.
        EXPECT_EQ(colours.GetPosition(), wxPoint(300 - 287 / 2, 300));
        // Returning a swatch's id stands for clicking it: showModal turns it into RESULT_ACCEPTED
        // and swatch 5 replaces the preselected 17.
        return colours.getSwatches()[5]->GetId();
    });
    EXPECT_EQ(dlg->showModal(), VnDialog::RESULT_ACCEPTED);
    EXPECT_EQ(dlg->getSelectedClr(), CLR_CODE_PALETTE[5]);
    EXPECT_FALSE(dlg->IsShown());
    vntest::ModalAnswers::push(VnDialog::RESULT_CANCELLED);
    EXPECT_EQ(dlg->showModal(), VnDialog::RESULT_CANCELLED);
    dlg->Destroy();
}

TEST_F(ColourDlgTest, StaysInsideTheDisplayArea) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    auto* dlg = new ColourDlg(frame, wxPoint(area.GetRight() - 5, 200));
    // Centred on this anchor, the 287 pixel wide dialog would reach 139 pixels too far right, so
    // it is pushed back.
    EXPECT_EQ(dlg->GetPosition().x + dlg->GetSize().x, area.x + area.width - 1);
    // SetPosition takes the same top-middle anchor: 3 - 143 lies 140 pixels outside, so the left
    // edge stops at area.x.
    dlg->SetPosition(wxPoint(area.x + 3, 200));
    EXPECT_EQ(dlg->GetPosition().x, area.x);
    dlg->Destroy();
}
