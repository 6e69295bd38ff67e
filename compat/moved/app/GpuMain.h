#pragma once
// Moved to app/ui/GpuMain.h; this path resolves only while code still names the old one.
#include "app/ui/GpuMain.h"
