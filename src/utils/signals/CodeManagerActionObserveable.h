#pragma once
// Signal holder of the CodeManagerAction values: CodeManagerActionObserveable with its
// CodeManagerActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(CodeManager)
