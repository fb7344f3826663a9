#pragma once
// Signal holder of the GroupMemberManagerAction values: GroupMemberManagerActionObserveable with its
// GroupMemberManagerActionSlotData (see ActionSignal.h).
#include "utils/signals/ActionSignal.h"

VN_ACTION_OBSERVEABLE(GroupMemberManager)
