#pragma once
// Moved to core/base/ISingletonManager.h; this path resolves only while code still names the old one.
#include "core/base/ISingletonManager.h"
