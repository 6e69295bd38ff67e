#pragma once
// Moved to screens/getbonus/CommonGetBonusContent.h; this path resolves only while code still names the old one.
#include "screens/getbonus/CommonGetBonusContent.h"
