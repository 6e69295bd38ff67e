#pragma once
// Moved to screens/marquee/PanelMarquee.h; this path resolves only while code still names the old one.
#include "screens/marquee/PanelMarquee.h"
