#pragma once
// Moved to widgets/counters/UICountdownMin.h; this path resolves only while code still names the old one.
#include "widgets/counters/UICountdownMin.h"
