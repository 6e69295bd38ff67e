#pragma once
// Moved to app/main/AnalyticsMangerShell.h; this path resolves only while code still names the old one.
#include "app/main/AnalyticsMangerShell.h"
