#pragma once
// Signal holder of the GroupFilterAction values: GroupFilterActionObserveable with its
// GroupFilterActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(GroupFilter)
