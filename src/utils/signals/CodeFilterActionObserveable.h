#pragma once
// Signal holder of the CodeFilterAction values: CodeFilterActionObserveable with its
// CodeFilterActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(CodeFilter)
