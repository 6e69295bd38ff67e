#pragma once
// Moved to widgets/counters/PauseClock.h; this path resolves only while code still names the old one.
#include "widgets/counters/PauseClock.h"
