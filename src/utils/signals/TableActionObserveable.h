#pragma once
// Signal holder of the TableAction values: TableActionObserveable with its
// TableActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(Table)
