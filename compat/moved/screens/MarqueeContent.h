#pragma once
// Moved to screens/marquee/MarqueeContent.h; this path resolves only while code still names the old one.
#include "screens/marquee/MarqueeContent.h"
