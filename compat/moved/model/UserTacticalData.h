#pragma once
// Moved to model/user/UserTacticalData.h; this path resolves only while code still names the old one.
#include "model/user/UserTacticalData.h"
