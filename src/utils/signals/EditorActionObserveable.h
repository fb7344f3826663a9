#pragma once
// Signal holder of the EditorAction values: EditorActionObserveable with its
// EditorActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(Editor)
