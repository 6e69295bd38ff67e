#pragma once
// Moved to screens/getbonus/CommonGetBonusItemMoveAni.h; this path resolves only while code still names the old one.
#include "screens/getbonus/CommonGetBonusItemMoveAni.h"
