#pragma once
// Keeps the main window's pin-board toggle button and the pin board in step:
// pressing the button shows or hides the board, and every showing or hiding
// of the board (also by Escape or its close box) switches the button.
#include <wx/event.h>

#include "utils/signals/ActionSignal.h"
#include "utils/signals/VnButtonActionObserveable.h"
#include "utils/signals/VnDialogActionObserveable.h"

class PinBoard;
class VnButton;

class MainFramePinBoardController : public wxEvtHandler, public ActionListener {
public:
    MainFramePinBoardController() = default;

    void setPinBoardBtn(VnButton* button);
    void setPinBoard(PinBoard* board);

    SlotResult onPinBoardBtnPressed(VnButtonActionSlotData data);
    SlotResult onPinBoardOpen(VnDialogActionSlotData data);
    SlotResult onPinBoardClose(VnDialogActionSlotData data);

private:
    VnButton* pinBoardButton = nullptr;
    PinBoard* pinBoard = nullptr;
};
