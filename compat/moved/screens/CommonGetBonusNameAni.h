#pragma once
// Moved to screens/getbonus/CommonGetBonusNameAni.h; this path resolves only while code still names the old one.
#include "screens/getbonus/CommonGetBonusNameAni.h"
