/*
 * Assembles the shared pieces of a pop-up on a VnDialog given by the caller and keeps no state of
 * its own. createCanvas hands out the two windows that layoutCanvas then places and that
 * destroyScrollBar later takes down in part, so the calls belong in that order.
 */
#include "pins/ChipPopupParts.h"

#include <wx/sizer.h>

#include "gui/ScrollBar.h"
#include "gui/VnCanvas.h"
#include "gui/VnDialog.h"

namespace chippopup {

void setUp(VnDialog* popup, const wxColour& background) {
    popup->setBackgroundColour(background);
    popup->enableAutoCloseOnMouseclick(true);
    popup->disableAutoCloseOnMousemove();
    popup->setAutoCloseOnParentMoveOrResize(true);
}

void createCanvas(VnDialog* popup, const wxColour& background, VnCanvas*& canvas, ScrollBar*& scrollBar) {
    canvas = new VnCanvas(popup->getContentPanel(), wxID_ANY, wxTAB_TRAVERSAL, wxEmptyString, true);
    canvas->SetBackgroundColour(background);
    scrollBar = new ScrollBar(popup->getContentPanel(), wxID_ANY);
    scrollBar->setScrollObject(canvas, true);
    scrollBar->addAsScrollElement();
    scrollBar->setReserveSpace(false);
    scrollBar->SetBackgroundColour(background);
}

void layoutCanvas(VnDialog* popup, VnCanvas* canvas, ScrollBar* scrollBar, const BaseSize<int>& margin) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    popup->addScalableSpacer(row, margin);
    row->Add(canvas, 1, wxEXPAND);
    row->Add(scrollBar, 0, wxEXPAND);
    popup->addScalableSpacer(row, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    popup->addScalableSpacer(column, margin);
    column->Add(row, 1, wxEXPAND);
    popup->addScalableSpacer(column, margin);
    // Passing true deletes the panel's former sizer along with its spacers.
    popup->getContentPanel()->SetSizer(column, true);
}

// Withdraws what addAsScrollElement set up before the window goes, and clears the caller's pointer
// so that a second call does nothing.
void destroyScrollBar(ScrollBar*& scrollBar) {
    if (!scrollBar) return;
    scrollBar->removeAsScrollElement();
    scrollBar->Destroy();
    scrollBar = nullptr;
}

}  // namespace chippopup
