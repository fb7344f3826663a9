#pragma once
// Signal holder of the FileDropPanelAction values: FileDropPanelActionObserveable with its
// FileDropPanelActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(FileDropPanel)
