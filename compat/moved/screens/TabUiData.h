#pragma once
// Moved to screens/tab/TabUiData.h; this path resolves only while code still names the old one.
#include "screens/tab/TabUiData.h"
