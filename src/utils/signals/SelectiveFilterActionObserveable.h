#pragma once
// Signal holder of the SelectiveFilterAction values: SelectiveFilterActionObserveable with its
// SelectiveFilterActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(SelectiveFilter)
