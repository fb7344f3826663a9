#pragma once
// Signal holder of the GroupEditDlgAction values: GroupEditDlgActionObserveable with its
// GroupEditDlgActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(GroupEditDlg)
