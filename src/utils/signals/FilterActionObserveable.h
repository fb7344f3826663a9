#pragma once
// Signal holder of the FilterAction values: FilterActionObserveable with its
// FilterActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(Filter)
