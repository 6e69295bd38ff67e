#pragma once
// Moved to core/base/Module.h; this path resolves only while code still names the old one.
#include "core/base/Module.h"
