#pragma once
// Moved to widgets/cards/RewardUiData.h; this path resolves only while code still names the old one.
#include "widgets/cards/RewardUiData.h"
