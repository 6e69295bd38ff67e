#pragma once
// Moved to core/base/TimeRange.h; this path resolves only while code still names the old one.
#include "core/base/TimeRange.h"
