#pragma once
// Signal holder of the PinPopupAction values: PinPopupActionObserveable with its
// PinPopupActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(PinPopup)
