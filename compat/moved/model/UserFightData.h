#pragma once
// Moved to model/user/UserFightData.h; this path resolves only while code still names the old one.
#include "model/user/UserFightData.h"
