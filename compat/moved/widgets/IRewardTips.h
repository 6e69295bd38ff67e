#pragma once
// Moved to widgets/cards/IRewardTips.h; this path resolves only while code still names the old one.
#include "widgets/cards/IRewardTips.h"
