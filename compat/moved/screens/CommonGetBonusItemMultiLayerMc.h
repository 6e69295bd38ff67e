#pragma once
// Moved to screens/getbonus/CommonGetBonusItemMultiLayerMc.h; this path resolves only while code still names the old one.
#include "screens/getbonus/CommonGetBonusItemMultiLayerMc.h"
