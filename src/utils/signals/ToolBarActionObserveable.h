#pragma once
// Signal holder of the ToolBarAction values: ToolBarActionObserveable with its
// ToolBarActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(ToolBar)
