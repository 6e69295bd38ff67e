#pragma once
// Moved to core/res/MemImageRes.h; this path resolves only while code still names the old one.
#include "core/res/MemImageRes.h"
