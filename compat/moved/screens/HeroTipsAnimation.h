#pragma once
// Moved to screens/getcard/HeroTipsAnimation.h; this path resolves only while code still names the old one.
#include "screens/getcard/HeroTipsAnimation.h"
