#pragma once
// Moved to core/base/UtilityEvent.h; this path resolves only while code still names the old one.
#include "core/base/UtilityEvent.h"
