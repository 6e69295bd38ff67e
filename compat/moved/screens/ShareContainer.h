#pragma once
// Moved to screens/share/ShareContainer.h; this path resolves only while code still names the old one.
#include "screens/share/ShareContainer.h"
