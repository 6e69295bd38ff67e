#pragma once
// Moved to widgets/cards/RewardCurItem.h; this path resolves only while code still names the old one.
#include "widgets/cards/RewardCurItem.h"
