#pragma once
// Moved to core/data/DynamicData.h; this path resolves only while code still names the old one.
#include "core/data/DynamicData.h"
