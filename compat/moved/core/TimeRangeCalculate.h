#pragma once
// Moved to core/base/TimeRangeCalculate.h; this path resolves only while code still names the old one.
#include "core/base/TimeRangeCalculate.h"
