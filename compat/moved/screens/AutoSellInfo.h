#pragma once
// Moved to screens/sell/AutoSellInfo.h; this path resolves only while code still names the old one.
#include "screens/sell/AutoSellInfo.h"
