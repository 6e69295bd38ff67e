#pragma once
// Moved to model/user/UserActivityGroupData.h; this path resolves only while code still names the old one.
#include "model/user/UserActivityGroupData.h"
