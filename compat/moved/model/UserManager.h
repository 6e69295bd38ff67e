#pragma once
// Moved to model/user/UserManager.h; this path resolves only while code still names the old one.
#include "model/user/UserManager.h"
