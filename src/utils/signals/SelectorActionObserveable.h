#pragma once
// Signal holder of the SelectorAction values: SelectorActionObserveable with its
// SelectorActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(Selector)
