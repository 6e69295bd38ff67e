#pragma once
// Moved to core/events/EventDispatcher.h; this path resolves only while code still names the old one.
#include "core/events/EventDispatcher.h"
