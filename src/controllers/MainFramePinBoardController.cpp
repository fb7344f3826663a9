/*
 * Passes the state of a toggle button on to the pin board, and the board's open and close signals
 * back to the button. Either pointer may be missing, and the handlers then leave the other side
 * alone.
 */
#include "controllers/MainFramePinBoardController.h"

#include "gui/VnButton.h"
#include "pins/PinBoard.h"

void MainFramePinBoardController::setPinBoardBtn(VnButton* button) {
    pinBoardButton = button;
    if (button)
        button->connectVnButtonAction(VnButtonAction::PRESSED, &MainFramePinBoardController::onPinBoardBtnPressed,
                                      this);
}

void MainFramePinBoardController::setPinBoard(PinBoard* board) {
    pinBoard = board;
    if (!board) return;
    board->connectVnDialogAction(VnDialogAction::CLOSE, &MainFramePinBoardController::onPinBoardClose, this);
    board->connectVnDialogAction(VnDialogAction::OPEN, &MainFramePinBoardController::onPinBoardOpen, this);
}

SlotResult MainFramePinBoardController::onPinBoardBtnPressed(VnButtonActionSlotData) {
    // Follows the button's switched state instead of flipping the board's visibility, so the two
    // cannot drift into opposite states through a press.
    if (pinBoard && pinBoardButton) pinBoard->Show(pinBoardButton->isSwitched());
    return NEXT_SLOT;
}

SlotResult MainFramePinBoardController::onPinBoardOpen(VnDialogActionSlotData) {
    if (pinBoardButton) {
        pinBoardButton->setSelected(true);
        pinBoardButton->Refresh();
    }
    return NEXT_SLOT;
}

SlotResult MainFramePinBoardController::onPinBoardClose(VnDialogActionSlotData) {
    if (pinBoardButton) {
        pinBoardButton->setSelected(false);
        pinBoardButton->Refresh();
    }
    return NEXT_SLOT;
}
