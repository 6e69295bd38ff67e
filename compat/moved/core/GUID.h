#pragma once
// Moved to core/base/GUID.h; this path resolves only while code still names the old one.
#include "core/base/GUID.h"
