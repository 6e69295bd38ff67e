#pragma once
// Moved to core/base/Utility.h; this path resolves only while code still names the old one.
#include "core/base/Utility.h"
