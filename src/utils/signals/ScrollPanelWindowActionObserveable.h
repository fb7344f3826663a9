#pragma once
// Signal holder of the ScrollPanelWindowAction values: ScrollPanelWindowActionObserveable with its
// ScrollPanelWindowActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(ScrollPanelWindow)
