#pragma once
// Moved to screens/getbonus/CommonGetBonusAnimation.h; this path resolves only while code still names the old one.
#include "screens/getbonus/CommonGetBonusAnimation.h"
