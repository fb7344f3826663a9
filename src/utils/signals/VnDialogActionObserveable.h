#pragma once
// Signal holder of the VnDialogAction values: VnDialogActionObserveable with its
// VnDialogActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(VnDialog)
