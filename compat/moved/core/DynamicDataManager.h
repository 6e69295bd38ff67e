#pragma once
// Moved to core/data/DynamicDataManager.h; this path resolves only while code still names the old one.
#include "core/data/DynamicDataManager.h"
