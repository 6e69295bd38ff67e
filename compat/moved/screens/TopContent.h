#pragma once
// Moved to screens/top/TopContent.h; this path resolves only while code still names the old one.
#include "screens/top/TopContent.h"
