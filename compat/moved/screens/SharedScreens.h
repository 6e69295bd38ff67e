#pragma once
// Moved to screens/base/SharedScreens.h; this path resolves only while code still names the old one.
#include "screens/base/SharedScreens.h"
