#pragma once
// Moved to screens/sell/AutoSellContent.h; this path resolves only while code still names the old one.
#include "screens/sell/AutoSellContent.h"
