#pragma once
// Moved to model/user/UserForest.h; this path resolves only while code still names the old one.
#include "model/user/UserForest.h"
