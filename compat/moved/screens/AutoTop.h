#pragma once
// Moved to screens/top/AutoTop.h; this path resolves only while code still names the old one.
#include "screens/top/AutoTop.h"
