#pragma once
// Moved to features/vip/VipModule.h; this path resolves only while code still names the old one.
#include "features/vip/VipModule.h"
