#pragma once
// Moved to core/data/DynamicInfo.h; this path resolves only while code still names the old one.
#include "core/data/DynamicInfo.h"
