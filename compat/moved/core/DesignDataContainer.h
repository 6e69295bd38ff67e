#pragma once
// Moved to core/data/DesignDataContainer.h; this path resolves only while code still names the old one.
#include "core/data/DesignDataContainer.h"
