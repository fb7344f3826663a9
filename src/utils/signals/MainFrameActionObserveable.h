#pragma once
// Signal holder of the MainFrameAction values: MainFrameActionObserveable with its
// MainFrameActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(MainFrame)
