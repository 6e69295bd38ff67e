#pragma once
// Moved to screens/getbonus/CommonGetBonusHeadMultiLayerMc.h; this path resolves only while code still names the old one.
#include "screens/getbonus/CommonGetBonusHeadMultiLayerMc.h"
