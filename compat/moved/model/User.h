#pragma once
// Moved to model/user/User.h; this path resolves only while code still names the old one.
#include "model/user/User.h"
