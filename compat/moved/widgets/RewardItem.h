#pragma once
// Moved to widgets/cards/RewardItem.h; this path resolves only while code still names the old one.
#include "widgets/cards/RewardItem.h"
