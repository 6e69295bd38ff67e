#pragma once
// Moved to model/user/UserTopUpData.h; this path resolves only while code still names the old one.
#include "model/user/UserTopUpData.h"
