#pragma once
// Signal holder of the HideAction values: HideActionObserveable with its
// HideActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(Hide)
