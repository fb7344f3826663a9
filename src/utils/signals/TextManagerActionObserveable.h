#pragma once
// Signal holder of the TextManagerAction values: TextManagerActionObserveable with its
// TextManagerActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(TextManager)
