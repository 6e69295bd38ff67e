#pragma once
// Moved to model/user/UserResourceWar.h; this path resolves only while code still names the old one.
#include "model/user/UserResourceWar.h"
