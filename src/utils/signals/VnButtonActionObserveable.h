#pragma once
// Signal holder of the VnButtonAction values: VnButtonActionObserveable with its
// VnButtonActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(VnButton)
