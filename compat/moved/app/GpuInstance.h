#pragma once
// Moved to app/ui/GpuInstance.h; this path resolves only while code still names the old one.
#include "app/ui/GpuInstance.h"
