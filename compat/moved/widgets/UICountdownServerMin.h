#pragma once
// Moved to widgets/counters/UICountdownServerMin.h; this path resolves only while code still names the old one.
#include "widgets/counters/UICountdownServerMin.h"
