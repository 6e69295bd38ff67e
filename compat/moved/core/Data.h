#pragma once
// Moved to core/data/Data.h; this path resolves only while code still names the old one.
#include "core/data/Data.h"
