#pragma once
// Moved to widgets/counters/UICountdown.h; this path resolves only while code still names the old one.
#include "widgets/counters/UICountdown.h"
