#pragma once
// Moved to core/base/CoreConstant.h; this path resolves only while code still names the old one.
#include "core/base/CoreConstant.h"
