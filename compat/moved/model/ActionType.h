#pragma once
// Moved to model/user/ActionType.h; this path resolves only while code still names the old one.
#include "model/user/ActionType.h"
