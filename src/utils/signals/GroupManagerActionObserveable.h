#pragma once
// Signal holder of the GroupManagerAction values: GroupManagerActionObserveable with its
// GroupManagerActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(GroupManager)
