#pragma once
// Moved to screens/getcard/PanelCommonGetCard.h; this path resolves only while code still names the old one.
#include "screens/getcard/PanelCommonGetCard.h"
