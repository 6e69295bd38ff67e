#pragma once
// Moved to screens/share/ShareManager.h; this path resolves only while code still names the old one.
#include "screens/share/ShareManager.h"
