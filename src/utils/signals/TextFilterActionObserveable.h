#pragma once
// Signal holder of the TextFilterAction values: TextFilterActionObserveable with its
// TextFilterActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(TextFilter)
