#pragma once
// Moved to core/base/Date.h; this path resolves only while code still names the old one.
#include "core/base/Date.h"
