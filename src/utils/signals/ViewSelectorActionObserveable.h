#pragma once
// Signal holder of the ViewSelectorAction values: ViewSelectorActionObserveable with its
// ViewSelectorActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(ViewSelector)
