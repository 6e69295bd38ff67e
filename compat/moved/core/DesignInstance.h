#pragma once
// Moved to core/data/DesignInstance.h; this path resolves only while code still names the old one.
#include "core/data/DesignInstance.h"
