#pragma once
// Moved to model/user/UserBonusData.h; this path resolves only while code still names the old one.
#include "model/user/UserBonusData.h"
