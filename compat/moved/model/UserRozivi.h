#pragma once
// Moved to model/user/UserRozivi.h; this path resolves only while code still names the old one.
#include "model/user/UserRozivi.h"
