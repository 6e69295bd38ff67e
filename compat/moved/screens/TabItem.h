#pragma once
// Moved to screens/tab/TabItem.h; this path resolves only while code still names the old one.
#include "screens/tab/TabItem.h"
