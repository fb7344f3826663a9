#pragma once
// Signal holder of the CommentSelectorAction values: CommentSelectorActionObserveable with its
// CommentSelectorActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(CommentSelector)
