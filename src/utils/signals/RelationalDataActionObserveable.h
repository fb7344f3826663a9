#pragma once
// Signal holder of the RelationalDataAction values: RelationalDataActionObserveable with its
// RelationalDataActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(RelationalData)
