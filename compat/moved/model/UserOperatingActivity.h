#pragma once
// Moved to model/user/UserOperatingActivity.h; this path resolves only while code still names the old one.
#include "model/user/UserOperatingActivity.h"
