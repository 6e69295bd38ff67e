#pragma once
// Moved to screens/tab/TabContent.h; this path resolves only while code still names the old one.
#include "screens/tab/TabContent.h"
