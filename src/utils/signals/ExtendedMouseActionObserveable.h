#pragma once
// Signal holder of the ExtendedMouseAction values: ExtendedMouseActionObserveable with its
// ExtendedMouseActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(ExtendedMouse)
