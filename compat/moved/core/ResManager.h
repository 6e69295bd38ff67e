#pragma once
// Moved to core/res/ResManager.h; this path resolves only while code still names the old one.
#include "core/res/ResManager.h"
