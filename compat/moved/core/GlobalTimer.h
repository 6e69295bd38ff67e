#pragma once
// Moved to core/events/GlobalTimer.h; this path resolves only while code still names the old one.
#include "core/events/GlobalTimer.h"
