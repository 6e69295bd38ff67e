#pragma once
// Moved to screens/sell/AutoSellEvent.h; this path resolves only while code still names the old one.
#include "screens/sell/AutoSellEvent.h"
