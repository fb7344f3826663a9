/*
 * Relays icon widths one way: the signal connected in setToolBar reaches onIconWidthChanged, which
 * reads both widths from the sender and passes them to the vertical tool bar.
 */
#include "controllers/ToolBarSyncController.h"

#include "mainframe/ToolBar.h"

void ToolBarSyncController::setToolBar(ToolBar* bar) {
    toolBar = bar;
    if (bar)
        bar->connectToolBarAction(ToolBarAction::ICON_WIDTH_CHANGED, &ToolBarSyncController::onIconWidthChanged, this);
}

SlotResult ToolBarSyncController::onIconWidthChanged(ToolBarActionSlotData data) {
    auto* sender = dynamic_cast<ToolBar*>(data.sender);
    // Changes that arrive before setVerticalToolBar are dropped, not stored.
    if (!sender || !verticalToolBar) return NEXT_SLOT;
    const double square = sender->getSquareIconWidth();
    const double rect = sender->getRectIconWidth();
    verticalToolBar->updateButtons(square, rect);
    return NEXT_SLOT;
}
