#pragma once
// Signal holder of the SearchFilterAction values: SearchFilterActionObserveable with its
// SearchFilterActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(SearchFilter)
