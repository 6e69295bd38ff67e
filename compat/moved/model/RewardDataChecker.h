#pragma once
// Moved to model/tables/RewardDataChecker.h; this path resolves only while code still names the old one.
#include "model/tables/RewardDataChecker.h"
