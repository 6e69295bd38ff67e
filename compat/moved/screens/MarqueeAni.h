#pragma once
// Moved to screens/marquee/MarqueeAni.h; this path resolves only while code still names the old one.
#include "screens/marquee/MarqueeAni.h"
