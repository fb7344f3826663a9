#pragma once
// Signal holder of the VnButtonVisibilityControllerAction values: VnButtonVisibilityControllerActionObserveable with its
// VnButtonVisibilityControllerActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(VnButtonVisibilityController)
