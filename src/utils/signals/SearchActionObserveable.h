#pragma once
// Signal holder of the SearchAction values: SearchActionObserveable with its
// SearchActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(Search)
