#pragma once
// Moved to model/user/UserLottery.h; this path resolves only while code still names the old one.
#include "model/user/UserLottery.h"
