#pragma once
// Moved to core/events/GlobalTimerStruct.h; this path resolves only while code still names the old one.
#include "core/events/GlobalTimerStruct.h"
