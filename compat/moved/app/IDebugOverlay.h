#pragma once
// Moved to app/ui/IDebugOverlay.h; this path resolves only while code still names the old one.
#include "app/ui/IDebugOverlay.h"
