#pragma once
// Moved to screens/top/TopShareEvent.h; this path resolves only while code still names the old one.
#include "screens/top/TopShareEvent.h"
