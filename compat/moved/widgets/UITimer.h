#pragma once
// Moved to widgets/counters/UITimer.h; this path resolves only while code still names the old one.
#include "widgets/counters/UITimer.h"
