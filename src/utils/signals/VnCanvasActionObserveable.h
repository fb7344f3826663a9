#pragma once
// Signal holder of the VnCanvasAction values: VnCanvasActionObserveable with its
// VnCanvasActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(VnCanvas)
