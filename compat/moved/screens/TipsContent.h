#pragma once
// Moved to screens/tips/TipsContent.h; this path resolves only while code still names the old one.
#include "screens/tips/TipsContent.h"
