#pragma once
// Signal holder of the DropDownPopupAction values: DropDownPopupActionObserveable with its
// DropDownPopupActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(DropDownPopup)
