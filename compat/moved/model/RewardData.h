#pragma once
// Moved to model/tables/RewardData.h; this path resolves only while code still names the old one.
#include "model/tables/RewardData.h"
