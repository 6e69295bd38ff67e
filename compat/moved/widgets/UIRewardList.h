#pragma once
// Moved to widgets/cards/UIRewardList.h; this path resolves only while code still names the old one.
#include "widgets/cards/UIRewardList.h"
