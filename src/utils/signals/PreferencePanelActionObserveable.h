#pragma once
// Signal holder of the PreferencePanelAction values: PreferencePanelActionObserveable with its
// PreferencePanelActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(PreferencePanel)
