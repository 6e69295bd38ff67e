#pragma once
// Moved to core/res/BaseRes.h; this path resolves only while code still names the old one.
#include "core/res/BaseRes.h"
