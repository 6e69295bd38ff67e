#pragma once
// Moved to core/base/AppFrame.h; this path resolves only while code still names the old one.
#include "core/base/AppFrame.h"
