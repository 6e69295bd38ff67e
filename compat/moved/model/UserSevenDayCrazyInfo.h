#pragma once
// Moved to model/user/UserSevenDayCrazyInfo.h; this path resolves only while code still names the old one.
#include "model/user/UserSevenDayCrazyInfo.h"
